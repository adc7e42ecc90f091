// The extra stop words are looked up in a set: the same words as the spaced
// list " a b c " matched, and a list of 100,000 words costs a look-up per word
// of the document (the search of the spaced list once cost its length per
// word: 54 s for a 1.7 s run; bench/extra-stop-words measures it).
#include <gtest/gtest.h>

#include "engine/ExtraStopWordSet.h"
#include "engine/WordLists.h"
#include "engine/WordScanner.h"
#include "support/RunHarness.h"
#include "support/TempDir.h"

namespace quillary {
namespace {

using testing::RunHarness;
using testing::TempDir;

TEST(ExtraStopWordSet, HoldsExactlyTheWordsOfTheSpacedList) {
  struct Case {
    const char* list;
    const char* word;
    bool stop;
  };
  const Case cases[] = {
      {" cat dog ", "cat", true},         {" cat dog ", "dog", true},
      {" cat dog ", "Cat", true},         {" cat dog ", "at", false},
      {" cat dog ", "cats", false},       {" cat dog ", "", false},
      {" cat dog ", "cat dog", false},    {"", "cat", false},
      {" \xE9t\xE9 ", "\xC9T\xC9", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.list) + " / " + c.word);
    RunHarness run;
    run.engine.strExtraStopWords = c.list;
    EXPECT_EQ(IsStopWord(run.engine, c.word), c.stop);
    EXPECT_EQ(IsStopWord(run.engine, c.word, ExtraStopWordSet(run.engine.strExtraStopWords)),
              c.stop);
  }
}

TEST(ExtraStopWordSet, AHundredThousandExtraStopWordsApplyToEveryWord) {
  TempDir dir;
  RunHarness run;
  // 100,000 typed words "qaaaaa".."q....." and "the", as a settings file gives them.
  std::string typed;
  for (int i = 0; i < 100000; ++i) {
    std::string word = "q";
    for (int k = i, d = 0; d < 5; ++d, k /= 26) word += static_cast<char>('a' + k % 26);
    typed += word + " ";
  }
  run.engine.controls.txbExtraStopWords = typed + "The";
  ASSERT_TRUE(TxbExtraStopWordsLostFocus(run.engine));
  // Twenty thousand distinct words in the document, each looked up once.
  std::string text;
  for (int i = 0; i < 20000; ++i) {
    std::string word = "w";
    for (int k = i, d = 0; d < 4; ++d, k /= 26) word += static_cast<char>('a' + k % 26);
    text += word + " the qbaaaa ";
  }
  run.Create(dir.Write("doc.txt", text + "\r\n"), "");
  EXPECT_EQ(run.ui.output.find("[the "), std::string::npos);
  EXPECT_EQ(run.ui.output.find("[qbaaaa "), std::string::npos);
  EXPECT_NE(run.ui.output.find("[waaaa 1]"), std::string::npos);
  EXPECT_EQ(run.engine.lngNumWordsIncluded, 20000);
}

}  // namespace
}  // namespace quillary
