// Listing lines taken back to their occurrences, and the text around them.
#include <gtest/gtest.h>

#include "output/ListingPlace.h"
#include "output/WordTableFixture.h"
#include "support/ScriptedUi.h"

namespace quillary {
namespace {

using testing::LoadText;

// A line as the listing shows it, written with < > for the marks « ».
std::string M(std::string line) {
  for (char& c : line) c = c == '<' ? '\xAB' : c == '>' ? '\xBB' : c;
  return line;
}

TEST(ListingPlace, TellsHeadingsAndContextLinesApart) {
  EXPECT_EQ(HeadingWord("[cat 12]"), "cat");
  EXPECT_EQ(HeadingWord("[cat]"), "cat");
  // A heading has to start with the bracket. A bracketed word inside a context line is therefore
  // not taken for one.
  EXPECT_EQ(HeadingWord("... the [cat] sat"), std::nullopt);
  EXPECT_EQ(HeadingWord("[]"), std::nullopt);
  EXPECT_EQ(HeadingWord("cat 12"), std::nullopt);
  EXPECT_TRUE(IsContextLine(M("... the <cat> sat")));
  EXPECT_FALSE(IsContextLine("[cat 3]"));
  // With context size 0 a line is just the word, with or without its frequency. Headings and
  // context lines must give no bare word, so one shown line cannot be read in two ways.
  EXPECT_EQ(BareListedWord("cat 12"), "cat");
  EXPECT_EQ(BareListedWord("cat"), "cat");
  EXPECT_EQ(BareListedWord(""), std::nullopt);
  EXPECT_EQ(BareListedWord("[cat 12]"), std::nullopt);
  EXPECT_EQ(BareListedWord(M("... the <cat> sat")), std::nullopt);
}

class MergedLineFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    // "the cat sat" occurs twice: one merged line of two occurrences.
    LoadText(engine, "the cat sat / a cat ran / the cat sat");
    // One word of context on each side makes the first and third "cat" lines read alike, while "a
    // cat ran" stays apart.
    engine.intContextSize = 1;
    engine.blnShowFrequencies = true;
  }
  testing::ScriptedUi ui;
  Engine engine{ui};
};

TEST_F(MergedLineFixture, AMergedLineGivesItsOccurrencesThenTheWordsOthers) {
  LinePlaces places;
  ASSERT_EQ(FindLinePlaces(engine, "cat", M("... the <cat> sat (x2)"), places), PlaceStatus::Found);
  EXPECT_EQ(places.lineCount, 2u);
  // Positions are 1-based in the text with its leading space, so the first "cat" is at 6. The
  // line's own occurrences, 6 and 32, come first, then the word's remaining one, 18. lineCount
  // marks where the first group ends.
  EXPECT_EQ(places.sequence, (std::vector<int32_t>{6, 32, 18}));
  ASSERT_EQ(FindLinePlaces(engine, "cat", M("... a <cat> ran"), places), PlaceStatus::Found);
  EXPECT_EQ(places.lineCount, 1u);
  EXPECT_EQ(places.sequence, (std::vector<int32_t>{18, 6, 32}));
}

TEST_F(MergedLineFixture, ALineThatTheRunCannotGiveIsNotFoundAndMissingTextIsSaid) {
  LinePlaces places;
  const std::string wrong[] = {M("... the <cat> sat"),       // the count is missing
                               M("... the <cat> sat (x3)"),  // a wrong count
                               "... the cat sat (x2)",       // unmarked
                               M("... a <cat> flew")};
  for (const std::string& shown : wrong)
    EXPECT_EQ(FindLinePlaces(engine, "cat", shown, places), PlaceStatus::NotFound) << shown;
  // A word that does not occur in the text gives NoText, not NotFound.
  EXPECT_EQ(FindLinePlaces(engine, "dog", M("... a <dog> ran"), places), PlaceStatus::NoText);
  // The word table still holds "cat" here; with the text gone its positions have nothing to be cut
  // from.
  engine.strLine1.clear();
  EXPECT_EQ(FindLinePlaces(engine, "cat", M("... a <cat> ran"), places), PlaceStatus::NoText);
}

TEST_F(MergedLineFixture, WithoutFrequenciesAMergedLineHasNoCount) {
  engine.blnShowFrequencies = false;
  LinePlaces places;
  ASSERT_EQ(FindLinePlaces(engine, "cat", M("... the <cat> sat"), places), PlaceStatus::Found);
  // Only the shown count goes away: the line still stands for both occurrences.
  EXPECT_EQ(places.lineCount, 2u);
}

TEST(ListingPlace, ExcerptHoldsTheWordsAroundWithLineEnds) {
  const std::string text = " one two three / four five six seven ";
  PlaceExcerpt e = ExcerptAround(text, 18, 4, 2);  // "four"
  // Two words are taken on each side. The mark " / " turns into a line end and uses up none of
  // them.
  EXPECT_EQ(e.text, "two three\nfour five six");
  // keywordStart is a 0-based offset into the excerpt, here 10, after "two three" and its line
  // end.
  EXPECT_EQ(e.text.substr(e.keywordStart, e.keywordLength), "four");
  e = ExcerptAround(text, 2, 3, 300);  // "one", the whole text
  EXPECT_EQ(e.text, "one two three\nfour five six seven");
  EXPECT_EQ(e.keywordStart, 0u);
  // The text has 37 characters, so 40 lies past its end, and 0 lies before the first 1-based
  // position. Both give an empty excerpt.
  EXPECT_TRUE(ExcerptAround(text, 40, 4, 2).text.empty());
  EXPECT_TRUE(ExcerptAround(text, 0, 4, 2).text.empty());
}

}  // namespace
}  // namespace quillary
