// The 22-line state and settings file: exact bytes, round trips, damaged
// files, atomic saving, and the data folder the state file lives in.
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <optional>

#include "output/StateFile.h"
#include "platform/DataFolder.h"
#include "support/FileSizeLimit.h"
#include "support/TempDir.h"

namespace quillary {
namespace {

using testing::ReadFileBytes;
using testing::TempDir;

// Texts stand in quotes and numbers bare, one value a line. Other tests address these lines by
// number, counting from 1: threshold 8, frequencies 15, word order 17, context 18, index file 21.
// Moving a line here means changing those numbers too.
const char kFirstStartFile[] =
    "\"\"\r\n\"\"\r\n\"\"\r\n\"\"\r\n"  // the four file fields
    "1\r\n0\r\n"                        // create mode
    "\"\"\r\n"                          // extra stop words
    "0\r\n0\r\n0\r\n0\r\n0\r\n"         // threshold "2", four panel boxes
    "0\r\n0\r\n1\r\n0\r\n"              // overwrite, save on quit, frequencies, line breaks
    "0\r\n5\r\n"                        // alphabetical, context 5
    "\"\"\r\n\"\"\r\n"                  // stop words file, extra keywords
    "0\r\n0\r\n";                       // index file, output disabled

// Each of the 22 saved values differs from its first-start value, so a field that is dropped, or
// read into the wrong place, shows up in a comparison. The texts put quotes at the start, at the
// end and inside.
SavedState Unusual() {
  SavedState s;
  s.files = {"/home/r\xE9my/Rom\xE9o et Juliette.txt", "/tmp/say \"hi\".txt", "\"leading",
             "trailing\""};
  s.optCreate = 0;
  s.optSearch = 1;
  s.extraStopWords = "caf\xE9 \x93quoted\x94 na\xEFve";
  // 18 is the highest threshold index a file may hold; 19 is refused in the damaged-file cases
  // below.
  s.thresholdIndex = 18;
  s.ignoreInfrequent = s.ignoreLists = s.allowHyphens = s.allowNumerals = 1;
  s.warnOnOverwrite = s.saveOnQuit = s.showLineBreaks = 1;
  s.showFrequencies = 0;
  s.wordOrder = 1;
  s.contextSize = -1;  // no entry selected
  // A lone quote is written as three in a row. Reading takes what lies between the first and the
  // last quote, which gives the one back.
  s.stopWordsFile = "\"";
  s.extraKeywords = "new+york educat* colo?r #th";
  s.createIndex = s.disableOutput = 1;
  return s;
}

// Reads a file made of the given bytes, starting from the first-start values.
struct ReadResult {
  bool ok;
  SavedState values;
  int linesRead;
  std::string error;
};
ReadResult ReadBytes(const std::string& bytes) {
  TempDir dir;
  // linesRead starts at -1, a count no read can give, so a reader that fails to set it is noticed.
  // Starting from the first-start values shows which fields a partial read has touched.
  ReadResult r{false, FirstStartState(), -1, ""};
  r.ok = ReadStateFile(dir.Write("s.qst", bytes), r.values, r.linesRead, r.error);
  return r;
}

// The first-start file with line `line` (1-based) replaced.
std::string WithLine(int line, const std::string& text) {
  std::string bytes = kFirstStartFile;
  size_t start = 0;
  for (int i = 1; i < line; ++i) start = bytes.find("\r\n", start) + 2;
  return bytes.replace(start, bytes.find("\r\n", start) - start, text);
}

TEST(StateFile, FirstStartStateIsWrittenAsTheseExactLines) {
  EXPECT_EQ(FormatStateFile(FirstStartState()), kFirstStartFile);
}

TEST(StateFile, RoundTripKeepsQuotesAndWindows1252BytesInsideTexts) {
  TempDir dir;
  std::string path = dir.File("xqv.usr");
  // The stale text proves that a successful save empties error.
  std::string error = "stale";
  ASSERT_TRUE(WriteStateFile(path, Unusual(), error));
  EXPECT_EQ(error, "");
  EXPECT_EQ(ReadFileBytes(path), FormatStateFile(Unusual()));

  SavedState back;
  int lines = 0;
  ASSERT_TRUE(ReadStateFile(path, back, lines, error)) << error;
  EXPECT_EQ(lines, kStateFileLines);
  EXPECT_EQ(error, "");
  EXPECT_EQ(back, Unusual());
  // Reading and checking are separate: a context size of -1 is restored faithfully and only this
  // check turns it down.
  EXPECT_FALSE(HasValidComboIndexes(back));
}

TEST(StateFile, ALineBreakInsideATextIsWrittenAsASpaceSoLaterLinesStayInPlace) {
  SavedState s;
  s.extraKeywords = "two\r\nlines\rand\nmore";
  s.createIndex = 1;
  SavedState back = ReadBytes(FormatStateFile(s)).values;
  // CR and LF each become one space, so the CR LF pair leaves two blanks after "two".
  EXPECT_EQ(back.extraKeywords, "two  lines and more");
  EXPECT_EQ(back.createIndex, 1);
}

TEST(StateFile, LinesMayEndInCrLfCrOrLfAndTheLastNeedsNoLineEnd) {
  std::string mixed = FormatStateFile(Unusual());
  // Line ends take turns: the first stays CR LF, the second loses its CR, the third its LF, and so
  // on. p moves on only where the pair is kept, since an erased pair can no longer be found at p.
  // No line begins with LF, so a lone CR cannot pair up with the next line.
  for (size_t p = 0, n = 0; (p = mixed.find("\r\n", p)) != std::string::npos; ++n) {
    if (n % 3 == 1)
      mixed.erase(p, 1);  // LF only
    else if (n % 3 == 2)
      mixed.erase(p + 1, 1);  // CR only
    else
      p += 2;
  }
  while (mixed.back() == '\r' || mixed.back() == '\n') mixed.pop_back();  // no last line end
  ReadResult r = ReadBytes(mixed);
  ASSERT_TRUE(r.ok) << r.error;
  EXPECT_EQ(r.values, Unusual());
}

TEST(StateFile, TextAndCheckBoxLinesAreReadLeniently) {
  // A check box line counts by its leading number: blanks and quotes around it are passed over,
  // whatever follows is ignored ("1abc" and "1 2" give 1), and no number at all gives 0.
  const struct {
    int line;
    const char* text;
    int value;
  } checkBoxes[] = {{15, " 1", 1}, {15, "1abc", 1}, {15, "\"1\"", 1}, {15, "abc", 0},
                    {15, "", 0},   {9, "+1", 1},    {9, "-0", 0},     {21, "1 2", 1}};
  for (const auto& c : checkBoxes) {
    ReadResult r = ReadBytes(WithLine(c.line, c.text));
    ASSERT_TRUE(r.ok) << c.text << ": " << r.error;
    // Picks the field that belongs to the line under test: 15 is frequencies, 9 ignoring
    // infrequent words, 21 the index file.
    int got = c.line == 15  ? r.values.showFrequencies
              : c.line == 9 ? r.values.ignoreInfrequent
                            : r.values.createIndex;
    EXPECT_EQ(got, c.value) << "line " << c.line << " \"" << c.text << "\"";
  }
  // Fewer than two quotes: the line itself, trimmed.
  EXPECT_EQ(ReadBytes(WithLine(1, "  /data/book.txt ")).values.files[0], "/data/book.txt");
  // A single quote encloses nothing, so it stays as part of the path.
  EXPECT_EQ(ReadBytes(WithLine(1, "\"/data/book.txt")).values.files[0], "\"/data/book.txt");
  // With two quotes or more, anything outside the first and last is dropped.
  EXPECT_EQ(ReadBytes(WithLine(1, "x \"a\" y")).values.files[0], "a");
  // List indexes: a number with blanks around, quoted or not.
  EXPECT_EQ(ReadBytes(WithLine(18, " 7 ")).values.contextSize, 7);
  EXPECT_EQ(ReadBytes(WithLine(18, "\"3\"")).values.contextSize, 3);
  // -1 stands for no selection and is let through, while -2 is refused as an invalid value.
  EXPECT_EQ(ReadBytes(WithLine(8, "-1")).values.thresholdIndex, -1);
}

TEST(StateFile, ContextSizeMinusOneLoadsEverythingButFailsTheComboCheck) {
  ReadResult r = ReadBytes(WithLine(18, "-1"));
  ASSERT_TRUE(r.ok) << r.error;
  EXPECT_EQ(r.linesRead, 22);
  EXPECT_EQ(r.values.contextSize, -1);
  EXPECT_FALSE(HasValidComboIndexes(r.values));
  SavedState s;
  // The four corners of the valid range: word order 0 to 1 and context index 0 to 9.
  for (int order : {0, 1})
    for (int context : {0, 9}) {
      s.wordOrder = order;
      s.contextSize = context;
      EXPECT_TRUE(HasValidComboIndexes(s));
    }
  s.wordOrder = -1;
  EXPECT_FALSE(HasValidComboIndexes(s));
}

// The first n lines of a file, with their line ends.
std::string FirstLines(const std::string& bytes, int n) {
  size_t end = 0;
  // Every step ends just past a CR LF, so the piece returned keeps its last line end. The text
  // must hold at least n of them.
  for (int i = 0; i < n; ++i) end = bytes.find("\r\n", end) + 2;
  return bytes.substr(0, end);
}

TEST(StateFile, DamagedFilesFailWithTheReasonAndTellHowManyValuesWereRead) {
  const std::string firstTen = FirstLines(FormatStateFile(Unusual()), 10);
  const struct {
    std::string bytes;
    int linesRead;
    const char* reason;
  } cases[] = {
      {"", 0, "Input past end of file"},
      {"\r\n", 1, "Input past end of file"},
      {firstTen, 10, "Input past end of file"},
      {FirstLines(kFirstStartFile, 21), 21, "Input past end of file"},
      {WithLine(17, "alphabetical"), 16, "Type mismatch"},
      {WithLine(18, ""), 17, "Type mismatch"},
      {WithLine(18, "5.5"), 17, "Type mismatch"},
      {WithLine(18, "99999999999999"), 17, "Type mismatch"},
      {WithLine(18, "12"), 17, "Invalid property value"},
      {WithLine(8, "19"), 7, "Invalid property value"},
      {WithLine(17, "-2"), 16, "Invalid property value"},
      {WithLine(13, "7"), 12, "Invalid property value"},
      {WithLine(5, "-1"), 4, "Invalid property value"},
      {std::string("\x89PNG\r\n\x1A\n\0\0\0\rIHDR\n7\xFF\xFE\n\0", 22), 4,
       "Invalid property value"},
      {std::string(17 << 20, 'x'), 0, "File too large for a settings file"},
  };
  for (const auto& c : cases) {
    ReadResult r = ReadBytes(c.bytes);
    EXPECT_FALSE(r.ok);
    // The cut to 60 bytes keeps the oversized case from flooding the test output.
    EXPECT_EQ(r.error, std::string("Error when attempting to restore settings: ") + c.reason)
        << c.bytes.substr(0, 60);
    EXPECT_EQ(r.linesRead, c.linesRead) << c.bytes.substr(0, 60);
  }
}

TEST(StateFile, ATruncatedFileSetsTheValuesReadAndLeavesTheRest) {
  ReadResult r = ReadBytes(FirstLines(FormatStateFile(Unusual()), 10));
  SavedState expected = FirstStartState();
  const SavedState u = Unusual();
  // Ten lines cover the four files, two mode lines, stop words, threshold and the first two panel
  // boxes. From allowHyphens on, the first-start values must remain.
  expected.files = u.files;
  expected.optCreate = u.optCreate;
  expected.optSearch = u.optSearch;
  expected.extraStopWords = u.extraStopWords;
  expected.thresholdIndex = u.thresholdIndex;
  expected.ignoreInfrequent = u.ignoreInfrequent;
  expected.ignoreLists = u.ignoreLists;
  EXPECT_EQ(r.values, expected);
}

TEST(StateFile, AMissingFileOrAFolderFailsWithTheSystemsReason) {
  TempDir dir;
  SavedState s;
  int lines = -1;
  std::string error;
  EXPECT_FALSE(ReadStateFile(dir.File("none.qst"), s, lines, error));
  EXPECT_EQ(error, "Error when attempting to restore settings: No such file or directory");
  EXPECT_EQ(lines, 0);
  EXPECT_FALSE(ReadStateFile(dir.Path(), s, lines, error));
  EXPECT_EQ(error, "Error when attempting to restore settings: Is a directory");
  // s was only default-constructed, so this also requires a fresh SavedState to equal the
  // first-start one, besides both failed reads leaving it alone.
  EXPECT_EQ(s, FirstStartState());
}

using testing::FileSizeLimit;

TEST(StateFile, AFailedSaveReportsTheReasonAndLeavesTheOldFileWhole) {
  TempDir dir;
  std::string path = dir.Write("xqv.usr", kFirstStartFile);
  std::string error;
  {
    // 40 bytes are fewer than the new state needs, so writing breaks off partway. The inner block
    // ends the guard's life before the old file is read back.
    FileSizeLimit limit(40);
    EXPECT_FALSE(WriteStateFile(path, Unusual(), error));
  }
  EXPECT_EQ(error, "Error when attempting to save settings: File too large");
  EXPECT_EQ(ReadFileBytes(path), kFirstStartFile);
  // A single entry means that the unfinished new file was removed.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path()), {}), 1);

  EXPECT_FALSE(WriteStateFile(dir.File("no/folder/x.qst"), Unusual(), error));
  EXPECT_EQ(error, "Error when attempting to save settings: No such file or directory");
}

TEST(StateFile, ReinitializingAllowsHyphensAndKeepsThreeBoxes) {
  SavedState current = Unusual();
  SavedState expected = FirstStartState();
  expected.allowHyphens = 1;
  expected.warnOnOverwrite = current.warnOnOverwrite;
  expected.saveOnQuit = current.saveOnQuit;
  expected.createIndex = current.createIndex;
  EXPECT_EQ(ReinitializedState(current), expected);
  // With the three boxes cleared the result must be 0, which shows that the index box is carried
  // over and not simply set to 1.
  current.warnOnOverwrite = current.saveOnQuit = current.createIndex = 0;
  EXPECT_EQ(ReinitializedState(current).createIndex, 0);
}

TEST(StateFile, ControlsGiveAndTakeEveryValue) {
  Controls controls;
  CopySavedStateToControls(Unusual(), controls, true);
  EXPECT_FALSE(controls.optCreate);
  EXPECT_EQ(controls.txbStopWordsFile, Unusual().stopWordsFile);
  // The stop words path is handed over as an argument of its own, apart from the controls.
  // Equality with Unusual() then covers all values in both directions.
  EXPECT_EQ(SavedStateFromControls(controls, Unusual().stopWordsFile), Unusual());
}

TEST(StateFile, ModeLinesAreAppliedOnlyAfterStartUp) {
  const struct {
    int optCreate, optSearch;
    bool applyMode, before, after;
  } cases[] = {{0, 1, true, true, false},  {1, 0, true, false, true}, {1, 1, true, true, false},
               {0, 0, true, false, false}, {0, 0, true, true, true},  {0, 1, false, true, true},
               {1, 0, false, false, false}};
  // A set optSearch gives search mode and wins when both are set: {1, 1, true, true, false} ends
  // false. optCreate alone gives create mode. With neither set, or with applyMode false, the mode
  // stays as it was before.
  for (const auto& c : cases) {
    SavedState s;
    s.optCreate = c.optCreate;
    s.optSearch = c.optSearch;
    Controls controls;
    controls.optCreate = c.before;
    CopySavedStateToControls(s, controls, c.applyMode);
    EXPECT_EQ(controls.optCreate, c.after) << c.optCreate << c.optSearch << c.applyMode;
  }
}

// Points XDG_DATA_HOME elsewhere for one test.
class ScopedDataHome {
 public:
  explicit ScopedDataHome(const std::string& path) {
    // The old value is copied into a string before setenv, which may invalidate the pointer that
    // getenv returned.
    if (const char* old = std::getenv("XDG_DATA_HOME")) old_ = old;
    setenv("XDG_DATA_HOME", path.c_str(), 1);
  }
  ~ScopedDataHome() {
    if (old_)
      setenv("XDG_DATA_HOME", old_->c_str(), 1);
    else
      unsetenv("XDG_DATA_HOME");
  }

