// What an output path that is a link gets: a link of the user's to a regular
// file is written through, atomically beside the target, and stays a link;
// a link to a device, a pipe or a folder, or one planted by another user, is
// refused and nothing is touched. And the permissions a written file keeps.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <functional>
#include <string>

#include "platform/FileSystem.h"
#include "support/TempDir.h"

namespace quillary {
namespace {

using testing::ReadFileBytes;
using testing::TempDir;
namespace fs = std::filesystem;

constexpr uid_t kOtherUser = 65534;  // nobody

int EntriesIn(const std::string& folder) {
  int n = 0;
  for ([[maybe_unused]] const auto& e : fs::directory_iterator(folder)) ++n;
  return n;
}

TEST(OutputLinks, EachKindOfLinkAtTheOutputGetsItsAnswer) {
  struct Case {
    const char* what;
    std::function<void(const TempDir&)> plant;  // makes dir/out.txt and what it points to
    bool written;
    std::string error;        // the description, when refused
    std::string writtenFile;  // where the bytes must be found
    bool needsRoot;
  };
  const Case cases[] = {
      {"a link to a regular file",
       [](const TempDir& d) {
         d.Write("real.txt", "old");
         fs::create_symlink("real.txt", d.File("out.txt"));
       },
       true, "", "real.txt", false},
      {"a chain of links into another folder",
       [](const TempDir& d) {
         fs::create_directory(d.File("sub"));
         d.Write("sub/real.txt", "old");
         fs::create_symlink("real.txt", d.File("sub/inner"));
         fs::create_symlink("sub/inner", d.File("out.txt"));
       },
       true, "", "sub/real.txt", false},
      {"a link to a name not made yet",
       [](const TempDir& d) { fs::create_symlink("made.txt", d.File("out.txt")); }, true, "",
       "made.txt", false},
      {"a link to a FIFO (no reader: opening it would wait)",
       [](const TempDir& d) {
         ::mkfifo(d.File("pipe").c_str(), 0600);
         fs::create_symlink("pipe", d.File("out.txt"));
       },
       false, "The file is a link to a device or pipe: it is not written through.", "", false},
      {"a link to a device",
       [](const TempDir& d) { fs::create_symlink("/dev/null", d.File("out.txt")); }, false,
       "The file is a link to a device or pipe: it is not written through.", "", false},
      {"a link to a folder",
       [](const TempDir& d) {
         fs::create_directory(d.File("folder"));
         fs::create_symlink("folder", d.File("out.txt"));
       },
       false, std::strerror(EISDIR), "", false},
      {"another user's link to a regular file",
       [](const TempDir& d) {
         d.Write("real.txt", "old");
         fs::create_symlink("real.txt", d.File("out.txt"));
         ::lchown(d.File("out.txt").c_str(), kOtherUser, kOtherUser);
       },
       false, "The file is a link that belongs to another user: it is not followed.", "", true},
  };
  for (const Case& c : cases) {
    if (c.needsRoot && ::geteuid() != 0) continue;  // only root can plant another's link
    TempDir dir;
    c.plant(dir);
    const int entries = EntriesIn(dir.Path());
    std::string error;
    int number = 0;
    const bool ok = WriteFileAtomically(dir.File("out.txt"), "new", error, number);
    EXPECT_EQ(ok, c.written) << c.what << ": " << error;
    EXPECT_TRUE(fs::is_symlink(dir.File("out.txt"))) << c.what << ": the link stays";
    if (c.written) {
      EXPECT_EQ(ReadFileBytes(dir.File(c.writtenFile)), "new") << c.what;
    } else {
      EXPECT_EQ(error, c.error) << c.what;
      EXPECT_NE(number, 0) << c.what;
    }
    // Nothing beside the link or the target: no temporary file left.
    EXPECT_EQ(EntriesIn(dir.Path()), entries + (c.writtenFile == "made.txt" ? 1 : 0)) << c.what;
    if (fs::exists(dir.File("sub"))) {
      EXPECT_EQ(EntriesIn(dir.File("sub")), 2) << c.what;
    }
    if (fs::exists(dir.File("folder"))) {
      EXPECT_TRUE(fs::is_empty(dir.File("folder"))) << c.what;
    }
    if (fs::exists(dir.File("real.txt")) && !c.written) {
      EXPECT_EQ(ReadFileBytes(dir.File("real.txt")), "old") << c.what;
    }
  }
}

// The system's own names of an open pipe are named by the user directly.
TEST(OutputLinks, TheSystemsNameOfAPipeIsWrittenInto) {
  int ends[2];
  ASSERT_EQ(::pipe(ends), 0);
  {
    AtomicFile file("/dev/fd/" + std::to_string(ends[1]));
    ASSERT_TRUE(file.Open()) << file.Error();
    EXPECT_TRUE(file.Direct());
    ASSERT_TRUE(file.Write("through"));
    ASSERT_TRUE(file.Commit());
  }
  ::close(ends[1]);
  char buffer[16] = {};
  EXPECT_EQ(::read(ends[0], buffer, sizeof buffer), 7);
  EXPECT_STREQ(buffer, "through");
  ::close(ends[0]);
}

// An index file is only ever a regular file: a FIFO at its name is refused at
// once (opening it for writing would wait for a reader forever).
TEST(OutputLinks, ARegularOnlyFileRefusesAPipeOrDeviceNamedDirectly) {
  TempDir dir;
  ASSERT_EQ(::mkfifo(dir.File("doc.xqv.ndx").c_str(), 0600), 0);
  for (const std::string& path : {dir.File("doc.xqv.ndx"), std::string("/dev/null")}) {
    AtomicFile file(path, /*regularOnly=*/true);
    EXPECT_FALSE(file.Open()) << path;
    EXPECT_EQ(file.Error(), "An index file can only be a regular file.") << path;
  }
  struct stat st;
  ASSERT_EQ(::stat(dir.File("doc.xqv.ndx").c_str(), &st), 0);
  EXPECT_TRUE(S_ISFIFO(st.st_mode));
}

TEST(OutputLinks, AWrittenFileKeepsThePermissionBitsButNoSetIdOrSticky) {
  TempDir dir;
  struct Case {
    mode_t before, after;
  };
  for (const Case c : {Case{04755, 0755}, Case{02750, 0750}, Case{01644, 0644}, Case{07777, 0777},
                       Case{0600, 0600}}) {
    const std::string target = dir.Write("out.txt", "old");
    ASSERT_EQ(::chmod(target.c_str(), c.before), 0);
    std::string error;
    int number = 0;
    ASSERT_TRUE(WriteFileAtomically(target, "new", error, number)) << error;
    struct stat st;
    ASSERT_EQ(::stat(target.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, c.after) << std::oct << c.before;
  }
}

}  // namespace
}  // namespace quillary
