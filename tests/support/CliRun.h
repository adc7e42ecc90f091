// Runs quillary-cli in a test's folder: its exit status, stdout and stderr.
#pragma once

#include <sys/wait.h>

#include <cstdio>
#include <string>

#include "support/TempDir.h"

namespace quillary::testing {

struct CliRunResult {
  int exitCode;
  std::string out;
  std::string err;
};

// args are already quoted for the shell; the folder is the current one.
inline CliRunResult RunCliIn(const TempDir& dir, const std::string& args) {
  std::string errFile = dir.File("stderr.txt");
  std::string command = "cd '" + dir.Path() + "' && '" QUILLARY_CLI_PATH "' " + args + " 2>'" +
                        errFile + "' </dev/null";
  CliRunResult result{-1, "", ""};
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

// How often part occurs in text.
inline int CountOf(const std::string& text, const std::string& part) {
  int count = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
  return count;
}

}  // namespace quillary::testing
