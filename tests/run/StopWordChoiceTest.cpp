// Choosing the stop-words file for the language of the document just taken.
#include <gtest/gtest.h>

#include <string>

#include "run/StopWordChoice.h"
#include "support/RunHarness.h"
#include "support/TempDir.h"

namespace quillary {
namespace {

using testing::RunHarness;
using testing::TempDir;

// A string supplied by the build. Expected list names are built on it, so the harness's program
// folder has to be this same folder; the last test points strProgramFolder elsewhere to make the
// lists disappear.
const std::string kData = QUILLARY_DATA_DIR;

// Counts the messages that announce a load. blnStopWordsLoaded cannot tell a list just read from
// one that was kept, but this number can: 1 after a read, 0 when nothing was read.
int Loads(const RunHarness& run) {
  int n = 0;
  for (const auto& m : run.ui.messages) n += m.title == "Stop words loaded";
  return n;
}

TEST(StopWordChoice, TheDocumentsLanguageChoosesAndLoadsItsList) {
  struct Case {
    const char* name;
    const char* text;
    const char* file;
  };
  // The lang attribute decides for the first two documents. The third has no hint at all and falls
  // back to English.
  const Case cases[] = {
      {"de.html", "<html lang=\"de\"><body>Der Hund</body></html>", "stwds_de.txt"},
      {"fr.html", "<html lang=\"fr\"><body>Le chien</body></html>", "stwds_fr.txt"},
      {"plain.txt", "plain text without any hints", "stwds_en.txt"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    RunHarness run;
    // Two blanks in front and one behind: the file must still be found, and the trimmed path must
    // be written back to the control.
    run.engine.controls.txbFile[kInputFile] = "  " + dir.Write(c.name, c.text) + " ";
    ChooseStopWordsForDocument(run.engine);
    EXPECT_EQ(run.engine.controls.txbFile[kInputFile], dir.File(c.name)) << "blanks trimmed";
    EXPECT_EQ(run.engine.strStopWordsFile, kData + "/" + c.file);
    EXPECT_EQ(run.engine.controls.txbStopWordsFile, kData + "/" + c.file);
    EXPECT_TRUE(run.engine.blnStopWordsLoaded);
    EXPECT_EQ(Loads(run), 1);
  }
}

// A list already loaded is not read again: the same file, or the combined
// list of all six languages, which stays whatever the document's language.
TEST(StopWordChoice, ALoadedListThatFitsIsKept) {
  struct Case {
    const char* name;
    const char* loaded;
    const char* inEffect;
  };
  // The document is German in both rows, so stwds_de.txt would be the choice. In the second row
  // the combined list is in effect and must win over it.
  const Case cases[] = {
      {"the same language", "stwds_de.txt", "stwds_de.txt"},
      {"the combined list", "stwds_en_de_es_pt_it_fr.txt", "stwds_en_de_es_pt_it_fr.txt"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    RunHarness run;
    run.engine.controls.txbFile[kInputFile] = dir.Write("de.html", "<html lang=\"de\">");
    // The flag and the name in the control stand for a loaded list, without any words being read.
    // strStopWordsFile is not set here, so the check below also shows that it takes over the name
    // from the control.
    run.engine.blnStopWordsLoaded = true;
    run.engine.controls.txbStopWordsFile = kData + "/" + c.loaded;
    ChooseStopWordsForDocument(run.engine);
    EXPECT_EQ(run.engine.strStopWordsFile, kData + "/" + c.inEffect);
    EXPECT_EQ(Loads(run), 0);
  }
}

TEST(StopWordChoice, AnotherLanguagesListIsReplaced) {
  TempDir dir;
  RunHarness run;
  run.engine.controls.txbFile[kInputFile] = dir.Write("de.html", "<html lang=\"de\">");
  // Same German document and same flag as in the test above, but the list in effect is the English
  // one. A loaded list alone is thus no reason to keep it; its name has to fit.
  run.engine.blnStopWordsLoaded = true;
  run.engine.controls.txbStopWordsFile = kData + "/stwds_en.txt";
  ChooseStopWordsForDocument(run.engine);
  EXPECT_EQ(run.engine.strStopWordsFile, kData + "/stwds_de.txt");
  EXPECT_EQ(Loads(run), 1);
}

TEST(StopWordChoice, AMissingListLeavesNoStopWordsSilently) {
  TempDir dir;
  RunHarness run;
  run.engine.strProgramFolder = dir.Path();  // no stop-word files there
  run.engine.controls.txbFile[kInputFile] = dir.Write("de.html", "<html lang=\"de\">");
  // An old name and a count of 12 are planted so that the checks prove a reset. With fresh values,
  // doing nothing could pass as well.
  run.engine.controls.txbStopWordsFile = "old.txt";
  run.engine.lngNumStopWords = 12;
  ChooseStopWordsForDocument(run.engine);
  EXPECT_EQ(run.engine.strStopWordsFile, "");
  EXPECT_EQ(run.engine.controls.txbStopWordsFile, "");
  EXPECT_EQ(run.engine.lngNumStopWords, 0);
  // Neither an error nor a loading message may appear, since the user did not ask for this list.
  EXPECT_TRUE(run.ui.messages.empty());
}

}  // namespace
}  // namespace quillary
