// Relative luminance and contrast as WCAG 2 defines them, applied to palettes.
#include "shell/Contrast.h"

#include <algorithm>
#include <cmath>

namespace quillary {
namespace {

// channel runs from 0 to 1, as QColor's redF and its fellows give it, and so does the result. Near
// black the curve is a straight line; above that it is a power, so 0.5 becomes about 0.214.
double Linear(double channel) {
  return channel <= 0.03928 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
}

// The weights add up to 1, so black gives 0 and white 1. Alpha is not looked at.
double Luminance(const QColor& c) {
  return 0.2126 * Linear(c.redF()) + 0.7152 * Linear(c.greenF()) + 0.0722 * Linear(c.blueF());
}

struct TextOn {
  QPalette::ColorRole text;
  QPalette::ColorRole background;
  bool backgroundKept;  // the window colour is the program's own
};

// Each role stands in one pair only, so mending one pair cannot spoil another.
constexpr TextOn kPairs[] = {
    {QPalette::WindowText, QPalette::Window, true},
    {QPalette::ButtonText, QPalette::Button, false},
    {QPalette::Text, QPalette::Base, false},
    {QPalette::HighlightedText, QPalette::Highlight, false},
};

}  // namespace

// The 0.05 keeps the divisor above zero: white on black is 1.05 / 0.05 = 21.
double ContrastRatio(const QColor& a, const QColor& b) {
  const double la = Luminance(a), lb = Luminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// Darkening raises the contrast only while colour is the darker of the two. Scaling the three
// channels alike keeps the hue, and 100 steps leave about 0.6% of each channel, so the loop ends
// near black at the latest.
QColor DarkenedFor(const QColor& colour, const QColor& against, double ratio) {
  QColor darker = colour;
  for (int step = 0; step < 100 && ContrastRatio(darker, against) < ratio; ++step) {
    darker = QColor::fromRgbF(darker.redF() * 0.95f, darker.greenF() * 0.95f,
                              darker.blueF() * 0.95f, darker.alphaF());
  }
  return ContrastRatio(darker, against) < ratio ? QColor(Qt::black) : darker;
}

QPalette ReadablePalette(QPalette base, const QColor& background) {
  for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
    // Set before the pairs are read, so that the window text is measured against the new
    // background.
    base.setColor(group, QPalette::Window, background);
    const double ratio = group == QPalette::Disabled ? kDisabledTextContrast : kNormalTextContrast;
    for (const TextOn& pair : kPairs) {
      const QColor text = base.color(group, pair.text);
      const QColor back = base.color(group, pair.background);
      if (ContrastRatio(text, back) >= ratio) continue;
      // The darker of the two gets darker (white on a blue selection keeps its
      // white), except that the window colour stays.
      if (!pair.backgroundKept && Luminance(back) < Luminance(text))
        base.setColor(group, pair.background, DarkenedFor(back, text, ratio));
      else
        base.setColor(group, pair.text, DarkenedFor(text, back, ratio));
    }
  }
  return base;
}

}  // namespace quillary
