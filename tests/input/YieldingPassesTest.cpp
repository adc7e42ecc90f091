// The long passes of the reader serve the interface between pieces of their
// work, and give exactly what they give without it.
#include <gtest/gtest.h>

#include <string>

#include "input/ReadFileLines.h"
#include "input/Screening.h"
#include "input/TextOps.h"
#include "platform/WorkerThreads.h"
#include "support/TempDir.h"

namespace quillary {
namespace {

// A few megabytes of words, runs of blanks, control characters and accented
// capitals, so every branch of the passes is met across the piece edges.
std::string LargeMixedText() {
  const std::string pieces[] = {
      "Word ", "  two  spaces ",    "\t\ttabs\x01 ", "\xC0LPHA \xC9t\xC9 ", "CR\r\nLF\n",
      "x",     std::string(17, ' ')};
  std::string text;
  for (size_t i = 0; text.size() < (size_t{3} << 20) + 12345; ++i)
    text += pieces[(i * 7 + i / 5) % std::size(pieces)];
  return text;
}

TEST(YieldingPasses, CompactionAndLowerCaseYieldAndGiveTheSameText) {
  const std::string text = LargeMixedText();
  int yields = 0;
  const YieldFunction count = [&yields] { ++yields; };

  std::string quiet = text, served = text;
  CompactSpacesInPlace(quiet, 0, true);
  CompactSpacesInPlace(served, 0, true, count);
  EXPECT_EQ(served, quiet);
  EXPECT_GE(yields, 2);

  yields = 0;
  std::string lowerQuiet, lowerServed;
  AssignLowerCaseAccented(lowerQuiet, text);
  AssignLowerCaseAccented(lowerServed, text, count);
  EXPECT_EQ(lowerServed, lowerQuiet);
  EXPECT_EQ(lowerServed, LowerCaseAccented(text));
  EXPECT_GE(yields, 3);
}

// The lower case made on several threads at once, for sizes that leave the
// last piece short or some threads without one, serving the window between
// its slices.
TEST(YieldingPasses, LowerCaseOnThreadsGivesTheSameText) {
  std::string large = LargeMixedText();
  while (large.size() < 2 * kParallelSliceBytes + 5) large += large;
  for (size_t size : {size_t{0}, size_t{1}, size_t{7}, size_t{4097}, kParallelSliceBytes,
                      2 * kParallelSliceBytes + 5}) {
    const std::string_view text = std::string_view(large).substr(0, size);
    for (int threads : {1, 3, 8, 64}) {
      std::string out = "old text";
      int yields = 0;
      AssignLowerCaseAccentedInParallel(out, text, threads, [&yields] { ++yields; });
      ASSERT_EQ(out, LowerCaseAccented(text)) << size << " bytes, " << threads << " threads";
      EXPECT_EQ(yields, size == 0 ? 0 : static_cast<int>((size - 1) / kParallelSliceBytes));
    }
  }
}

TEST(YieldingPasses, ReadingAndTheUtf8CheckYieldPerBlock) {
  testing::TempDir dir;
  const std::string path = dir.Write("large.txt", LargeMixedText());
  int yields = 0;
  ReadLinesOptions options;
  options.joinWithSlash = true;
  std::string errorText;
  int errorNumber = 0;
  int64_t lines = 0, servedLines = 0;
  const std::string quiet = ReadFileLines(path, errorText, errorNumber, lines, options);
  options.yield = [&yields] { ++yields; };
  EXPECT_EQ(ReadFileLines(path, errorText, errorNumber, servedLines, options), quiet);
  EXPECT_EQ(servedLines, lines);
  EXPECT_GE(yields, 3);

  // Valid to its last byte, so the check reads it all.
  const std::string utf8 =
      dir.Write("utf8.txt", std::string(size_t{3} << 20, 'a') + " caf\xC3\xA9");
  yields = 0;
  EXPECT_TRUE(IsNonAsciiValidUtf8File(utf8, [&yields] { ++yields; }));
  EXPECT_GE(yields, 3);
}

}  // namespace
}  // namespace quillary
