// Text conversions at the widget boundary. File names are the platform's bytes
// (UTF-8 on this system), so they go through UTF-8; typed words are text and
// go through Windows-1252 like all text of the engine.
#include "shell/ControlSync.h"

#include "shell/Cp1252.h"
#include "text/Cp1252Text.h"

namespace quillary {

std::string Utf8Bytes(const QString& text) {
  return text.toUtf8().toStdString();
}
QString FromUtf8Bytes(const std::string& bytes) {
  return QString::fromUtf8(bytes.data(), static_cast<qsizetype>(bytes.size()));
}
std::string Cp1252Bytes(const QString& text) {
  return ToCp1252(text);
}
QString FromCp1252Bytes(const std::string& bytes) {
  return FromCp1252(bytes);
}
std::string LackingIn1252(const QString& text) {
  return FirstCharLackingIn1252(Utf8Bytes(text));
}

}  // namespace quillary
