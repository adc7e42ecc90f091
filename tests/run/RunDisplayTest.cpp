// What a run leaves in the window: a search that finds nothing says so and
// shows no old file size, each run's clock starts at zero, and a document
// with no text to scan says why.
#include <gtest/gtest.h>
#include <zip.h>

#include <filesystem>

#include "engine/Engine.h"
#include "engine/Progress.h"
#include "run/Run.h"
#include "support/ScriptedUi.h"
#include "support/TempDir.h"
#include "text/ProgramText.h"

namespace quillary {
namespace {

using testing::RecordedMessage;
using testing::ScriptedUi;
using testing::TempDir;

// Presses the run button on an engine tied to a scripted user interface and checks the captions,
// output and messages left behind. A test fills the engine's control fields, calls
// CmdListWordsClick, and reads ui and engine once it returns. To look inside a run, a test sets
// ui.onProcessEvents, which is called while the click is still under way, so the callback sees the
// engine in mid-run. Expected wording is often taken by number from the program texts, so these
// must be loaded first.
class RunDisplayTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The texts come first because the caption set below is read from them. A fatal failure here
    // also keeps the test body from running.
    ASSERT_GT(LoadProgramText(QUILLARY_DATA_DIR "/xqv.dat"), 0);
    engine.strProgramFolder = QUILLARY_DATA_DIR;
    engine.strVersion = "1.06";
    engine.blnStartUpCompleted = true;
    engine.intYieldInterval = 1;
    engine.strListButtonCaption = ProgramText(3);
    std::filesystem::create_directory(dir.File("tmp"));
    engine.docx.strTempRoot = dir.File("tmp");
  }

  // The suffix is added to the whole name, extension included: hill.txt gives
  // hill.txt.xqv.conc.txt.
  std::string UseInput(const std::string& path) {
    engine.controls.txbFile[kInputFile] = path;
    engine.controls.txbFile[kConcordanceFile] = path + ".xqv.conc.txt";
    return path;
  }

  // A create run on the input, then a search for keywords.
  void Search(const std::string& keywords) {
    // Nothing here sets optCreate back, so a second call makes this press with the search settings
    // and keywords of the first.
    CmdListWordsClick(engine);
    ASSERT_TRUE(engine.blnWordsGot);
    engine.controls.optCreate = false;
    engine.controls.txbExtraKeywords = keywords;
    engine.controls.txbFile[kSearchResultsFile] = dir.File("results.txt");
    engine.strListButtonCaption = ProgramText(4);
    CmdListWordsClick(engine);
  }

  TempDir dir;
  ScriptedUi ui;
  // Built on ui, so declared after it: members are destroyed in reverse order, and the engine goes
  // first.
  Engine engine{ui};
};

TEST_F(RunDisplayTest, ASearchThatFindsNothingSaysSoAndDropsTheOldSize) {
  UseInput(dir.Write("hill.txt", "the old house on the hill\r\n"));
  Search("house");
  // Shows that there was a size to drop; without this the empty caption below would prove nothing.
  ASSERT_EQ(ui.captions[Label::SearchResultsFilesize].rfind("Search results filesize: ", 0), 0u);
  Search("zebra");
  EXPECT_EQ(ui.output, "No result");
  EXPECT_EQ(ui.captions[Label::SearchResultsFilesize], "");
}

TEST_F(RunDisplayTest, EachRunsClockStartsAtZero) {
  UseInput(dir.Write("hill.txt", "the old house on the hill\r\n"));
  // The first pass has to read the input, the second finds the word table the first one left.
  // wordsGot only labels a failure.
  for (bool wordsGot : {false, true}) {
    engine.lngSecondsElapsed = 9;  // left by an earlier run
    ui.captions[Label::TimeElapsed] = "Time elapsed: 9s";
    int64_t firstTick = -1;
    ui.onProcessEvents = [&](int) {
      // Ticks once per run, at the first yield with the clock running: from zero that gives 1,
      // from the leftover 9 it would give 10.
      if (firstTick >= 0 || !engine.blnElapsedTimeRunning) return;
      ElapsedTimeTick(engine);
      firstTick = engine.lngSecondsElapsed;
    };
    CmdListWordsClick(engine);
    EXPECT_EQ(engine.blnWordsGot, true);
    EXPECT_EQ(firstTick, 1) << "words got before: " << wordsGot;
    EXPECT_EQ(ui.captions[Label::TimeElapsed], "") << "a run under three seconds";
  }
}

