// The yield record of --report-yields on made-up times: which gap is the
// largest, which steps it lies between, and the report's text.
#include <gtest/gtest.h>

#include "cli/YieldGaps.h"

namespace quillary::cli {
namespace {

using Clock = YieldGaps::Clock;
using std::chrono::milliseconds;

// Times are counted from the clock's epoch, so the tests never wait or depend on real time.
Clock::time_point At(int ms) {
  return Clock::time_point(milliseconds(ms));
}

TEST(YieldGaps, FindsTheLargestGapAndTheStepsAroundIt) {
  struct Yield {
    int ms;
    const char* step;
  };
  struct Case {
    const char* name;
    std::vector<Yield> yields;
    int endMs;
    const char* report;
  };
  // In the second case the gaps are 10, 10, 75, 5 and 10 ms; the largest runs from 20 to 95, where
  // the step changes. In the third, 10 to 1200 gives 1,190 ms within one step.
  const Case cases[] = {
      {"no yield at all: start to end",
       {},
       250,
       "Largest gap between yields: 250 ms (0 yields), from (empty output box) to the end of the "
       "run"},
      {"between two steps",
       {{10, "Reading ..."}, {20, "Reading ..."}, {95, "Sorting ..."}, {100, "Sorting ..."}},
       110,
       "Largest gap between yields: 75 ms (4 yields), from \"Reading ...\" to \"Sorting ...\""},
      {"inside one step",
       {{10, "Reading ..."}, {1200, "Reading ..."}, {1210, "Listing ..."}},
       1215,
       "Largest gap between yields: 1,190 ms (3 yields), in \"Reading ...\""},
      {"up to the end",
       {{5, "Listing ..."}},
       60,
       "Largest gap between yields: 55 ms (1 yield), from \"Listing ...\" to the end of the run"},
  };
  for (const Case& c : cases) {
    YieldGaps gaps;
    // The start and the end bound gaps too, but are not counted as yields. The empty step here is
    // what the report calls "(empty output box)".
    gaps.Start(At(0), "");
    for (const Yield& y : c.yields) gaps.Yield(At(y.ms), y.step);
    gaps.End(At(c.endMs));
    EXPECT_EQ(gaps.Report(), c.report) << c.name;
    EXPECT_EQ(gaps.Yields(), static_cast<int64_t>(c.yields.size())) << c.name;
  }
}

TEST(YieldGaps, YieldsOutsideTheRecordDoNotCount) {
  YieldGaps gaps;
  gaps.Yield(At(0), "before");
  gaps.Start(At(100), "a");
  gaps.Yield(At(110), "a");
  gaps.End(At(120));
  gaps.Yield(At(5000), "after");
  EXPECT_EQ(gaps.Yields(), 1);
  // The record holds two gaps, 100 to 110 and 110 to 120. Had the late yield counted, the gap
  // would be 4,880 ms.
  EXPECT_EQ(gaps.LargestGap(), milliseconds(10));
}

TEST(YieldGaps, TheStepIsTheLastLineOfTheOutputBox) {
  EXPECT_EQ(LastLineOf(""), "");
  EXPECT_EQ(LastLineOf("Reading the input file ...\r\n"), "Reading the input file ...");
  // Blank lines at the end are passed over.
  EXPECT_EQ(LastLineOf("Reading ...\r\nSorting ...\r\n\r\n"), "Sorting ...");
  // A long line is cut to 40 characters: 37 of its own and three dots.
  EXPECT_EQ(LastLineOf(std::string(60, 'x')), std::string(37, 'x') + "...");
}

}  // namespace
}  // namespace quillary::cli
