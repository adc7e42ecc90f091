// The dispersion plot's data: columns of positions, binning, the ruler, the
// rows of each mode, and the SVG document made from them.
#include <gtest/gtest.h>

#include "output/DispersionPlot.h"
#include "output/PlotSvg.h"
#include "output/WordTableFixture.h"
#include "platform/UserInterface.h"
#include "support/ScriptedUi.h"
#include "support/TempDir.h"

namespace quillary {
namespace {

using testing::LoadText;

TEST(DispersionPlot, PositionsFallInTheirShareOfTheWidth) {
  struct Case {
    int64_t position, textLength;
    int width, column;
  };
  // The expected columns follow (position - 1) * width / textLength, rounded down, since positions
  // count from 1: on 100 columns position 10 gives 900 / 1000 = 0 and position 11 gives 1000 /
  // 1000 = 1. Positions outside the text go to the first or last column, and a zero width or
  // length gives column 0.
  const Case cases[] = {
      {1, 1000, 100, 0},    {10, 1000, 100, 0},    {11, 1000, 100, 1},    {500, 1000, 100, 49},
      {501, 1000, 100, 50}, {1000, 1000, 100, 99}, {2000, 1000, 100, 99}, {0, 1000, 100, 0},
      {-5, 1000, 100, 0},   {3, 4, 1000, 500},     {7, 10, 0, 0},         {7, 0, 100, 0},
  };
  for (const Case& c : cases)
    EXPECT_EQ(MarkColumn(c.position, c.textLength, c.width), c.column)
        << c.position << " of " << c.textLength << " on " << c.width;
}

TEST(DispersionPlot, BinsCountEveryOccurrenceOnce) {
  std::vector<int32_t> positions = {1, 2, 10, 11, 500, 1000};
  // Ten positions share a column here, so 1, 2 and 10 fall in bin 0, while 11 opens bin 1.
  std::vector<int32_t> bins = BinPositions(positions, 1000, 100);
  ASSERT_EQ(bins.size(), 100u);
  EXPECT_EQ(bins[0], 3);
  EXPECT_EQ(bins[1], 1);
  EXPECT_EQ(bins[49], 1);
  EXPECT_EQ(bins[99], 1);
  // The sum shows that no position was lost, or counted again in a bin not looked at above.
  int64_t total = 0;
  for (int32_t n : bins) total += n;
  EXPECT_EQ(total, 6);
  EXPECT_TRUE(BinPositions(positions, 1000, 0).empty());
}

TEST(DispersionPlot, RulerStandsAtTheQuarters) {
  // The last of 401 columns is 400, so the quarters fall on whole columns; a single column has to
  // hold all five ticks.
  EXPECT_EQ(RulerColumns(401), (std::array<int, 5>{0, 100, 200, 300, 400}));
  EXPECT_EQ(RulerColumns(1), (std::array<int, 5>{0, 0, 0, 0, 0}));
}

class PlotRows : public ::testing::Test {
 protected:
  // Must stay declared before engine, which is constructed from it: members are initialised in
  // declaration order.
  testing::ScriptedUi ui;
  Engine engine{ui};
};

TEST_F(PlotRows, MostFrequentWordsComeInFrequencyOrderWithTheirPositions) {
  LoadText(engine, "cat dog cat bird cat dog");
  DispersionPlot plot = PlotOfMostFrequent(engine, 2);
  EXPECT_EQ(plot.textLength, static_cast<int64_t>(engine.strLine1.size()));
  ASSERT_EQ(plot.rows.size(), 2u);
  EXPECT_EQ(plot.rows[0].label, "cat");
  // Positions count from 1 in the prepared text, where a space stands before the first word, so
  // the first "cat" is at 2.
  EXPECT_EQ(plot.rows[0].positions, (std::vector<int32_t>{2, 10, 19}));
  EXPECT_EQ(plot.rows[1].label, "dog");
  EXPECT_EQ(plot.rows[1].Count(), 2);
  // Asking for more words than the text has gives one row per distinct word.
  EXPECT_EQ(PlotOfMostFrequent(engine, 50).rows.size(), 3u);
}

TEST_F(PlotRows, TypedPatternsGatherTheirWordsAndKeepUnknownOnesAtZero) {
  LoadText(engine, "House houses horse mouse cat");
  // Commas and runs of blanks both separate patterns, and no empty piece becomes a row. A word may
  // count in several rows: "house" matches both "hous*" and "ho?se".
  DispersionPlot plot = PlotOfPatterns(engine, SplitPlotWords("HOUS*, zebra  ho?se Cats"));
  ASSERT_EQ(plot.rows.size(), 4u);
  EXPECT_EQ(plot.rows[0].label, "hous*");
  EXPECT_EQ(plot.rows[0].Count(), 2);
  EXPECT_EQ(plot.rows[1].label, "zebra");
  EXPECT_EQ(plot.rows[1].Count(), 0);
  EXPECT_EQ(plot.rows[2].Count(), 2);    // house, horse
  EXPECT_EQ(plot.rows[3].label, "cat");  // the plural rule of typed keywords
  EXPECT_EQ(plot.rows[3].Count(), 1);
}

TEST_F(PlotRows, SearchKeywordsGiveARowEachAndAPlusKeepsOnlyItsLines) {
  LoadText(engine, "old man here and old dog there old man again");
  engine.controls.optCreate = false;
  // With one word of context, the "old" at 19 has the line "and old dog", which lacks "man", so
  // only 2 and 33 remain.
  engine.intContextSize = 1;
  // Keywords and their heads are counted from 1; entry 0 is a filler.
  engine.strKeywords = {"", "old+man", "dog"};
  engine.strKeywordHeads = {"", "old", "dog"};
  engine.intNumKeywords = 2;
  for (int32_t i = 1; i <= engine.lngNumWords; ++i) {
    const std::string& w = engine.Words[i].strWord;
    engine.Words[i].blnIncluded = w == "old" || w == "dog";
  }
  DispersionPlot plot = PlotOfSearchKeywords(engine);
  ASSERT_EQ(plot.rows.size(), 2u);
  EXPECT_EQ(plot.rows[0].label, "old+man");
  EXPECT_EQ(plot.rows[0].positions, (std::vector<int32_t>{2, 33}));
  EXPECT_EQ(plot.rows[1].label, "dog");
  EXPECT_EQ(plot.rows[1].Count(), 1);
}

TEST(PlotSvg, HoldsEveryRowAsTextAndOneMarkPerOccupiedColumn) {
  DispersionPlot plot;
  plot.textLength = 1000;
  plot.rows.push_back({"caf\xE9 & <co>", {1, 2, 500}});
  plot.rows.push_back({"none", {}});
  const std::string svg = PlotSvg(plot, 800);
  EXPECT_EQ(svg.rfind("<?xml", 0), 0u);
  // The label's single byte E9 comes out as UTF-8, and the markup characters are escaped.
  EXPECT_NE(svg.find(">caf\xC3\xA9 &amp; &lt;co&gt;</text>"), std::string::npos);
  EXPECT_NE(svg.find(">none</text>"), std::string::npos);
  EXPECT_NE(svg.find(">3</text>"), std::string::npos);
  EXPECT_NE(svg.find(">0</text>"), std::string::npos);
  for (const char* tick : {">0%<", ">25%<", ">50%<", ">75%<", ">100%<"})
    EXPECT_NE(svg.find(tick), std::string::npos) << tick;
  size_t marks = 0;
  // Each mark is recognised by the "v16" in its drawing command, so the row without positions must
  // add none.
  for (size_t at = svg.find("v16"); at != std::string::npos; at = svg.find("v16", at + 1)) ++marks;
  EXPECT_EQ(marks, 2u);  // positions 1 and 2 share the first column
  // The first closing tag is also the last 7 characters, so nothing follows it.
  EXPECT_EQ(svg.find("</svg>\n"), svg.size() - 7);
}

TEST(PlotSvg, AFailedWriteSaysWhyAndLeavesNoFile) {
  testing::TempDir dir;
  DispersionPlot plot;
  std::string error;
  // The folder "missing" was never created, so the file can't be opened.
  EXPECT_FALSE(WritePlotSvg(plot, 800, dir.File("missing/plot.svg"), error));
  EXPECT_FALSE(error.empty());
  EXPECT_TRUE(WritePlotSvg(plot, 800, dir.File("plot.svg"), error)) << error;
  EXPECT_EQ(testing::ReadFileBytes(dir.File("plot.svg")), PlotSvg(plot, 800));
}

}  // namespace
}  // namespace quillary
