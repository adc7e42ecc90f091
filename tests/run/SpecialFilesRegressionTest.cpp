// FIFOs, devices and folders given where a file is expected: every reader
// refuses them at once. A FIFO without a writer once blocked the loading of
// a settings file for good (and the start, as the state file), and a device
// such as /dev/zero would never end. Each case runs in a child process with
// an alarm, so a hang fails in seconds instead of stopping the test run.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <functional>

#include "engine/WordLists.h"
#include "output/IndexFile.h"
#include "output/StateFile.h"
#include "run/FileFields.h"
#include "support/RunHarness.h"
#include "support/TempDir.h"
#include "text/ProgramText.h"

namespace quillary {
namespace {

using testing::RunHarness;
using testing::TempDir;

// Runs check in a child that is killed after ten seconds; the child's exit
// code is 0 when check returned true.
void ExpectPromptly(const std::function<bool()>& check) {
  EXPECT_EXIT(
      {
        ::alarm(10);
        std::_Exit(check() ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "");
}

class SpecialFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    fifo = dir.File("fifo.txt");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  }
  TempDir dir;
  std::string fifo;
};

TEST_F(SpecialFiles, SettingsAndStateFilesMustBeRegularFiles) {
  struct Case {
    std::string path, reason;
  };
  const Case cases[] = {{fifo, "Not a regular file"},
                        {"/dev/zero", "Not a regular file"},
                        {dir.Path(), "Is a directory"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    ExpectPromptly([&c] {
      SavedState values;
      int lines = -1;
      std::string error;
      return !ReadStateFile(c.path, values, lines, error) && lines == 0 &&
             error == "Error when attempting to restore settings: " + c.reason;
    });
  }
}

TEST_F(SpecialFiles, TheProgramTextFileMustBeARegularFile) {
  for (const std::string& path : {fifo, std::string("/dev/zero"), dir.Path()}) {
    SCOPED_TRACE(path);
    ExpectPromptly([&path] { return LoadProgramText(path) == -1; });
  }
}

TEST_F(SpecialFiles, InputsWordListsAndIndexFilesThatAreNotFilesAreRefused) {
  std::string doc = dir.Write("doc.txt", "The cat sat on the mat.\r\n");
  ASSERT_EQ(::mkfifo(dir.File("doc.xqv.ndx").c_str(), 0600), 0);
  ExpectPromptly([&] {
    RunHarness run;
    run.Create(fifo, "");
    return run.ui.HasMessage("Input file is not a regular file (it is a named pipe (FIFO)).");
  });
  ExpectPromptly([&] {
    RunHarness run;
    run.engine.strStopWordsFile = fifo;
    return !AttemptToReadStopWords(run.engine);
  });
  ExpectPromptly([&] {
    RunHarness run;
    run.engine.strSearchWordsFile = "/dev/zero";
    return !AttemptToReadSearchWords(run.engine);
  });
  ExpectPromptly([&] {
    RunHarness run;
    run.ui.defaultAnswer = MsgAnswer::Yes;
    run.engine.controls.txbFile[kInputFile] = doc;
    TryUseIndexFile(run.engine);
    return !run.engine.blnIndexFileInUse && run.ui.messages.empty();
  });
}

}  // namespace
}  // namespace quillary
