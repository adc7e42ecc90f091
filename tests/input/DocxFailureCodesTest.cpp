// The failure codes of a DOCX extraction stay apart: a temporary file that
// goes away during the extraction (another run removed it) is reported as
// such, not as "Unable to create temporary folder.", whose code a size of -1
// once passed for.
#include <gtest/gtest.h>
#include <unistd.h>
#include <zip.h>

#include <filesystem>
#include <fstream>

#include "input/Docx.h"
#include "support/ScriptedUi.h"
#include "support/TempDir.h"
#include "text/ProgramText.h"

namespace quillary {
namespace {

using testing::ScriptedUi;
using testing::TempDir;

// A one-member DOCX stored uncompressed, with one byte of its text changed
// after the checksum was taken: the extraction asks about the checksum.
std::string MakeDamagedDocx(const std::string& path) {
  const std::string xml = "<w:document><w:body><w:p><w:r><w:t>" + std::string(300, 'z') +
                          "</w:t></w:r></w:p>"
                          "</w:body></w:document>";
  int error = 0;
  zip_t* archive = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
  zip_source_t* source = zip_source_buffer(archive, xml.data(), xml.size(), 0);
  zip_int64_t index = zip_file_add(archive, "word/document.xml", source, 0);
  zip_set_file_compression(archive, index, ZIP_CM_STORE, 0);
  zip_close(archive);
  std::string bytes = testing::ReadFileBytes(path);
  bytes[bytes.find(std::string(300, 'z')) + 100] = 'y';
  std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
  return path;
}

// Removes the extracted file when the checksum question comes, as a
// concurrent run would, and answers Yes.
class RemovingUi : public ScriptedUi {
 public:
  const DocxContext* context = nullptr;
  MsgAnswer MessageBox(const std::string& text, const std::string& title, MsgIcon icon,
                       MsgButtons buttons, bool defaultNo) override {
    if (buttons != MsgButtons::Ok) ::unlink(context->strDocumentXmlPath.c_str());
    ScriptedUi::MessageBox(text, title, icon, buttons, defaultNo);
    return buttons == MsgButtons::Ok ? MsgAnswer::Ok : MsgAnswer::Yes;
  }
};

TEST(DocxFailureCodes, AnExtractedFileThatVanishesIsNotATemporaryFolderFailure) {
  ASSERT_GT(LoadProgramText(QUILLARY_DATA_DIR "/xqv.dat"), 0);
  TempDir dir;
  std::filesystem::create_directory(dir.File("tmp"));
  RemovingUi ui;
  bool stop = false;
  int64_t seconds = 0;
  DocxContext context{ui, stop, seconds};
  context.strTempRoot = dir.File("tmp");
  ui.context = &context;
  std::string path = MakeDamagedDocx(dir.File("damaged.docx"));
  std::string text;

  int code = GetDocxText(context, path, "XQV", text);
  EXPECT_EQ(code, kDocxUnreadable);
  ASSERT_EQ(ui.messages.size(), 2u);
  EXPECT_EQ(ui.Last().text, "Unable to read the temporary file " + dir.File("tmp") +
                                "/XQV001/word/document.xml\r\nNo such file or directory");
  EXPECT_EQ(ui.Last().title, ProgramText(34));
  ShowDocxFailure(ui, code, path);
  EXPECT_EQ(ui.messages.size(), 2u) << "shown once, and no other failure's message";
  EXPECT_TRUE(std::filesystem::is_empty(dir.File("tmp")));
}

}  // namespace
}  // namespace quillary
