// The cut of one context line, the keyword marks and the "+" word test, on
// the cases the listing's rules are easiest to get wrong.
#include <gtest/gtest.h>

#include <random>

#include "output/ContextLine.h"

namespace quillary {
namespace {

// The line of the first occurrence of word in the prepared text.
std::string Cut(const std::string& text, const std::string& word, int n, bool showLineBreaks,
                size_t occurrence = 0) {
  size_t at = text.find(" " + word + " ") + 1;
  for (size_t k = 0; k < occurrence; ++k) at = text.find(" " + word + " ", at) + 1;
  CutScratch scratch;
  return std::string(CutContextLine(text, static_cast<int64_t>(at + 1), word.size(), n, 20,
                                    showLineBreaks, scratch));
}

struct CutCase {
  const char* name;
  std::string text;
  std::string word;
  int n;
  bool showLineBreaks;
  std::string expected;
};

class CutContextLineTest : public ::testing::TestWithParam<CutCase> {};

TEST_P(CutContextLineTest, GivesTheLine) {
  const CutCase& c = GetParam();
  EXPECT_EQ(Cut(c.text, c.word, c.n, c.showLineBreaks), c.expected);
}

const std::string kA30(30, 'a');
const std::string kB30(30, 'b');

INSTANTIATE_TEST_SUITE_P(
    Cases, CutContextLineTest,
    ::testing::Values(
        // Two input lines "on the hill" and "the old house stood".
        CutCase{"LineBreakHidden", " on the hill / the old house stood ", "house", 3, false,
                "hill the old house stood "},
        CutCase{"LineBreakShown", " on the hill / the old house stood ", "house", 3, true,
                "hill / the old house stood "},
        // Fewer spaces than the context needs: the whole text.
        CutCase{"FewSpacesLastWord", " dc defgc ", "defgc", 3, false, " dc defgc "},
        CutCase{"FewSpacesFirstWord", " dc defgc ", "dc", 3, false, "dc defgc "},
        // Two unbroken 30-character tokens around the keyword.
        CutCase{"LongTokensCutByWindow", " " + kA30 + " house " + kB30 + " ", "house", 1, false,
                " house "},
        CutCase{"LongTokensInsideWindow", " " + kA30 + " house " + kB30 + " ", "house", 2, false,
                " " + kA30 + " house " + kB30 + " "},
        // The first word of the text gets twice the context on its right.
        CutCase{"FirstWord", " alpha beta gamma delta epsilon zeta eta theta ", "alpha", 2, false,
                "alpha beta gamma delta epsilon"},
        // Some but fewer than N words on the left: the line starts with a space.
        CutCase{"FewWordsLeft", " one two three four five six seven ", "two", 3, false,
                " one two three four five six"},
        CutCase{"MiddleOfText", " aaa bbb ccc ddd eee fff ggg ", "ddd", 2, false,
                "bbb ccc ddd eee fff"},
        // Far into a text: the window starts 20 characters per word to the left.
        CutCase{"FarIntoText",
                " the quick brown fox jumps over the lazy dog and then the quick brown fox "
                "sleeps ",
                "sleeps", 2, false, "brown fox sleeps "},
        // Marks right around the keyword, hidden and shown.
        CutCase{"MarksAroundKeywordHidden", " aa bb / cc / dd ee ", "cc", 1, false, "bb cc dd"},
        CutCase{"MarksAroundKeywordShown", " aa bb / cc / dd ee ", "cc", 1, true, "bb / cc / dd"},
        CutCase{"MarksInARow", " aa / / / bb cc ", "bb", 1, false, "aa bb cc"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CutContextLineTest, PositionsOutsideTheTextGiveShortLines) {
  CutScratch scratch;
  EXPECT_EQ(CutContextLine(" ab cd ", 500, 2, 3, 20, false, scratch), "");
  EXPECT_EQ(CutContextLine(" ab cd ", 7, 2, 1, 20, false, scratch), "cd ");  // on the closing space
}

struct MarkCase {
  std::string word, line, expected;
};

TEST(MarkKeywordTest, MarksAsTheListingShowsThem) {
  const MarkCase cases[] = {
      {"house", "the old house on", "the old \xABhouse\xBB on"},
      {"house", "House and house", "\xABHouse\xBB and \xABhouse\xBB"},
      {"1984", "in 1984 it",
       "in \xAB"
       "1984\xBB it"},  // marked once
      {"house", "old house near houses", "old \xABhouse\xBB near \xABhouses\xBB"},
      {"the", "then the", "\xABthe\xBBn \xABthe\xBB"},  // inside a longer word
      {"\xE9lan", "\xC9lan and \xE9lan", "\xAB\xC9lan\xBB and \xAB\xE9lan\xBB"},  // élan, Élan
      {"\x9C"
       "uvre",
       "\x8C"
       "uvre",
       "\xAB\x8C"
       "uvre\xBB"},                            // œuvre, Œuvre
      {"\xE6on", "\xC6on", "\xAB\xC6on\xBB"},  // æ by the Unicode mapping
      {"cat", "cats and Cats",
       "\xAB"
       "cats\xBB and \xAB"
       "Cats\xBB"},
      {"abc", "nothing here", "nothing here"},
  };
  for (const MarkCase& c : cases) EXPECT_EQ(MarkKeyword(c.word, c.line), c.expected) << c.word;
}

// The marking as three literal replacements, one after the other.
std::string ReplaceAll(const std::string& s, const std::string& what, const std::string& with) {
  std::string out;
  size_t pos = 0;
  for (size_t at; (at = s.find(what, pos)) != std::string::npos; pos = at + what.size())
    out += s.substr(pos, at - pos) + with;
  return out + s.substr(pos);
}
std::string MarkByThreeReplacements(const std::string& word, const std::string& line) {
  std::string s = ReplaceAll(line, word, "\xAB" + word + "\xBB");
  std::string capital = word;
  capital[0] = UpperCase1252(capital[0]);
  if (capital != word) s = ReplaceAll(s, capital, "\xAB" + capital + "\xBB");
  return ReplaceAll(s, "\xBBs", "s\xBB");
}

// Words and lines from a few characters that make the forms meet: the
// word's letters in both cases, "s", marks, accented letters and spaces,
// also words that hold their own capital or a mark.
TEST(MarkKeywordTest, EqualsThreeReplacementsOnRandomLines) {
  std::mt19937 rng(3);
  const std::string alphabet = "aAbsS \xAB\xBB\xE9\xC9";
  std::uniform_int_distribution<size_t> pick(0, alphabet.size() - 1);
  std::uniform_int_distribution<int> wordLength(1, 4), lineLength(0, 30);
  for (int round = 0; round < 20000; ++round) {
    std::string word, line;
    for (int n = wordLength(rng); n > 0; --n) word += alphabet[pick(rng)];
    for (int n = lineLength(rng); n > 0; --n) line += alphabet[pick(rng)];
    if (round % 3 == 0) line += word + "s " + word;
    ASSERT_EQ(MarkKeyword(word, line), MarkByThreeReplacements(word, line))
        << "word [" << word << "] line [" << line << "]";
  }
}

TEST(LineHasWordMatchingTest, TestsTheCleanedWords) {
  EXPECT_TRUE(LineHasWordMatching("the red car", "car"));
  EXPECT_TRUE(LineHasWordMatching("the red (car),", "car"));
  EXPECT_TRUE(LineHasWordMatching("THE RED CAR", "car"));
  EXPECT_TRUE(LineHasWordMatching("the red cart", "car*"));
  EXPECT_FALSE(LineHasWordMatching("the red cart", "car"));
  EXPECT_FALSE(LineHasWordMatching("a c b", "c"));  // pieces shorter than two are dropped
  EXPECT_TRUE(LineHasWordMatching("go \xC9T\xC9 now", "\xE9t\xE9"));
  EXPECT_FALSE(LineHasWordMatching("", "car"));
}

}  // namespace
}  // namespace quillary
