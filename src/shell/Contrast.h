// Readable text: the contrast ratio of two colours (WCAG 2) and a window
// palette whose text colours meet it on the colours they are drawn on.
#pragma once

#include <QColor>
#include <QPalette>

namespace quillary {

inline constexpr double kNormalTextContrast = 4.5;
inline constexpr double kDisabledTextContrast = 3.0;

// From 1 (equal luminance) to 21 (black on white), either order.
double ContrastRatio(const QColor& a, const QColor& b);

// colour darkened, keeping its hue, until it stands out from against by at
// least ratio; unchanged when it already does. Black when nothing less dark does.
QColor DarkenedFor(const QColor& colour, const QColor& against, double ratio);

// base with the window colour set to background and every text colour
// (window, button, box and selected text) made to meet kNormalTextContrast,
// or kDisabledTextContrast in the disabled group, on its own background.
// Colours that already meet it stay as they are.
QPalette ReadablePalette(QPalette base, const QColor& background);

}  // namespace quillary
