// The word lists: reading stop-words and keywords files with every message,
// the file format's comments, typed keywords, extra stop words and their
// characters, listing and counting in words.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/RunButton.h"
#include "engine/WordLists.h"
#include "engine/WordScanner.h"
#include "support/ScriptedUi.h"
#include "support/TempDir.h"
#include "text/ProgramText.h"

namespace quillary {
namespace {

using testing::ScriptedUi;
using testing::TempDir;
using Words = std::vector<std::string>;

// Runs the word-list functions on small files written to a temporary directory, and on typed text,
// with a scripted user interface that records messages, captions and output. Program texts are
// loaded before each test, because many expected messages are looked up by number. Word vectors
// keep an unused slot 0, with the words from index 1 and a separate count beside them. Tests set a
// path or a text box on the engine, call the function, then compare the lists, the flags and what
// the interface recorded.
class WordLists : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_GT(LoadProgramText(QUILLARY_DATA_DIR "/xqv.dat"), 0); }

  // Leaves out slot 0 and takes as many words as the count says, so the count must not exceed what
  // the vector holds.
  Words StopWords() const {
    return Words(engine.strStopWords.begin() + 1,
                 engine.strStopWords.begin() + 1 + engine.lngNumStopWords);
  }

  // Declared before engine, which is constructed from it; members are initialised in the order of
  // their declaration.
  ScriptedUi ui;
  Engine engine{ui};
  TempDir dir;
};

// Each word takes six bytes with its line break, so 5000 of them make 30,000 bytes. The words are
// distinct and already in ascending order, and stay purely alphabetic up to 26 * 26 * 26 = 17,576
// of them.
std::string NumberedWords(int count) {
  std::string text;
  for (int i = 0; i < count; ++i)
    text +=
        std::string{'w', char('a' + i / 676), char('a' + i / 26 % 26), char('a' + i % 26)} + "\r\n";
  return text;
}

// Words are used up to 99; from 100 on the number is written in digits, with a comma between
// thousands.
TEST(NumberInWords, WritesSmallNumbersInWords) {
  struct Case {
    int64_t n;
    const char* text;
  };
  for (const Case& c : {Case{0, "No"}, Case{1, "One"}, Case{13, "Thirteen"}, Case{20, "Twenty"},
                        Case{25, "Twenty five"}, Case{42, "Forty two"}, Case{90, "Ninety"},
                        Case{99, "Ninety nine"}, Case{100, "100"}, Case{1234, "1,234"}})
    EXPECT_EQ(NumberInWords(c.n), c.text) << c.n;
}

TEST_F(WordLists, ReadsTheFileFormatWithItsComments) {
  std::string path =
      dir.Write("list.txt",
                "/* a comment block\r\nstill in it */\r\n  the  and \r\n\r\nof\n"
                "/* one line */\r\nnot */\r\n\tx-ray\t\r\n/*\r\nhidden\r\n*/\r\nlast");
  Words lines;
  int64_t count = 0;
  std::string errorText;
  // Starts at -1 so that the 0 expected below must have been written by the call.
  int errorNumber = -1;
  EXPECT_TRUE(ReadWordListFile(path, lines, false, count, errorText, errorNumber));
  EXPECT_EQ(lines, (Words{"the  and", "of", "x-ray", "last"}));
  EXPECT_EQ(count, 4);
  EXPECT_EQ(errorNumber, 0);
}

// With the third argument true, each two-byte UTF-8 sequence becomes one byte: C3 A9 turns into
// E9.
TEST_F(WordLists, DecodesUtf8Lines) {
  std::string path = dir.Write("utf8.txt", "caf\xC3\xA9\r\n\xC3\x89t\xC3\xA9\r\n");
  Words lines;
  int64_t count = 0;
  std::string errorText;
  int errorNumber = 0;
  ReadWordListFile(path, lines, true, count, errorText, errorNumber);
  EXPECT_EQ(lines, (Words{"caf\xE9", "\xC9t\xE9"}));
}

