// quillary-cli end to end: the files it writes, its messages and exit codes.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <cstdio>
#include <regex>
#include <sstream>
#include <string>

#include "support/CliRun.h"
#include "support/FifoReader.h"
#include "support/TempDir.h"

namespace quillary {
namespace {

using testing::ReadFileBytes;
using testing::TempDir;

using CliResult = testing::CliRun;

// Names in args are relative to dir: a test writes hill.txt through dir, names it bare here and
// finds the output through dir.File.
CliResult RunCli(const TempDir& dir, const std::string& args) {
  return testing::RunCliIn(dir, args);
}

// The file without its creation line (the one with the date).
std::string WithoutDateLine(const std::string& file) {
  // The text is copied line by line, each line with its own \r\n, so what is kept stays byte for
  // byte as it was.
  std::string out;
  size_t pos = 0;
  while (pos < file.size()) {
    size_t end = file.find("\r\n", pos);
    // The step goes past the \r\n. A last line without one runs to the end of the file, so pos
    // reaches file.size() and the loop ends: "ab\r\ncd" gives ends 4 and 6.
    end = end == std::string::npos ? file.size() : end + 2;
    std::string line = file.substr(pos, end - pos);
    // The phrase leaves out how the line begins, so it matches both "Concordance file created ..."
    // and "Search results file created ...".
    if (line.find(" file created using Quillary (V.") == std::string::npos) out += line;
    pos = end;
  }
  return out;
}

// The first test expects the MD5 digest of exactly these bytes, and others expect the word counts,
// so a change here, even to a line end, changes those expectations. "the" occurs twice, the other
// words once.
const std::string kHillText = "on the hill\r\nthe old house stood\r\n";

TEST(Cli, WritesTheWholeConcordanceFileAsTheWindowDoes) {
  TempDir dir;
  dir.Write("hill.txt", kHillText);
  CliResult r = RunCli(dir, "--stop-words none --context 3 -q hill.txt");
  ASSERT_EQ(r.exitCode, 0) << r.err;
  // Without -o the listing goes to a file named after the input: hill.txt gives hill.xqv.conc.txt.
  std::string file = ReadFileBytes(dir.File("hill.xqv.conc.txt"));
  // "on" shows up in the contexts but has no entry of its own, even with stop words off. Both
  // lines of "the" mark two words, as each occurrence lies in the other's context.
  EXPECT_EQ(WithoutDateLine(file),
            "Input file: hill.txt\r\n"
            "MD5 message digest of input file: 7552F49D9706986CDCC7BD173913B8E0\r\n"
            "\r\n"
            "[hill 1]\r\n"
            "...  on the \xABhill\xBB the old house\r\n"
            "\r\n"
            "[house 1]\r\n"
            "... hill the old \xABhouse\xBB stood \r\n"
            "\r\n"
            "[old 1]\r\n"
            "... the hill the \xABold\xBB house stood \r\n"
            "\r\n"
            "[stood 1]\r\n"
            "... the old house \xABstood\xBB \r\n"
            "\r\n"
            "[the 2]\r\n"
            "...  on \xABthe\xBB hill \xABthe\xBB old house\r\n"
            "... on \xABthe\xBB hill \xABthe\xBB old house stood\r\n"
            "\r\n");
  // The line that the comparison above leaves out is checked here, only as far as the first digits
  // of the date, as the rest changes from run to run.
  EXPECT_NE(file.find("Concordance file created using Quillary (V.1.06): 20"), std::string::npos);
  // This message is expected although the run had -q.
  EXPECT_NE(r.err.find("Concordance file written: "), std::string::npos);
}

TEST(Cli, SearchGoesToStandardOutputWithoutTheDigestLine) {
  TempDir dir;
  dir.Write("hill.txt", kHillText);
  // The quoted argument holds two patterns: hou* finds house and sto?d finds stood. There is no
  // -o, which is what sends the results to standard output.
  CliResult r = RunCli(dir, "--stop-words none --context 1 --search 'hou* sto?d' hill.txt");
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(WithoutDateLine(r.out),
            "Input file: hill.txt\r\n\r\n"
            "[house 1]\r\n... old \xABhouse\xBB stood\r\n\r\n"
            "[stood 1]\r\n... house \xABstood\xBB \r\n\r\n");
  EXPECT_NE(r.out.find("Search results file created using Quillary"), std::string::npos);
}

TEST(Cli, ContextZeroByFrequencyListsBareWords) {
  TempDir dir;
  dir.Write("hill.txt", kHillText);
  CliResult r = RunCli(dir, "--stop-words none --context 0 --order freq -o - hill.txt");
  ASSERT_EQ(r.exitCode, 0) << r.err;
  // "the" comes first with 2, and the four words with 1 follow in alphabetical order. The blank
  // lines at both ends of the string pin these five as the whole list.
  EXPECT_NE(r.out.find("\r\n\r\nthe 2\r\nhill 1\r\nhouse 1\r\nold 1\r\nstood 1\r\n\r\n"),
            std::string::npos)
      << r.out;
}

TEST(Cli, ExitCodesTellUsageFromRefusal) {
  TempDir dir;
  dir.Write("hill.txt", kHillText);
  // The same bytes as hill.txt, so only the name can be the reason for the refusal.
  dir.Write("notes.md", kHillText);
  // Punctuation alone holds no word to list, which gives "No result" with exit code 0.
  dir.Write("words.txt", "!!! ??? ...\r\n");
  struct Case {
    std::string args;
    int exitCode;
    std::string message;
  };
  // Code 2 is for a command line that cannot be used, 1 for a refused input, search or stop word,
  // 0 for a run that merely finds nothing. No row before hill.xqv.conc.txt creates that file, so
  // its message shows that the name is judged before the file is looked for.
  const Case cases[] = {
      {"--context 12 hill.txt", 2, "--context takes a number from 0 to 9"},
      {"--bogus hill.txt", 2, "unknown option --bogus"},
      {"", 2, "no input file given"},
      {"missing.txt", 1, "Input file does not exist."},
      {"notes.md", 1, "This program acts only on text files,\nWord DOCX files and HTML files."},
      {"hill.xqv.conc.txt", 1, "This is an XQV concordance file."},
      {"--search 'cats, dogs' hill.txt", 1, "inadmissable character: ,"},
      {"--search 'a+b+c' hill.txt", 1, "A keyword cannot contain more then one '+'."},
      {"--stop-words none words.txt", 0, "No result"},
      {"--extra-stop-words 'the %' hill.txt", 1, "The character % occurs in some stop word"},
  };
  for (const auto& c : cases) {
    CliResult r = RunCli(dir, c.args);
    EXPECT_EQ(r.exitCode, c.exitCode) << c.args << "\n" << r.err;
    EXPECT_NE(r.err.find(c.message), std::string::npos) << c.args << "\n" << r.err;
  }
}

TEST(Cli, AFailedWriteKeepsTheOldFileAndSaysWhy) {
  TempDir dir;
  dir.Write("hill.txt", kHillText);
  // The output's folder is a file: the write must fail.
  dir.Write("blocker", "x");
  CliResult r = RunCli(dir, "--stop-words none -o blocker/out.txt hill.txt");
  EXPECT_EQ(r.exitCode, 1);
  // Only the fixed start of the message is compared; the error that follows it is left open.
  EXPECT_NE(r.err.find("File output error: Error "), std::string::npos) << r.err;

  dir.Write("old.txt", "old contents");
  r = RunCli(dir, "--stop-words none --no-overwrite -o old.txt hill.txt");
  // Leaving the old file in place is no failure: the exit code is 0, and the question about
  // overwriting still appears among the messages.
  EXPECT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(ReadFileBytes(dir.File("old.txt")), "old contents");
  EXPECT_NE(r.err.find("already exists.  Do you wish to overwrite it?"), std::string::npos);
}

TEST(Cli, TypedTextArrivesAsUtf8AndIsMatchedInWindows1252) {
  TempDir dir;
  dir.Write("cafe.txt", "un caf\xC3\xA9 au lait, le caf\xC3\xA9 noir\r\n");
  CliResult r = RunCli(dir, "--stop-words none --context 1 --search 'caf\xC3\xA9' cafe.txt");
  ASSERT_EQ(r.exitCode, 0) << r.err;
  // The two bytes C3 A9 typed for the accented letter come out as the single byte E9, and both
  // occurrences in the file are counted.
  EXPECT_NE(r.out.find("[caf\xE9 2]"), std::string::npos) << r.out;
}

TEST(Cli, ReportYieldsEndsWithOneLineOnTheLargestGap) {
  TempDir dir;
  dir.Write("hill.txt", kHillText);
  // The line of the report, whatever the times: "N ms (N yields)" and the
  // steps at the gap's two ends.
  const std::regex report(
      "Largest gap between yields: [0-9][0-9,]* ms \\([0-9][0-9,]* yields?\\)"
      "(, (in|from) (\"[^\"\n]*\"|\\(empty output box\\))( to (\"[^\"\n]*\"|the end of the "
      "run))?)?\n$");
  // The last run fails for want of an input file and must report all the same, so no exit code is
  // checked here.
  for (const char* args :
       {"-q --stop-words none --report-yields hill.txt",
        "-q --stop-words none --report-yields --search hill -o found.txt hill.txt",
        "--report-yields missing.txt"}) {
    CliResult r = RunCli(dir, args);
    EXPECT_TRUE(std::regex_search(r.err, report)) << args << "\n" << r.err;
  }
  CliResult plain = RunCli(dir, "-q --stop-words none hill.txt");
  EXPECT_EQ(plain.err.find("Largest gap"), std::string::npos) << "only when asked for";
}

// -o /dev/null or a FIFO: the listing goes into it, which stays what it was
// (a file renamed over it would take its place).
TEST(Cli, APipeAsOutputIsWrittenIntoAndStays) {
  TempDir dir;
  dir.Write("hill.txt", kHillText);
  const std::string fifo = dir.File("out.fifo");
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  // The same listing written to an ordinary file, to compare with what comes through the FIFO.
  ASSERT_EQ(RunCli(dir, "-q --stop-words none -o ref.txt hill.txt").exitCode, 0);
  // The reader has to be open before the run: opening a FIFO for writing normally waits for a
  // reader, and RunCli returns only with the exit code.
  testing::FifoReader reader(fifo);
  ASSERT_TRUE(reader.IsOpen());
  CliResult r = RunCli(dir, "-q --stop-words none -o out.fifo hill.txt");
  const std::string listing = reader.ReadAll();
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(listing.rfind("Input file: hill.txt\r\n", 0), 0u) << listing.substr(0, 80);
  // The two runs may fall in different seconds, so their creation lines are left out.
  EXPECT_EQ(WithoutDateLine(listing), WithoutDateLine(ReadFileBytes(dir.File("ref.txt"))));
  struct stat st;
  ASSERT_EQ(::stat(fifo.c_str(), &st), 0);
  EXPECT_TRUE(S_ISFIFO(st.st_mode));
}

TEST(Cli, ReportTimesEndsWithTheTwoSteps) {
  TempDir dir;
  dir.Write("hill.txt", kHillText);
  const std::regex report(
      "Times: input taken in [0-9]+\\.[0-9]{3} s, run in [0-9]+\\.[0-9]{3} s\n$");
  CliResult r = RunCli(dir, "-q --stop-words none --report-times hill.txt");
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_TRUE(std::regex_search(r.err, report)) << r.err;
  // Without the option the line must not appear.
  EXPECT_EQ(RunCli(dir, "-q --stop-words none hill.txt").err.find("Times:"), std::string::npos);
}

TEST(Cli, HelpAndVersion) {
  TempDir dir;
  CliResult r = RunCli(dir, "--help");
  EXPECT_EQ(r.exitCode, 0);
  // A new option is covered only once its name is added to this list.
  for (const char* option :
       {"--output",           "--search",         "--keywords-file", "--order",
        "--context",          "--no-frequencies", "--line-breaks",   "--stop-words",
        "--extra-stop-words", "--hyphens",        "--numerals",      "--min-frequency",
        "--skip-lists",       "--encoding",       "--index",         "--use-index",
        "--settings",         "--no-overwrite",   "--quiet",         "--report-yields",
        "--version"})
    EXPECT_NE(r.out.find(option), std::string::npos) << option;
  r = RunCli(dir, "--version");
  EXPECT_EQ(r.exitCode, 0);
  EXPECT_EQ(r.out.rfind("quillary-cli ", 0), 0u);
}

// As GNU tools lay it out: each option with its text on one line, the texts
// in one column, their continuations indented to it, nothing past column 80.
TEST(Cli, HelpIsLaidOutAsGnuToolsDo) {
  TempDir dir;
  const std::string help = RunCli(dir, "--help").out;
  std::istringstream lines(help);
  std::string line;
  // Zero means not yet known; the first option line sets the column that the later lines must
  // keep.
  size_t column = 0;
  int options = 0;
  bool inOptions = false;
  while (std::getline(lines, line)) {
    EXPECT_LE(line.size(), 80u) << line;
    if (line == "Options:") inOptions = true;
    if (!inOptions || line == "Options:") continue;
    if (line.empty()) break;
    // An option with a short form starts after two spaces, one with only a long form after six.
    const bool optionLine = line.rfind("  -", 0) == 0 || line.rfind("      --", 0) == 0;
    if (optionLine) {
      ++options;
      // The search starts at 6 so that the indent is not taken for the gap. In "      --quiet
      // Text" the gap is at 13 and the text at 15.
      const size_t gap = line.find("  ", 6);
      ASSERT_NE(gap, std::string::npos) << "no text beside the option: " << line;
      const size_t text = line.find_first_not_of(' ', gap);
      if (column == 0) column = text;
      EXPECT_EQ(text, column) << line;
    } else {
      EXPECT_EQ(line.find_first_not_of(' '), column) << "a continuation off the column: " << line;
    }
  }
  // Without the "Options:" heading the loop would check no columns and pass; this count makes such
  // a help text fail.
  EXPECT_GT(options, 20);
}

}  // namespace
}  // namespace quillary
