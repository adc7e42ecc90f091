// Whole runs through the real reader, scanner and passes into the concordance
// file: the positions the scanner gives (shifted where a plural "s" was cut)
// must cut the same lines the listing rules describe.
#include <gtest/gtest.h>

#include "output/Listing.h"
#include "run/Run.h"
#include "support/ScriptedUi.h"
#include "support/TempDir.h"
#include "text/ProgramText.h"

namespace quillary {
namespace {

std::string BodyOf(const std::string& file) {
  size_t blank = file.find("\r\n\r\n");
  return blank == std::string::npos ? "<no header>" : file.substr(blank + 4);
}

struct GoldenCase {
  const char* name;
  std::string text;
  int context, lineBreaks, frequencies, order;
  std::string body;
};

class ListingGoldenTest : public ::testing::TestWithParam<GoldenCase> {};

TEST_P(ListingGoldenTest, ConcordanceFileBody) {
  const GoldenCase& c = GetParam();
  LoadProgramText(QUILLARY_DATA_DIR "/xqv.dat");
  testing::TempDir dir;
  testing::ScriptedUi ui;
  Engine e(ui);
  e.intYieldInterval = 1;
  e.blnStartUpCompleted = true;
  e.strVersion = "1.06";
  e.controls.txbFile[kInputFile] = dir.Write("in.txt", c.text);
  e.controls.txbFile[kConcordanceFile] = dir.File("in.xqv.conc.txt");
  e.controls.cboContextSize = c.context;
  e.controls.chkShowLineBreaks = c.lineBreaks;
  e.controls.chkFrequencies = c.frequencies;
  e.controls.cboWordOrder = c.order;
  CmdListWordsClick(e);
  EXPECT_EQ(BodyOf(testing::ReadFileBytes(dir.File("in.xqv.conc.txt"))), c.body);
}

const std::string kMats = "The cats sat on the mat.\r\nThe cat sat on the hat.\r\n";

// The first word of the text has no left context and twice the right; a
// position shifted past a cut "s" finds the space before its own word first.
INSTANTIATE_TEST_SUITE_P(
    Runs, ListingGoldenTest,
    ::testing::Values(
        GoldenCase{"PluralCutAndLineBreakHidden", kMats, 1, 0, 1, 0,
                   "[cat 2]\r\n... \xAB"
                   "cats\xBB sat on\r\n... The \xAB"
                   "cat\xBB sat\r\n\r\n"
                   "[hat 1]\r\n... the \xABhat\xBB. \r\n\r\n"
                   "[mat 1]\r\n... the \xABmat\xBB. The\r\n\r\n"
                   "[sat 2]\r\n... cats \xABsat\xBB on\r\n... cat \xABsat\xBB on\r\n\r\n"
                   "[the 4]\r\n... \xABThe\xBB cats sat\r\n... on \xABthe\xBB mat.\r\n"
                   "... mat. \xABThe\xBB cat\r\n... on \xABthe\xBB hat.\r\n\r\n"},
        GoldenCase{"LineBreakShown", kMats, 1, 1, 1, 0,
                   "[cat 2]\r\n... \xAB"
                   "cats\xBB sat on\r\n... The \xAB"
                   "cat\xBB sat\r\n\r\n"
                   "[hat 1]\r\n... the \xABhat\xBB. \r\n\r\n"
                   "[mat 1]\r\n... the \xABmat\xBB. / The\r\n\r\n"
                   "[sat 2]\r\n... cats \xABsat\xBB on\r\n... cat \xABsat\xBB on\r\n\r\n"
                   "[the 4]\r\n... \xABThe\xBB cats sat\r\n... on \xABthe\xBB mat.\r\n"
                   "... mat. / \xABThe\xBB cat\r\n... on \xABthe\xBB hat.\r\n\r\n"},
        GoldenCase{"ByFrequencyBareWords", kMats, 0, 0, 1, 1,
                   "the 4\r\ncat 2\r\nsat 2\r\nhat 1\r\nmat 1\r\n\r\n"},
        GoldenCase{
            "MergedRepeats", "one two one two one two\r\n", 1, 0, 1, 0,
            "[one 3]\r\n... \xABone\xBB two \xABone\xBB\r\n... two \xABone\xBB two (x2)\r\n\r\n"
            "[two 3]\r\n... one \xABtwo\xBB one (x2)\r\n... one \xABtwo\xBB \r\n\r\n"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace quillary
