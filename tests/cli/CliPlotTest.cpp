// quillary-cli --plot: the SVG beside an unchanged listing, valid for xmllint.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "support/TempDir.h"

namespace quillary {
namespace {

using testing::ReadFileBytes;
using testing::TempDir;

// Runs the program through the shell and checks the SVG that --plot leaves, both by searching its
// text and by handing it to xmllint. RunCli builds the command and RunShell executes it in the
// test's folder, keeping the exit status and stderr. Stdout is dropped, so the help text has to be
// redirected to stderr to be seen. xmllint must be on the path, or the tests that call it fail.
struct Result {
  int exitCode;
  std::string err;
};

// The parentheses make the redirections cover the whole command, and a redirection inside it, such
// as >&2, still reaches the error file. The folder stands in single quotes, so its path must not
// contain one. An end other than a normal exit gives -1.
Result RunShell(const TempDir& dir, const std::string& command) {
  const std::string errFile = dir.File("stderr.txt");
  const std::string line =
      "cd '" + dir.Path() + "' && (" + command + ") >/dev/null 2>'" + errFile + "' </dev/null";
  const int status = std::system(line.c_str());
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, ReadFileBytes(errFile)};
}
Result RunCli(const TempDir& dir, const std::string& args) {
  return RunShell(dir, "'" QUILLARY_CLI_PATH "' " + args);
}

// "the" occurs 2 + 2 + 1 = 5 times, cat, sat and on twice, mat once; the expected plots rest on
// these counts.
const std::string kText = "the cat sat on the mat\r\nthe dog sat on the log\r\nthe cat ran\r\n";

TEST(CliPlot, WritesAValidSvgOfTheMostFrequentWordsAndLeavesTheListingAsItWas) {
  TempDir dir;
  dir.Write("mat.txt", kText);
  ASSERT_EQ(RunCli(dir, "-q --stop-words none -o plain.txt mat.txt").exitCode, 0);
  Result r = RunCli(dir, "-q --stop-words none -o plotted.txt --plot p.svg --plot-words 2 mat.txt");
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_NE(r.err.find("Plot written: p.svg"), std::string::npos) << r.err;
  // Cuts the line with the creation note, which can differ between two runs, from the line break
  // before it up to the one after.
  auto withoutDate = [](std::string file) {
    size_t at = file.find(" file created using Quillary");
    if (at == std::string::npos) return file;
    size_t start = file.rfind("\r\n", at);
    start = start == std::string::npos ? 0 : start;
    return file.erase(start, file.find("\r\n", at) - start);
  };
  EXPECT_EQ(withoutDate(ReadFileBytes(dir.File("plotted.txt"))),
            withoutDate(ReadFileBytes(dir.File("plain.txt"))));
  const std::string svg = ReadFileBytes(dir.File("p.svg"));
  EXPECT_NE(svg.find(">the</text>"), std::string::npos);  // 5 times: first
  EXPECT_NE(svg.find(">5</text>"), std::string::npos);
  EXPECT_EQ(svg.find(">mat</text>"), std::string::npos);  // not among the first 2
  Result lint = RunShell(dir, "xmllint --noout p.svg");
  EXPECT_EQ(lint.exitCode, 0) << lint.err;
}

TEST(CliPlot, SearchPlotsOneRowPerKeyword) {
  TempDir dir;
  dir.Write("mat.txt", kText);
  // The single quotes keep the shell from expanding ca? and make the two keywords one argument.
  Result r = RunCli(dir, "-q --stop-words none --search 'ca? dog' --plot s.svg mat.txt");
  ASSERT_EQ(r.exitCode, 0) << r.err;
  const std::string svg = ReadFileBytes(dir.File("s.svg"));
  EXPECT_NE(svg.find("<title>ca?: 2 occurrences</title>"), std::string::npos) << svg;
  EXPECT_NE(svg.find("<title>dog: 1 occurrence</title>"), std::string::npos);
  EXPECT_EQ(RunShell(dir, "xmllint --noout s.svg").exitCode, 0);
}

// Status 2 marks a command line that is refused, 1 a run that fails at writing.
TEST(CliPlot, BadUseAndFailedWritesAreSaid) {
  TempDir dir;
  dir.Write("mat.txt", kText);
  struct Case {
    std::string args;
    int exitCode;
    std::string message;
  };
  const Case cases[] = {
      {"--plot-words 3 mat.txt", 2, "--plot-words needs --plot"},
      {"--plot p.svg --plot-words 0 mat.txt", 2, "--plot-words takes a number from 1 to 100"},
      {"--plot p.svg --search cat --plot-words 3 mat.txt", 2, "a search plots its keywords"},
      {"--plot '' mat.txt", 2, "--plot needs a file name"},
      {"-q --stop-words none --plot missing/p.svg mat.txt", 1, "Plot: cannot write missing/p.svg"},
  };
  for (const Case& c : cases) {
    Result r = RunCli(dir, c.args);
    EXPECT_EQ(r.exitCode, c.exitCode) << c.args << "\n" << r.err;
    EXPECT_NE(r.err.find(c.message), std::string::npos) << c.args << "\n" << r.err;
  }
  Result help = RunCli(dir, "--help >&2");
  EXPECT_NE(help.err.find("--plot=FILE.svg"), std::string::npos);
  EXPECT_NE(help.err.find("--plot-words=N"), std::string::npos);
}

}  // namespace
}  // namespace quillary
