// Windows-1252 <-> Qt's Unicode, by the table of text/Cp1252Text.
#include "shell/Cp1252.h"

#include "text/Cp1252Text.h"

namespace quillary {

QString FromCp1252(const std::string& bytes) {
  QString text;
  text.reserve(static_cast<qsizetype>(bytes.size()));
  // The loop variable is unsigned because a plain char above 0x7F may be negative. One byte gives
  // one QChar.
  for (unsigned char c : bytes) text.append(QChar(static_cast<char16_t>(Cp1252ToCodePoint(c))));
  return text;
}

std::string ToCp1252(const QString& text) {
  std::string bytes;
  bytes.reserve(static_cast<size_t>(text.size()));
  // Works by UTF-16 unit, so a character outside the basic plane yields two bytes.
  for (QChar ch : text) bytes.push_back(CodePointToCp1252(ch.unicode()));
  return bytes;
}

}  // namespace quillary