TEST_F(WordLists, StopWordsFileLoadsSortedLowerCaseWordsOnce) {
  // The blanks around the path are there to be trimmed. The file holds five words after its
  // comment, but The and THE fall together once lower-cased, which leaves four.
  engine.strStopWordsFile =
      "  " + dir.Write("Stop Words.txt", "/*\r\nheader */\r\nThe and\r\nTHE of\r\n\xC9T\xC9") + " ";
  EXPECT_TRUE(AttemptToReadStopWords(engine));
  EXPECT_EQ(StopWords(), (Words{"and", "of", "the", "\xE9t\xE9"}));
  EXPECT_TRUE(engine.blnStopWordsLoaded);
  EXPECT_EQ(engine.strStopWordsFile, dir.File("Stop Words.txt"));  // trimmed, case kept
  EXPECT_EQ(engine.controls.txbStopWordsFile, engine.strStopWordsFile);
  ASSERT_EQ(ui.messages.size(), 1u);
  EXPECT_EQ(ui.Last().title, "Stop words loaded");
  EXPECT_EQ(ui.Last().icon, MsgIcon::None);
  EXPECT_EQ(ui.Last().text, "Four stop words loaded from " + engine.strStopWordsFile);
  // The controls are disabled once for the reading and enabled again after it.
  EXPECT_EQ(ui.enableControlsCalls, (std::vector<bool>{false, true}));
  EXPECT_EQ(ui.output, "");
}

TEST_F(WordLists, ReportsTheNumberOfStopWords) {
  struct Case {
    int count;
    std::string report;
  };
  // One takes the singular, 25 is written in words and 1234 in digits. Each round reads into the
  // same engine, so the count also shows that a new list replaces the old one.
  for (const Case& c : {Case{1, "One stop word"}, Case{25, "Twenty five stop words"},
                        Case{1234, "1,234 stop words"}}) {
    engine.strStopWordsFile = dir.Write("n.txt", NumberedWords(c.count));
    ASSERT_TRUE(AttemptToReadStopWords(engine));
    EXPECT_EQ(ui.Last().text, c.report + " loaded from " + engine.strStopWordsFile);
    EXPECT_EQ(engine.lngNumStopWords, c.count);
  }
}

// A file of comments alone is still a successful read, with a count of 0 and a report that starts
// with "No".
TEST_F(WordLists, FileWithoutWordsGivesAnEmptyList) {
  engine.strStopWordsFile = dir.Write("empty.txt", "/* nothing\r\nhere */\r\n");
  EXPECT_TRUE(AttemptToReadStopWords(engine));
  EXPECT_EQ(engine.lngNumStopWords, 0);
  EXPECT_EQ(ui.Last().text, "No stop words loaded from " + engine.strStopWordsFile);
}

// A failed read leaves the words in use as they were, and only the loaded flag tells that nothing
// new came in.
TEST_F(WordLists, MissingStopWordsFileKeepsTheList) {
  engine.strStopWords = {"", "the"};
  engine.lngNumStopWords = 1;
  engine.strStopWordsFile = dir.File("missing.txt");
  EXPECT_FALSE(AttemptToReadStopWords(engine));
  EXPECT_FALSE(engine.blnStopWordsLoaded);
  EXPECT_EQ(engine.lngNumStopWords, 1);
  ASSERT_EQ(ui.messages.size(), 1u);
  EXPECT_EQ(ui.Last().text, ProgramText(120));
  EXPECT_EQ(ui.Last().title, ProgramText(121));
  EXPECT_EQ(ui.Last().icon, MsgIcon::Exclamation);
}

// A path of blanks counts as no path: the read returns false without any message.
TEST_F(WordLists, EmptyPathReadsNothing) {
  engine.strStopWordsFile = "   ";
  EXPECT_FALSE(ReadStopWordsFile(engine));
  EXPECT_TRUE(ui.messages.empty());
}

