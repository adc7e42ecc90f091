// The line reader and the UTF-8 repair on any file: ReadFileLines with every
// option, DecodeUtf8Latin1, ReplaceUtf8Punctuation, compaction and case; the
// one-pass repair must equal the replacement passes wherever it claims to,
// and the replacement passes the literal ones.
#include <cstdint>
#include <cstdlib>

#include "input/ReadFileLines.h"
#include "input/TextOps.h"
#include "support/FuzzFiles.h"
#include "support/LiteralUtf8Passes.h"

using namespace quillary;
using namespace quillary::fuzzing;

namespace {

void CheckReplacementPasses(const std::string& text) {
  if (text.size() > 2048) return;  // the literal passes read the whole text per lead
  for (unsigned char lead : {0xC2, 0xC3}) {
    std::string literal = text, fast = text;
    testing::LiteralLatin1Pass(literal, lead);
    lead == 0xC2 ? detail::C2PassByReplacement(fast) : detail::C3PassByReplacement(fast);
    if (fast != literal) std::abort();
  }
}

void CheckOnePassRepair(const std::string& text) {
  if (!detail::C2PassHasInteractions(text)) {
    std::string a = text, b = text;
    detail::C2PassOnePass(a);
    detail::C2PassByReplacement(b);
    if (a != b) std::abort();
  }
  if (!detail::C3PassHasInteractions(text)) {
    std::string a = text, b = text;
    detail::C3PassOnePass(a);
    detail::C3PassByReplacement(b);
    if (a != b) std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Options take(data, size);
  uint8_t flags = take.Byte();
  ReadLinesOptions options;
  options.skipEmptyLines = flags & 1;
  options.decodeUtf8 = flags & 2;
  options.replacePunctuation = flags & 4;
  options.joinWithSpace = flags & 8;
  options.joinWithSlash = flags & 16;
  options.maxLines = (flags & 32) ? take.Byte() % 12 : 0;

  std::string path = Folder().Write("input.txt", data, size);
  std::string errorText;
  int errorNumber = 0;
  int64_t lineCount = 0;
  std::string joined = ReadFileLines(path, errorText, errorNumber, lineCount, options);
  if (errorNumber != 0 || lineCount < 0) std::abort();
  if (options.maxLines > 0 && lineCount > options.maxLines) std::abort();

  std::string raw = AsString(data, size);
  CheckOnePassRepair(raw);
  CheckReplacementPasses(raw);
  std::string repaired = ReplaceUtf8Punctuation(DecodeUtf8Latin1(raw));
  // Only the em dash grows (three bytes give " -- ").
  if (3 * repaired.size() > 4 * raw.size()) std::abort();
  std::string appended = "x";
  AppendUtf8PunctuationReplaced(appended, raw);
  if (appended != "x" + ReplaceUtf8Punctuation(raw)) std::abort();

  std::string compact = CompactSpaces(joined, 0, (flags & 64) != 0);
  std::string inPlace = joined;
  CompactSpacesInPlace(inPlace, 0, (flags & 64) != 0);
  if (compact != inPlace) std::abort();
  std::string lower = LowerCaseAccented(compact);
  if (lower.size() != compact.size()) std::abort();
  TrimBlanks(lower);
  GetExtension(raw, true);
  return 0;
}
