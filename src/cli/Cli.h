// The command-line front end: options, the run, exit codes.
#pragma once

namespace quillary::cli {

enum ExitCode { kExitOk = 0, kExitRefused = 1, kExitUsage = 2 };

int Main(int argc, char* argv[]);

}  // namespace quillary::cli
