// The line reader: line ends, empty lines, separators, the line limit, the
// per-line UTF-8 repair, the byte-order mark and read failures.
#include <gtest/gtest.h>

#include "input/ReadFileLines.h"
#include "support/TempDir.h"

namespace quillary {
namespace {

using testing::TempDir;

std::string Read(const std::string& path, const ReadLinesOptions& options,
                 int64_t* count = nullptr) {
  std::string errorText;
  int errorNumber = -1;
  int64_t lineCount = -1;
  std::string text = ReadFileLines(path, errorText, errorNumber, lineCount, options);
  EXPECT_EQ(errorNumber, 0) << errorText;
  if (count) *count = lineCount;
  return text;
}

ReadLinesOptions Slash() {
  ReadLinesOptions o;
  o.joinWithSlash = true;
  return o;
}

TEST(ReadFileLines, EndsLinesAtCrCrLfAndLf) {
  TempDir dir;
  struct Case {
    const char* bytes;
    const char* joined;
    int64_t lines;
  };
  const Case cases[] = {
      {"a\r\n\r\nb\r\n", "a / b", 2},  // the empty line leaves no mark
      {"a\nb\nc", "a / b / c", 3},     // LF alone ends a line
      {"a\rb\r", "a / b", 2},          // Mac line ends
      {"a\n\rb", "a / b", 2},          // LF CR is two ends around an empty line
      {"\r\n\r\n", "", 0},
      {"last", "last", 1},  // the last line needs no end
      // Lines longer than the 16 bytes looked at in one step, ends at any offset.
      {"abcdefghijklmnopqrstu\r\nabcdefghijklmnopqrstuvwxyz0123\rabcdefghijklmnop\nq",
       "abcdefghijklmnopqrstu / abcdefghijklmnopqrstuvwxyz0123 / abcdefghijklmnop / q", 4},
  };
  for (const auto& c : cases) {
    int64_t count = 0;
    EXPECT_EQ(Read(dir.Write("f.txt", c.bytes), Slash(), &count), c.joined) << c.bytes;
    EXPECT_EQ(count, c.lines) << c.bytes;
  }
}

TEST(ReadFileLines, JoinsBySpaceSlashOrCrLfAndKeepsEmptyLinesOnRequest) {
  TempDir dir;
  std::string path = dir.Write("f.txt", "a\r\n\r\nb\r\nc");
  ReadLinesOptions o;
  EXPECT_EQ(Read(path, o), "a\r\nb\r\nc");
  o.joinWithSpace = true;
  o.joinWithSlash = true;  // space wins
  EXPECT_EQ(Read(path, o), "a b c");
  o = Slash();
  o.skipEmptyLines = false;
  int64_t count = 0;
  EXPECT_EQ(Read(path, o, &count), "a /  / b / c");
  EXPECT_EQ(count, 4);
  // Leading empty lines leave the result empty, so no separator precedes the first text.
  EXPECT_EQ(Read(dir.Write("g.txt", "\r\n\r\nx"), o), "x");
}

TEST(ReadFileLines, StopsAfterMaxLinesCountingOnlyNonEmptyOnes) {
  TempDir dir;
  std::string path = dir.Write("f.txt", "1\n\n2\n3\n4\n");
  ReadLinesOptions o = Slash();
  o.maxLines = 2;
  int64_t count = 0;
  EXPECT_EQ(Read(path, o, &count), "1 / 2");
  EXPECT_EQ(count, 2);
}

TEST(ReadFileLines, RepairsUtf8PerLineAndDropsTheByteOrderMark) {
  TempDir dir;
  std::string path = dir.Write("f.txt",
                               "\xEF\xBB\xBF"
                               "caf\xC3\xA9\r\nit\xE2\x80\x99s\r\n");
  ReadLinesOptions o = Slash();
  EXPECT_EQ(Read(path, o),
            "\xEF\xBB\xBF"
            "caf\xC3\xA9 / it\xE2\x80\x99s");  // ANSI: bytes kept
  o.decodeUtf8 = true;
  EXPECT_EQ(Read(path, o), "caf\xE9 / it\xE2\x80\x99s");
  o.replacePunctuation = true;
  EXPECT_EQ(Read(path, o), "caf\xE9 / it's");
  // A line holding only the mark is empty.
  EXPECT_EQ(Read(dir.Write("g.txt", "\xEF\xBB\xBF\r\nx"), o), "x");
}

TEST(ReadFileLines, HandlesLinesAndCrLfAcrossBlockBoundaries) {
  TempDir dir;
  std::string line(1 << 20, 'x');  // exactly one read block
  line[line.size() - 1] = '\r';
  std::string path = dir.Write("big.txt", line + "\nyz\r\n" + std::string(3000000, 'w'));
  int64_t count = 0;
  std::string text = Read(path, Slash(), &count);
  EXPECT_EQ(count, 3);
  EXPECT_EQ(text.size(), (1u << 20) - 1 + 3 + 2 + 3 + 3000000);
  EXPECT_EQ(text.substr((1 << 20) - 1, 8), " / yz / ");
}

TEST(ReadFileLines, ReportsTheSystemErrorAndReturnsNothing) {
  TempDir dir;
  for (const std::string& path : {dir.File("missing.txt"), dir.Path()}) {
    std::string errorText;
    int errorNumber = 0;
    int64_t lineCount = 7;
    EXPECT_EQ(ReadFileLines(path, errorText, errorNumber, lineCount, Slash()), "");
    EXPECT_NE(errorNumber, 0) << path;
    EXPECT_FALSE(errorText.empty());
    EXPECT_EQ(lineCount, 0);
  }
}

}  // namespace
}  // namespace quillary
