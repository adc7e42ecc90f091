// The word scanner: what becomes a word, the plural rule, positions, a stop
// during the scan, and the stop-word and keyword membership tests.
#include <gtest/gtest.h>

#include <vector>

#include "engine/WordScanner.h"
#include "engine/WordTable.h"
#include "input/TextOps.h"
#include "support/ScriptedUi.h"

namespace quillary {
namespace {

using testing::ScriptedUi;

// The prepared text of text: one space on either side, lower case.
void Prepare(Engine& engine, const std::string& text) {
  engine.strLine1 = " " + text + " ";
  // Lower-casing must keep the length, since one position serves for both copies.
  engine.strLine = LowerCaseAccented(engine.strLine1);
  ResetWordTable(engine);
}

// Returns the words in table order, which is alphabetical and not the order of the text; repeated
// words appear once.
std::vector<std::string> ScannedWords(const std::string& text) {
  ScriptedUi ui;
  Engine engine(ui);
  Prepare(engine, text);
  GetWords(engine);
  std::vector<std::string> words;
  for (int32_t i = 1; i <= engine.lngNumWords; ++i) words.push_back(engine.Words[i].strWord);
  return words;
}

using Words = std::vector<std::string>;

TEST(WordScanner, CutsTextIntoWords) {
  struct Case {
    const char* text;
    Words words;
  };
  // Tokens without a letter, such as 1984 and 3-5, are no words, while mp3 and covid-19 are. Outer
  // hyphens are cut off. Among the words spelt with numeral letters, mix, xiv, ill, civic and mill
  // are dropped, but vivid and civil stay. Contractions leave nothing behind, so "ren" comes from
  // the last token alone.
  const Case cases[] = {
      {"the cat's whiskers", {"cat", "the", "whisker"}},
      {"well-known -well- 1984 3-5 mp3 covid-19", {"covid-19", "mp3", "well", "well-known"}},
      {"a an of is aaa xxx mix vivid xiv ill civic mill civil", {"civil", "vivid"}},
      {"word--word", {"word"}},
      {"shouldn't isn't weren't couldn't ren", {"ren"}},
      {"cats days news its glass houses goes physics bus this always",
       {"always", "bus", "cat", "day", "glass", "goes", "houses", "new", "physics", "this"}},
      {"Caf\xC9 caf\xE9 \x8A"
       "koda (brackets) \"quoted\" x\x9E"
       "y",
       {"bracket", "caf\xE9", "quoted",
        "\x9A"
        "koda"}},
      {"---- -- - 12-34", {}},
  };
  for (const Case& c : cases) EXPECT_EQ(ScannedWords(c.text), c.words) << c.text;
}

TEST(WordScanner, KeepsCommentMarksAndBlanksDoubleHyphens) {
  // The pair at the very start and those inside comment marks stay. Three hyphens lose the first
  // two and keep the third; four are two pairs and all go.
  std::string text = "--a <!-- b --> c--d e---f g----h";
  BlankDoubleHyphens(text);
  EXPECT_EQ(text, "--a <!-- b --> c  d e  -f g    h");
  EXPECT_EQ(ScannedWords("<!-- comment -->"), (Words{"comment"}));
}

// The pairs found by one search of the whole text, as the blanking was first made.
std::string BlankedInOneSearch(std::string text) {
  // The search goes on two places further, so pairs never overlap; a pair in the first two places
  // of the text is left alone.
  for (size_t p = text.find("--"); p != std::string::npos; p = text.find("--", p + 2)) {
    bool comment =
        (p >= 2 && text.compare(p - 2, 4, "<!--") == 0) || text.compare(p, 3, "-->") == 0;
    if (p > 1 && !comment) text[p] = text[p + 1] = ' ';
  }
  return text;
}

TEST(WordScanner, DoubleHyphensAcrossTheSearchWindowsAndTheYields) {
  // Pairs and comment marks that straddle the windows of kYieldBytes.
  const size_t w = kYieldBytes;
  const std::pair<size_t, std::string> marks[] = {
      {w - 1, "--"},      {2 * w - 2, "--"},  {2 * w - 3, "<!--"},
      {3 * w - 1, "-->"}, {3 * w + 5, "---"}, {4 * w - 2, "x--"},
  };
  std::string text(4 * w + 10, 'a');
  // Each mark replaces as many letters as it has, so the later offsets still hold. The pair at w -
  // 1, for one, has its second hyphen in the next window.
  for (const auto& [at, mark] : marks) text.replace(at, mark.size(), mark);
  const std::string expected = BlankedInOneSearch(text);
  int yields = 0;
  BlankDoubleHyphens(text, [&yields] { ++yields; });
  EXPECT_EQ(text, expected);
  EXPECT_GE(yields, 3);
  std::string none(4 * w, 'a');  // no pair at all: still yields between windows
  yields = 0;
  BlankDoubleHyphens(none, [&yields] { ++yields; });
  EXPECT_GE(yields, 2);
}

TEST(WordScanner, PluralRule) {
  struct Case {
    const char* word;
    const char* result;
  };
  // The s goes from cats, days and its, but stays after s, e, c, u or i, after an accented letter,
  // and in listed words such as always and maths. A capital S is never cut, and "as" is too short
  // to lose its ending. "cat's" is left alone here, though the scanner makes it cat.
  const Case cases[] = {
      {"cats", "cat"},        {"days", "day"},        {"news", "new"},
      {"its", "it"},          {"glass", "glass"},     {"houses", "houses"},
      {"goes", "goes"},       {"physics", "physics"}, {"bus", "bus"},
      {"this", "this"},       {"always", "always"},   {"maths", "maths"},
      {"Stats", "Stats"},     {"arms", "arms"},       {"dickens", "dickens"},
      {"perhaps", "perhaps"}, {"ICS", "ICS"},         {"as", "as"},
      {"CATS", "CATS"},       {"cat's", "cat's"},     {"caf\xE9s", "caf\xE9s"},
      {"\xDFs", "\xDFs"},     {"lys", "ly"},
  };
  for (const Case& c : cases) {
    // A copy, since the rule edits the word in place.
    std::string w = c.word;
    RemovePluralS(w);
    EXPECT_EQ(w, c.result) << c.word;
  }
}

TEST(WordScanner, AcceptsThirtyCharactersButNotThirtyOne) {
  // 2 + 28 makes exactly 30 characters; the same word with an x in front has 31 and is dropped
  // whole, not shortened.
  std::string thirty = "ab" + std::string(28, 'c');
  EXPECT_EQ(ScannedWords(thirty + " x" + thirty), (Words{thirty}));
}

TEST(WordScanner, PositionsPointAtTheWordInBothCopies) {
  ScriptedUi ui;
  Engine engine(ui);
  Prepare(engine, "The Cats / the -dog- end");
  GetWords(engine);
  ASSERT_EQ(engine.lngNumWords, 4);
  // cat: the token "Cats" starts at 6; the cut "s" moves the position one right.
  const WordEntry& cat = engine.Words[1];
  EXPECT_EQ(cat.strWord, "cat");
  EXPECT_EQ(cat.positions, (std::vector<int32_t>{7}));
  // dog: the token "-dog-" ends at 21; the cut hyphen moves it one right too.
  const WordEntry& dog = engine.Words[2];
  EXPECT_EQ(dog.positions, (std::vector<int32_t>{19}));
  const WordEntry& the = engine.Words[4];
  // For all the words checked here, the position is the place just past the token less the length
  // of the final word: 10 - 3 = 7 for cat, 22 - 3 = 19 for dog, and 5 - 3 = 2 for the first "the",
  // where nothing was cut.
  EXPECT_EQ(the.positions, (std::vector<int32_t>{2, 13}));
  EXPECT_EQ(engine.strLine1.substr(the.positions[0] - 1, 3), "The");
  EXPECT_EQ(engine.strLine.size(), engine.strLine1.size());
}

TEST(WordScanner, GetWordMovesPastTheToken) {
  ScriptedUi ui;
  Engine engine(ui);
  engine.strLine = " -Cats- 1984 ";
  // The token fills places 2 to 7, so the scan position ends on the space at 8. GetWord does not
  // change the case; lower case comes from the prepared line.
  engine.lngLP = 2;
  EXPECT_EQ(GetWord(engine), "Cat");
  EXPECT_EQ(engine.lngLP, 8);
  engine.lngLP = 9;
  // A rejected token gives an empty word, yet the position still moves past it, to 13, so a scan
  // cannot get stuck there.
  EXPECT_EQ(GetWord(engine), "");
  EXPECT_EQ(engine.lngLP, 13);
}

TEST(WordScanner, StopsAfterTheWordDuringWhichStopWasPressed) {
  ScriptedUi ui;
  Engine engine(ui);
  engine.blnStartUpCompleted = true;
  engine.intYieldInterval = 1;
  // The press arrives during the yield right after the first accepted word.
  ui.onProcessEvents = [&](int call) {
    if (call == 2) engine.blnStop = true;
  };
  Prepare(engine, "zebra of apple mango");
  GetWords(engine);
  ASSERT_EQ(engine.lngNumWords, 1);
  EXPECT_EQ(engine.Words[1].strWord, "zebra");
  // zebra fills places 2 to 6. The scan halts on the space after it, and the word already accepted
  // stays in the table.
  EXPECT_EQ(engine.lngLP, 7);
}

TEST(WordScanner, YieldsOnlyAfterStartUp) {
  ScriptedUi ui;
  Engine engine(ui);
  // Even the shortest interval must bring no yield, because blnStartUpCompleted is still unset.
  engine.intYieldInterval = 1;
  Prepare(engine, "apple mango");
  GetWords(engine);
  EXPECT_EQ(ui.processEventsCalls, 0);
  EXPECT_EQ(engine.lngNumWords, 2);
}

TEST(WordScanner, StopWords) {
  ScriptedUi ui;
  Engine engine(ui);
  engine.strStopWords = {"", "and", "of", "the"};
  engine.lngNumStopWords = 3;
  // Loaded stop words count only while a stop-words file is named or extra
  // stop words exist.
  EXPECT_FALSE(IsStopWord(engine, "the"));
  engine.controls.txbStopWordsFile = "/data/stwds_en.txt";
  EXPECT_TRUE(IsStopWord(engine, "the"));
  EXPECT_FALSE(IsStopWord(engine, "then"));
  engine.controls.txbStopWordsFile.clear();
  // The spaces around each word make the test one for whole words: "at" is not found inside "cat".
  // With extra words present the loaded list counts again, although the box is empty.
  engine.strExtraStopWords = " cat dog ";
  EXPECT_TRUE(IsStopWord(engine, "dog"));
  EXPECT_TRUE(IsStopWord(engine, "Cat"));
  EXPECT_FALSE(IsStopWord(engine, "at"));
  EXPECT_TRUE(IsStopWord(engine, "of"));
}

TEST(WordScanner, SearchWords) {
  ScriptedUi ui;
  Engine engine(ui);
  EXPECT_FALSE(IsSearchWord(engine, "anything"));
  // Heads are matched as patterns, so "colo?r" takes colour but not color. Keywords from a file
  // must equal the word apart from case, which is why apples fails against apple.
  engine.strKeywordHeads = {"", "educat*", "colo?r", "#th"};
  engine.intNumKeywords = 3;
  engine.strFileKeywords = {"", "apple", "\xE9t\xE9"};
  engine.lngNumFileKeywords = 2;
  for (const char* w : {"education", "colour", "4th", "apple", "\xC9T\xC9"})
    EXPECT_TRUE(IsSearchWord(engine, w)) << w;
  for (const char* w : {"color", "xth", "apples", "educa"})
    EXPECT_FALSE(IsSearchWord(engine, w)) << w;
}

}  // namespace
}  // namespace quillary
