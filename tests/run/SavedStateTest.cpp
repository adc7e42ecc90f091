// Saving the controls to a state or settings file and restoring them, without
// the window: the lines applied, the mode at start-up, stale names dropped.
#include <gtest/gtest.h>

#include <string>

#include "run/SavedState.h"
#include "support/RunHarness.h"
#include "support/TempDir.h"

namespace quillary {
namespace {

using testing::RunHarness;
using testing::TempDir;

// Controls that differ from the defaults in every saved line.
Controls SavedControls(const TempDir& dir) {
  Controls c;
  // The input, results and keywords files are really written, since restoring drops the names of
  // files that do not exist. Without them the comparison of all four file rows would fail. The
  // concordance gets a name alone and no file.
  c.txbFile[kInputFile] = dir.Write("in.txt", "the old house\r\n");
  c.txbFile[kSearchResultsFile] = dir.Write("results.txt", "");
  c.txbFile[kKeywordsFile] = dir.Write("keywords.txt", "house\r\n");
  c.txbFile[kConcordanceFile] = dir.File("in.xqv.conc.txt");
  // Start-up ignores this line: the same saved false gives false after start-up and true during
  // it, so the tests check the mode themselves.
  c.optCreate = false;
  c.txbExtraStopWords = "old";
  c.cboThresholdFrequency = 3;
  c.chkIgnoreInfrequentWords = 1;
  c.chkIgnoreLists = 1;
  c.chkAllowWordsWithHyphens = 1;
  c.chkAllowWordsWithNumerals = 1;
  c.chkWarnOnOverwrite = 1;
  c.chkSaveStateOnQuit = 1;
  c.chkFrequencies = 0;
  c.chkShowLineBreaks = 1;
  c.cboWordOrder = 1;
  c.cboContextSize = 7;
  c.txbExtraKeywords = "house";
  c.chkCreateIndexFile = 1;
  c.chkDisable = 1;
  return c;
}

// Leaves out optCreate, whose restored value depends on whether start-up is completed, and
// txbStopWordsFile, which SavedControls does not set. Callers check both where they matter. A
// control added to SavedControls needs a line here too, or its loss in the file goes unnoticed.
// EXPECT instead of ASSERT lets one run report every control that differs.
void ExpectSameSettings(const Controls& got, const Controls& want) {
  for (int i = 0; i < 4; ++i) EXPECT_EQ(got.txbFile[i], want.txbFile[i]) << "file row " << i;
  EXPECT_EQ(got.txbExtraStopWords, want.txbExtraStopWords);
  EXPECT_EQ(got.cboThresholdFrequency, want.cboThresholdFrequency);
  EXPECT_EQ(got.chkIgnoreInfrequentWords, want.chkIgnoreInfrequentWords);
  EXPECT_EQ(got.chkIgnoreLists, want.chkIgnoreLists);
  EXPECT_EQ(got.chkAllowWordsWithHyphens, want.chkAllowWordsWithHyphens);
  EXPECT_EQ(got.chkAllowWordsWithNumerals, want.chkAllowWordsWithNumerals);
  EXPECT_EQ(got.chkWarnOnOverwrite, want.chkWarnOnOverwrite);
  EXPECT_EQ(got.chkSaveStateOnQuit, want.chkSaveStateOnQuit);
  EXPECT_EQ(got.chkFrequencies, want.chkFrequencies);
  EXPECT_EQ(got.chkShowLineBreaks, want.chkShowLineBreaks);
  EXPECT_EQ(got.cboWordOrder, want.cboWordOrder);
  EXPECT_EQ(got.cboContextSize, want.cboContextSize);
  EXPECT_EQ(got.txbExtraKeywords, want.txbExtraKeywords);
  EXPECT_EQ(got.chkCreateIndexFile, want.chkCreateIndexFile);
  EXPECT_EQ(got.chkDisable, want.chkDisable);
}

// Saves from a harness of its own that is gone on return, so whatever a test later finds in its
// second harness can have come through the file alone. The check is an EXPECT because gtest's
// ASSERT macros work only in functions returning void; the path is therefore returned even after a
// failed save.
std::string Save(const TempDir& dir, const Controls& controls, const std::string& stopWords) {
  RunHarness saving;
  saving.engine.controls = controls;
  // The name that reaches the file is the engine's, not the one in the controls: SavedControls
  // sets no stop-words file, yet the tests get this name back in both places.
  saving.engine.strStopWordsFile = stopWords;
  const std::string file = dir.File("mine.qst");
  EXPECT_EQ(SaveState(saving.engine, file), "");
  return file;
}

TEST(SavedState, WhatIsSavedIsRestoredLineByLine) {
  TempDir dir;
  const Controls saved = SavedControls(dir);
  // No stop.txt is ever written. Its name must still come back, unlike the names of missing input,
  // results and keywords files.
  const std::string file = Save(dir, saved, dir.File("stop.txt"));
  RunHarness run;
  ASSERT_EQ(RestoreSavedState(run.engine, file), "");
  ExpectSameSettings(run.engine.controls, saved);
  EXPECT_FALSE(run.engine.controls.optCreate) << "after start-up the mode is restored";
  EXPECT_EQ(run.engine.strStopWordsFile, dir.File("stop.txt"));
  EXPECT_EQ(run.engine.controls.txbStopWordsFile, dir.File("stop.txt"));
  // A lower bound, so further notifications during a restore do not break the test.
  EXPECT_GE(run.ui.controlsChangedCalls, 22) << "the window hears of each line";
}

TEST(SavedState, AtStartUpCreateModeIsKept) {
  TempDir dir;
  const std::string file = Save(dir, SavedControls(dir), "");
  RunHarness run;
  // The one difference from the test above that decides the mode: with start-up not completed, the
  // saved false must not replace the create mode of the fresh controls.
  run.engine.blnStartUpCompleted = false;
  ASSERT_EQ(RestoreSavedState(run.engine, file), "");
  EXPECT_TRUE(run.engine.controls.optCreate);
}

// The names of input, results and keywords files that are gone are dropped;
// the concordance name is an output and stays.
TEST(SavedState, NamesOfFilesThatAreGoneAreDropped) {
  TempDir dir;
  Controls saved = SavedControls(dir);
  // Changed after SavedControls has written its files, so in.txt and keywords.txt exist but are
  // not the names saved. What counts is the file that the saved line names.
  saved.txbFile[kInputFile] = dir.File("gone.txt");
  saved.txbFile[kKeywordsFile] = dir.File("gone-too.txt");
  const std::string file = Save(dir, saved, "");
  RunHarness run;
  ASSERT_EQ(RestoreSavedState(run.engine, file), "");
  EXPECT_EQ(run.engine.controls.txbFile[kInputFile], "");
  EXPECT_EQ(run.engine.controls.txbFile[kKeywordsFile], "");
  // results.txt exists but is empty, so a name is kept for a file that is there, whatever its
  // size.
  EXPECT_EQ(run.engine.controls.txbFile[kSearchResultsFile], saved.txbFile[kSearchResultsFile]);
  EXPECT_EQ(run.engine.controls.txbFile[kConcordanceFile], saved.txbFile[kConcordanceFile]);
}

// The words and stop words held stay only while they are still the ones
// the restored settings name.
TEST(SavedState, WordsAndStopWordsOfOtherFilesAreForgotten) {
  TempDir dir;
  const Controls saved = SavedControls(dir);
  const std::string file = Save(dir, saved, dir.File("stop.txt"));
  // Each row gives the names the engine holds before the restore; the file always names in.txt and
  // stop.txt. With other.txt as input, the input name changes and the words are forgotten, while
  // stop.txt matches and its stop words stay. The third row is the reverse, so the two flags must
  // be judged separately.
  struct Case {
    const char* name;
    std::string input, stopWords;
    bool wordsKept, stopWordsKept;
  };
  const Case cases[] = {
      {"the same files", saved.txbFile[kInputFile], dir.File("stop.txt"), true, true},
      {"another input", dir.File("other.txt"), dir.File("stop.txt"), false, true},
      {"another stop-words file", saved.txbFile[kInputFile], dir.File("other-stop.txt"), true,
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RunHarness run;
    // The old names and both flags have to be set before the restore, which overwrites the names
    // and compares against them.
    run.engine.controls.txbFile[kInputFile] = c.input;
    run.engine.strStopWordsFile = c.stopWords;
    run.engine.blnWordsGot = true;
    run.engine.blnStopWordsLoaded = true;
    ASSERT_EQ(RestoreSavedState(run.engine, file), "");
    EXPECT_EQ(run.engine.blnWordsGot, c.wordsKept);
    EXPECT_EQ(run.engine.blnStopWordsLoaded, c.stopWordsKept);
  }
}

TEST(SavedState, AValueOutOfRangeOrAMissingFileIsRefused) {
  TempDir dir;
  Controls bad = SavedControls(dir);
  // Save expects success even with this value, so the range is enforced when a file is read and
  // not when it is written.
  bad.cboContextSize = 12;
  const std::string file = Save(dir, bad, "");
  RunHarness run;
  const std::string refused = "Error when attempting to restore settings: Invalid property value";
  EXPECT_EQ(RestoreSavedState(run.engine, file), refused);
  EXPECT_EQ(ApplySettingsFile(run.engine, file), refused);
  // rfind with position 0 can match at the very start only, so this tests the prefix and leaves
  // the reason after it open.
  EXPECT_EQ(RestoreSavedState(run.engine, dir.File("missing.qst"))
                .rfind("Error when attempting to restore settings: ", 0),
            0u);
  EXPECT_NE(ApplySettingsFile(run.engine, dir.File("missing.qst")), "");
}

// quillary-cli's --settings: every line at once, the mode too, and the
// stop-words file it names.
TEST(SavedState, ASettingsFileIsAppliedAtOnce) {
  TempDir dir;
  const Controls saved = SavedControls(dir);
  const std::string file = Save(dir, saved, dir.File("stop.txt"));
  RunHarness run;
  // The same flag that makes RestoreSavedState keep create mode must have no effect here:
  // ApplySettingsFile takes over the saved false even before start-up is completed.
  run.engine.blnStartUpCompleted = false;
  ASSERT_EQ(ApplySettingsFile(run.engine, file), "");
  EXPECT_FALSE(run.engine.controls.optCreate);
  EXPECT_EQ(run.engine.controls.cboContextSize, saved.cboContextSize);
  EXPECT_EQ(run.engine.controls.chkAllowWordsWithNumerals, 1);
  EXPECT_EQ(run.engine.strStopWordsFile, dir.File("stop.txt"));
  EXPECT_EQ(run.engine.controls.txbStopWordsFile, dir.File("stop.txt"));
}

}  // namespace
}  // namespace quillary
