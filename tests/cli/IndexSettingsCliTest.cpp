// quillary-cli --use-index with an index made under other settings: the
// message, exit 0, and the concordance a run without the index writes.
#include <gtest/gtest.h>

#include "support/CliRun.h"
#include "support/TempDir.h"

namespace quillary {
namespace {

using testing::CliRun;
using testing::ReadFileBytes;
using testing::RunCliIn;
using testing::TempDir;

// The date line is found by its place, not its words: the inner find ends the first line, the
// outer one the second, so third is where the third line starts. The file needs at least three
// lines ending in \r\n.
std::string WithoutDateLine(const std::string& file) {
  const size_t third = file.find("\r\n", file.find("\r\n") + 2) + 2;
  return file.substr(0, third) + file.substr(file.find("\r\n", third) + 2);
}

TEST(IndexSettingsCli, AnIndexOfOtherSettingsIsReportedAndTheInputScanned) {
  struct Case {
    const char* name;
    const char* file;
    const char* text;
    // Options of the run that makes the index; used holds those of the two later runs.
    const char* made;
    const char* used;
  } cases[] = {
      {"list skipping", "notes.htm",
       "<!DOCTYPE html>\r\n<html><head><title>Notes</title></head><body>\r\n"
       "<p>The hill stood over the river.</p>\r\n<ul><li>apples and pears</li></ul>\r\n"
       "<p>The river ran under the old bridge.</p>\r\n</body></html>\r\n",
       "--skip-lists", ""},
      {"encoding", "cafe.txt", "Caf\xC3\xA9 cr\xC3\xA8me\r\nThe cat sat on the mat.\r\n",
       "--encoding utf8", "--encoding ansi"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh folder for each case, so no index is left over from the one before.
    TempDir dir;
    dir.Write(c.file, c.text);
    const std::string common = std::string("-q --stop-words none ") + c.file;
    ASSERT_EQ(RunCliIn(dir, std::string(c.made) + " --index -o made.txt " + common).exitCode, 0);
    const CliRun used = RunCliIn(dir, std::string(c.used) + " --use-index -o used.txt " + common);
    // An index that does not fit is reported but is no failure.
    EXPECT_EQ(used.exitCode, 0) << used.err;
    EXPECT_NE(used.err.find("Bad index file: This index file was made with other settings:"),
              std::string::npos)
        << used.err;
    // The reference run has the same settings without --use-index. The texts hold a list and
    // accented letters, which the differing settings treat differently, so entries taken from the
    // index would show.
    ASSERT_EQ(RunCliIn(dir, std::string(c.used) + " -o scanned.txt " + common).exitCode, 0);
    EXPECT_EQ(WithoutDateLine(ReadFileBytes(dir.File("used.txt"))),
              WithoutDateLine(ReadFileBytes(dir.File("scanned.txt"))));
  }
}

}  // namespace
}  // namespace quillary
