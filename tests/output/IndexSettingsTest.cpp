// An index made under other settings than the run's (list skipping, the
// encoding) has the input's digest but another prepared text's positions:
// when it is offered it is reported in the style of "Bad index file", not
// used, and the run scans, listing what a run without any index lists.
#include <gtest/gtest.h>

#include <fstream>

#include "engine/RunButton.h"
#include "output/IndexFile.h"
#include "output/ZstdStream.h"
#include "platform/FileSystem.h"
#include "run/FileFields.h"
#include "support/RunHarness.h"
#include "support/TempDir.h"

namespace quillary {
namespace {

using testing::ReadFileBytes;
using testing::RunHarness;
using testing::TempDir;

const char kListsPage[] =
    "<!DOCTYPE html>\r\n<html><head><title>Notes</title></head><body>\r\n"
    "<p>The hill stood over the river.</p>\r\n"
    "<ul><li>apples and pears</li><li>plums</li></ul>\r\n"
    "<p>The river ran under the old bridge.</p>\r\n</body></html>\r\n";
// Accented words before the rest: read as ANSI, each takes a byte more.
const char kUtf8Text[] =
    "Caf\xC3\xA9 cr\xC3\xA8me br\xC3\xBBl\xC3\xA9\x65\r\nThe cat sat on the mat.\r\n";

struct SettingsCase {
  const char* name;
  const char* file;
  const char* text;
  void (*made)(Engine&);           // the settings of the run that wrote the index
  void (*used)(Engine&);           // the settings it is offered under
  std::vector<MsgAnswer> answers;  // for the questions of the offer
};

void SkipLists(Engine& e) {
  e.controls.chkIgnoreLists = 1;
}
void KeepLists(Engine& e) {
  e.controls.chkIgnoreLists = 0;
}
void ReadAsUtf8(Engine& e) {
  e.controls.chkUTF8 = 1;
}
void ReadAsAnsi(Engine& e) {
  e.controls.chkUTF8 = 0;
}

const SettingsCase kCases[] = {
    {"made skipping lists, used without",
     "notes.htm",
     kListsPage,
     SkipLists,
     KeepLists,
     {MsgAnswer::Yes}},
    {"made without skipping lists, used with",
     "notes.htm",
     kListsPage,
     KeepLists,
     SkipLists,
     {MsgAnswer::Yes}},
    // Offered, then "This file seems to be UTF-8 encoded": No, read as ANSI.
    {"made from UTF-8, used as ANSI",
     "cafe.txt",
     kUtf8Text,
     ReadAsUtf8,
     ReadAsAnsi,
     {MsgAnswer::Yes, MsgAnswer::No}},
};

// The concordance a run with these settings writes, without any index.
std::string ScannedConcordance(const TempDir& dir, const SettingsCase& c) {
  RunHarness run;
  c.used(run.engine);
  run.ui.answers.assign(c.answers.begin() + 1, c.answers.end());
  const std::string out = dir.File("scanned.xqv.conc.txt");
  run.Create(dir.File(c.file), out);
  return ReadFileBytes(out);
}

std::string WithoutDateLine(const std::string& file) {
  const size_t third = file.find("\r\n", file.find("\r\n") + 2) + 2;
  return file.substr(0, third) + file.substr(file.find("\r\n", third) + 2);
}

// The index as an earlier build wrote it: the frames of its text without
// the fingerprint of the prepared text, so that the table itself is checked.
void DropFingerprint(const std::string& index) {
  const std::string file = ReadFileBytes(index);
  std::vector<std::string_view> frames;
  std::string fingerprint;
  ASSERT_TRUE(SplitZstdFrames(file, frames, &fingerprint));
  ASSERT_FALSE(fingerprint.empty());
  std::string text;
  for (std::string_view frame : frames) text += frame;
  std::ofstream(index, std::ios::binary | std::ios::trunc) << text;
}

// A run with c.made's settings writes the index of input.
void MakeIndex(const SettingsCase& c, const std::string& input, const std::string& concordance,
               bool fingerprint) {
  RunHarness writer;
  c.made(writer.engine);
  writer.engine.controls.chkCreateIndexFile = 1;
  writer.Create(input, concordance);
  ASSERT_TRUE(FileExists(IndexFileNameFor(input)));
  if (!fingerprint) DropFingerprint(IndexFileNameFor(input));
}

TEST(IndexSettings, AnIndexOfOtherSettingsIsReportedAndTheRunScans) {
  for (const SettingsCase& c : kCases)
    for (bool fingerprint : {true, false}) {
      SCOPED_TRACE(std::string(c.name) + (fingerprint ? "" : ", an earlier build's index"));
      TempDir dir;
      const std::string input = dir.Write(c.file, c.text);
      MakeIndex(c, input, dir.File("made.xqv.conc.txt"), fingerprint);
      RunHarness run;
      c.used(run.engine);
      run.engine.controls.txbFile[kInputFile] = input;
      run.ui.answers.assign(c.answers.begin(), c.answers.end());
      TryUseIndexFile(run.engine);
      SetListButtonCaption(run.engine, "");
      EXPECT_FALSE(run.engine.blnIndexFileInUse);
      EXPECT_FALSE(run.engine.blnWordsGot);
      ASSERT_TRUE(run.HasTitle("Bad index file"));
      EXPECT_EQ(run.ui.messages.back().text, "This index file was made with other settings:\r\n" +
                                                 IndexFileNameFor(input) +
                                                 "\r\nIt will not be used; the input file will be "
                                                 "scanned.");
      // Made for other settings, the file stays for them.
      EXPECT_TRUE(FileExists(IndexFileNameFor(input)));

      const std::string out = dir.File("used.xqv.conc.txt");
      run.Create(input, out);
      EXPECT_EQ(WithoutDateLine(ReadFileBytes(out)), WithoutDateLine(ScannedConcordance(dir, c)));
    }
}

TEST(IndexSettings, AnIndexOfTheSameSettingsIsUsed) {
  for (const SettingsCase& c : kCases)
    for (bool fingerprint : {true, false}) {
      SCOPED_TRACE(std::string(c.name) + (fingerprint ? "" : ", an earlier build's index"));
      TempDir dir;
      const std::string input = dir.Write(c.file, c.text);
      {
        RunHarness writer;
        c.used(writer.engine);
        writer.ui.answers.assign(c.answers.begin() + 1, c.answers.end());
        writer.engine.controls.chkCreateIndexFile = 1;
        writer.Create(input, dir.File("made.xqv.conc.txt"));
        if (!fingerprint) DropFingerprint(IndexFileNameFor(input));
      }
      RunHarness run;
      c.used(run.engine);
      run.engine.controls.txbFile[kInputFile] = input;
      run.ui.answers.assign(c.answers.begin(), c.answers.end());
      TryUseIndexFile(run.engine);
      EXPECT_TRUE(run.engine.blnIndexFileInUse);
      EXPECT_FALSE(run.HasTitle("Bad index file"));
    }
}

}  // namespace
}  // namespace quillary
