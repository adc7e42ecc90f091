// Atomic replacement of files: a failed or abandoned write leaves the old file whole.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "platform/FileSystem.h"
#include "support/FifoReader.h"
#include "support/TempDir.h"

namespace quillary {
namespace {

using testing::ReadFileBytes;
using testing::TempDir;

// Each test works in its own temporary folder, writes either through WriteFileAtomically in one
// call or through an AtomicFile step by step (Open, Write, Commit), and then judges the result
// from what is on disk. FilesIn counts the entries directly in a folder, so a count of 1 after a
// write means that only the target's name is there and no temporary file was left beside it.
int FilesIn(const std::string& folder) {
  int n = 0;
  for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(folder)) ++n;
  return n;
}

TEST(AtomicFile, CommitReplacesTheTargetAndLeavesNoTemporaryFile) {
  TempDir dir;
  std::string target = dir.Write("out.txt", "old");
  std::string error;
  // Starts at -1 so that the 0 expected below must have been set by the successful call.
  int number = -1;
  ASSERT_TRUE(WriteFileAtomically(target, "new contents\r\n", error, number)) << error;
  EXPECT_EQ(ReadFileBytes(target), "new contents\r\n");
  EXPECT_EQ(number, 0);
  EXPECT_EQ(FilesIn(dir.Path()), 1);
}

TEST(AtomicFile, AbandonedWriteLeavesTheOldFileWhole) {
  TempDir dir;
  std::string target = dir.Write("out.txt", "old");
  {
    // The inner block ends the object's life before the checks, so they see the folder as the
    // destructor left it.
    AtomicFile file(target);
    ASSERT_TRUE(file.Open());
    ASSERT_TRUE(file.Write("half of a "));
  }  // never committed
  EXPECT_EQ(ReadFileBytes(target), "old");
  EXPECT_EQ(FilesIn(dir.Path()), 1);
}

TEST(AtomicFile, WriteIntoAMissingFolderFailsWithTheSystemsReason) {
  TempDir dir;
  std::string error;
  int number = 0;
  EXPECT_FALSE(WriteFileAtomically(dir.File("no/such/folder/out.txt"), "x", error, number));
  EXPECT_EQ(number, ENOENT);
  EXPECT_FALSE(error.empty());
}

TEST(AtomicFile, FailedRenameLeavesTheOldFileAndRemovesTheTemporary) {
  TempDir dir;
  // A folder in the target's place cannot be replaced by a file.
  std::filesystem::create_directory(dir.File("target"));
  dir.Write("target/keep.txt", "kept");
  std::string error;
  int number = 0;
  EXPECT_FALSE(WriteFileAtomically(dir.File("target"), "x", error, number));
  EXPECT_EQ(ReadFileBytes(dir.File("target/keep.txt")), "kept");
  // The count does not go into subfolders: the folder named target is the one entry, and keep.txt
  // inside it is not counted.
  EXPECT_EQ(FilesIn(dir.Path()), 1);
}

TEST(AtomicFile, NewFileGetsOrdinaryPermissionsAndAnOldFileKeepsItsOwn) {
  TempDir dir;
  std::string error;
  int number = 0;
  // The mask belongs to the whole process and would otherwise come from whatever started the test.
  // With 022, an ordinary 0666 becomes 0644.
  mode_t mask = ::umask(022);
  ASSERT_TRUE(WriteFileAtomically(dir.File("new.txt"), "x", error, number));
  struct stat st;
  ASSERT_EQ(::stat(dir.File("new.txt").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0644u);
  ::chmod(dir.File("new.txt").c_str(), 0600);
  ASSERT_TRUE(WriteFileAtomically(dir.File("new.txt"), "y", error, number));
  ASSERT_EQ(::stat(dir.File("new.txt").c_str(), &st), 0);
  // A new file would get 0644 under this mask, so 0600 can only have been carried over from the
  // file replaced.
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  ::umask(mask);
}

}  // namespace
}  // namespace quillary

namespace quillary {
namespace {

// A pipe (like /dev/null, a device) is written into: a file renamed over it
// would take its place.
TEST(AtomicFile, APipeIsWrittenIntoAndStaysAPipe) {
  testing::TempDir dir;
  const std::string path = dir.Path() + "/fifo";
  ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
  // The reader has to exist before Open: a FIFO opened for writing waits until someone has it open
  // for reading.
  testing::FifoReader reader(path);
  ASSERT_TRUE(reader.IsOpen());
  AtomicFile file(path);
  ASSERT_TRUE(file.Open()) << file.Error();
  EXPECT_TRUE(file.Direct());
  const std::string text = std::string(1000, 'x') + "end";
  ASSERT_TRUE(file.Write(text));
  ASSERT_TRUE(file.Commit()) << file.Error();
  EXPECT_EQ(reader.ReadAll(), text);
  struct stat st;
  ASSERT_EQ(::stat(path.c_str(), &st), 0);
  EXPECT_TRUE(S_ISFIFO(st.st_mode));
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path()), {}), 1)
      << "no temporary file beside it";
}

}  // namespace
}  // namespace quillary