TEST_F(WordLists, LongStopWordsFileCanBeStopped) {
  engine.strStopWordsFile = dir.Write("long.txt", NumberedWords(5000));  // > 20480 bytes
  engine.intYieldInterval = 1;
  // Plays the user pressing Stop during a yield; the interval of 1 set above lets yields come
  // often enough for that.
  ui.onProcessEvents = [&](int) { engine.blnStop = true; };
  EXPECT_FALSE(AttemptToReadStopWords(engine));
  EXPECT_EQ(ui.output, "Reading stop words was stopped.");
  EXPECT_TRUE(engine.blnStop);  // left set for the run to see
  EXPECT_FALSE(engine.blnStopWordsLoaded);
  ASSERT_GE(ui.listButtonCaptions.size(), 2u);
  // The button offers Stop while a long file is read and gets its usual caption back, even when
  // the reading was broken off.
  EXPECT_EQ(ui.listButtonCaptions[0], "Stop");
  EXPECT_EQ(ui.listButtonCaptions.back(), ProgramText(3));
}

TEST_F(WordLists, ShortStopWordsFileShowsNoStopCaption) {
  engine.strStopWordsFile = dir.Write("short.txt", "the and of");
  engine.intYieldInterval = 1;
  EXPECT_TRUE(AttemptToReadStopWords(engine));
  // At ten bytes the file never brings up the Stop caption; only the usual one is set at the end,
  // though events are still processed.
  EXPECT_EQ(ui.listButtonCaptions, (Words{ProgramText(3)}));
  EXPECT_GT(ui.processEventsCalls, 0);
}

// Words with an apostrophe, hyphen, digit, '+' or '*' are dropped, which leaves Apple and apple;
// lower-cased they are one keyword.
TEST_F(WordLists, KeywordsFileKeepsPlainWordsOnly) {
  engine.strSearchWordsFile = dir.Write("keys.txt", "don't x-ray h2o\r\nApple new+york cat* apple");
  // Queued beforehand, because the question is asked inside the call below.
  ui.answers = {MsgAnswer::Yes};
  EXPECT_TRUE(AttemptToReadSearchWords(engine));
  EXPECT_EQ(engine.lngNumFileKeywords, 1);
  EXPECT_EQ(engine.strFileKeywords, (Words{"", "apple"}));
  EXPECT_EQ(engine.controls.txbFile[kKeywordsFile], engine.strSearchWordsFile);
  EXPECT_EQ(ui.output,
            "One keyword word loaded from " + engine.strSearchWordsFile + "\r\n\r\napple ");
  EXPECT_EQ(ui.Last().title, "Keywords to search for");
  EXPECT_EQ(ui.Last().text, "Display search words?");
  EXPECT_EQ(ui.Last().buttons, MsgButtons::YesNo);
}

// Answering No leaves out the list of words but not the report, and the keywords count as loaded
// all the same.
TEST_F(WordLists, KeywordsFileReportWithoutDisplay) {
  engine.strSearchWordsFile = dir.Write("keys.txt", "alpha beta gamma");
  ui.answers = {MsgAnswer::No};
  EXPECT_TRUE(AttemptToReadSearchWords(engine));
  EXPECT_EQ(ui.output, "Three keywords loaded from " + engine.strSearchWordsFile + "\r\n\r\n");
  EXPECT_TRUE(engine.blnSearchWordsLoaded);
}

// The text differs from the one for a missing stop-words file (119 against 120), while the title
// is the same.
TEST_F(WordLists, MissingKeywordsFile) {
  engine.strSearchWordsFile = dir.File("none.txt");
  EXPECT_FALSE(AttemptToReadSearchWords(engine));
  EXPECT_EQ(ui.Last().text, ProgramText(119));
  EXPECT_EQ(ui.Last().title, ProgramText(121));
  EXPECT_FALSE(engine.blnSearchWordsLoaded);
}

TEST_F(WordLists, LongKeywordsFileCanBeStopped) {
  engine.strSearchWordsFile = dir.Write("long.txt", NumberedWords(5000));
  engine.intYieldInterval = 1;
  ui.onProcessEvents = [&](int) { engine.blnStop = true; };
  EXPECT_FALSE(AttemptToReadSearchWords(engine));
  EXPECT_EQ(ui.output, "Reading search words was stopped.");
}

