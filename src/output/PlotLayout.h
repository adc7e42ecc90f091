// The measures of a drawn dispersion plot, shared by the window and the SVG
// file so that both look the same: a row per word (label, count, strip of
// marks) under a ruler at 0, 25, 50, 75 and 100 % of the text.
#pragma once

namespace quillary::plot_layout {

constexpr int kMargin = 10;       // around the whole plot
constexpr int kRowHeight = 24;    // one word's row
constexpr int kStripHeight = 16;  // the marks' strip inside a row
constexpr int kRulerHeight = 20;  // the ruler's labels above the rows
constexpr int kFontPixels = 12;
constexpr int kGap = 8;  // between label, count and strip
constexpr int kMinStripWidth = 100;
constexpr int kDefaultWidth = 800;  // of a plot drawn without a window

}  // namespace quillary::plot_layout
