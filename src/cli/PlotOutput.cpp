// The dispersion plot written after the run.
#include "cli/PlotOutput.h"

#include <chrono>
#include <cstdio>
#include <string>

#include "cli/Cli.h"
#include "run/PlotAndPlace.h"

namespace quillary::cli {

// Builds the dispersion plot from the engine's finished run and writes it as an SVG file, with the
// search keywords as rows in search mode and otherwise the most frequent words, 10 unless
// --plot-words says more or fewer. Messages go to stderr, which keeps them out of a listing on
// stdout.
int WritePlotIfAsked(const Engine& engine, const CliOptions& options) {
  if (options.plotFile.empty()) return kExitOk;
  const auto start = std::chrono::steady_clock::now();
  const DispersionPlot plot = options.SearchMode()
                                  ? PlotOfSearchKeywords(engine)
                                  : PlotOfMostFrequent(engine, options.plotWords.value_or(10));
  std::string error;
  if (!WritePlotSvg(plot, plot_layout::kDefaultWidth, options.plotFile, error)) {
    std::fprintf(stderr, "Plot: cannot write %s: %s\n", options.plotFile.c_str(), error.c_str());
    return kExitRefused;
  }
  // The clock started before the plot was built, so the time covers both building and writing it.
  if (options.reportTimes)
    std::fprintf(stderr, "Times: plot of %zu rows in %.3f s\n", plot.rows.size(),
                 std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
  std::fprintf(stderr, "Plot written: %s\n", options.plotFile.c_str());
  return kExitOk;
}

}  // namespace quillary::cli
