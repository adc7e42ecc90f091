// Windows wholly on the screen: every window this program places lies on
// the available area of its screen (without panels and docks), moved there
// and made smaller where it is larger than that area.
#pragma once

#include <QRect>
#include <vector>

class QWidget;

namespace quillary {

// frame moved the least onto area, and first made no larger than area.
QRect FittedInto(const QRect& frame, const QRect& area);

// The first candidate that, fitted into area, meets none of the obstacles;
// the last candidate fitted when none is clear. No candidates: an empty rect.
QRect FirstClearPlace(const std::vector<QRect>& candidates, const QRect& area,
                      const std::vector<QRect>& obstacles);

// Two windows side by side (the main window and the help viewer to its
// right), fitted into area: the right one at least minRightWidth wide, the
// room for it taken first from the left one's width (down to minLeftWidth),
// then by moving it over the left one.
struct SideBySide {
  QRect left, right;
};
SideBySide FitSideBySide(QRect left, QRect right, int minLeftWidth, int minRightWidth,
                         const QRect& area);

// The available area of the screen that holds point, else of the window's
// own screen, else of the primary screen.
QRect AvailableAreaAt(const QPoint& point, const QWidget* window = nullptr);

// The size the window manager adds around window's contents; for a window
// not shown yet, that of its owner.
QSize FrameExtra(const QWidget* window);

// Places window's outer frame at frame, fitted into the available area of
// the screen that frame's centre is on.
void PlaceWindow(QWidget* window, const QRect& frame);

}  // namespace quillary
