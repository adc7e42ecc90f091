// A whole run through the run button: validation, reading, the stop requests,
// reuse of the word table, and where the concordance goes.
#include <gtest/gtest.h>
#include <openssl/evp.h>

#include <filesystem>

#include "engine/Engine.h"
#include "output/InputDigest.h"
#include "output/Md5.h"
#include "run/Run.h"
#include "support/RunHarness.h"
#include "support/ScriptedUi.h"
#include "support/TempDir.h"
#include "text/ProgramText.h"

namespace quillary {
namespace {

using testing::ReadFileBytes;
using testing::RunHarness;
using testing::ScriptedUi;
using testing::TempDir;

// Fills the control rows, presses the run button through CmdListWordsClick, and compares the files
// on disk, the captions and the messages with what the input should give. The engine and ui come
// from the inherited harness. The same click function both starts and stops a run: a stop is made
// by calling it again from ui.onProcessEvents, nested inside the first call. Tests that loop over
// cases build a fresh harness for each, so no word table or message carries over, while the
// second-press test keeps one engine because the carried table is its subject.
class RunTest : public ::testing::Test, protected RunHarness {
 protected:
  // An input file in the temporary folder, named in the input row, with the
  // concordance row derived from it.
  std::string UseInput(const std::string& name, const std::string& text) {
    std::string path = dir.Write(name, text);
    engine.controls.txbFile[kInputFile] = path;
    // The stem keeps its dot, so hill.txt gives hill.xqv.conc.txt. Names passed in need an
    // extension: with no dot in the path, npos + 1 wraps to 0 and the stem is empty.
    std::string stem = path.substr(0, path.rfind('.') + 1);
    engine.controls.txbFile[kConcordanceFile] = stem + "xqv.conc.txt";
    return path;
  }

