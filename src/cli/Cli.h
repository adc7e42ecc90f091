// The command-line front end: options, the run, exit codes.
#pragma once

#include "cli/CliUi.h"
#include "cli/Options.h"
#include "run/Session.h"

namespace quillary::cli {

enum ExitCode { kExitOk = 0, kExitRefused = 1, kExitUsage = 2 };

int Main(int argc, char* argv[]);

// The answers to the window's questions that the options give.
CliAnswers AnswersFor(const CliOptions& options);

// Starts a session on engine (whose interface is ui), sets its controls from
// the options, takes the input and runs; returns the exit code. Afterwards the
// engine shows what the options did.
int RunSession(Engine& engine, CliUi& ui, const CliOptions& options);

}  // namespace quillary::cli
