// The listing as the window shows it: headings, merged lines and their
// counts, the textbox limit, search filtering, stops and the progress bar.
#include <gtest/gtest.h>

#include "WordTableFixture.h"
#include "output/Listing.h"
#include "run/ShowListing.h"
#include "support/ScriptedUi.h"
#include "text/ProgramText.h"

namespace quillary {
namespace {

using testing::EntryOf;
using testing::IncludeOnly;
using testing::LoadText;

class ListingTest : public ::testing::Test {
 protected:
  ListingTest() : e(ui) {
    LoadProgramText(QUILLARY_DATA_DIR "/xqv.dat");
    // Events are handled as often as possible, which the tests that stop or nest a listing rely on
    // to break in after the first word.
    e.intYieldInterval = 1;
    e.controls.chkFrequencies = 1;
  }
  // Lists text with the given context size, only word included when given.
  std::string List(const std::string& text, int n, const std::string& word = "") {
    // The text is loaded first because IncludeOnly works on the word table this builds. Check
    // boxes are not reset here, so a test can change one between two calls.
    LoadText(e, text);
    if (!word.empty()) IncludeOnly(e, word);
    e.controls.cboContextSize = n;
    ListWords(e);
    return e.listing->Head();
  }
  std::string Repeat(const std::string& s, int times) {
    std::string out;
    for (int i = 0; i < times; ++i) out += s;
    return out;
  }
  testing::ScriptedUi ui;
  Engine e;
};

TEST_F(ListingTest, ContextZeroListsBareWords) {
  EXPECT_EQ(List("apple berry apple", 0), "apple 2\r\nberry 1\r\n");
  e.controls.chkFrequencies = 0;
  EXPECT_EQ(List("apple berry apple", 0), "apple\r\nberry\r\n");
  // The textbox was filled by the latest listing alone; the one with frequencies is gone.
  EXPECT_EQ(ui.output, "apple\r\nberry\r\n");
}

TEST_F(ListingTest, HeadingsAndMarkedLinesInBothOrders) {
  const std::string text = "the old house on the hill";
  EXPECT_EQ(List(text, 1, "house"), "[house 1]\r\n... old \xABhouse\xBB on\r\n");
  LoadText(e, "apple berry berry");
  e.controls.cboContextSize = 1;
  // Order 1 puts the most frequent word first, so "berry" with 2 comes before "apple" with 1. A
  // neighbour that is the keyword itself is marked as well, and "apple", at the start of the text,
  // gets two words on the right.
  e.controls.cboWordOrder = 1;
  ListWords(e);
  EXPECT_EQ(e.listing->Head(),
            "[berry 2]\r\n... apple \xAB"
            "berry\xBB \xAB"
            "berry\xBB\r\n"
            "... \xAB"
            "berry\xBB \xAB"
            "berry\xBB \r\n\r\n"
            "[apple 1]\r\n... \xAB"
            "apple\xBB berry berry\r\n");
}

TEST_F(ListingTest, IdenticalLinesAreMergedAndCounted) {
  const std::string twice = "the old house on the hill and the old house on the lake";
  EXPECT_EQ(List(twice, 2, "house"), "[house 2]\r\n... the old \xABhouse\xBB on the (x2)\r\n");
  // The third occurrence is followed by "road" instead of "lake", but two words of context end
  // before that, so all three lines are equal.
  EXPECT_EQ(List(twice + " by the old house on the road", 2, "house"),
            "[house 3]\r\n... the old \xABhouse\xBB on the (x3)\r\n");
  e.controls.chkFrequencies = 0;
  EXPECT_EQ(List(twice, 2, "house"), "[house]\r\n... the old \xABhouse\xBB on the\r\n");
}

TEST_F(ListingTest, RepeatCountIsNeverMarkedNorCapped) {
  // The count "(x12)" contains the keyword's own letters. It stays unmarked only if it is added
  // after the marking.
  EXPECT_EQ(List(Repeat("go x12 ", 12) + "go", 1, "x12"),
            "[x12 12]\r\n... go \xABx12\xBB go (x12)\r\n");
  EXPECT_EQ(List(Repeat("go big ", 1001) + "go", 1, "big"),
            "[big 1001]\r\n... go \xAB"
            "big\xBB go (x1001)\r\n");
}

TEST_F(ListingTest, KeywordMarksInContext) {
  // A digit has no capital form, so the keyword must get a single pair of marks.
  EXPECT_EQ(List("in 1984 it rained", 1, "1984"),
            "[1984 1]\r\n... in \xAB"
            "1984\xBB it\r\n");
  // "houses" is a neighbour here, not an occurrence: the frequency stays 1, yet the word is marked
  // with its "s" inside.
  EXPECT_EQ(List("the old house near houses", 2, "house"),
            "[house 1]\r\n... the old \xABhouse\xBB near \xABhouses\xBB\r\n");
  // Marking goes by letters and not by whole words, so the start of "then" is marked too.
  EXPECT_EQ(List("and then the end", 1, "the"), "[the 1]\r\n... \xABthe\xBBn \xABthe\xBB end\r\n");
}

TEST_F(ListingTest, LineBreaksHiddenOrShown) {
  // Only one of the three right words exists, so the line runs to the end of the text and keeps
  // its closing space.
  EXPECT_EQ(List("on the hill / the old house stood", 3, "house"),
            "[house 1]\r\n... hill the old \xABhouse\xBB stood \r\n");
  e.controls.chkShowLineBreaks = 1;
  // The same three left words, "hill", "the" and "old", are taken as above: the shown mark is not
  // counted as a word.
  EXPECT_EQ(List("on the hill / the old house stood", 3, "house"),
            "[house 1]\r\n... hill / the old \xABhouse\xBB stood \r\n");
}

// Context 0 with frequencies: each word of 22 letters gives a line of 26.
TEST_F(ListingTest, TextboxGetsAtMostItsCapacityCutAtASpace) {
  // The first three letters spell the index in base 26, so that no two words are equal and merge
  // into one entry. The rest is filled with "q", and the last word can have a length of its own to
  // tune the total by single characters.
  auto words = [](int count, int lastLength) {
    std::string text;
    for (int i = 0; i < count; ++i) {
      std::string w = std::string(1, static_cast<char>('a' + i % 26)) +
                      std::string(1, static_cast<char>('a' + i / 26 % 26)) +
                      std::string(1, static_cast<char>('a' + i / 676));
      w += std::string((i + 1 == count ? lastLength : 22) - 3, 'q');
      text += w + " ";
    }
    return text;
  };
  List(words(2500, 22), 0);  // exactly 65000 characters: already too large
  ASSERT_EQ(e.listing->Length(), 65000);
  // The last line is 22 letters, a space, "1" and a line end. Cutting at the last space drops the
  // final three characters, which leaves 64997.
  EXPECT_EQ(ui.output, e.listing->Head().substr(0, 64997));
  EXPECT_EQ(ui.output.back(), ' ');
  EXPECT_EQ(ui.Last().title, "The concordance is too large for the textbox.");
  EXPECT_EQ(ui.Last().text, "To get the entire concordance, specify a concordance (output) file.");

  // Earlier messages are removed so that the check below speaks only of this listing. One letter
  // less gives 64999 characters, the largest size that still fits.
  ui.messages.clear();
  List(words(2500, 21), 0);
  ASSERT_EQ(e.listing->Length(), 64999);
  EXPECT_EQ(ui.output, e.listing->Head());
  EXPECT_TRUE(ui.messages.empty());

  List(words(3000, 22), 0);
  EXPECT_EQ(e.listing->Length(), 78000);  // the whole length is known, the head is capped
  EXPECT_EQ(e.listing->Head().size(), 65000u);
}

TEST_F(ListingTest, ShowsCountsAndEndsTheActivity) {
  List("apple berry apple", 1);
  // Counts different words, not their three occurrences.
  EXPECT_EQ(ui.captions[Label::NumberOfWords], "Number of keywords found: 2");
  EXPECT_EQ(ui.captions[Label::Twirler], " ");
  EXPECT_EQ(ui.captions[Label::TotalNumOccurrences], "");
  EXPECT_FALSE(e.blnElapsedTimeRunning);
}

TEST_F(ListingTest, NothingIncludedEmptiesTheOutput) {
  ui.output = "old text";
  LoadText(e, "apple");
  // Only the count is set to zero, and that alone is enough to empty the box.
  e.lngNumWordsIncluded = 0;
  ListWords(e);
  EXPECT_EQ(ui.output, "");
}

TEST_F(ListingTest, EmptyListingIsNoResult) {
  LoadText(e, "apple berry");
  e.Words[1].blnIncluded = false;  // the walk stops after the first entry
  // The count must not be zero, or the listing would end early with an empty box as in the test
  // above. The stop is set beforehand and still holds when the walk begins.
  e.lngNumWordsIncluded = 1;
  e.blnStop = true;
  ListWords(e);
  EXPECT_EQ(ui.output, "No result\r\nListing stopped.\r\n");
}

TEST_F(ListingTest, StopEndsTheWalkAfterTheCurrentWord) {
  LoadText(e, "apple berry cherry");
  e.controls.cboContextSize = 0;
  // The stop comes at the first handling of events, when "apple" is already complete. The closing
  // message goes to the textbox only; the listing's head does not hold it.
  ui.onProcessEvents = [&](int) { e.blnStop = true; };
  ListWords(e);
  EXPECT_EQ(e.listing->Head(), "apple 1\r\n");
  EXPECT_EQ(ui.output, "apple 1\r\n\r\nListing stopped.\r\n");
}

TEST_F(ListingTest, ListingAskedForDuringAListingIsIgnored) {
  LoadText(e, "apple berry cherry");
  e.controls.cboContextSize = 0;
  int nested = 0;
  ui.onProcessEvents = [&](int) {
    // Only the first event asks for a listing. The running one keeps the context size it started
    // with, so "berry" and "cherry" still come out as bare words.
    if (nested++ == 0) {
      e.controls.cboContextSize = 1;  // a display option changed meanwhile
      ListWords(e);
    }
  };
  ListWords(e);
  EXPECT_EQ(e.listing->Head(), "apple 1\r\nberry 1\r\ncherry 1\r\n");
  ListWords(e);  // afterwards a listing is made again
  EXPECT_EQ(e.listing->Head().substr(0, 9), "[apple 1]");
}

TEST_F(ListingTest, ProgressBarOnlyForMoreThanAHundredWords) {
  std::string text;
  // The first two letters make 101 different words, one more than the limit.
  for (int i = 0; i < 101; ++i)
    text +=
        std::string(1, static_cast<char>('a' + i % 26)) + static_cast<char>('a' + i / 26) + "x ";
  LoadText(e, text);
  e.controls.cboContextSize = 0;
  ListWords(e);
  EXPECT_EQ(ui.progressStyle, ProgressLabelStyle::Bar);
  LoadText(e, "apple berry");
  // The second, short listing shows that the style is chosen anew for each run and does not stay
  // on the bar.
  ListWords(e);
  EXPECT_EQ(ui.progressStyle, ProgressLabelStyle::Count);
}

class SearchListingTest : public ListingTest {
 protected:
  // Switches to search mode and fills both lists from index 1, with an unused element at 0 that
  // intNumKeywords leaves out.
  void Keywords(std::vector<std::string> typed) {
    e.controls.optCreate = false;
    e.strKeywords.assign(1, "");
    e.strKeywordHeads.assign(1, "");
    for (const std::string& k : typed) {
      e.strKeywords.push_back(k);
      // The head is the part before the plus: "red+car" gives "red". Without a plus the search
      // finds nothing and substr keeps the whole keyword.
      e.strKeywordHeads.push_back(k.substr(0, k.find('+')));
    }
    e.intNumKeywords = static_cast<int>(typed.size());
  }
  const std::string text = "the red car and the red bus and the red cart";
};

TEST_F(SearchListingTest, PlusKeywordKeepsOnlyLinesWithTheSecondWord) {
  Keywords({"red+car"});
  // The heading keeps the word's full frequency of 3 although one line is left. "car" has to match
  // a whole word, so "cart" is listed only with the star below.
  EXPECT_EQ(List(text, 1, "red"), "[red 3]\r\n... the \xABred\xBB car\r\n");
  Keywords({"red+car*"});
  EXPECT_EQ(List(text, 1, "red"),
            "[red 3]\r\n... the \xABred\xBB car\r\n... the \xABred\xBB cart\r\n");
  Keywords({"red+zebra"});  // the heading stands alone
  EXPECT_EQ(List(text, 1, "red"), "[red 3]\r\n");
  EXPECT_EQ(ui.output, "[red 3]\r\n");
}

TEST_F(SearchListingTest, WholeKeywordsAndFileKeywordsKeepEveryLine) {
  const std::string all =
      "[red 3]\r\n... the \xABred\xBB car\r\n... the \xABred\xBB bus\r\n... the \xABred\xBB "
      "cart\r\n";
  Keywords({"re?"});
  EXPECT_EQ(List(text, 1, "red"), all);
  Keywords({});
  // These lists also start at index 1. "blue" is not in the text and changes nothing, while "red"
  // selects the word with all its lines.
  e.strFileKeywords = {"", "blue", "red"};
  e.lngNumFileKeywords = 2;
  EXPECT_EQ(List(text, 1, "red"), all);
}

TEST_F(SearchListingTest, LineSelectedByTwoKeywordsIsListedTwice) {
  // Each keyword selects its lines separately, so equal lines from two keywords are not merged
  // into one with a count, and the frequency stays 1.
  Keywords({"red", "red+bus"});
  EXPECT_EQ(List("a red bus", 1, "red"),
            "[red 1]\r\n... a \xABred\xBB bus\r\n... a \xABred\xBB bus\r\n");
}

}  // namespace
}  // namespace quillary
