// The scanner's token rules, shared by the scan on the window's thread and
// the scan of parts of the text on worker threads: which run of characters
// is a token, what word it gives, and which words are listed.
#pragma once

#include <cstddef>
#include <string_view>

#include "engine/StringTests.h"

namespace quillary::tokens {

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

// Walks text from the 0-based index from as the scan does, and gives each
// listed word whose token starts before end to onWord(word, lp), lp being the
// 1-based scan position just past the token; onStep() comes before each
// character or token looked at. Stops when onWord returns false. A scan that
// starts at a space finds the tokens a scan from the start finds there.
// Returns the index where the walk stopped.
template <class OnStep, class OnWord>
size_t ScanTokens(std::string_view text, size_t from, size_t end, int maxLength, OnStep onStep,
                  OnWord onWord) {
  size_t i = from;
  while (i + 1 < text.size() && i < end) {
    onStep();
    if (IsScannerWordChar(text[i])) {
      std::string_view word = CutWord(text, i);
      if (IsListedWord(word, maxLength) && !onWord(word, static_cast<int64_t>(i) + 1)) break;
    }
    // Past the character after the token (or the one looked at), then spaces.
    ++i;
    while (i < text.size() && text[i] == ' ') ++i;
    if (i >= text.size()) break;
  }
  return i;
}

}  // namespace quillary::tokens
