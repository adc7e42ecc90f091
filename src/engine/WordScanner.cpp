// One pass over the prepared text: tokens are views into strLine, and only a
// new distinct word costs an allocation (in the word table).
#include "engine/WordScanner.h"

#include "engine/Pattern.h"
#include "engine/Progress.h"
#include "engine/StringLists.h"
#include "engine/WordTable.h"
#include "input/TextOps.h"

namespace quillary {

namespace {

bool EndsWith(std::string_view text, std::string_view tail) {
  return text.size() >= tail.size() && text.substr(text.size() - tail.size()) == tail;
}

bool KeepsItsS(std::string_view word) {
  std::string_view lastThree = word.size() > 3 ? word.substr(word.size() - 3) : word;
  if (EqualsIgnoringAsciiCase(lastThree, "ics")) return true;
  for (std::string_view keep : {"maths", "stats", "arms", "dickens", "always", "perhaps"})
    if (EqualsIgnoringAsciiCase(word, keep)) return true;
  return false;
}

bool IsDroppedFragment(std::string_view word) {
  return EqualsIgnoringAsciiCase(word, "s") || EqualsIgnoringAsciiCase(word, "t") ||
         IsContractionStem(word);
}

bool IsListedWord(std::string_view word, int maxLength) {
  return word.size() >= 3 && static_cast<int64_t>(word.size()) <= maxLength &&
         !IsOneRepeatedChar(word) && !IsRomanNumeral(word);
}

}  // namespace

std::string_view WithoutPluralS(std::string_view word) {
  if (KeepsItsS(word)) return word;
  if (word.size() <= 2 || word.back() != 's') return word;
  if (EndsWith(word, "ss") || EndsWith(word, "'s")) return word;
  if (IsVowel(word[word.size() - 2])) return word;
  return word.substr(0, word.size() - 1);
}

void RemovePluralS(std::string& word) { word.resize(WithoutPluralS(word).size()); }

std::string_view ScanWord(std::string_view text, int64_t& lp) {
  if (lp < 1) return {};
  size_t start = static_cast<size_t>(lp - 1);
  size_t end = start;
  while (end < text.size() && IsScannerWordChar(text[end])) ++end;
  if (end == start) return {};
  lp += static_cast<int64_t>(end - start);
  std::string_view word = text.substr(start, end - start);
  if (ContainsNoLetter(word)) return {};
  word = WithoutPluralS(TrimChars(word, "-"));
  if (IsDroppedFragment(word)) return {};
  return word;
}

std::string GetWord(Engine& engine) { return std::string(ScanWord(engine.strLine, engine.lngLP)); }

void GetWords(Engine& engine) {
  BlankDoubleHyphens(engine.strLine);
  const std::string_view text = engine.strLine;
  const auto length = static_cast<int64_t>(text.size());
  engine.lngLP = 1;
  while (engine.lngLP < length) {
    if (engine.blnStartUpCompleted) engine.DoEvents();
    if (IsScannerWordChar(text[engine.lngLP - 1])) {
      std::string_view word = ScanWord(text, engine.lngLP);
      if (IsListedWord(word, engine.intMaxPermittedWordLength)) {
        AddWordToList(engine, word);
        UpdateProgressBar(engine, engine.lngLP, length, 10240);
        if (engine.blnStartUpCompleted) engine.DoEvents();
        if (engine.blnStop) break;
      }
    }
    engine.lngLP = NextNonSpace(text, engine.lngLP + 1);
    if (engine.lngLP == 0) break;
  }
  FinishScanning(engine);
}

bool IsStopWord(const Engine& engine, std::string_view word) {
  if (engine.controls.txbStopWordsFile.empty() && engine.strExtraStopWords.empty()) return false;
  if (!engine.strExtraStopWords.empty()) {
    std::string delimited = " " + LowerCaseAccented(word) + " ";
    if (engine.strExtraStopWords.find(delimited) != std::string::npos) return true;
  }
  int32_t index = 0;
  return engine.lngNumStopWords >= 1 &&
         BinarySearchStrings(word, engine.strStopWords, engine.lngNumStopWords, index);
}

bool IsSearchWord(const Engine& engine, std::string_view word) {
  if (engine.intNumKeywords == 0 && engine.lngNumFileKeywords == 0) return false;
  std::string lower = LowerCaseAccented(word);
  for (int j = 1; j <= engine.intNumKeywords; ++j)
    if (j < static_cast<int>(engine.strKeywordHeads.size()) &&
        MatchesPattern(lower, engine.strKeywordHeads[j]))
      return true;
  int32_t index = 0;
  return engine.lngNumFileKeywords >= 1 &&
         BinarySearchStrings(lower, engine.strFileKeywords, engine.lngNumFileKeywords, index);
}

}  // namespace quillary