 private:
  // Empty when the variable was not set at all, which differs from set to an empty text: the
  // destructor then removes it again.
  std::optional<std::string> old_;
};

TEST(DataFolder, MakesTheProgramsFolderInTheUsersDataFolder) {
  TempDir dir;
  ScopedDataHome home(dir.Path());
  std::string expected = dir.Path() + "/Quillary/xqv.usr";
  EXPECT_EQ(GetDataFilePath("xqv.usr", "Quillary"), expected);
  EXPECT_TRUE(std::filesystem::is_directory(dir.File("Quillary")));
  EXPECT_EQ(GetDataFilePath("xqv.usr", "Quillary"), expected);  // already there

  // A missing user data folder is made as well, as on a fresh account.
  ScopedDataHome fresh(dir.File("home/.local/share"));
  // The inner guard took the outer one's folder as its old value. Locals are destroyed in reverse
  // order, so the variable goes back step by step to what it was before the test.
  EXPECT_EQ(GetDataFilePath("xqv.usr", "Quillary"), dir.File("home/.local/share/Quillary/xqv.usr"));
  EXPECT_TRUE(std::filesystem::is_directory(dir.File("home/.local/share/Quillary")));
}

TEST(DataFolder, MakesOneLevelOnlyWithinTheUsersDataFolder) {
  TempDir dir;
  ScopedDataHome home(dir.Path());
  // The path is returned although its folder could not be made, because "a" is missing.
  // GetDataFilePath gives no sign of this; the failure comes out only when the file is written.
  EXPECT_EQ(GetDataFilePath("xqv.usr", "a/b"), dir.Path() + "/a/b/xqv.usr");
  EXPECT_FALSE(std::filesystem::exists(dir.File("a")));
  std::string error;
  EXPECT_FALSE(WriteStateFile(GetDataFilePath("xqv.usr", "a/b"), SavedState{}, error));
  EXPECT_EQ(error, "Error when attempting to save settings: No such file or directory");
}

}  // namespace
}  // namespace quillary

