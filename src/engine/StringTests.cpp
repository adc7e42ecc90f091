// Character classes by one 256-entry table, and the small word tests.
#include "engine/StringTests.h"

#include <algorithm>
#include <array>

namespace quillary {

namespace {

using namespace detail;

constexpr std::array<uint8_t, 256> BuildClasses() {
  std::array<uint8_t, 256> t{};
  for (int c = 'a'; c <= 'z'; ++c) t[c] = kSmall;
  for (int c = 'A'; c <= 'Z'; ++c) t[c] = kCapital;
  for (int c = '0'; c <= '9'; ++c) t[c] = kDigit;
  t['-'] = kHyphen;
  // Windows-1252: š œ ÿ, à..ö, ø..þ, ß; Š Œ Ÿ, À..Ö, Ø..Þ.
  for (int c : {0x9A, 0x9C, 0xFF, 0xDF}) t[c] = kSmall;
  for (int c = 0xE0; c <= 0xFE; ++c)
    if (c != 0xF7) t[c] = kSmall;
  for (int c : {0x8A, 0x8C, 0x9F}) t[c] = kCapital;
  for (int c = 0xC0; c <= 0xDE; ++c)
    if (c != 0xD7) t[c] = kCapital;
  // Vowels: a e i o u, à..å æ, è..ï, ò..ö ø, ù..ü (small letters only).
  for (int c : {int{'a'}, int{'e'}, int{'i'}, int{'o'}, int{'u'}, 0xE6, 0xF8}) t[c] |= kVowel;
  for (int c = 0xE0; c <= 0xE5; ++c) t[c] |= kVowel;
  for (int c = 0xE8; c <= 0xEF; ++c) t[c] |= kVowel;
  for (int c = 0xF2; c <= 0xF6; ++c) t[c] |= kVowel;
  for (int c = 0xF9; c <= 0xFC; ++c) t[c] |= kVowel;
  return t;
}

char AsciiUpper(char c) {
  return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 32) : c;
}

}  // namespace

// Declared extern in the header, so this constant has external linkage.
constexpr std::array<uint8_t, 256> detail::kCharClasses = BuildClasses();

bool IsOneRepeatedChar(std::string_view word) {
  word = TrimChars(word, " ");
  if (word.empty()) return false;
  for (char c : word)
    if (c != word[0]) return false;
  return true;
}

bool IsRomanNumeral(std::string_view word) {
  static constexpr std::string_view kWords[] = {"dim",   "mid",   "vim",   "cid", "lid",
                                                "livid", "vivid", "civil", "dill"};
  for (char c : word) {
    switch (AsciiUpper(c)) {
      case 'I':
      case 'V':
      case 'X':
      case 'L':
      case 'C':
      case 'D':
      case 'M':
        break;
      default:
        return false;
    }
  }
  for (std::string_view exception : kWords)
    if (EqualsIgnoringAsciiCase(word, exception)) return false;
  return true;
}

bool IsContractionStem(std::string_view word) {
  static constexpr std::string_view kStems[] = {"aren", "couldn",  "didn", "doesn", "hadn",  "hasn",
                                                "isn",  "shouldn", "wasn", "weren", "wouldn"};
  // All of them end in "n": most words are turned away by that alone.
  if (word.size() < 3 || word.size() > 7 || (word.back() != 'n' && word.back() != 'N'))
    return false;
  for (std::string_view stem : kStems)
    if (EqualsIgnoringAsciiCase(word, stem)) return true;
  return false;
}

std::string_view TrimChars(std::string_view text, std::string_view chars) {
  size_t first = text.find_first_not_of(chars);
  if (first == std::string_view::npos) return text.substr(text.size());
  size_t last = text.find_last_not_of(chars);
  return text.substr(first, last - first + 1);
}

void BlankDoubleHyphens(std::string& text, const YieldFunction& yield) {
  // Searched a window of kYieldBytes at a time, so that a text without a pair
  // is not one long search.
  size_t from = 0;  // 0-based: the 1-based position is p + 1
  size_t nextYield = kYieldBytes;
  while (from + 1 < text.size()) {
    if (from >= nextYield) {
      if (yield) yield();
      nextYield = from + kYieldBytes;
    }
    const size_t limit = std::min(text.size(), from + kYieldBytes);
    const size_t p = std::string_view(text.data(), limit).find("--", from);
    if (p == std::string::npos) {
      if (limit == text.size()) return;
      from = limit - 1;  // a pair may start at the window's last byte
      continue;
    }
    bool atStart = p + 1 <= 2;
    bool commentOpen = p >= 2 && text.compare(p - 2, 4, "<!--") == 0;
    bool commentClose = text.compare(p, 3, "-->") == 0;
    if (!atStart && !commentOpen && !commentClose) text[p] = text[p + 1] = ' ';
    from = p + 2;
  }
}

}  // namespace quillary
