// Sorting a word's lines by the words beside the keyword: which word stands
// at each level, the order with its tie-breaks, merged lines, search mode,
// the header line, and the same bytes from worker threads.
#include <gtest/gtest.h>

#include "WordTableFixture.h"
#include "output/LineSort.h"
#include "output/Listing.h"
#include "run/ShowListing.h"
#include "support/ScriptedUi.h"
#include "text/ProgramText.h"

namespace quillary {
namespace {

using testing::IncludeOnly;
using testing::LoadText;

TEST(LineSort, NamesAndLevels) {
  struct Case {
    const char* name;
    LineSort sort;
    int level;
    bool left;
  } cases[] = {{"position", LineSort::kPosition, 0, false},
               {"L1", LineSort::kLeft1, 1, true},
               {"L3", LineSort::kLeft3, 3, true},
               {"R1", LineSort::kRight1, 1, false},
               {"R3", LineSort::kRight3, 3, false}};
  for (const Case& c : cases) {
    LineSort sort;
    ASSERT_TRUE(LineSortFromName(c.name, sort)) << c.name;
    EXPECT_EQ(sort, c.sort) << c.name;
    EXPECT_STREQ(LineSortName(sort), c.name);
    EXPECT_EQ(LineSortLevel(sort), c.level) << c.name;
    EXPECT_EQ(LineSortIsLeft(sort), c.left) << c.name;
  }
  LineSort sort;
  EXPECT_FALSE(LineSortFromName("l1", sort));
  EXPECT_FALSE(LineSortFromName("R4", sort));
  EXPECT_EQ(LineSortFromIndex(7), LineSort::kPosition);
  EXPECT_EQ(LineSortFromIndex(-1), LineSort::kPosition);
  EXPECT_STREQ(LineSortCaption(LineSort::kRight2), "2nd word to the right");
}

TEST(LineSort, ContextWordAtEachLevel) {
  // The keyword is "keeper", inside the piece "keeper's".
  const std::string text = " \"Old Sam,\" said the keeper's son / to Ann. ";
  const int64_t at = static_cast<int64_t>(text.find("keeper")) + 1;
  struct Case {
    bool left;
    int level;
    int context;
    const char* word;
  } cases[] = {
      {true, 1, 5, "the"},  {true, 2, 5, "said"}, {true, 3, 5, "sam"},  // punctuation gone
      {true, 4, 5, "old"},  {true, 5, 5, ""},                           // the document's start
      {false, 1, 5, "son"},  // the rest of the keyword's piece is not a word of its own
      {false, 2, 5, "to"},   // the line-break mark is no word
      {false, 3, 5, "ann"}, {false, 4, 5, ""},  // the document's end
      {true, 2, 1, ""},                         // above the context size
      {false, 0, 5, ""},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ContextWordAt(text, at, 6, c.context, c.left, c.level), c.word)
        << (c.left ? "L" : "R") << c.level << " context " << c.context;
  const std::string accented = " CAF\xC9 1611 x ";
  EXPECT_EQ(ContextWordAt(accented, 12, 1, 5, true, 1), "1611");
  EXPECT_EQ(ContextWordAt(accented, 12, 1, 5, true, 2), "caf\xE9");
}

class SortedListingTest : public ::testing::Test {
 protected:
  SortedListingTest() : e(ui) {
    LoadProgramText(QUILLARY_DATA_DIR "/xqv.dat");
    e.intYieldInterval = 1;
    e.lngTextboxCapacity = int64_t{1} << 30;
    e.controls.chkFrequencies = 1;
  }
  std::string List(const std::string& text, const std::string& word, LineSort sort, int n) {
    LoadText(e, text);
    IncludeOnly(e, word);
    e.controls.cboContextSize = n;
    e.controls.cboSortLines = static_cast<int>(sort);
    ListWords(e);
    return e.listing->Head();
  }
  testing::ScriptedUi ui;
  Engine e;
};

TEST_F(SortedListingTest, EachLevelOrdersTheLines) {
  // Four lines of "x": left words b/a, c/a, a/b, b/b (2nd, 1st);
  // right words z/y, y/z, y/y, z/z (1st, 2nd).
  const std::string text = "b a x z y . c a x y z . a b x y y . b b x z z .";
  struct Case {
    LineSort sort;
    std::vector<std::string> lines;
  } cases[] = {
      {LineSort::kPosition,
       {"b a \xABx\xBB z y", "c a \xABx\xBB y z", "a b \xABx\xBB y y", "b b \xABx\xBB z z"}},
      // 1st left, then 2nd left as the tie-break
      {LineSort::kLeft1,
       {"b a \xABx\xBB z y", "c a \xABx\xBB y z", "a b \xABx\xBB y y", "b b \xABx\xBB z z"}},
      {LineSort::kLeft2,
       {"a b \xABx\xBB y y", "b a \xABx\xBB z y", "b b \xABx\xBB z z", "c a \xABx\xBB y z"}},
      {LineSort::kRight1,
       {"a b \xABx\xBB y y", "c a \xABx\xBB y z", "b a \xABx\xBB z y", "b b \xABx\xBB z z"}},
      {LineSort::kRight2,
       {"b a \xABx\xBB z y", "a b \xABx\xBB y y", "c a \xABx\xBB y z", "b b \xABx\xBB z z"}},
  };
  for (const Case& c : cases) {
    std::string expected = "[x 4]\r\n";
    for (const std::string& line : c.lines) expected += "... " + line + "\r\n";
    EXPECT_EQ(List(text, "x", c.sort, 2), expected) << LineSortName(c.sort);
  }
}

TEST_F(SortedListingTest, NoWordSortsFirstAndTiesKeepDocumentOrder) {
  // The first "x" has no left word (its line, at the document's start, is
  // cut longer on the right); the two "m x" lines tie on every word
  // within the context and keep their order; a level above the context size
  // leaves document order.
  const std::string text = "x q . m x r . k x s . m x p";
  EXPECT_EQ(List(text, "x", LineSort::kLeft1, 1),
            "[x 4]\r\n... \xABx\xBB q .\r\n... k \xABx\xBB s\r\n... m \xABx\xBB r\r\n"
            "... m \xABx\xBB p\r\n");
  EXPECT_EQ(List(text, "x", LineSort::kLeft3, 1),
            "[x 4]\r\n... \xABx\xBB q .\r\n... m \xABx\xBB r\r\n... k \xABx\xBB s\r\n"
            "... m \xABx\xBB p\r\n");
}

TEST_F(SortedListingTest, WordsCompareByTheirFoldedKeyThenThemselves) {
  // "École" folds to "ecole": it comes between "eb" and "ed"; "ecole" and
  // "école" share the key and are told apart by the word itself.
  const std::string text =
      "ed x . \xC9"
      "cole x . eb x . ecole x";
  EXPECT_EQ(List(text, "x", LineSort::kLeft1, 1),
            "[x 4]\r\n... eb \xABx\xBB .\r\n... ecole \xABx\xBB \r\n... \xC9"
            "cole \xABx\xBB .\r\n... ed \xABx\xBB .\r\n");
}

TEST_F(SortedListingTest, MergedLinesStayMergedWithTheirCounts) {
  const std::string text = "b x . a x . b x . a x . b x";
  EXPECT_EQ(List(text, "x", LineSort::kLeft1, 1),
            "[x 5]\r\n... a \xABx\xBB . (x2)\r\n... b \xABx\xBB . (x2)\r\n... b \xABx\xBB \r\n");
}

TEST_F(SortedListingTest, SearchModeSortsTheLinesEachKeywordSelects) {
  e.controls.optCreate = false;
  e.strKeywords = {"", "red+car", "red"};
  e.strKeywordHeads = {"", "red", "red"};
  e.intNumKeywords = 2;
  EXPECT_EQ(List("the red car a red bus so red car", "red", LineSort::kLeft1, 1),
            "[red 3]\r\n... so \xABred\xBB car\r\n... the \xABred\xBB car\r\n"
            "... a \xABred\xBB bus\r\n... so \xABred\xBB car\r\n... the \xABred\xBB car\r\n");
}

}  // namespace
}  // namespace quillary
