// The DOCX temporary folder: removed once, only while this run holds it,
// never through a link planted in its freed name; removed by a signal that
// ends the run; and the folders of runs that are gone reclaimed by later runs,
// never a folder still held or another user's.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "input/Docx.h"
#include "support/DocxFixture.h"
#include "support/ScriptedUi.h"
#include "support/SignalDefaults.h"
#include "support/TempDir.h"

namespace quillary {
namespace {

using testing::ScriptedUi;
using testing::TempDir;
namespace fs = std::filesystem;

struct DocxRun {
  explicit DocxRun(const std::string& root) { context.strTempRoot = root; }
  ScriptedUi ui;
  bool stop = false;
  int64_t seconds = 0;
  DocxContext context{ui, stop, seconds};
};

// After a run has removed its XQV001, someone plants a link there to a
// folder of theirs: the later clean-ups of the same run leave it alone.
TEST(DocxTempFolder, CleanUpsAfterTheRemovalNeverTouchWhatTookTheName) {
  TempDir dir;
  const std::string root = dir.File("tmp"), victim = dir.File("victim");
  fs::create_directory(root);
  fs::create_directory(victim);
  dir.Write("victim/precious.txt", "keep me");
  const std::string docx = dir.File("doc.docx");
  ASSERT_TRUE(testing::MakeDocxFile(docx, "safe"));
  DocxRun run(root);
  std::string text;
  ASSERT_EQ(GetDocxText(run.context, docx, "XQV", text), kDocxOk);
  EXPECT_EQ(text, "safe");
  ASSERT_TRUE(fs::is_empty(root));
  fs::create_directory_symlink(victim, root + "/XQV001");
  RemoveTempFolder(run.context);
  RemoveDocxTempFiles(run.context, true, false);
  EXPECT_TRUE(fs::exists(victim + "/precious.txt"));
  EXPECT_TRUE(fs::is_symlink(root + "/XQV001"));
  EXPECT_TRUE(run.ui.messages.empty()) << run.ui.messages.front().text;
  // A folder of another run in the freed name is left alone as well.
  fs::remove(root + "/XQV001");
  fs::create_directory(root + "/XQV001");
  RemoveTempFolder(run.context);
  EXPECT_TRUE(fs::exists(root + "/XQV001"));
}

TEST(DocxTempFolder, AnEndingSignalDuringARunRemovesItsFolder) {
  TempDir dir;
  const std::string root = dir.File("tmp"), docx = dir.File("doc.docx");
  fs::create_directory(root);
  ASSERT_TRUE(testing::MakeDocxFile(docx, std::string(100000, 'a')));
  int ready[2];
  ASSERT_EQ(::pipe(ready), 0);
  pid_t child = ::fork();
  if (child == 0) {
    testing::UnignoreSignal(SIGTERM);
    DocxRun run(root);
    // Extracted and not yet read: document.xml in word/ in XQV001.
    char byte = ExtractDocxDocument(run.context, docx, "XQV") > 0 ? 1 : 0;
    (void)::write(ready[1], &byte, 1);
    ::pause();
    ::_exit(3);
  }
  char byte = 0;
  ASSERT_EQ(::read(ready[0], &byte, 1), 1);
  ::close(ready[0]);
  ::close(ready[1]);
  ASSERT_EQ(byte, 1);
  EXPECT_TRUE(fs::exists(root + "/XQV001/word/document.xml"));
  ::kill(child, SIGTERM);
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGTERM);
  EXPECT_TRUE(fs::is_empty(root));
}

TEST(DocxTempFolder, ALaterRunReclaimsTheFoldersOfRunsThatAreGone) {
  TempDir dir;
  const std::string root = dir.File("tmp");
  fs::create_directory(root);
  // XQV001 and XQV007: left by killed runs, with their document text;
  // XQV002: held by a run still going; XQV003: another user's.
  for (const char* name : {"XQV001", "XQV002", "XQV003", "XQV007"}) {
    fs::create_directories(root + "/" + name + "/word");
    dir.Write(std::string("tmp/") + name + "/word/document.xml", "text of a document");
  }
  int held = ::open((root + "/XQV002").c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  ASSERT_EQ(::flock(held, LOCK_EX), 0);
  const bool root_user = ::geteuid() == 0;
  if (root_user) ::chown((root + "/XQV003").c_str(), 65534, 65534);

  LockedFolder first, second;
  EXPECT_EQ(CreateTempFolder(root, "XQV", false, &first), root + "/XQV001");
  EXPECT_TRUE(fs::is_empty(root + "/XQV001")) << "the leftover's contents are gone";
  EXPECT_EQ(CreateTempFolder(root, "XQV", false, &second),
            root + (root_user ? "/XQV004" : "/XQV003"));
  EXPECT_FALSE(fs::exists(root + "/XQV007")) << "reclaimed though its number was not reached";
  EXPECT_TRUE(fs::exists(root + "/XQV002/word/document.xml"));
  if (root_user) {
    EXPECT_TRUE(fs::exists(root + "/XQV003/word/document.xml"));
  }
  ReleaseFolder(first);
  ReleaseFolder(second);
  ::close(held);
}

}  // namespace
}  // namespace quillary