TEST_F(RunDisplayTest, TheScreeningOfALargeInputYieldsWithTheWindowAsWhileReading) {
  // Valid UTF-8 with accents: the screening checks the whole file, block by block.
  std::string text;
  // Each line is 29 bytes, so the file is about 1.16 MB.
  for (int i = 0; i < 40000; ++i) text += "caf\xC3\xA9 na\xC3\xAFve r\xC3\xA9sum\xC3\xA9 words\r\n";
  UseInput(dir.Write("large.txt", text));
  engine.controls.chkUTF8 = 1;
  int screeningYields = 0;
  bool screened = false;  // "Reading file ..." follows the screening
  ui.onProcessEvents = [&](int) {
    // Once set it stays set, so yields after the message has left the output are not counted
    // either.
    screened = screened || ui.output.find(ProgramText(85)) != std::string::npos;
    if (screened) return;
    ++screeningYields;
    EXPECT_TRUE(engine.blnReadingFile);
    EXPECT_EQ(engine.strListButtonCaption, ProgramText(74));
    ASSERT_FALSE(ui.enableControlsCalls.empty());
    EXPECT_FALSE(ui.enableControlsCalls.back());
  };
  CmdListWordsClick(engine);
  EXPECT_GE(screeningYields, 1);
  EXPECT_TRUE(engine.blnWordsGot);
}

// A DOCX whose document part holds the body.
std::string Docx(const std::string& path, const std::string& body) {
  const std::string xml =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?><w:document xmlns:w=\"x\"><w:body>" + body +
      "</w:body></w:document>";
  int error = 0;
  zip_t* archive = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
  // The final 0 leaves ownership of the buffer with the caller. libzip may read it as late as
  // zip_close, so xml must live until then.
  zip_source_t* source = zip_source_buffer(archive, xml.data(), xml.size(), 0);
  zip_file_add(archive, "word/document.xml", source, ZIP_FL_ENC_UTF_8);
  zip_close(archive);
  return path;
}

std::string EmptyDocx(const std::string& path) {
  return Docx(path, "<w:p></w:p>");
}

TEST_F(RunDisplayTest, ADocumentIsExtractedAndCollectedWithTheWindowAsWhileReading) {
  std::string body;
  for (int i = 0; i < 60000; ++i) body += "<w:p><w:r><w:t>river valley mountain</w:t></w:r></w:p>";
  UseInput(Docx(dir.File("long.docx"), body));
  int readingYields = 0;
  bool read = false;  // "Processing file ..." follows the reading
  ui.onProcessEvents = [&](int) {
    read = read || ui.output.find("Processing file") != std::string::npos;
    if (read) return;
    ++readingYields;
    EXPECT_EQ(engine.strListButtonCaption, ProgramText(74));
    ASSERT_FALSE(ui.enableControlsCalls.empty());
    EXPECT_FALSE(ui.enableControlsCalls.back());
  };
  CmdListWordsClick(engine);
  EXPECT_GE(readingYields, 2);  // the extraction and the collection
  EXPECT_TRUE(engine.blnWordsGot);
}

TEST_F(RunDisplayTest, ADocumentWithNoTextSaysWhatHappened) {
  const std::string path = UseInput(EmptyDocx(dir.File("blank.docx")));
  CmdListWordsClick(engine);
  const RecordedMessage* said = nullptr;
  // The last match wins, and the pointer stays valid because no further run adds messages.
  for (const RecordedMessage& m : ui.messages)
    if (m.text.find("No text could be extracted from") == 0) said = &m;
  ASSERT_NE(said, nullptr);
  EXPECT_EQ(said->text, "No text could be extracted from\r\n" + path +
                            "\r\n\r\nThe document holds no text, or it is damaged.");
  EXPECT_EQ(said->icon, MsgIcon::Exclamation);
  EXPECT_FALSE(std::filesystem::exists(path + ".xqv.conc.txt"));
}

}  // namespace
}  // namespace quillary
