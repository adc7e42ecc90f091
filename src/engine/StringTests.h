// The character classes and small string tests of the word rules: the letter
// table, Roman numerals, contraction stems, trimming. Text is
// Windows-1252 bytes; positions are 1-based like the scan position lngLP.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/Yield.h"

namespace quillary {

// The class bits of every byte; inline tests below, since the scanner asks
// them for every character of the text.
namespace detail {
enum : uint8_t { kSmall = 1, kCapital = 2, kDigit = 4, kHyphen = 8, kVowel = 16 };
extern const std::array<uint8_t, 256> kCharClasses;
inline uint8_t ClassOf(char c) {
  return kCharClasses[static_cast<unsigned char>(c)];
}
}  // namespace detail

// a-z and the accented small letters of the table.
inline bool IsSmallLetter(char c) {
  return detail::ClassOf(c) & detail::kSmall;
}
inline bool IsLetter(char c) {
  return detail::ClassOf(c) & (detail::kSmall | detail::kCapital);
}
// a e i o u and the accented small vowels; "y" is no vowel.
inline bool IsVowel(char c) {
  return detail::ClassOf(c) & detail::kVowel;
}
// A letter of either case, "-" or a digit: what the scanner takes into a token
// (every byte with a class bit).
inline bool IsScannerWordChar(char c) {
  return detail::ClassOf(c) != 0;
}

bool IsOneRepeatedChar(std::string_view word);  // after trimming spaces: aaa, zzz, ---
bool IsRomanNumeral(std::string_view word);     // mix, xiv, ill; not vivid, civil, ...
bool IsContractionStem(std::string_view word);  // couldn, isn, ... (any case)

// Removes characters of chars from the beginning, then from the end.
std::string_view TrimChars(std::string_view text, std::string_view chars);
// Replaces each "--" by two spaces, except at the very start and within
// "<!--" and "-->"; the length never changes. yield is called after each
// kYieldBytes of the text.
void BlankDoubleHyphens(std::string& text, const YieldFunction& yield = {});

// ASCII-only case-insensitive equality; enough for the fixed English words of
// the rules, since no accented letter folds to an ASCII one.
inline bool EqualsIgnoringAsciiCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    char x = a[i], y = b[i];
    if (x >= 'A' && x <= 'Z') x = static_cast<char>(x + 32);
    if (y >= 'A' && y <= 'Z') y = static_cast<char>(y + 32);
    if (x != y) return false;
  }
  return true;
}

}  // namespace quillary
