// quillary-cli run from a shell in a given folder, its output and messages.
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

// Runs quillary-cli in folder with the arguments (already quoted for the
// shell); prefix goes before the command (environment settings).
inline CliRun RunCliIn(const std::string& folder, const std::string& args,
                       const std::string& prefix = "") {
  const std::string errFile = folder + "/.stderr.txt";
  std::string command = "cd '" + folder + "' && " + prefix + " '" QUILLARY_CLI_PATH "' " + args +
                        " 2>'" + errFile + "' </dev/null";
  CliRun result{-1, "", ""};
  FILE* pipe = ::popen(command.c_str(), "r");
  if (!pipe) return result;
  char buffer[4096];
  size_t n;
  while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) result.out.append(buffer, n);
  int status = ::pclose(pipe);
  result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  result.err = ReadFileBytes(errFile);
  std::remove(errFile.c_str());
  return result;
}

using CliRunResult = CliRun;

inline CliRun RunCliIn(const TempDir& dir, const std::string& args) {
  return RunCliIn(dir.Path(), args);
}

// How often part occurs in text.
inline int CountOf(const std::string& text, const std::string& part) {
  int count = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
  return count;
}

}  // namespace quillary::testing
