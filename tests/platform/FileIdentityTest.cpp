// One file under several names: the spellings and links a user may type for
// the input when naming an output.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "platform/FileIdentity.h"
#include "support/TempDir.h"

namespace quillary {
namespace {

using testing::TempDir;

TEST(FileIdentity, NamesOfOneFileAreOneFileAndOthersAreNot) {
  TempDir dir;
  const std::string in = dir.Write("in.txt", "text"), d = dir.Path();
  dir.Write("other.txt", "text");
  std::filesystem::create_directory(dir.File("sub"));
  std::filesystem::create_directory_symlink(d, dir.File("sub/up"));
  std::filesystem::create_symlink("in.txt", dir.File("link.txt"));
  std::filesystem::create_symlink("link.txt", dir.File("link2.txt"));
  std::filesystem::create_symlink("new.txt", dir.File("dangling.txt"));
  std::filesystem::create_hard_link(in, dir.File("hard.txt"));
  struct Case {
    std::string a, b;
    bool same;
  };
  const Case cases[] = {
      {in, in, true},
      {in, d + "/./in.txt", true},
      {in, d + "/sub/../in.txt", true},
      {in, d + "//in.txt", true},
      {in, d + "/sub/up/in.txt", true},  // through a linked folder
      {in, dir.File("link.txt"), true},
      {in, dir.File("link2.txt"), true},  // a link to a link
      {in, dir.File("hard.txt"), true},
      {in, dir.File("other.txt"), false},  // same bytes, another file
      {in, dir.File("missing.txt"), false},
      // Names that do not exist yet: by their canonical path.
      {dir.File("new.txt"), d + "/sub/../new.txt", true},
      {dir.File("new.txt"), d + "/sub/up/new.txt", true},
      {dir.File("new.txt"), dir.File("dangling.txt"), true},  // writing it makes new.txt
      {dir.File("new.txt"), dir.File("new2.txt"), false},
      {in, "", false},
      {"", "", false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(SameFile(c.a, c.b), c.same) << c.a << " / " << c.b;
    EXPECT_EQ(SameFile(c.b, c.a), c.same) << c.b << " / " << c.a;
  }
}

TEST(FileIdentity, ARelativeNameIsTakenFromTheWorkingFolder) {
  TempDir dir;
  const std::string in = dir.Write("in.txt", "text");
  const std::string cwd = std::filesystem::current_path().string();
  ASSERT_EQ(::chdir(dir.Path().c_str()), 0);
  EXPECT_TRUE(SameFile("in.txt", in));
  EXPECT_TRUE(SameFile("./in.txt", "in.txt"));
  EXPECT_EQ(CanonicalPath("./x/../new.txt"), CanonicalPath(dir.File("new.txt")));
  ASSERT_EQ(::chdir(cwd.c_str()), 0);
}

}  // namespace
}  // namespace quillary
