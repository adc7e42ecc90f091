// The small UTF-8 repair: Latin-1 pairs to single bytes, typographic
// punctuation to ASCII. The reader defines the Latin-1 repair as passes of
// global pair replacements; on well-formed text that is one left-to-right
// pass, which is what runs. Malformed runs such as C2 C2 A9 let one
// replacement form a new pair that a later global replacement catches, so
// text showing such a pattern takes the replacement passes instead: same
// bytes always, one pass nearly always.
#include <array>
#include <cstring>

#include "input/TextOps.h"

namespace quillary {

namespace {

constexpr unsigned char kC2 = 0xC2, kC3 = 0xC3, kC4 = 0xC4, kE2 = 0xE2, k80 = 0x80;

unsigned char At(std::string_view s, size_t i) {
  return static_cast<unsigned char>(s[i]);
}
bool InRange(unsigned char b, unsigned char lo, unsigned char hi) {
  return b >= lo && b <= hi;
}

// Deletes (with a second byte 80..9F) or keeps only the second byte (A0..BF)
// of every C2 pair of that kind: one left-to-right replacement.
void ReplaceEveryC2Pair(std::string& s, unsigned char b) {
  const bool drop = b <= 0x9F;
  size_t out = 0;
  for (size_t i = 0; i < s.size();) {
    if (At(s, i) == kC2 && i + 1 < s.size() && At(s, i + 1) == b) {
      if (!drop) s[out++] = static_cast<char>(b);
      i += 2;
    } else {
      s[out++] = s[i++];
    }
  }
  s.resize(out);
}

void ReplaceEveryC3Pair(std::string& s, unsigned char b) {
  size_t out = 0;
  for (size_t i = 0; i < s.size();) {
    if (At(s, i) == kC3 && i + 1 < s.size() && At(s, i + 1) == b) {
      s[out++] = static_cast<char>(b + 0x40);
      i += 2;
    } else {
      s[out++] = s[i++];
    }
  }
  s.resize(out);
}

void ReplaceEveryC48D(std::string& s) {
  size_t first = s.find("\xC4\x8D");
  if (first == std::string::npos) return;
  size_t out = first;
  for (size_t i = first; i < s.size();) {
    if (At(s, i) == kC4 && i + 1 < s.size() && At(s, i + 1) == 0x8D) {
      s[out++] = 'c';
      i += 2;
    } else {
      s[out++] = s[i++];
    }
  }
  s.resize(out);
}

}  // namespace

namespace detail {

// A pair is only formed by a deletion or replacement right after a C2, and a
// deletion followed by a C2 moves that C2 under the search position.
bool C2PassHasInteractions(std::string_view s) {
  const char* data = s.data();
  const size_t n = s.size();
  for (const char* p = static_cast<const char*>(std::memchr(data, kC2, n)); p;) {
    size_t i = static_cast<size_t>(p - data);
    if (i + 1 >= n) return false;
    unsigned char b = At(s, i + 1);
    if (b == kC2) return true;
    if (InRange(b, 0x80, 0x9F) && i + 2 < n && At(s, i + 2) == kC2) return true;
    p = static_cast<const char*>(std::memchr(p + 1, kC2, n - i - 1));
  }
  return false;
}

// C3 83 gives a new C3, which forms a pair with a following byte 80..BF.
bool C3PassHasInteractions(std::string_view s) {
  size_t i = s.find("\xC3\x83");
  while (i != std::string_view::npos) {
    if (i + 2 < s.size() && InRange(At(s, i + 2), 0x80, 0xBF)) return true;
    i = s.find("\xC3\x83", i + 1);
  }
  return false;
}

void C2PassOnePass(std::string& s) {
  size_t i = s.find(static_cast<char>(kC2));
  if (i == std::string::npos) return;
  size_t out = i;
  const size_t n = s.size();
  while (i < n) {
    unsigned char c = At(s, i);
    if (c == kC2 && i + 1 < n && InRange(At(s, i + 1), 0x80, 0xBF)) {
      unsigned char b = At(s, i + 1);
      if (b >= 0xA0) s[out++] = static_cast<char>(b);
      i += 2;
    } else {
      s[out++] = s[i++];
    }
  }
  s.resize(out);
}

void C3PassOnePass(std::string& s) {
  size_t i = s.find(static_cast<char>(kC3));
  if (i == std::string::npos) return;
  size_t out = i;
  const size_t n = s.size();
  while (i < n) {
    if (At(s, i) == kC3 && i + 1 < n && InRange(At(s, i + 1), 0x80, 0xBF)) {
      s[out++] = static_cast<char>(At(s, i + 1) + 0x40);
      i += 2;
    } else {
      s[out++] = s[i++];
    }
  }
  s.resize(out);
}

// The passes as defined: find the next lead byte from the position after the
// last one found, and replace every pair of the kind found there.
void C2PassByReplacement(std::string& s) {
  size_t i = s.find(static_cast<char>(kC2));
  while (i != std::string::npos && i + 1 < s.size()) {
    unsigned char b = At(s, i + 1);
    if (InRange(b, 0x80, 0xBF)) ReplaceEveryC2Pair(s, b);
    i = s.find(static_cast<char>(kC2), i + 1);
  }
}

void C3PassByReplacement(std::string& s) {
  size_t i = s.find(static_cast<char>(kC3));
  while (i != std::string::npos && i + 1 < s.size()) {
    unsigned char b = At(s, i + 1);
    if (InRange(b, 0x80, 0xBF)) ReplaceEveryC3Pair(s, b);
    i = s.find(static_cast<char>(kC3), i + 1);
  }
}

}  // namespace detail

void DecodeUtf8Latin1InPlace(std::string& text) {
  if (detail::C2PassHasInteractions(text))
    detail::C2PassByReplacement(text);
  else
    detail::C2PassOnePass(text);
  if (detail::C3PassHasInteractions(text))
    detail::C3PassByReplacement(text);
  else
    detail::C3PassOnePass(text);
  ReplaceEveryC48D(text);
}

std::string DecodeUtf8Latin1(std::string text) {
  DecodeUtf8Latin1InPlace(text);
  return text;
}

namespace {

// Replacement of E2 80 t, or nullptr when t is not in the table.
const char* PunctuationReplacement(unsigned char t) {
  switch (t) {
    case 0x90:
    case 0x91:
    case 0x92:
    case 0x93:
      return "-";
    case 0x94:
      return " -- ";
    case 0x95:
      return "--";
    case 0x96:
      return "|";
    case 0x97:
      return "\x89";
    case 0x98:
    case 0x99:
    case 0x9A:
    case 0x9B:
      return "'";
    case 0x9C:
    case 0x9D:
    case 0x9E:
    case 0x9F:
      return "\"";
    case 0xA2:
      return " . ";
    case 0xA6:
      return "...";
    case 0xB9:
      return "<";
    case 0xBA:
      return ">";
    default:
      return nullptr;
  }
}

// Removes every E2 80 xx left in out[from..]: left to right, each removal
// looking at the bytes as they stood before it (a global replacement).
void RemoveRemainingE280(std::string& out, size_t from) {
  size_t w = from;
  const size_t n = out.size();
  for (size_t i = from; i < n;) {
    if (At(out, i) == kE2 && i + 1 < n && At(out, i + 1) == k80) {
      i += 3;  // an E2 80 cut by the end goes too
    } else {
      out[w++] = out[i++];
    }
  }
  out.resize(w);
}

}  // namespace

// The listed sequences are replaced first (they never overlap one another and
// no replacement forms a listed one), then every other E2 80 xx is removed.
void AppendUtf8PunctuationReplaced(std::string& out, std::string_view text) {
  const size_t from = out.size();
  const size_t n = text.size();
  bool e2Copied = false;
  size_t i = 0;
  while (i < n) {
    const void* hit = std::memchr(text.data() + i, kE2, n - i);
    size_t j = hit ? static_cast<size_t>(static_cast<const char*>(hit) - text.data()) : n;
    out.append(text.data() + i, j - i);
    if (j == n) break;
    const char* replacement = nullptr;
    if (j + 2 < n && At(text, j + 1) == k80) replacement = PunctuationReplacement(At(text, j + 2));
    if (replacement) {
      out += replacement;
      i = j + 3;
    } else {
      out += static_cast<char>(kE2);
      e2Copied = true;
      i = j + 1;
    }
  }
  if (e2Copied) RemoveRemainingE280(out, from);
}

std::string ReplaceUtf8Punctuation(std::string text) {
  if (text.find("\xE2\x80") == std::string::npos) return text;
  std::string result;
  result.reserve(text.size() + text.size() / 8);
  AppendUtf8PunctuationReplaced(result, text);
  return result;
}

}  // namespace quillary