namespace quillary {
namespace {

// The line sort is a 23rd line, written only when the lines are sorted: a
// default file is the 22 lines older builds write, and those builds read a
// sorted file's first 22 lines as their own.
TEST(StateFileLineSort, TheSortIsALastLineOnlyWhenNotByPosition) {
  SavedState sorted = FirstStartState();
  sorted.sortLines = 5;
  EXPECT_EQ(FormatStateFile(sorted), std::string(kFirstStartFile) + "5\r\n");
  ReadResult back = ReadBytes(FormatStateFile(sorted));
  ASSERT_TRUE(back.ok) << back.error;
  EXPECT_EQ(back.values, sorted);
  // The sort line is read but not counted: linesRead stays at the 22 of kStateFileLines, even for
  // a file of 23 lines.
  EXPECT_EQ(back.linesRead, kStateFileLines);
}

TEST(StateFileLineSort, AnOlderFileOrAnUnreadableLastLineSortsByPosition) {
  struct Case {
    const char* name;
    std::string bytes;
    int sort;
  } cases[] = {
      {"22 lines", kFirstStartFile, 0},
      {"no line end after the sort", std::string(kFirstStartFile) + "3", 3},
      {"more lines after it", std::string(kFirstStartFile) + "2\r\nlater\r\n", 2},
      {"out of the list", std::string(kFirstStartFile) + "7\r\n", 0},
      {"not a number", std::string(kFirstStartFile) + "R1\r\n", 0},
      {"empty", std::string(kFirstStartFile) + "\r\n", 0},
  };
  for (const Case& c : cases) {
    SavedState values = FirstStartState();
    values.sortLines = 4;  // a file without the line resets it
    TempDir dir;
    int linesRead = 0;
    std::string error;
    ASSERT_TRUE(ReadStateFile(dir.Write("s.qst", c.bytes), values, linesRead, error)) << c.name;
    EXPECT_EQ(values.sortLines, c.sort) << c.name;
    EXPECT_TRUE(HasValidComboIndexes(values)) << c.name;
  }
}

TEST(StateFileLineSort, ControlsCarryTheSortAndReinitializeResetsIt) {
  Controls controls;
  controls.cboSortLines = 6;
  SavedState s = SavedStateFromControls(controls, "");
  EXPECT_EQ(s.sortLines, 6);
  Controls copy;
  // The sort is copied even with applyMode false, which holds back the mode alone.
  CopySavedStateToControls(s, copy, false);
  EXPECT_EQ(copy.cboSortLines, 6);
  // The sort is not among the boxes that reinitializing keeps, so 6 goes back to 0.
  EXPECT_EQ(ReinitializedState(s).sortLines, 0);
}

}  // namespace
}  // namespace quillary
