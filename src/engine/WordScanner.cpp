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

// The plural rule's conditions, cheapest first (they are all required).
inline bool TakesPluralCut(std::string_view word) {
  static constexpr std::string_view kKeepTheirS[] = {"maths",   "stats",  "arms",
                                                     "dickens", "always", "perhaps"};
  size_t n = word.size();
  if (n <= 2 || word[n - 1] != 's') return false;
  char before = word[n - 2];
  if (before == 's' || before == '\'' || IsVowel(before)) return false;
  if (EqualsIgnoringAsciiCase(word.substr(n - 3), "ics")) return false;
  for (std::string_view keep : kKeepTheirS)
    if (EqualsIgnoringAsciiCase(word, keep)) return false;
  return true;
}

// "s" and "t" are what apostrophes leave of 's and n't; couldn and the other
// stems are the rest of such contractions.
inline bool IsDroppedFragment(std::string_view word) {
  if (word.size() == 1) return word[0] == 's' || word[0] == 'S' || word[0] == 't' || word[0] == 'T';
  return IsContractionStem(word);
}

inline bool IsListedWord(std::string_view word, int maxLength) {
  if (word.size() < 3 || static_cast<int64_t>(word.size()) > maxLength) return false;
  if (word[1] == word[0] && IsOneRepeatedChar(word)) return false;
  return !IsRomanNumeral(word);
}

// The token at the 0-based index i of text (a word character): i moves past
// it, and the result is its word or "" when it is rejected.
inline std::string_view CutWord(std::string_view text, size_t& i) {
  size_t start = i;
  uint8_t classes = 0;
  while (i < text.size()) {
    uint8_t c = detail::ClassOf(text[i]);
    if (c == 0) break;
    classes |= c;
    ++i;
  }
  if (!(classes & (detail::kSmall | detail::kCapital))) return {};  // 1984, 3-5, ---
  std::string_view word = text.substr(start, i - start);
  if (word.front() == '-' || word.back() == '-') word = TrimChars(word, "-");
  if (TakesPluralCut(word)) word.remove_suffix(1);
  if (IsDroppedFragment(word)) return {};
  return word;
}

}  // namespace

std::string_view WithoutPluralS(std::string_view word) {
  return TakesPluralCut(word) ? word.substr(0, word.size() - 1) : word;
}

void RemovePluralS(std::string& word) {
  word.resize(WithoutPluralS(word).size());
}

std::string_view ScanWord(std::string_view text, int64_t& lp) {
  if (lp < 1 || lp > static_cast<int64_t>(text.size()) || !IsScannerWordChar(text[lp - 1]))
    return {};
  size_t i = static_cast<size_t>(lp - 1);
  std::string_view word = CutWord(text, i);
  lp = static_cast<int64_t>(i) + 1;
  return word;
}

std::string GetWord(Engine& engine) {
  return std::string(ScanWord(engine.strLine, engine.lngLP));
}

void GetWords(Engine& engine) {
  BlankDoubleHyphens(engine.strLine);
  const std::string_view text = engine.strLine;
  const auto length = static_cast<int64_t>(text.size());
  const bool yields = engine.blnStartUpCompleted;
  size_t i = 0;  // lngLP - 1
  while (static_cast<int64_t>(i) + 1 < length) {
    if (yields) engine.DoEvents();
    if (IsScannerWordChar(text[i])) {
      std::string_view word = CutWord(text, i);
      if (IsListedWord(word, engine.intMaxPermittedWordLength)) {
        engine.lngLP = static_cast<int64_t>(i) + 1;
        AddWordToList(engine, word);
        UpdateProgressBar(engine, engine.lngLP, length, 10240);
        if (yields) engine.DoEvents();
        if (engine.blnStop) break;
      }
    }
    // Past the character after the token (or the one looked at), then spaces.
    ++i;
    while (i < text.size() && text[i] == ' ') ++i;
    if (i >= text.size()) break;
  }
  engine.lngLP = static_cast<int64_t>(i) + 1;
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
