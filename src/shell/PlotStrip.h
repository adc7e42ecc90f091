// The drawn parts of the plot window: one row's strip of marks, and the ruler
// above the strips. Colours come from the palette, so a dark theme shows
// light marks on a dark strip.
#pragma once

#include <QWidget>
#include <memory>
#include <vector>

#include "run/PlotAndPlace.h"

namespace quillary {

class PlotStrip : public QWidget {
  Q_OBJECT
 public:
  // The row is shared with the window that made it; it never changes.
  PlotStrip(std::shared_ptr<const PlotRow> row, int64_t textLength, QWidget* parent);
  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;
  // The strip's own rectangle inside the widget (marks are drawn in it).
  QRect StripRect() const;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  std::shared_ptr<const PlotRow> row_;
  int64_t textLength_;
  std::vector<int32_t> bins_;  // of the current width; empty until painted
};

class PlotRuler : public QWidget {
  Q_OBJECT
 public:
  explicit PlotRuler(QWidget* parent);
  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;
};

}  // namespace quillary
