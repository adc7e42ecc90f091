// The link label's keys, click and focus frame.
#include "shell/LinkLabel.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QStyleOptionFocusRect>
#include <QStylePainter>

namespace quillary {

LinkLabel::LinkLabel(QWidget* parent) : QLabel(parent) {
  // A plain QLabel takes no focus; with this policy Tab and a click both give it, and
  // keyPressEvent gets its keys.
  setFocusPolicy(Qt::StrongFocus);
  setCursor(Qt::PointingHandCursor);
  QFont underlined = font();
  underlined.setUnderline(true);
  setFont(underlined);
  // Room for the focus frame around the text.
  setContentsMargins(2, 1, 2, 1);
}

void LinkLabel::keyPressEvent(QKeyEvent* event) {
  const int key = event->key();
  // Key_Return is the main key and Key_Enter the one on the number pad. Any other key goes on to
  // QLabel.
  if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space) {
    Follow();
    return;
  }
  QLabel::keyPressEvent(event);
}

void LinkLabel::mouseReleaseEvent(QMouseEvent* event) {
  // The button must come up inside the label: dragging off it before letting go follows nothing.
  if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
    Follow();
    return;
  }
  QLabel::mouseReleaseEvent(event);
}

void LinkLabel::paintEvent(QPaintEvent* event) {
  QLabel::paintEvent(event);
  if (!hasFocus()) return;
  QStylePainter painter(this);
  QStyleOptionFocusRect option;
  option.initFrom(this);
  // contentsRect() leaves out the margins of 2 and 1 pixels set in the constructor, so the frame
  // is widened by the same amounts.
  option.rect = contentsRect().adjusted(-2, -1, 2, 1) & rect();
  painter.drawPrimitive(QStyle::PE_FrameFocusRect, option);
}

}  // namespace quillary