// The three bytes EF BB BF at the start must not stick to the first word. After decoding, the
// order goes by byte value, so the word that starts with E9 comes after those in plain letters.
TEST_F(WordLists, Utf8StopWordsFileIsDecoded) {
  engine.strStopWordsFile =
      dir.Write("utf8.txt", "\xEF\xBB\xBF\xC3\x89t\xC3\xA9 caf\xC3\xA9\nna\xC3\xAFve\n");
  ASSERT_TRUE(AttemptToReadStopWords(engine));
  EXPECT_EQ(StopWords(), (Words{"caf\xE9", "na\xEFve", "\xE9t\xE9"}));
}

TEST_F(WordLists, FileRefusedByScreeningKeepsTheList) {
  engine.strStopWords = {"", "the"};
  engine.lngNumStopWords = 1;
  // Set beforehand to show that a refused file clears the flag while the words and their count
  // remain.
  engine.blnStopWordsLoaded = true;
  engine.strStopWordsFile = dir.Write("tiny.txt", "the");
  EXPECT_FALSE(AttemptToReadStopWords(engine));
  EXPECT_FALSE(engine.blnStopWordsLoaded);
  EXPECT_EQ(engine.lngNumStopWords, 1);
  ASSERT_EQ(ui.messages.size(), 1u);  // screening's own refusal, shown even when quiet
  EXPECT_EQ(ui.Last().title, "Fatal error");
}

TEST_F(WordLists, ShippedStopWordsFilesLoad) {
  for (const char* name :
       {"stwds_en.txt", "stwds_de.txt", "stwds_fr.txt", "stwds_en_de_es_pt_it_fr.txt"}) {
    engine.strStopWordsFile = std::string(QUILLARY_DATA_DIR) + "/" + name;
    ASSERT_TRUE(ReadStopWordsFile(engine)) << name;
    EXPECT_GT(engine.lngNumStopWords, 50) << name;
    // Slot 0 is left out of the check, as it holds no word.
    EXPECT_TRUE(std::is_sorted(engine.strStopWords.begin() + 1, engine.strStopWords.end())) << name;
  }
  engine.strStopWordsFile = std::string(QUILLARY_DATA_DIR) + "/stwds_en.txt";
  ASSERT_TRUE(ReadStopWordsFile(engine));
  // ReadStopWordsFile is called directly here, so the test fills the box itself: IsStopWord heeds
  // the loaded words only while the box names a file or extra stop words exist.
  engine.controls.txbStopWordsFile = engine.strStopWordsFile;
  for (const char* word : {"the", "and", "which"}) EXPECT_TRUE(IsStopWord(engine, word)) << word;
  EXPECT_FALSE(IsStopWord(engine, "concordance"));
}

// A list of a single word brings up no message. With 31 words the first 30 are shown, one to a
// line, and "and more" stands for the last.
TEST_F(WordLists, ListsAtMostThirtyStopWords) {
  engine.strStopWords = {"", "only"};
  engine.lngNumStopWords = 1;
  ListStopWords(engine);
  EXPECT_TRUE(ui.messages.empty());

  engine.strStopWordsFile = dir.Write("31.txt", NumberedWords(31));
  ASSERT_TRUE(ReadStopWordsFile(engine));
  ListStopWords(engine);
  std::string expected = "There are 31 stop words.\r\n\r\n";
  for (int i = 1; i <= 30; ++i) expected += engine.strStopWords[i] + "\r\n";
  expected += "\r\nand more";
  EXPECT_EQ(ui.Last().text, expected);
  EXPECT_EQ(ui.Last().title, "Stop words");
  EXPECT_EQ(ui.Last().icon, MsgIcon::None);
}

