// Nothing a write makes outlives it: a signal that ends the program removes
// the temporary file first, a later write reclaims the temporary files of a
// write that was killed outright (but never one still held, nor another
// user's), and a folder renamed during a write keeps no temporary file.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/FileSystem.h"
#include "support/SignalDefaults.h"
#include "support/TempDir.h"

namespace quillary {
namespace {

using testing::ReadFileBytes;
using testing::TempDir;
namespace fs = std::filesystem;

std::vector<std::string> NamesIn(const std::string& folder) {
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(folder)) names.push_back(e.path().filename());
  std::sort(names.begin(), names.end());
  return names;
}

// A child that has opened a write of target and written a megabyte into
// it, waiting for its signal; -1 when it could not.
pid_t StartWriteInChild(const std::string& target, int signalNumber) {
  int ready[2];
  if (::pipe(ready) != 0) return -1;
  pid_t child = ::fork();
  if (child == 0) {
    testing::UnignoreSignal(signalNumber);
    AtomicFile file(target);
    char byte = file.Open() && file.Write(std::string(1 << 20, 'x')) ? 1 : 0;
    (void)::write(ready[1], &byte, 1);
    ::pause();
    ::_exit(3);
  }
  char byte = 0;
  bool started = ::read(ready[0], &byte, 1) == 1 && byte == 1;
  ::close(ready[0]);
  ::close(ready[1]);
  return started ? child : -1;
}

// Signals the child and returns its status.
int EndChild(pid_t child, int signalNumber) {
  ::kill(child, signalNumber);
  int status = 0;
  ::waitpid(child, &status, 0);
  return status;
}

TEST(Leftovers, AnEndingSignalRemovesTheTemporaryFileAndEndsWithThatSignal) {
  for (int signalNumber : {SIGTERM, SIGINT, SIGHUP}) {
    TempDir dir;
    const std::string target = dir.Write("out.txt", "old");
    pid_t child = StartWriteInChild(target, signalNumber);
    ASSERT_GT(child, 0);
    EXPECT_EQ(NamesIn(dir.Path()).size(), 2u) << "the temporary file is there meanwhile";
    int status = EndChild(child, signalNumber);
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == signalNumber) << signalNumber;
    EXPECT_EQ(NamesIn(dir.Path()), std::vector<std::string>{"out.txt"}) << signalNumber;
    EXPECT_EQ(ReadFileBytes(target), "old");
  }
}

TEST(Leftovers, TheNextWriteRemovesWhatAKilledWriteLeft) {
  TempDir dir;
  const std::string target = dir.Write("out.txt", "old");
  for (int kill = 0; kill < 3; ++kill) {
    pid_t child = StartWriteInChild(target, SIGKILL);
    ASSERT_GT(child, 0);
    EndChild(child, SIGKILL);
    // Each write took away what the one before left: one file is left over.
    EXPECT_EQ(NamesIn(dir.Path()).size(), 2u) << kill;
  }
  std::string error;
  int number = 0;
  ASSERT_TRUE(WriteFileAtomically(target, "new", error, number)) << error;
  EXPECT_EQ(NamesIn(dir.Path()), std::vector<std::string>{"out.txt"});
  EXPECT_EQ(ReadFileBytes(target), "new");
}

TEST(Leftovers, AWriteReclaimsOnlyUnheldTemporaryFilesOfItsTargetAndUser) {
  TempDir dir;
  const std::string target = dir.Write("out.txt", "old");
  struct Case {
    std::string name;
    bool locked, otherUser, removed;
  };
  const Case cases[] = {
      {".out.txt.tmp-Abc123", false, false, true},     // a write killed outright
      {".out.txt.tmp-Held01", true, false, false},     // a write still going
      {".out.txt.tmp-Other1", false, true, false},     // another user's
      {".out.txt.tmp-Abc1234", false, false, false},   // not a name of ours
      {".other.txt.tmp-Abc123", false, false, false},  // another target's
  };
  std::vector<int> held;
  for (const Case& c : cases) {
    if (c.otherUser && ::geteuid() != 0) continue;
    dir.Write(c.name, std::string(4096, 'x'));
    if (c.otherUser) ::chown(dir.File(c.name).c_str(), 65534, 65534);
    if (c.locked) {
      held.push_back(::open(dir.File(c.name).c_str(), O_RDONLY | O_CLOEXEC));
      ASSERT_EQ(::flock(held.back(), LOCK_EX), 0);
    }
  }
  fs::create_symlink("out.txt", dir.File(".out.txt.tmp-Link01"));  // never followed, kept
  std::string error;
  int number = 0;
  ASSERT_TRUE(WriteFileAtomically(target, "new", error, number)) << error;
  for (const Case& c : cases) {
    if (c.otherUser && ::geteuid() != 0) continue;
    EXPECT_EQ(fs::exists(dir.File(c.name)), !c.removed) << c.name;
  }
  EXPECT_TRUE(fs::is_symlink(dir.File(".out.txt.tmp-Link01")));
  EXPECT_EQ(ReadFileBytes(target), "new");
  for (int fd : held) ::close(fd);
}

TEST(Leftovers, AFolderRenamedDuringAWriteKeepsNoTemporaryFile) {
  for (bool commit : {false, true}) {
    TempDir dir;
    fs::create_directory(dir.File("before"));
    {
      AtomicFile file(dir.File("before/out.txt"));
      ASSERT_TRUE(file.Open());
      ASSERT_TRUE(file.Write("listing"));
      fs::rename(dir.File("before"), dir.File("after"));
      if (commit) {
        EXPECT_TRUE(file.Commit()) << file.Error();
      }
    }
    // Committed, the file went where its folder went; abandoned, nothing is left.
    EXPECT_EQ(NamesIn(dir.File("after")),
              commit ? std::vector<std::string>{"out.txt"} : std::vector<std::string>{});
  }
}

}  // namespace
}  // namespace quillary
