// A label that is a link: reached by Tab, followed by a click, Enter or
// Space, drawn underlined with a focus frame while it has the focus.
#pragma once

#include <QLabel>

namespace quillary {

class LinkLabel : public QLabel {
  Q_OBJECT
 public:
  explicit LinkLabel(QWidget* parent = nullptr);

  // What a click, Enter, Space or an assistive technology's press does.
  void Follow() { emit followed(); }

 signals:
  void followed();

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
};

}  // namespace quillary
