// Runs quillary-cli in a test's folder and keeps what it said and wrote.
#pragma once

#include <sys/wait.h>

#include <cstdio>
#include <string>

#include "support/TempDir.h"

namespace quillary::testing {

struct CliRun {
  int exitCode;
  std::string out;
  std::string err;
};

// args are already quoted for the shell.
inline CliRun RunCliIn(const TempDir& dir, const std::string& args) {
  std::string errFile = dir.File("stderr.txt");
  std::string command = "cd '" + dir.Path() + "' && '" QUILLARY_CLI_PATH "' " + args + " 2>'" +
                        errFile + "' </dev/null";
  CliRun result{-1, "", ""};
  FILE* pipe = ::popen(command.c_str(), "r");
  if (!pipe) return result;
  char buffer[4096];
  size_t n;
  while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) result.out.append(buffer, n);
  int status = ::pclose(pipe);
  result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  result.err = ReadFileBytes(errFile);
  return result;
}

}  // namespace quillary::testing
