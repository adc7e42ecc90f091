// Fitting window frames into the screen's available area.
#include "shell/WindowPlacement.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <algorithm>

namespace quillary {

// Shrinking comes first because std::clamp needs its low bound not above its high one; once the
// size is bounded by area, that holds for any non-empty area. QRect::right() is the last pixel
// inside, hence the + 1. With an area 1280 wide at 0, a frame 600 wide at 1000 lands at 1279 + 1 -
// 600 = 680.
QRect FittedInto(const QRect& frame, const QRect& area) {
  QRect fitted(frame.topLeft(), frame.size().boundedTo(area.size()));
  fitted.moveLeft(std::clamp(fitted.left(), area.left(), area.right() + 1 - fitted.width()));
  fitted.moveTop(std::clamp(fitted.top(), area.top(), area.bottom() + 1 - fitted.height()));
  return fitted;
}

QRect FirstClearPlace(const std::vector<QRect>& candidates, const QRect& area,
                      const std::vector<QRect>& obstacles) {
  for (const QRect& candidate : candidates) {
    // The test uses the fitted place, since fitting can push a clear candidate onto an obstacle.
    const QRect place = FittedInto(candidate, area);
    const bool clear = std::none_of(obstacles.begin(), obstacles.end(), [&](const QRect& obstacle) {
      return place.intersects(obstacle);
    });
    if (clear) return place;
  }
  return candidates.empty() ? QRect() : FittedInto(candidates.back(), area);
}

SideBySide FitSideBySide(QRect left, QRect right, int minLeftWidth, int minRightWidth,
                         const QRect& area) {
  right.setWidth(std::max(right.width(), minRightWidth));
  const int overflow = right.right() - area.right();
  // The inner max keeps the clamp's bounds in order when left is already below minLeftWidth. With
  // left 800 wide at 0 (minimum 750), right 600 wide at 800 and area ending at 1279, the overflow
  // is 120 but left gives up only 50; FittedInto then moves right from 750 to 680, over left.
  const int narrower = std::clamp(overflow, 0, std::max(0, left.width() - minLeftWidth));
  left.setWidth(left.width() - narrower);
  right.moveLeft(right.left() - narrower);
  return {FittedInto(left, area), FittedInto(right, area)};
}

QRect AvailableAreaAt(const QPoint& point, const QWidget* window) {
  QScreen* screen = QGuiApplication::screenAt(point);
  if (!screen && window) screen = window->screen();
  if (!screen) screen = QGuiApplication::primaryScreen();
  return screen ? screen->availableGeometry() : QRect(0, 0, 1280, 800);
}

QSize FrameExtra(const QWidget* window) {
  QSize extra = window->frameGeometry().size() - window->size();
  if (extra.isEmpty() && !window->isVisible() && window->parentWidget()) {
    const QWidget* owner = window->parentWidget()->window();
    extra = owner->frameGeometry().size() - owner->size();
  }
  return extra.expandedTo(QSize(0, 0));
}

void PlaceWindow(QWidget* window, const QRect& frame) {
  const QRect fitted = FittedInto(frame, AvailableAreaAt(frame.center(), window));
  window->move(fitted.topLeft());
  // resize() sets the size without the frame, while move() positions the frame itself, so only the
  // size has the extra taken off.
  window->resize(fitted.size() - FrameExtra(window));
}

}  // namespace quillary
