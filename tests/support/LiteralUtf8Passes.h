// The Latin-1 repair passes of the reader written literally: find the next
// lead byte from the position after the last one found and replace every pair
// of the kind found there, one whole-text replacement at a time. Slow (each
// pass reads the whole text); the reference the fast passes must equal.
#pragma once

#include <string>

namespace quillary::testing {

inline void LiteralReplaceEvery(std::string& s, char lead, char second, const std::string& with) {
  std::string out;
  const std::string pair{lead, second};
  size_t pos = 0;
  for (size_t at; (at = s.find(pair, pos)) != std::string::npos; pos = at + 2)
    out += s.substr(pos, at - pos) + with;
  s = out + s.substr(pos);
}

// lead 0xC2: 80..9F deleted, A0..BF keep their second byte; lead 0xC3: the
// second byte + 40 (hex).
inline void LiteralLatin1Pass(std::string& s, unsigned char lead) {
  size_t i = s.find(static_cast<char>(lead));
  while (i != std::string::npos && i + 1 < s.size()) {
    auto b = static_cast<unsigned char>(s[i + 1]);
    if (b >= 0x80 && b <= 0xBF) {
      std::string with;
      if (lead == 0xC3)
        with = std::string(1, static_cast<char>(b + 0x40));
      else if (b >= 0xA0)
        with = std::string(1, static_cast<char>(b));
      LiteralReplaceEvery(s, static_cast<char>(lead), static_cast<char>(b), with);
    }
    i = s.find(static_cast<char>(lead), i + 1);
  }
}

}  // namespace quillary::testing