  TempDir dir;
};

TEST_F(RunTest, CreateRunWritesTheConcordanceAndResetsTheButton) {
  UseInput("hill.txt", "on the hill\r\nthe old house stood\r\n");
  CmdListWordsClick(engine);
  EXPECT_TRUE(engine.blnWordsGot);
  EXPECT_TRUE(engine.blnConcordanceFileWritten);
  std::string file = ReadFileBytes(dir.File("hill.xqv.conc.txt"));
  // The context runs across the line end of the input, which shows as a single space between hill
  // and the.
  EXPECT_NE(file.find("[house 1]\r\n... on the hill the old \xABhouse\xBB stood \r\n"),
            std::string::npos)
      << "context size 5 takes the whole of this short text";
  EXPECT_EQ(engine.strListButtonCaption, ProgramText(3));
  // The five are the, hill, old, house and stood; "the" occurs twice, which makes 6 occurrences.
  // The two-letter "on" is not counted.
  EXPECT_EQ(ui.captions[Label::NumberOfWords], "Number of keywords found: 5");
  EXPECT_EQ(ui.captions[Label::NumOccurrences], ProgramText(92) + " 6");
}

TEST_F(RunTest, ASecondPressListsAgainWithoutReadingTheInput) {
  UseInput("hill.txt", "on the hill\r\nthe old house stood\r\n");
  CmdListWordsClick(engine);
  ASSERT_TRUE(engine.blnWordsGot);
  // Cleared so that the reading message of the first run cannot be taken for one from the second.
  ui.output.clear();
  // With a context size of 0 the file holds bare lines of word and count, which also shows that
  // the second press wrote it anew.
  engine.controls.cboContextSize = 0;
  CmdListWordsClick(engine);
  EXPECT_EQ(ui.output.find(ProgramText(85)), std::string::npos);
  EXPECT_NE(ReadFileBytes(dir.File("hill.xqv.conc.txt")).find("\r\nhill 1\r\nhouse 1\r\n"),
            std::string::npos);
}

TEST_F(RunTest, StopWhileReadingReportsItAndTheNextRunReadsAgain) {
  UseInput("hill.txt", "on the hill\r\nthe old house stood\r\n");
  bool pressed = false;
  ui.onProcessEvents = [&](int) {
    if (engine.blnReadingFile && !pressed) {
      // Set before the click, so that events processed inside the nested call cannot press the
      // button again.
      pressed = true;
      CmdListWordsClick(engine);  // the run button, now captioned Stop
    }
  };
  CmdListWordsClick(engine);
  EXPECT_TRUE(pressed);
  EXPECT_EQ(ui.output, "Stopped when reading file.");
  EXPECT_FALSE(engine.blnStop);
  EXPECT_FALSE(engine.blnWordsGot);
  EXPECT_TRUE(ui.messages.empty()) << "no confirmation while the file is read";
}

TEST_F(RunTest, StopWhileScanningIsConfirmedAndCountsTheWordsFound) {
  struct Case {
    int stopAfterWords;
    const char* report;
  };
  // One case for the singular wording of the report, one for the plural.
  for (const Case& c :
       {Case{1, "Stopped with 1 word found."}, Case{2, "Stopped with 2 words found."}}) {
    RunHarness run;
    ScriptedUi& scanUi = run.ui;
    Engine& e = run.engine;
    e.controls.txbFile[kInputFile] = dir.Write("words.txt", "alpha beta gamma delta epsilon\r\n");
    bool pressed = false;
    // Confirms the stop when the question is put.
    scanUi.answers = {MsgAnswer::Yes};
    scanUi.onProcessEvents = [&](int) {
      // The test for equality needs a yield while the count stands at exactly this number. If the
      // scan passed it without yielding, the button would not be pressed and the assertion on
      // pressed would fail.
      if (!pressed && !e.blnReadingFile && e.lngNumWords == c.stopAfterWords) {
        pressed = true;
        CmdListWordsClick(e);
      }
    };
    CmdListWordsClick(e);
    ASSERT_TRUE(pressed);
    EXPECT_EQ(scanUi.output, c.report);
    ASSERT_FALSE(scanUi.messages.empty());
    EXPECT_EQ(scanUi.messages[0].text, ProgramText(75));
    EXPECT_EQ(scanUi.messages[0].title, ProgramText(74));
    EXPECT_TRUE(scanUi.messages[0].defaultNo);
    EXPECT_FALSE(e.blnWordsGot) << "the next run reads the input again";
    EXPECT_FALSE(e.blnStop);
  }
}

// The digest made beside the run is the file's MD5, and the run leaves no
// digest thread behind, however it ends.
TEST_F(RunTest, TheHeaderDigestIsTheFilesMd5AndNoDigestOutlivesTheRun) {
  const std::string text = "on the hill\r\nthe old house stood\r\n";
  UseInput("hill.txt", text);
  unsigned char md[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  // Computed straight from the text with OpenSSL, so the expected value does not depend on the
  // program's own digest of the file.
  EVP_Digest(text.data(), text.size(), md, &length, EVP_md5(), nullptr);
  const std::string expected =
      StrToHex(std::string(reinterpret_cast<char*>(md), length), false, false, false);
  CmdListWordsClick(engine);
  EXPECT_NE(ReadFileBytes(dir.File("hill.xqv.conc.txt"))
                .find("\r\nMD5 message digest of input file: " + expected + "\r\n"),
            std::string::npos);
  EXPECT_EQ(engine.inputDigest, nullptr);
}

TEST_F(RunTest, AStoppedRunLeavesNoDigestThread) {
  // Large enough for the digest to be under way when the stop comes.
  UseInput("long.txt", std::string(size_t{8} << 20, 'a').append(" end\r\n"));
  // Held by pointer so that the test itself chooses when the engine is destroyed. It shares the
  // fixture's ui and takes over its control rows, input path included.
  auto run = std::make_unique<Engine>(ui);
  Prepare(*run);
  run->controls = engine.controls;
  bool pressed = false;
  ui.onProcessEvents = [&](int) {
    if (run->blnReadingFile && !pressed) {
      pressed = true;
      EXPECT_NE(run->inputDigest, nullptr) << "started with the run";
      CmdListWordsClick(*run);
    }
  };
  CmdListWordsClick(*run);
  // The callback refers to the engine through run, so it is removed before that engine goes away.
  ui.onProcessEvents = nullptr;
  ASSERT_TRUE(pressed);
  EXPECT_EQ(ui.output, "Stopped when reading file.");
  EXPECT_EQ(run->inputDigest, nullptr);
  run.reset();  // destroyed right after: clean under the sanitizers
}

TEST_F(RunTest, CreateModeTakesTextDocxAndHtmlPathsOnly) {
  struct Case {
    std::string folder, name;
    bool accepted;
  };
  const Case cases[] = {
      {"", "PAGE.HTM", false},  // the path test is case-sensitive
      {"", "page.htm", true},
      {"htmfiles", "notes.md", true},  // any extension in a folder named ...htm...
      {"", "notes.md", false},
      {"", "NOTES.TXT", true},  // the extension test is not
  };
  for (const auto& c : cases) {
    RunHarness run;
    ScriptedUi& caseUi = run.ui;
    Engine& e = run.engine;
    std::string sub = c.folder.empty() ? c.name : c.folder + "/" + c.name;
    if (!c.folder.empty()) std::filesystem::create_directories(dir.File(c.folder));
    e.controls.txbFile[kInputFile] = dir.Write(sub, "the old house stood on the hill\r\n");
    e.controls.txbFile[kConcordanceFile] = dir.File("out.xqv.conc.txt");
    CmdListWordsClick(e);
    // Acceptance is judged by the absence of this message, not by the concordance written.
    bool refused = caseUi.HasMessage(
        "This program acts only on text files,\r\nWord DOCX files and HTML files.");
    EXPECT_EQ(!refused, c.accepted) << sub;
    if (refused) {
      EXPECT_EQ(caseUi.Last().title, ProgramText(3));
    }
  }
}

TEST_F(RunTest, RefusesAnEmptyInputAndAConcordanceInPlaceOfTheInput) {
  // No input row has been filled in yet, so this press meets the check for a missing input.
  CmdListWordsClick(engine);
  EXPECT_EQ(ui.Last().text, ProgramText(26));
  EXPECT_EQ(ui.Last().title, ProgramText(3));

  std::string path = UseInput("hill.txt", "the old house\r\n");
  // The spaces around the path check that the comparison with the input ignores them; the bytes
  // read back at the end show that nothing was written over the input.
  engine.controls.txbFile[kConcordanceFile] = "  " + path + " ";
  CmdListWordsClick(engine);
  EXPECT_EQ(ui.Last().text, ProgramText(100));
  EXPECT_EQ(ui.Last().icon, MsgIcon::Exclamation);
  EXPECT_EQ(ReadFileBytes(path), "the old house\r\n");
}

TEST_F(RunTest, SearchWithoutKeywordsSaysWhatIsMissing) {
  UseInput("hill.txt", "the old house\r\n");
  // Switches to search mode with no keywords given, so the press ends in a message of two texts
  // joined by a line end.
  engine.controls.optCreate = false;
  CmdListWordsClick(engine);
  EXPECT_EQ(ui.Last().text, ProgramText(21) + "\r\n" + ProgramText(22));
  EXPECT_EQ(ui.Last().title, "Search");
}

TEST_F(RunTest, AConcordanceRunNeverWritesOverTheIndexFileShownInItsRow) {
  std::string input = UseInput("hill.txt", "on the hill\r\nthe old house stood\r\n");
  std::string index = dir.Write("hill.xqv.ndx", "index bytes");
  // The row shows the index file while it is in use.
  engine.controls.txbFile[kConcordanceFile] = index;
  // The output goes to the name derived from the input, hill.xqv.conc.txt, instead of the one in
  // the row. The placeholder bytes make any write to the index file show up.
  CmdListWordsClick(engine);
  EXPECT_EQ(ReadFileBytes(index), "index bytes");
  EXPECT_NE(ReadFileBytes(dir.File("hill.xqv.conc.txt")).find("Input file: " + input),
            std::string::npos);
}

}  // namespace
}  // namespace quillary
