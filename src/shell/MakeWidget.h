// Creating a named child widget, with its caption where the widget has one.
#pragma once

#include <QAbstractButton>
#include <QLabel>
#include <QString>
#include <QWidget>
#include <type_traits>

namespace quillary {

// A new child of parent whose objectName is the control's name; labels and
// buttons (push, check, option) get the caption.
template <typename T>
T* Make(QWidget* parent, const char* name, const QString& caption = QString()) {
  auto* widget = new T(parent);
  widget->setObjectName(name);
  if constexpr (std::is_same_v<T, QLabel> || std::is_base_of_v<QAbstractButton, T>) {
    widget->setText(caption);
  }
  return widget;
}

}  // namespace quillary
