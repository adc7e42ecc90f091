// A run that fails unexpectedly while its listing streams into the output
// file leaves no temporary file beside the target and the old file whole.
#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>
#include <string>

#include "support/RunHarness.h"
#include "support/TempDir.h"

namespace quillary {
namespace {

using testing::ReadFileBytes;
using testing::TempDir;
namespace fs = std::filesystem;

// Fails when the finished listing is shown, the file then being open.
struct FailingUi : testing::ScriptedUi {
  void SetOutputText(const std::string& text) override {
    if (text.rfind("[", 0) == 0) throw std::runtime_error("no memory for the textbox");
    ScriptedUi::SetOutputText(text);
  }
};

TEST(AbandonedListing, AnUnexpectedFailureMidRunLeavesNoTemporaryFile) {
  TempDir dir;
  const std::string input = dir.Write("doc.txt", "on the hill\r\nthe old house stood\r\n");
  const std::string target = dir.Write("doc.xqv.conc.txt", "the old concordance");
  testing::RunHarness run;
  FailingUi ui;
  run.engine.ui = &ui;
  run.Create(input, target);
  EXPECT_EQ(ReadFileBytes(target), "the old concordance");
  int entries = 0;
  for ([[maybe_unused]] const auto& e : fs::directory_iterator(dir.Path())) ++entries;
  EXPECT_EQ(entries, 2);
}

}  // namespace
}  // namespace quillary
