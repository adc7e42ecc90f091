// The dispersion plot as an SVG document, written by hand (the core has no
// drawing library): the same rows, ruler and measures as the window's plot.
#pragma once

#include <string>

#include "output/DispersionPlot.h"

namespace quillary {

// The document for a plot width pixels wide (at least the margins, the
// labels and a strip of plot_layout::kMinStripWidth). Labels are Windows-1252
// and come out as UTF-8, escaped for XML.
std::string PlotSvg(const DispersionPlot& plot, int width);
// Writes the document to path atomically (an old file stays whole on
// failure). False with the system's description of the failure in error.
bool WritePlotSvg(const DispersionPlot& plot, int width, const std::string& path,
                  std::string& error);

}  // namespace quillary
