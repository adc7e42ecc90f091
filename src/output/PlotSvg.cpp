// The SVG writer of the dispersion plot.
#include "output/PlotSvg.h"

#include <algorithm>

#include "output/PlotLayout.h"
#include "platform/FileSystem.h"
#include "platform/NumberFormat.h"
#include "text/Cp1252Text.h"

namespace quillary {

namespace {

using namespace plot_layout;

// A label's width at kFontPixels without a font to measure it: wide enough
// for Liberation Sans' widest lower-case letters on average.
int EstimatedTextWidth(size_t characters) {
  // Four characters give 4 * 7 + 4 = 32 pixels; the constant 4 keeps a little air even for a
  // single character.
  return static_cast<int>(characters) * 7 + 4;
}

// Conversion comes before escaping, which is fine byte by byte: every byte of a multi-byte UTF-8
// character is 0x80 or above, so none can be mistaken for one of the four ASCII characters
// replaced here.
std::string Escaped(const std::string& cp1252) {
  std::string out;
  for (char c : Cp1252ToUtf8(cp1252)) {
    switch (c) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '"':
        out += "&quot;";
        break;
      default:
        out += c;
    }
  }
  return out;
}

// Pixel positions shared by the ruler and every row, so both must be drawn from the same instance
// to line up. countRight is a right edge, since counts are anchored at their end.
struct Columns {
  int labelLeft, countRight, stripLeft, stripWidth, width, height;
};

// For labels of up to 4 characters and one-digit counts: countRight = 10 + 32 + 8 + 11 = 61 and
// stripLeft = 69. A width of 800 then leaves a strip of 800 - 69 - 10 = 721, and three rows make
// the height 20 + 20 + 72 = 112.
Columns ColumnsOf(const DispersionPlot& plot, int width) {
  // The starting values keep both columns from collapsing when the plot has no rows or only very
  // short labels.
  size_t labelChars = 4, countChars = 1;
  for (const PlotRow& row : plot.rows) {
    // The size counts UTF-8 bytes, so an accented letter counts more than once and the column errs
    // on the wide side.
    labelChars = std::max(labelChars, Cp1252ToUtf8(row.label).size());
    countChars = std::max(countChars, FormatGrouped(row.Count()).size());
  }
  Columns c{};
  c.labelLeft = kMargin;
  c.countRight = kMargin + EstimatedTextWidth(labelChars) + kGap + EstimatedTextWidth(countChars);
  c.stripLeft = c.countRight + kGap;
  // A requested width that is too small is raised here, so the strip width taken from it next
  // never drops below kMinStripWidth.
  c.width = std::max(width, c.stripLeft + kMinStripWidth + kMargin);
  c.stripWidth = c.width - c.stripLeft - kMargin;
  c.height = 2 * kMargin + kRulerHeight + kRowHeight * static_cast<int>(plot.rows.size());
  return c;
}

void AppendRuler(std::string& svg, const Columns& c) {
  static const char* const kPercent[5] = {"0%", "25%", "50%", "75%", "100%"};
  // The outer labels are anchored inwards so that they don't stick out past the ends of the strip.
  static const char* const kAnchor[5] = {"start", "middle", "middle", "middle", "end"};
  const std::array<int, 5> at = RulerColumns(c.stripWidth);
  const int top = kMargin + kRulerHeight - 4;
  const int bottom = kMargin + kRulerHeight;
  for (int k = 0; k < 5; ++k) {
    const int x = c.stripLeft + at[k];
    svg += "<text x=\"" + std::to_string(x) + "\" y=\"" + std::to_string(kMargin + kFontPixels) +
           "\" text-anchor=\"" + kAnchor[k] + "\">" + kPercent[k] + "</text>\n";
    // The added .5 puts a stroke one pixel wide on the middle of a pixel column; on a whole
    // coordinate it would be smeared over two.
    svg += "<line class=\"ruler\" x1=\"" + std::to_string(x) + ".5\" y1=\"" + std::to_string(top) +
           "\" x2=\"" + std::to_string(x) + ".5\" y2=\"" + std::to_string(bottom) + "\"/>\n";
  }
}

// Row 0 has top = 10 + 20 = 30, its strip from 34 to 50 and its text baseline at 47; each further
// index moves all of them down by kRowHeight.
void AppendRow(std::string& svg, const DispersionPlot& plot, const PlotRow& row, int index,
               const Columns& c) {
  const int top = kMargin + kRulerHeight + index * kRowHeight;
  const int stripTop = top + (kRowHeight - kStripHeight) / 2;
  const int baseline = top + (kRowHeight + kFontPixels) / 2 - 1;
  const std::string label = Escaped(row.label);
  const std::string count = FormatGrouped(row.Count());
  svg += "<g>\n<title>" + Escaped(RowDescription(row)) + "</title>\n";
  svg += "<text x=\"" + std::to_string(c.labelLeft) + "\" y=\"" + std::to_string(baseline) + "\">" +
         label + "</text>\n";
  svg += "<text x=\"" + std::to_string(c.countRight) + "\" y=\"" + std::to_string(baseline) +
         "\" text-anchor=\"end\">" + count + "</text>\n";
  svg += "<rect class=\"strip\" x=\"" + std::to_string(c.stripLeft) + "\" y=\"" +
         std::to_string(stripTop) + "\" width=\"" + std::to_string(c.stripWidth) + "\" height=\"" +
         std::to_string(kStripHeight) + "\"/>\n";
  // The ruler runs on through each strip, under the marks.
  for (int x : RulerColumns(c.stripWidth))
    svg += "<line class=\"ruler\" x1=\"" + std::to_string(c.stripLeft + x) + ".5\" y1=\"" +
           std::to_string(stripTop) + "\" x2=\"" + std::to_string(c.stripLeft + x) + ".5\" y2=\"" +
           std::to_string(stripTop + kStripHeight) + "\"/>\n";
  // Binned to the strip's width, so that index x is drawn x pixels right of stripLeft.
  const std::vector<int32_t> bins = BinPositions(row.positions, plot.textLength, c.stripWidth);
  // All marks of a row share one path, which keeps the file small; a column with several
  // occurrences still gets a single mark.
  std::string path;
  for (size_t x = 0; x < bins.size(); ++x)
    if (bins[x] > 0)
      path += "M" + std::to_string(c.stripLeft + static_cast<int>(x)) + ".5 " +
              std::to_string(stripTop) + "v" + std::to_string(kStripHeight);
  if (!path.empty()) svg += "<path class=\"marks\" d=\"" + path + "\"/>\n";
  svg += "</g>\n";
}

}  // namespace

