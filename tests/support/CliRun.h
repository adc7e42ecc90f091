// One quillary-cli process in a test's folder: its exit status and stderr.
#pragma once

#include <sys/wait.h>

#include <cstdlib>
#include <string>

#include "support/TempDir.h"

namespace quillary::testing {

struct CliExit {
  int status;
  std::string err;
};

// Runs quillary-cli in dir with args (quoted for the shell), stdout thrown away.
inline CliExit RunCliIn(const TempDir& dir, const std::string& args) {
  const std::string command = "cd '" + dir.Path() + "' && '" QUILLARY_CLI_PATH "' " + args +
                              " >/dev/null 2>'" + dir.File("stderr.txt") + "' </dev/null";
  const int status = std::system(command.c_str());
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, ReadFileBytes(dir.File("stderr.txt"))};
}

}  // namespace quillary::testing
