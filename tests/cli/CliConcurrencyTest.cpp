// Several quillary-cli processes at once: DOCX runs sharing one temporary
// root never disturb each other's folders, and runs writing one output leave
// one complete file.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "support/DocxFixture.h"
#include "support/TempDir.h"

namespace quillary {
namespace {

using testing::ReadFileBytes;
using testing::TempDir;
namespace fs = std::filesystem;

// The file without its creation line (the one with the date).
std::string WithoutDateLine(const std::string& file) {
  const std::string marker = " file created using Quillary (V.";
  size_t at = file.find(marker);
  if (at == std::string::npos) return file;
  size_t start = file.rfind("\r\n", at);
  start = start == std::string::npos ? 0 : start + 2;
  size_t end = file.find("\r\n", at);
  return file.substr(0, start) + file.substr(end == std::string::npos ? file.size() : end + 2);
}

// Runs the shell script in folder; its exit status.
int RunShell(const std::string& folder, const std::string& script) {
  const std::string command = "cd '" + folder + "' && " + script;
  return std::system(command.c_str());
}

std::string Cli() {
  return "'" QUILLARY_CLI_PATH "' -q --stop-words none";
}

// Words enough that the runs overlap in their temporary folders.
std::string DocumentText(int k) {
  std::string text;
  for (int i = 0; i < 20000; ++i) {
    const int n = (i * 7 + k) % 997;
    text += std::string{'w', static_cast<char>('a' + n % 26), static_cast<char>('a' + n / 26 % 26),
                        ' '};
  }
  return text;
}

TEST(CliConcurrency, DocxRunsSharingATemporaryRootNeverDisturbEachOther) {
  constexpr int kProcesses = 6, kRuns = 5;
  TempDir dir;
  fs::create_directory(dir.File("tmp"));
  std::string script;
  for (int k = 1; k <= kProcesses; ++k) {
    const std::string doc = "doc" + std::to_string(k) + ".docx";
    ASSERT_TRUE(testing::MakeDocxFile(dir.File(doc), DocumentText(k)));
    ASSERT_EQ(RunShell(dir.Path(),
                       Cli() + " -o ref" + std::to_string(k) + ".txt " + doc + " 2>/dev/null"),
              0);
    script += "( for i in $(seq " + std::to_string(kRuns) + "); do " + Cli() + " -o out" +
              std::to_string(k) + ".txt " + doc + " || echo \"exit $?\"; done ) >>failures 2>>err" +
              std::to_string(k) + " & ";
  }
  ASSERT_EQ(RunShell(dir.Path(), "export TMPDIR='" + dir.File("tmp") + "'; " + script + "wait"), 0);
  EXPECT_EQ(ReadFileBytes(dir.File("failures")), "");
  for (int k = 1; k <= kProcesses; ++k) {
    const std::string n = std::to_string(k);
    const std::string err = ReadFileBytes(dir.File("err" + n));
    EXPECT_EQ(err.find("Error"), std::string::npos) << err;
    EXPECT_EQ(err.find("Unable"), std::string::npos) << err;
    const std::string ref = WithoutDateLine(ReadFileBytes(dir.File("ref" + n + ".txt")));
    EXPECT_GT(ref.size(), 10000u);
    EXPECT_EQ(WithoutDateLine(ReadFileBytes(dir.File("out" + n + ".txt"))), ref);
  }
  EXPECT_TRUE(fs::is_empty(dir.File("tmp"))) << "every run removed its folder";
}

// Runs that write one output at once: each puts a complete file in place,
// the last one's stays; the others' files are replaced whole (they too end
// with exit 0 and "written"). Never a mix, never a temporary file left.
TEST(CliConcurrency, RunsWritingOneOutputLeaveOneCompleteFile) {
  constexpr int kProcesses = 8;
  TempDir dir;
  dir.Write("a.txt", DocumentText(1));
  dir.Write("b.txt", DocumentText(2));
  ASSERT_EQ(RunShell(dir.Path(), Cli() + " -o ref-a a.txt 2>/dev/null && " + Cli() +
                                     " -o ref-b b.txt 2>/dev/null"),
            0);
  const std::string a = WithoutDateLine(ReadFileBytes(dir.File("ref-a")));
  const std::string b = WithoutDateLine(ReadFileBytes(dir.File("ref-b")));
  ASSERT_NE(a, b);
  std::string script;
  for (int k = 0; k < kProcesses; ++k)
    script += "( " + Cli() + " -o same.txt " + (k % 2 ? "b.txt" : "a.txt") +
              " || echo \"exit $?\" ) >>failures 2>/dev/null & ";
  ASSERT_EQ(RunShell(dir.Path(), script + "wait"), 0);
  EXPECT_EQ(ReadFileBytes(dir.File("failures")), "");
  const std::string same = WithoutDateLine(ReadFileBytes(dir.File("same.txt")));
  EXPECT_TRUE(same == a || same == b) << same.size() << " bytes, neither listing";
  for (const auto& entry : fs::directory_iterator(dir.Path()))
    EXPECT_EQ(entry.path().filename().string().find(".tmp-"), std::string::npos) << entry.path();
}

}  // namespace
}  // namespace quillary
