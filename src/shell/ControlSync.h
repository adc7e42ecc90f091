// Keeping widgets and engine.controls in step. Copying from the engine pushes
// only the values the engine changed since the last copy (a widget the window
// changed meanwhile keeps its value and is taken into the controls), sets them
// quietly, and collects the handlers of the changed boxes to run afterwards,
// once every widget holds its new value.
#pragma once

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <functional>
#include <string>
#include <vector>

namespace quillary {

using Handlers = std::vector<std::function<void()>>;

// Text of a text box in the engine's bytes and back.
using ToBytes = std::string (*)(const QString&);
using FromBytes = QString (*)(const std::string&);

std::string Utf8Bytes(const QString& text);
QString FromUtf8Bytes(const std::string& bytes);
std::string Cp1252Bytes(const QString& text);
QString FromCp1252Bytes(const std::string& bytes);
// The first character of a typed-words box that Windows-1252 lacks (UTF-8;
// "" when none): Cp1252Bytes turns it into "?".
std::string LackingIn1252(const QString& text);

inline void MergeText(QLineEdit* box, std::string& value, const std::string& mirror, ToBytes to,
                      FromBytes from) {
  if (value != mirror) {
    QString text = from(value);
    if (box->text() != text) box->setText(text);
  } else {
    value = to(box->text());
  }
}

inline void MergeCheck(QCheckBox* box, int& value, int mirror, Handlers& handlers,
                       std::function<void()> handler) {
  if (value != mirror) {
    bool on = value == 1;
    if (box->isChecked() == on) return;
    QSignalBlocker quiet(box);
    box->setChecked(on);
    if (handler) handlers.push_back(std::move(handler));
  } else {
    value = box->isChecked() ? 1 : 0;
  }
}

inline void MergeCombo(QComboBox* box, int& value, int mirror, Handlers& handlers,
                       std::function<void()> handler) {
  if (value != mirror) {
    if (box->currentIndex() == value) return;
    QSignalBlocker quiet(box);
    box->setCurrentIndex(value);
    if (handler) handlers.push_back(std::move(handler));
  } else {
    value = box->currentIndex();
  }
}

}  // namespace quillary
