// Conversion between the engine's Windows-1252 bytes and Qt's Unicode, done
// only at the widget boundary (Qt 6 has no 1252 codec).
#pragma once

#include <QString>
#include <string>

namespace quillary {

QString FromCp1252(const std::string& bytes);
// Characters that Windows-1252 lacks become "?".
std::string ToCp1252(const QString& text);

}  // namespace quillary
