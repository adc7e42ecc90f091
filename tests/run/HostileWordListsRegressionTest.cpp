// Word lists at sizes a person can give: a stop-words or keywords file of a
// million words, and typed keywords of megabytes (a settings file can hold
// them), including the removal of "'s", which once took quadratic time.
#include <gtest/gtest.h>

#include "engine/WordLists.h"
#include "support/RunHarness.h"
#include "support/TempDir.h"

namespace quillary {
namespace {

using testing::RunHarness;
using testing::TempDir;

// n distinct lower-case words, one per line, in descending order.
std::string DistinctWords(int n) {
  std::string text;
  text.reserve(static_cast<size_t>(n) * 8);
  for (int i = n - 1; i >= 0; --i) {
    std::string word = "w";
    for (int k = i, d = 0; d < 5; ++d, k /= 26) word += static_cast<char>('a' + k % 26);
    text += word + "\r\n";
  }
  return text;
}

TEST(HostileWordLists, AMillionStopWordsLoadSortedAndApply) {
  TempDir dir;
  RunHarness run;
  run.engine.strStopWordsFile = dir.Write("stop.txt", DistinctWords(1000000) + "the\r\n");
  ASSERT_TRUE(AttemptToReadStopWords(run.engine));
  EXPECT_EQ(run.engine.lngNumStopWords, 1000001);
  EXPECT_TRUE(run.ui.HasMessage("1,000,001 stop words loaded from " + run.engine.strStopWordsFile));
  EXPECT_TRUE(std::is_sorted(run.engine.strStopWords.begin() + 1, run.engine.strStopWords.end()));

  run.engine.controls.txbStopWordsFile = run.engine.strStopWordsFile;
  run.Create(dir.Write("doc.txt", "The waaaaa walked on the beach.\r\n"), "");
  EXPECT_EQ(run.ui.output.find("[the"), std::string::npos);
  EXPECT_EQ(run.ui.output.find("[waaaaa"), std::string::npos);
  EXPECT_NE(run.ui.output.find("[walked"), std::string::npos);
}

TEST(HostileWordLists, AMillionKeywordsLoadFromAFile) {
  TempDir dir;
  RunHarness run;
  run.engine.strSearchWordsFile = dir.Write("keys.txt", DistinctWords(1000000));
  ASSERT_TRUE(AttemptToReadSearchWords(run.engine));
  EXPECT_EQ(run.engine.lngNumFileKeywords, 1000000);
}

TEST(HostileWordLists, TypedKeywordsOfMegabytesAreParsed) {
  RunHarness run;
  std::string typed;
  for (int i = 0; i < 400000; ++i) typed += "cat's ";
  run.engine.controls.txbExtraKeywords = typed;
  ASSERT_TRUE(GetExtraKeywords(run.engine));
  ASSERT_EQ(run.engine.intNumKeywords, 1);
  EXPECT_EQ(run.engine.strKeywords[1], "cat");
}

// The one-pass removal of "'s" keeps what the repeated search gave: the
// search goes on where the removal was, so a pair formed with the text before
// it stays (and its apostrophe is then refused).
TEST(HostileWordLists, RemovalOfPossessivesIsOnePassLeftToRight) {
  struct Case {
    const char* typed;
    const char* keywords;  // "" when refused
  };
  const Case cases[] = {{"cat's dog's", "cat dog"},
                        {"'s's dog", "dog"},
                        {"mum's's", "mum"},
                        {"''ss", ""},
                        {"it'''ss", ""}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    RunHarness run;
    run.engine.controls.txbExtraKeywords = c.typed;
    bool ok = GetExtraKeywords(run.engine);
    EXPECT_EQ(ok, c.keywords[0] != '\0');
    if (!ok) continue;
    std::string joined;
    for (int k = 1; k <= run.engine.intNumKeywords; ++k)
      joined += (k > 1 ? " " : "") + run.engine.strKeywords[k];
    EXPECT_EQ(joined, c.keywords);
  }
}

}  // namespace
}  // namespace quillary
