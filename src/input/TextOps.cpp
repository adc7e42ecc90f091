// Lower-casing, blank compaction, trimming and extensions: single passes over
// the text, in place where the result is never longer.
#include "input/TextOps.h"

#include <array>
#include <cstring>

namespace quillary {

namespace {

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

constexpr std::array<unsigned char, 256> kLower = MakeLowerTable();

bool IsBlank(char c) {
  return static_cast<unsigned char>(c) <= 32;
}

}  // namespace

bool IsUpperCaseAccented(unsigned char c) {
  return c >= 0x80 && kLower[c] != c;
}

void LowerCaseAccentedInPlace(std::string& text) {
  for (char& c : text) c = static_cast<char>(kLower[static_cast<unsigned char>(c)]);
}

void AssignLowerCaseAccented(std::string& out, std::string_view text) {
  out.resize(text.size());
  char* o = out.data();
  for (char c : text) *o++ = static_cast<char>(kLower[static_cast<unsigned char>(c)]);
}

std::string LowerCaseAccented(std::string_view text) {
  std::string result(text);
  LowerCaseAccentedInPlace(result);
  return result;
}

void TrimBlanks(std::string& text) {
  size_t end = text.size();
  while (end > 0 && IsBlank(text[end - 1])) --end;
  size_t begin = 0;
  while (begin < end && IsBlank(text[begin])) ++begin;
  text.erase(end);
  text.erase(0, begin);
}

void CompactSpacesInPlace(std::string& text, char keep, bool trimFirst) {
  if (text.find(' ') == std::string::npos) return;
  if (trimFirst) TrimBlanks(text);
  size_t out = 0;
  const size_t n = text.size();
  size_t i = 0;
  while (i < n) {
    char c = text[i++];
    if (c == ' ') {
      text[out++] = ' ';
      while (i < n && IsBlank(text[i]) && text[i] != keep) ++i;
    } else if (static_cast<unsigned char>(c) >= 32 || c == keep) {
      text[out++] = c;
    }
  }
  text.resize(out);
}

std::string CompactSpaces(std::string_view text, char keep, bool trimFirst) {
  std::string result(text);
  CompactSpacesInPlace(result, keep, trimFirst);
  return result;
}

std::string GetExtension(const std::string& path, bool lowerCase) {
  size_t nameStart = path.rfind('/');
  nameStart = nameStart == std::string::npos ? 0 : nameStart + 1;
  size_t dot = path.rfind('.');
  if (dot == std::string::npos || dot < nameStart) return "";
  std::string extension = path.substr(dot + 1);
  if (lowerCase)
    for (char& c : extension)
      if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
  return extension;
}

}  // namespace quillary