std::string PlotSvg(const DispersionPlot& plot, int width) {
  const Columns c = ColumnsOf(plot, width);
  const std::string w = std::to_string(c.width), h = std::to_string(c.height);
  std::string svg = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
  svg += "<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.1\" width=\"" + w + "\" height=\"" +
         h + "\" viewBox=\"0 0 " + w + " " + h +
         "\" font-family=\"Liberation Sans, Arial, sans-serif\" font-size=\"" +
         std::to_string(kFontPixels) + "\">\n";
  svg += "<title>Dispersion plot</title>\n";
  svg +=
      "<style>.ruler{stroke:#a0a0a0;stroke-width:1}.strip{fill:#f0f0f0}"
      ".marks{stroke:#000000;stroke-width:1}text{fill:#000000}</style>\n";
  // SVG paints in document order, so the background has to come before the ruler and the rows.
  svg += "<rect width=\"" + w + "\" height=\"" + h + "\" fill=\"#ffffff\"/>\n";
  AppendRuler(svg, c);
  for (size_t i = 0; i < plot.rows.size(); ++i)
    AppendRow(svg, plot, plot.rows[i], static_cast<int>(i), c);
  svg += "</svg>\n";
  return svg;
}

bool WritePlotSvg(const DispersionPlot& plot, int width, const std::string& path,
                  std::string& error) {
  AtomicFile file(path);
  // The chain stops at the first step that fails, so Commit is reached only after a complete
  // write. On success error keeps whatever the caller had in it.
  if (file.Open() && file.Write(PlotSvg(plot, width)) && file.Commit()) return true;
  error = file.Error();
  file.Discard();
  return false;
}

}  // namespace quillary
