// The Windows-1252 table: Latin-1 except for the codes 0x80-0x9F.
#include "text/Cp1252Text.h"

#include <cstdint>

namespace quillary {
namespace {

// Unicode of 0x80..0x9F; 0 where Windows-1252 leaves the code undefined.
constexpr uint16_t kHigh[32] = {0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
                                0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

// Writes one to three bytes, so cp must not exceed 0xFFFF; the largest value the table yields is
// 0x2122. For example, 0x20AC becomes E2 82 AC.
void AppendUtf8(std::string& out, uint32_t cp) {
  if (cp < 0x80) {
    out.push_back(static_cast<char>(cp));
  } else if (cp < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  }
}

// The code point of the UTF-8 sequence at utf8[i] and its length in bytes;
// 0 for a byte that starts no complete sequence.
size_t DecodeAt(std::string_view utf8, size_t i, uint32_t& cp) {
  unsigned char c = static_cast<unsigned char>(utf8[i]);
  // The leading bits give the number of continuation bytes: 110 means one, 1110 two, 11110 three.
  // A continuation byte in the lead position gives -1.
  int extra = c < 0x80 ? 0 : (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : -1;
  // A sequence cut off by the end of the text is refused here, which keeps the loop below inside
  // utf8. For a single byte the bound is one larger, so the last character passes.
  if (extra < 0 || i + extra >= utf8.size() + (extra == 0 ? 1 : 0)) return 0;
  // The shifted mask strips the length bits from the lead byte: 0x1F, 0x0F or 0x07 for one, two or
  // three continuation bytes.
  cp = extra == 0 ? c : (c & (0x3F >> extra));
  for (int k = 1; k <= extra; ++k) {
    unsigned char cc = static_cast<unsigned char>(utf8[i + k]);
    if ((cc & 0xC0) != 0x80) return 0;
    cp = (cp << 6) | (cc & 0x3F);
  }
  return static_cast<size_t>(extra) + 1;
}

}  // namespace

char32_t Cp1252ToCodePoint(unsigned char c) {
  // A zero entry fails the test and falls through, so 0x81 gives U+0081.
  if (c >= 0x80 && c <= 0x9F && kHigh[c - 0x80]) return kHigh[c - 0x80];
  return c;
}

char CodePointToCp1252(char32_t cp) {
  if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF)) return static_cast<char>(cp);
  // The zero entries cannot match here, because a cp of 0 has already returned above.
  for (int i = 0; i < 32; ++i)
    if (kHigh[i] == cp) return static_cast<char>(0x80 + i);
  return '?';
}

std::string Utf8ToCp1252(std::string_view utf8) {
  std::string out;
  out.reserve(utf8.size());
  for (size_t i = 0; i < utf8.size();) {
    uint32_t cp = 0;
    size_t length = DecodeAt(utf8, i, cp);
    out.push_back(length == 0 ? '?' : CodePointToCp1252(cp));
    // After an invalid byte the scan moves on by one only, so a valid character right behind it is
    // still decoded.
    i += length == 0 ? 1 : length;
  }
  return out;
}

std::string FirstCharLackingIn1252(std::string_view utf8) {
  for (size_t i = 0; i < utf8.size();) {
    uint32_t cp = 0;
    size_t length = DecodeAt(utf8, i, cp);
    // "?" is also the answer for a missing character, so a real question mark must be excluded
    // first.
    if (length > 0 && cp != '?' && CodePointToCp1252(cp) == '?')
      return std::string(utf8.substr(i, length));
    i += length == 0 ? 1 : length;
  }
  return "";
}

std::string Cp1252ToUtf8(std::string_view bytes) {
  std::string out;
  // Only a lower bound: bytes from 0x80 up take two or three bytes in UTF-8.
  out.reserve(bytes.size());
  for (unsigned char c : bytes) AppendUtf8(out, Cp1252ToCodePoint(c));
  return out;
}

}  // namespace quillary
