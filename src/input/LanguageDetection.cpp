// Language detection from the first lines of a document.
#include "input/LanguageDetection.h"

#include <array>

#include "input/Html.h"
#include "input/ReadFileLines.h"
#include "input/TextOps.h"

namespace quillary {

namespace {

// The first non-empty lines joined by CR LF, repaired when they declare UTF-8
// or the file was taken as UTF-8; "" when the file cannot be read.
std::string FirstLines(const std::string& path, int count, bool fileIsUtf8) {
  std::string errorText;
  int errorNumber = 0;
  int64_t lineCount = 0;
  ReadLinesOptions options;
  options.maxLines = count;
  std::string lines = ReadFileLines(path, errorText, errorNumber, lineCount, options);
  if (!fileIsUtf8 && lines.find("utf-8") == std::string::npos) return lines;
  if (lines.compare(0, 3, "\xEF\xBB\xBF") == 0) lines.erase(0, 3);  // the mark is no text
  DecodeUtf8Latin1InPlace(lines);
  return lines;
}

// The two characters between quotes at the first `key"` when the value has
// exactly two characters; "" otherwise.
std::string TwoLetterValue(const std::string& lines, const std::string& key) {
  size_t at = lines.find(key + "\"");
  if (at == std::string::npos) return "";
  size_t quote = at + key.size();
  if (quote + 3 >= lines.size() || lines[quote + 3] != '"') return "";
  return lines.substr(quote + 1, 2);
}

std::string DeclaredLanguage(std::string lines) {
  LowerCaseAccentedInPlace(lines);
  std::string code = TwoLetterValue(lines, "lang=");
  if (code.empty()) {
    size_t at = lines.find("lang=");
    if (at != std::string::npos && at + 6 < lines.size()) code = lines.substr(at + 6, 2);
  }
  if (code.empty()) code = TwoLetterValue(lines, "content=");
  return code;
}

}  // namespace

int CountCharsInSet(std::string_view text, std::string_view set) {
  std::array<bool, 256> member{};
  for (char c : set) member[static_cast<unsigned char>(c)] = true;
  int count = 0;
  for (char c : text) count += member[static_cast<unsigned char>(c)];
  return count;
}

std::string DetectDocumentLanguage(const std::string& path, const std::string& candidates,
                                   const std::string& defaultCode, bool fileIsUtf8) {
  std::string code = DeclaredLanguage(FirstLines(path, 10, fileIsUtf8));
  if (!code.empty() && LowerCaseAccented(candidates).find(code) != std::string::npos) return code;

  std::string lines = FirstLines(path, 40, fileIsUtf8);
  if (GetExtension(path, true).find("htm") != std::string::npos)
    lines = DecodeCharacterEntities(std::move(lines));
  // German letters outweigh a declared code that is no candidate; the others do not.
  std::string byLetters = LanguageByLetters(lines);
  if (byLetters == "de" || code.empty()) code = byLetters;
  return code.empty() ? defaultCode : code;
}

std::string LanguageByLetters(std::string_view text) {
  if (CountCharsInSet(text, "\xE4\xF6\xFC\xDF") >= 3) return "de";  // äöüß
  if (CountCharsInSet(text, "\xE0\xE7\xE8\xEA\xEC\xEE\xF2\xF4\xF9\xFB") >= 3)
    return "fr";                                                        // àçèêìîòôùû
  if (CountCharsInSet(text, "\xE4\xEB\xEF\xFC\xF1") >= 3) return "es";  // äëïüñ
  return "";
}

}  // namespace quillary
