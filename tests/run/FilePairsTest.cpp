// The window's runs get the same file checks as quillary-cli (they live in
// the run): an output that is the input, the stop-words or keywords file, or
// the index the run writes, under any spelling or link, is refused before
// anything is read or written, and every file stays whole.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "support/RunHarness.h"
#include "support/TempDir.h"

namespace quillary {
namespace {

using testing::ReadFileBytes;
using testing::RunHarness;
using testing::TempDir;
namespace fs = std::filesystem;

// One input is planted with several other names, and each row of a table asks for a run whose
// output, or index, lands on a file that the run reads. The rows go through RunHarness as a Create
// or a Search, and each must end with its own message. The written flags and the bytes on disk
// then show that the refusal came before any output.
const std::string kText = "on the hill\r\nthe old house stood\r\n";

TEST(FilePairs, TheWindowsRunRefusesAnOutputThatIsAFileTheRunReads) {
  TempDir dir;
  const std::string in = dir.Write("in.txt", kText), d = dir.Path();
  dir.Write("sw.txt", "the\r\n");
  dir.Write("kw.txt", "hill\r\n");
  // The folder has to exist for sub/../in.txt to resolve, since the system looks up sub before it
  // steps back.
  fs::create_directory(dir.File("sub"));
  fs::create_symlink("in.txt", dir.File("link.txt"));
  fs::create_hard_link(in, dir.File("hard.txt"));
  // This link sits at the index name that belongs to in.txt, so the row with index set is refused
  // although its output, out.txt, is an ordinary new name.
  fs::create_symlink("in.txt", dir.File("in.xqv.ndx"));
  fs::create_symlink("kw.txt", dir.File("kwlink"));
  struct Case {
    bool create;
    std::string output, stopWords, keywords;
    bool index;
    std::string message;
  };
  const std::string concordance = "The concordance file cannot be the same as the input file.";
  const std::string results = "The search results file cannot be the same as the input file.";
  const Case cases[] = {
      {true, d + "/./in.txt", "", "", false, concordance},
      {true, d + "/sub/../in.txt", "", "", false, concordance},
      {true, dir.File("link.txt"), "", "", false, concordance},
      {true, dir.File("hard.txt"), "", "", false, concordance},
      {false, d + "/sub/../in.txt", "", "", false, results},
      {false, dir.File("hard.txt"), "", "", false, results},
      {true, dir.File("out.txt"), "", "", true,
       "The index file cannot be the same as the input file."},
      {true, dir.File("sw.txt"), dir.File("sw.txt"), "", false,
       "The concordance file cannot be the same as the stop-words file."},
      {false, dir.File("kwlink"), "", dir.File("kw.txt"), false,
       "The search results file cannot be the same as the keywords file."},
  };
  for (const Case& c : cases) {
    // A new harness for each row keeps messages and written flags from carrying over; the files in
    // dir are shared by all rows.
    RunHarness run;
    Controls& controls = run.engine.controls;
    controls.txbStopWordsFile = c.stopWords;
    controls.txbFile[kKeywordsFile] = c.keywords;
    controls.chkCreateIndexFile = c.index ? 1 : 0;
    if (c.create)
      run.Create(in, c.output);
    else
      run.Search(in, "hill", c.output);
    // Stops here when there is no message, because back() on an empty list is undefined.
    ASSERT_FALSE(run.ui.messages.empty()) << c.output;
    EXPECT_EQ(run.ui.messages.back().text, c.message) << c.output;
    // The flags can show what the byte checks miss: a file renamed over hard.txt would replace
    // that name alone and leave in.txt unchanged.
    EXPECT_FALSE(run.engine.blnConcordanceFileWritten || run.engine.blnSearchResultsFileWritten)
        << c.output;
    EXPECT_EQ(ReadFileBytes(in), kText) << c.output;
    EXPECT_EQ(ReadFileBytes(dir.File("sw.txt")), "the\r\n") << c.output;
    EXPECT_EQ(ReadFileBytes(dir.File("kw.txt")), "hill\r\n") << c.output;
    // Matters for the index row: a clash on the index must also hold back the listing.
    EXPECT_FALSE(fs::exists(dir.File("out.txt"))) << c.output;
  }
}

}  // namespace
}  // namespace quillary
