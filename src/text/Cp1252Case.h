// The lower case of Windows-1252 text: A..Z, the accented capitals À..Þ (but
// ×), Š, Œ, Ž and Ÿ. One table for the engine's text and the program's own.
#pragma once

#include <array>
#include <string>
#include <string_view>

namespace quillary {

namespace cp1252_case {
constexpr std::array<unsigned char, 256> MakeLowerTable() {
  std::array<unsigned char, 256> table{};
  for (int c = 0; c < 256; ++c) table[c] = static_cast<unsigned char>(c);
  for (int c = 'A'; c <= 'Z'; ++c) table[c] = static_cast<unsigned char>(c + 32);
  table[0x8A] = 0x9A;  // Š
  table[0x8C] = 0x9C;  // Œ
  table[0x8E] = 0x9E;  // Ž
  table[0x9F] = 0xFF;  // Ÿ
  for (int c = 0xC0; c <= 0xDE; ++c)
    if (c != 0xD7) table[c] = static_cast<unsigned char>(c + 32);  // À..Þ but ×
  return table;
}
}  // namespace cp1252_case

inline constexpr std::array<unsigned char, 256> kCp1252Lower = cp1252_case::MakeLowerTable();

inline std::string LowerCaseCp1252(std::string_view text) {
  std::string result(text);
  for (char& c : result) c = static_cast<char>(kCp1252Lower[static_cast<unsigned char>(c)]);
  return result;
}

}  // namespace quillary
