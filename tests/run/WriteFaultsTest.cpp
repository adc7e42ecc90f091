// Write faults through the real writers: a full disk (a file-size limit, as
// ENOSPC would stop the write part-way), a folder that is a file, a folder
// that cannot be written. The concordance, index, state and settings files
// written before are left whole, no temporary file is left beside them, and
// each writer says what it says on a failure (the index silently).
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>

#include "output/IndexFile.h"
#include "output/StateFile.h"
#include "support/FileSizeLimit.h"
#include "support/RunHarness.h"
#include "support/TempDir.h"

namespace quillary {
namespace {

using testing::ReadFileBytes;
using testing::RunHarness;
using testing::TempDir;

using testing::FileSizeLimit;

std::string Prose() {
  std::string text;
  for (int i = 0; i < 300; ++i)
    text += "Line " + std::to_string(i) + ": the keeper climbed the stairs of lighthouse " +
            std::string(1, static_cast<char>('a' + i % 26)) + "ville at dusk.\r\n";
  return text;
}

size_t FilesIn(const std::string& folder) {
  return static_cast<size_t>(std::distance(std::filesystem::directory_iterator(folder), {}));
}

class WriteFaults : public ::testing::Test {
 protected:
  void SetUp() override { input = dir.Write("doc.txt", Prose()); }
  TempDir dir;
  std::string input;
  RunHarness run;
};

TEST_F(WriteFaults, AFullDiskLeavesTheOldConcordanceWhole) {
  std::string target = dir.Write("doc.xqv.conc.txt", "the old concordance\r\n");
  {
    FileSizeLimit limit(4096);
    run.Create(input, target);
  }
  EXPECT_TRUE(run.ui.HasMessage("Error 27: File too large"));
  EXPECT_TRUE(run.ui.HasMessage("An error occurred when creating concordance."));
  EXPECT_FALSE(run.engine.blnConcordanceFileWritten);
  EXPECT_EQ(ReadFileBytes(target), "the old concordance\r\n");
  EXPECT_EQ(FilesIn(dir.Path()), 2u);  // the input and the old file: no temporary left
}

TEST_F(WriteFaults, AFullDiskLeavesTheOldSearchResultsWhole) {
  std::string target = dir.Write("found.txt", "old results\r\n");
  {
    FileSizeLimit limit(2048);
    run.Search(input, "the", target);
  }
  EXPECT_TRUE(run.ui.HasMessage("Error 27: File too large"));
  EXPECT_EQ(ReadFileBytes(target), "old results\r\n");
  EXPECT_EQ(FilesIn(dir.Path()), 2u);
}

TEST_F(WriteFaults, AFullDiskLeavesTheOldIndexWholeAndSaysNothing) {
  std::string index = dir.Write("doc.xqv.ndx", "the old index");
  run.engine.controls.chkCreateIndexFile = 1;
  run.engine.controls.chkDisable = 1;  // only the index is written
  {
    FileSizeLimit limit(256);
    run.Create(input, dir.File("doc.xqv.conc.txt"));
  }
  EXPECT_EQ(ReadFileBytes(index), "the old index");
  EXPECT_FALSE(run.engine.blnIndexFileInUse);
  for (const auto& m : run.ui.messages) EXPECT_EQ(m.text, "Output to file is disabled.");
  EXPECT_EQ(FilesIn(dir.Path()), 2u);

  // Without the limit the same run writes it.
  run.Create(input, dir.File("doc.xqv.conc.txt"));
  EXPECT_TRUE(run.engine.blnIndexFileInUse);
  EXPECT_NE(ReadFileBytes(index), "the old index");
}

TEST_F(WriteFaults, AFullDiskLeavesTheOldStateAndSettingsFilesWhole) {
  SavedState values = FirstStartState();
  values.files[0] = input;
  values.extraKeywords = std::string(500, 'k');
  for (const char* name : {"xqv.usr", "mine.qst"}) {
    SCOPED_TRACE(name);
    std::string path = dir.Write(name, "old settings");
    std::string error;
    {
      FileSizeLimit limit(100);
      EXPECT_FALSE(WriteStateFile(path, values, error));
    }
    EXPECT_EQ(error, "Error when attempting to save settings: File too large");
    EXPECT_EQ(ReadFileBytes(path), "old settings");
  }
  EXPECT_EQ(FilesIn(dir.Path()), 3u);
}

// A folder in the path that is a file: nothing can be made there (this
// stops root too, which a read-only folder does not).
TEST_F(WriteFaults, AFolderThatIsAFileFailsEveryWriterCleanly) {
  std::string blocker = dir.Write("blocker", "a file, not a folder");
  run.Create(input, blocker + "/doc.xqv.conc.txt");
  EXPECT_TRUE(run.ui.HasMessage("Error 20: Not a directory"));

  std::string error;
  EXPECT_FALSE(WriteStateFile(blocker + "/mine.qst", FirstStartState(), error));
  EXPECT_EQ(error, "Error when attempting to save settings: Not a directory");
  EXPECT_EQ(ReadFileBytes(blocker), "a file, not a folder");
}

TEST_F(WriteFaults, AReadOnlyFolderKeepsItsFiles) {
  if (::geteuid() == 0) GTEST_SKIP() << "root writes into read-only folders";
  std::string folder = dir.File("locked");
  std::filesystem::create_directory(folder);
  std::string target = folder + "/doc.xqv.conc.txt";
  std::string state = folder + "/xqv.usr";
  dir.Write("locked/doc.xqv.conc.txt", "old");
  dir.Write("locked/xqv.usr", "old settings");
  ::chmod(folder.c_str(), 0500);
  run.Create(input, target);
  std::string error;
  EXPECT_FALSE(WriteStateFile(state, FirstStartState(), error));
  ::chmod(folder.c_str(), 0700);
  EXPECT_TRUE(run.ui.HasMessage("Error 13: Permission denied"));
  EXPECT_EQ(error, "Error when attempting to save settings: Permission denied");
  EXPECT_EQ(ReadFileBytes(target), "old");
  EXPECT_EQ(ReadFileBytes(state), "old settings");
}

}  // namespace
}  // namespace quillary
