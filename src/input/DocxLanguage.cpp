// The first paragraphs of a DOCX document, read in memory, and their letters.
#include "input/DocxLanguage.h"

#include <zip.h>

#include <algorithm>
#include <vector>

#include "input/Docx.h"
#include "input/LanguageDetection.h"

namespace quillary {
namespace {

constexpr int kParagraphs = 40;                   // as the forty lines of a text file
constexpr size_t kMaxXmlBytes = size_t{1} << 20;  // enough for them in any real document
const std::string kParagraphEnd = "</w:p>";

// Counts the paragraph ends of xml from searched on, at most wanted; searched
// moves past each one counted, or to where one cut by the end could start.
int CountParagraphEnds(const std::string& xml, size_t& searched, int wanted) {
  int count = 0;
  for (size_t at = 0;
       count < wanted && (at = xml.find(kParagraphEnd, searched)) != std::string::npos; ++count)
    searched = at + kParagraphEnd.size();
  if (count < wanted && xml.size() >= kParagraphEnd.size())
    searched = std::max(searched, xml.size() - kParagraphEnd.size() + 1);
  return count;
}

// The member's start up to the end of its fortieth paragraph (or the cap);
// "" when the archive or the member cannot be read.
std::string FirstParagraphsXml(const std::string& path) {
  int error = 0;
  zip_t* archive = zip_open(path.c_str(), ZIP_RDONLY, &error);
  if (!archive) return "";
  zip_file_t* member = zip_fopen(archive, "word/document.xml", 0);
  std::string xml;
  if (member) {
    std::vector<char> chunk(1 << 16);
    int paragraphs = 0;
    size_t searched = 0;
    while (paragraphs < kParagraphs && xml.size() < kMaxXmlBytes) {
      zip_int64_t got = zip_fread(member, chunk.data(), chunk.size());
      if (got <= 0) break;  // the end, or a damaged member: what was read counts
      xml.append(chunk.data(), static_cast<size_t>(got));
      paragraphs += CountParagraphEnds(xml, searched, kParagraphs - paragraphs);
      if (paragraphs == kParagraphs) xml.resize(searched);
    }
    zip_fclose(member);
  }
  zip_discard(archive);
  return xml;
}

}  // namespace

std::string DetectDocxLanguage(const std::string& path, UserInterface& ui,
                               const std::string& defaultCode) {
  std::string xml = FirstParagraphsXml(path);
  bool stop = false;
  int64_t seconds = 0;
  DocxContext context(ui, stop, seconds);
  context.showProgressBar = [](const std::string&) {};  // no bar for a glance at the start
  std::vector<std::string> runs;
  int64_t length = 0;
  CollectTextRuns(context, xml, 1, runs, length);
  std::string text;
  text.reserve(static_cast<size_t>(length));
  for (const std::string& run : runs) text += run;
  std::string code = LanguageByLetters(text);
  return code.empty() ? defaultCode : code;
}

}  // namespace quillary