TEST_F(WordLists, EraseEmptiesTheLists) {
  engine.strStopWordsFile = "x";
  engine.strStopWords = {"", "the"};
  engine.lngNumStopWords = 1;
  engine.blnIndexFileInUse = true;
  EraseStopWords(engine);
  EXPECT_EQ(engine.strStopWordsFile, "");
  EXPECT_EQ(engine.lngNumStopWords, 0);
  // Slot 0 stays behind, so that the words of the next list start at index 1 again.
  EXPECT_EQ(engine.strStopWords.size(), 1u);
  EXPECT_FALSE(engine.blnIndexFileInUse);

  engine.strSearchWordsFile = "y";
  engine.strFileKeywords = {"", "apple"};
  engine.lngNumFileKeywords = 1;
  engine.blnSearchWordsLoaded = true;
  EraseSearchWords(engine);
  EXPECT_EQ(engine.strSearchWordsFile, "");
  EXPECT_EQ(engine.lngNumFileKeywords, 0);
  EXPECT_FALSE(engine.blnSearchWordsLoaded);
  EXPECT_EQ(engine.strFileKeywords.size(), 1u);
}

TEST_F(WordLists, TypedKeywords) {
  struct Case {
    const char* typed;
    int hyphens;
    Words keywords;  // empty with message: refused
    const char* message;
  };
  // The plural s goes before duplicates are removed, so "cat cats" is one keyword, and "John's"
  // loses its ending. The results are sorted by byte value, which puts '#' ahead of the letters. A
  // refusal names the first character that is not allowed: the 3 of mp3, or the hyphen while its
  // option is off.
  const Case cases[] = {
      {"cats dogs cats", 0, {"cat", "dog"}, nullptr},
      {"cat cats", 0, {"cat"}, nullptr},
      {"New+York  educat* colo?r #th", 0, {"#th", "colo?r", "educat*", "new+york"}, nullptr},
      {"John's", 0, {"john"}, nullptr},
      {"e-mail", 1, {"e-mail"}, nullptr},
      {"Cats, dogs", 0, {}, "The extra keywords textbox contains an inadmissable character: ,"},
      {"e-mail", 0, {}, "The extra keywords textbox contains an inadmissable character: -"},
      {"mp3", 0, {}, "The extra keywords textbox contains an inadmissable character: 3"},
      {"a+b+c", 0, {}, "A keyword cannot contain more then one '+'."},
  };
  // Each case gets an interface and an engine of its own, hiding those of the fixture, so no
  // message or keyword carries over to the next.
  for (const Case& c : cases) {
    ScriptedUi ui;
    Engine engine(ui);
    engine.controls.txbExtraKeywords = c.typed;
    engine.controls.chkAllowWordsWithHyphens = c.hyphens;
    bool accepted = GetExtraKeywords(engine);
    // A null message marks a case that must be accepted.
    if (!c.message) {
      EXPECT_TRUE(accepted) << c.typed;
      EXPECT_EQ(Words(engine.strKeywords.begin() + 1, engine.strKeywords.end()), c.keywords)
          << c.typed;
      EXPECT_EQ(engine.intNumKeywords, static_cast<int>(c.keywords.size())) << c.typed;
      EXPECT_TRUE(ui.messages.empty()) << c.typed;
      continue;
    }
    EXPECT_FALSE(accepted) << c.typed;
    EXPECT_EQ(ui.Last().text, c.message) << c.typed;
  }
}

// The two refusals differ in the spelling of the title and in the icon, so each is checked apart.
TEST_F(WordLists, RefusedKeywordsSayWhy) {
  engine.controls.txbExtraKeywords = "Cats, dogs";
  EXPECT_FALSE(GetExtraKeywords(engine));
  EXPECT_EQ(ui.Last().title, "Invalid input");
  EXPECT_EQ(ui.Last().icon, MsgIcon::Exclamation);
  EXPECT_EQ(engine.controls.txbExtraKeywords, "cats, dogs");  // lower-cased in the box

  engine.controls.txbExtraKeywords = "a+b+c";
  EXPECT_FALSE(GetExtraKeywords(engine));
  EXPECT_EQ(ui.Last().title, "Invalid Input");
  EXPECT_EQ(ui.Last().icon, MsgIcon::Information);
}

