// --stop-words auto chooses a DOCX document's list by its language, as for
// text and HTML (every DOCX once got the English list): the letter rule on
// the text of its first forty paragraphs, each standing for a line.
#include <gtest/gtest.h>
#include <zip.h>

#include <string>

#include "support/CliRun.h"
#include "support/TempDir.h"

namespace quillary {
namespace {

using testing::CliRunResult;
using testing::RunCliIn;
using testing::TempDir;

// A DOCX whose document part holds the paragraphs (UTF-8).
bool WriteDocx(const std::string& path, const std::vector<std::string>& paragraphs) {
  std::string xml =
      "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\r\n"
      "<w:document xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\">"
      "<w:body>";
  for (const std::string& p : paragraphs) xml += "<w:p><w:r><w:t>" + p + "</w:t></w:r></w:p>";
  xml += "</w:body></w:document>";
  int error = 0;
  zip_t* archive = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
  if (!archive) return false;
  zip_source_t* source = zip_source_buffer(archive, xml.data(), xml.size(), 0);
  if (!source || zip_file_add(archive, "word/document.xml", source, 0) < 0) {
    zip_discard(archive);
    return false;
  }
  return zip_close(archive) == 0;
}

TEST(CliDocxStopWords, AutoChoosesByTheDocumentsLanguage) {
  const std::string german =
      "Die M\xC3\xBC"
      "de Stra\xC3\x9F"
      "e f\xC3\xBChrt \xC3\xBC"
      "ber den Fluss.";
  const std::string french =
      "La for\xC3\xAA"
      "t pr\xC3\xA8s de la rivi\xC3\xA8re \xC3\xA0 c\xC3\xB4t\xC3\xA9.";
  const std::string spanish =
      "El ni\xC3\xB1o y la ni\xC3\xB1"
      "a en Espa\xC3\xB1"
      "a.";
  const std::string english = "The old house stood on the hill.";
  std::vector<std::string> late(40, english);  // German only in paragraph 41
  late.push_back(german);
  // Paragraphs of 3 KB: the fortieth ends past the first 64 KB read.
  std::string longEnglish;
  for (int i = 0; i < 100; ++i) longEnglish += english + " ";
  std::vector<std::string> longFortieth(39, longEnglish), longLate(40, longEnglish);
  longFortieth.push_back(german);
  longLate.push_back(german);
  struct Case {
    const char* name;
    std::vector<std::string> paragraphs;
    const char* list;
  };
  const Case cases[] = {
      {"german.docx", {german}, "stwds_de.txt"},
      {"french.docx", {english, french}, "stwds_fr.txt"},
      {"spanish.docx", {spanish}, "stwds_es.txt"},
      {"english.docx", {english}, "stwds_en.txt"},
      {"late.docx", late, "stwds_en.txt"},
      {"long-fortieth.docx", longFortieth, "stwds_de.txt"},
      {"long-late.docx", longLate, "stwds_en.txt"},
  };
  for (const Case& c : cases) {
    TempDir dir;
    ASSERT_TRUE(WriteDocx(dir.File(c.name), c.paragraphs));
    CliRunResult r = RunCliIn(dir, std::string("-q ") + c.name);
    EXPECT_EQ(r.exitCode, 0) << c.name << "\n" << r.err;
    EXPECT_NE(r.err.find(std::string(" stop words loaded from ")), std::string::npos) << r.err;
    EXPECT_NE(r.err.find(std::string("/") + c.list + "\n"), std::string::npos) << c.name << "\n"
                                                                               << r.err;
  }
}

}  // namespace
}  // namespace quillary
