// The --plot option: the dispersion plot of the run just made, as an SVG file.
#pragma once

#include "cli/Options.h"
#include "run/Session.h"

namespace quillary::cli {

// Writes the plot when --plot asks for one, after a run that got its words.
// Returns the exit code: kExitOk also when no plot was asked for, kExitRefused
// (with the reason on stderr) when the file cannot be written.
int WritePlotIfAsked(const Engine& engine, const CliOptions& options);

}  // namespace quillary::cli