TEST_F(WordLists, ExtraStopWordsAreNormalised) {
  // Needed because the characters are not checked until start-up is complete.
  engine.blnStartUpCompleted = true;
  // Commas and blanks both separate here. The box gets the sorted words once each, while the
  // engine's copy also has a space at either end, so that a whole word can be told from a part of
  // one.
  engine.controls.txbExtraStopWords = "  The, the  AND and ";
  TxbExtraStopWordsLostFocus(engine);
  EXPECT_EQ(engine.controls.txbExtraStopWords, "and the");
  EXPECT_EQ(engine.strExtraStopWords, " and the ");
  EXPECT_TRUE(ui.messages.empty());

  engine.controls.txbExtraStopWords = " , ,, ";
  TxbExtraStopWordsLostFocus(engine);
  EXPECT_EQ(engine.strExtraStopWords, "");
  EXPECT_EQ(engine.controls.txbExtraStopWords, "");

  engine.controls.txbExtraStopWords = "   ";
  // A leftover value, which leaving a blank box must clear.
  engine.strExtraStopWords = " x ";
  TxbExtraStopWordsLostFocus(engine);
  EXPECT_EQ(engine.strExtraStopWords, "");
}

TEST_F(WordLists, ExtraStopWordsWithACharacterNoWordCanHold) {
  engine.blnStartUpCompleted = true;
  // Characters are checked from the left, so the 1 is reported first; once numerals are allowed
  // the % is the next to fail.
  engine.controls.txbExtraStopWords = "100% sure";
  TxbExtraStopWordsLostFocus(engine);
  EXPECT_EQ(ui.Last().title, "Character not allowed");
  EXPECT_EQ(ui.Last().icon, MsgIcon::Exclamation);
  EXPECT_EQ(ui.Last().text,
            "The character 1 occurs in some stop word\r\nbut is not currently set as a character "
            "allowed in a word.");
  engine.controls.chkAllowWordsWithNumerals = 1;
  EXPECT_FALSE(CheckAllowedExtraChars(engine));
  EXPECT_EQ(engine.strAllowedExtraChars, "0123456789");
  EXPECT_EQ(ui.Last().text,
            "The character % occurs in some stop word\r\nbut is not currently set as a character "
            "allowed in a word.");

  // A comma gets the usual text plus advice on separators, since this check, unlike leaving the
  // box, does not take it for one.
  engine.controls.txbExtraStopWords = "the,a";
  EXPECT_FALSE(CheckAllowedExtraChars(engine));
  EXPECT_EQ(
      ui.Last().text,
      "The character , occurs in some stop word\r\nbut is not currently set as a character "
      "allowed in a word.\r\n\r\nWords-to-ignore must be separated by a space, not by a comma.");

  // Accented letters pass without an option. The hyphen comes before the digits in the allowed
  // set, whichever was switched on first.
  engine.controls.txbExtraStopWords = "well-known \xC9T\xC9";
  engine.controls.chkAllowWordsWithHyphens = 1;
  EXPECT_TRUE(CheckAllowedExtraChars(engine));
  EXPECT_EQ(engine.strAllowedExtraChars, "-0123456789");

  engine.blnStartUpCompleted = false;  // nothing is checked before start-up ends
  engine.controls.txbExtraStopWords = "%";
  EXPECT_TRUE(CheckAllowedExtraChars(engine));
}

// An empty caption asks for the usual one, which depends on the mode: text 3 when creating, text 4
// when searching.
TEST_F(WordLists, RunButtonCaption) {
  SetListButtonCaption(engine, "Stop");
  EXPECT_EQ(engine.strListButtonCaption, "Stop");
  SetListButtonCaption(engine, "");
  EXPECT_EQ(engine.strListButtonCaption, ProgramText(3));
  engine.controls.optCreate = false;
  SetListButtonCaption(engine, "");
  EXPECT_EQ(ui.listButtonCaptions, (Words{"Stop", ProgramText(3), ProgramText(4)}));
}

}  // namespace
}  // namespace quillary
