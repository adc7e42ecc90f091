// Painting a row's marks, binned to the strip's pixels, and the ruler.
#include "shell/PlotStrip.h"

#include <QPainter>
#include <QResizeEvent>

#include "run/PlotAndPlace.h"
#include "shell/Cp1252.h"

namespace quillary {

using namespace plot_layout;

// row must not be null, since the body reads it at once. Nothing is binned here: the bins depend
// on the width, which is settled only when the widget is laid out, so paintEvent makes them.
PlotStrip::PlotStrip(std::shared_ptr<const PlotRow> row, int64_t textLength, QWidget* parent)
    : QWidget(parent), row_(std::move(row)), textLength_(textLength) {
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  // Reached with Tab, so that a screen reader reads the rows one by one.
  setFocusPolicy(Qt::StrongFocus);
  // The parameter row has been moved from by now, so the description must come from row_.
  const QString description = FromCp1252(RowDescription(*row_));
  setAccessibleName(description);
  setToolTip(description);
}

// The vertical policy is Fixed, so this height is the one a layout gives; the width is only a wish
// and may grow.
QSize PlotStrip::sizeHint() const {
  return {4 * kMinStripWidth, kRowHeight};
}
QSize PlotStrip::minimumSizeHint() const {
  return {kMinStripWidth, kRowHeight};
}

QRect PlotStrip::StripRect() const {
  // The strip takes the full width and is centred in the height. When the spare height is odd, the
  // extra pixel falls below: 5 spare pixels leave 2 above and 3 below.
  return {0, (height() - kStripHeight) / 2, width(), kStripHeight};
}

void PlotStrip::resizeEvent(QResizeEvent* event) {
  // Bins depend on the width alone, so a change of height keeps them. The next paint fills the
  // cleared vector again.
  if (event->size().width() != event->oldSize().width()) bins_.clear();
  QWidget::resizeEvent(event);
}

void PlotStrip::paintEvent(QPaintEvent*) {
  const QRect strip = StripRect();
  // One bin stands for one pixel column. The sizes differ on the first paint and after a change of
  // width, and only then are the positions binned again.
  if (bins_.size() != static_cast<size_t>(strip.width()))
    bins_ = BinPositions(row_->positions, textLength_, strip.width());
  QPainter painter(this);
  painter.fillRect(strip, palette().color(QPalette::Base));
  // Painted before the marks, so that a mark in the same column covers the ruler's line.
  for (int x : RulerColumns(strip.width()))
    painter.fillRect(strip.left() + x, strip.top(), 1, strip.height(),
                     palette().color(QPalette::Mid));
  const QColor mark = palette().color(QPalette::Text);
  // Only whether a bin is empty matters, not its count: bins 0, 3, 1 paint columns 1 and 2 alike.
  for (size_t x = 0; x < bins_.size(); ++x)
    if (bins_[x] > 0)
      painter.fillRect(strip.left() + static_cast<int>(x), strip.top(), 1, strip.height(), mark);
  if (hasFocus()) {
    painter.setPen(palette().color(QPalette::Highlight));
    // A one-pixel pen draws the right and bottom edges just outside the rectangle it is given, so
    // without the -1 they would be clipped.
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
  }
}

PlotRuler::PlotRuler(QWidget* parent) : QWidget(parent) {
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  // The percentages are only painted, so a screen reader needs them in words here.
  setAccessibleName("Ruler: 0 %, 25 %, 50 %, 75 % and 100 % of the text");
}

QSize PlotRuler::sizeHint() const {
  return {4 * kMinStripWidth, kRulerHeight};
}
QSize PlotRuler::minimumSizeHint() const {
  return {kMinStripWidth, kRulerHeight};
}

void PlotRuler::paintEvent(QPaintEvent*) {
  static const char* const kPercent[5] = {"0%", "25%", "50%", "75%", "100%"};
  QPainter painter(this);
  // The strips take their columns from the same function, so ticks and lines meet as long as ruler
  // and strips are equally wide.
  const std::array<int, 5> at = RulerColumns(width());
  const QFontMetrics metrics(font());
  painter.setPen(palette().color(QPalette::WindowText));
  for (int k = 0; k < 5; ++k) {
    const QString text = kPercent[k];
    const int textWidth = metrics.horizontalAdvance(text);
    // Each text is centred on its column, except that the first starts at its column and the last
    // ends at its own, so neither is cut off. With a text 30 pixels wide, a middle column at 400
    // gives left = 385; a last column at 799 gives 770, and the text fills 770 to 799.
    int left = at[k] - textWidth / 2;
    if (k == 0) left = at[k];
    if (k == 4) left = at[k] + 1 - textWidth;
    // drawText takes the baseline as its y, so the ascent puts the top of the text at the widget's
    // top edge.
    painter.drawText(left, metrics.ascent(), text);
    painter.fillRect(at[k], height() - 4, 1, 4, palette().color(QPalette::Mid));
  }
}

}  // namespace quillary
