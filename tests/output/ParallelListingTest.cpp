// The listing made on worker threads against the one made on one thread:
// the same bytes for both word orders, search mode, line breaks, frequencies
// and line sorts, on a text large enough for many batches, for one word whose
// lines are handed over in several pieces and for words whose occurrences are
// cut in parts by several threads; and a stop ends it at a word.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>

#include "WordTableFixture.h"
#include "output/Export.h"
#include "output/Listing.h"
#include "output/ParallelListing.h"
#include "run/ShowListing.h"
#include "support/ScriptedUi.h"
#include "support/TempDir.h"

namespace quillary {
namespace {

// Zipf-like words with line-break marks between some sentences, so that
// frequent words have many distinct lines and rare ones few.
std::string GeneratedText(size_t words) {
  std::mt19937 rng(11);
  std::vector<std::string> vocabulary;
  for (int i = 0; i < 3000; ++i) {
    std::string w;
    for (int n = i; w.empty() || n > 0; n /= 26) w += static_cast<char>('a' + n % 26);
    vocabulary.push_back(i % 7 == 0 ? "K" + w : w + (i % 5 == 0 ? "s" : ""));
  }
  std::vector<double> weights;
  for (int i = 1; i <= 3000; ++i) weights.push_back(1.0 / i);
  std::discrete_distribution<size_t> pick(weights.begin(), weights.end());
  std::bernoulli_distribution lineBreak(0.05);
  std::string text;
  for (size_t i = 0; i < words; ++i) {
    if (i > 0) text += lineBreak(rng) ? " / " : " ";
    text += vocabulary[pick(rng)];
  }
  return text;
}

class ParallelListingTest : public ::testing::Test {
 protected:
  ParallelListingTest() {
    e_.intYieldInterval = 1;
    e_.lngTextboxCapacity = int64_t{1} << 31;  // the whole listing stays in the head
    testing::LoadText(e_, GeneratedText(200000));
  }
  std::string ListWith(int threads) {
    e_.intWorkerThreads = threads;
    ListWords(e_);
    return e_.listing->Head();
  }
  testing::ScriptedUi ui_;
  Engine e_{ui_};
};

TEST_F(ParallelListingTest, WorkersGiveTheSameListingAsOneThread) {
  struct Case {
    const char* name;
    int order, context, lineBreaks, frequencies;
    bool search;
    int64_t lineBudget;
    int sortLines = 0;
  };
  const Case cases[] = {
      {"alphabetical", 0, 5, 0, 1, false, int64_t{16} << 20},
      {"by frequency", 1, 5, 0, 1, false, int64_t{16} << 20},
      {"context 1, line breaks, no frequencies", 0, 1, 1, 0, false, int64_t{16} << 20},
      {"context 9, lines cut again", 1, 9, 0, 1, false, 0},
      {"search", 0, 3, 0, 1, true, int64_t{16} << 20},
      {"sorted by the 1st word to the left, lines cut again", 0, 5, 0, 1, false, 0, 1},
      {"search with line breaks, sorted by the 2nd word to the right", 1, 3, 1, 1, true,
       int64_t{16} << 20, 5},
  };
  int32_t mostFrequent = 0;
  for (int32_t i = 1; i <= e_.lngNumWords; ++i)
    mostFrequent = std::max(mostFrequent, e_.Words[i].lngFrequency);
  ASSERT_GT(mostFrequent, 20000);  // cut in parts
  for (const Case& c : cases) {
    e_.controls.cboWordOrder = c.order;
    e_.controls.cboContextSize = c.context;
    e_.controls.chkShowLineBreaks = c.lineBreaks;
    e_.controls.chkFrequencies = c.frequencies;
    e_.controls.optCreate = !c.search;
    e_.lngContextLineBudget = c.lineBudget;
    e_.controls.cboSortLines = c.sortLines;
    if (c.search) {
      e_.strKeywords = {"", "a*", "kb?+c*", "zz"};
      e_.strKeywordHeads = {"", "a*", "kb?", "zz"};
      e_.intNumKeywords = 3;
      e_.strFileKeywords = {"", "b", "ks"};
      e_.lngNumFileKeywords = 2;
    }
    const std::string expected = ListWith(-1);
    // Several pieces for the big words.
    ASSERT_GT(expected.size(), c.search ? size_t{300000} : size_t{1} << 20) << c.name;
    for (int threads : {1, 3, 8}) {
      const std::string ours = ListWith(threads);
      ASSERT_EQ(ours.size(), expected.size()) << c.name << ", " << threads << " threads";
      ASSERT_TRUE(ours == expected) << c.name << ", " << threads << " threads";
    }
  }
}

// An export is made by the same listers: on workers it holds the same
// records as on one thread, also sorted and in search mode.
TEST_F(ParallelListingTest, WorkersGiveTheSameExportAsOneThread) {
  testing::TempDir dir;
  auto exportWith = [&](int threads) {
    e_.intWorkerThreads = threads;
    ExportRequest request;
    request.path = dir.File("lines.jsonl");
    request.format = ExportFormat::kJsonLines;
    ExportResult result = ExportListingLines(e_, request);
    EXPECT_EQ(result.status, ExportResult::Status::kWritten);
    return std::make_pair(testing::ReadFileBytes(request.path), result.records);
  };
  e_.intContextSize = 4;
  for (int sort : {0, 2}) {
    e_.controls.cboSortLines = sort;
    const auto expected = exportWith(-1);
    ASSERT_GT(expected.second, 100000);
    ASSERT_EQ(std::count(expected.first.begin(), expected.first.end(), '\n'), expected.second);
    for (int threads : {2, 6}) {
      const auto ours = exportWith(threads);
      EXPECT_EQ(ours.second, expected.second) << sort << ", " << threads << " threads";
      ASSERT_TRUE(ours.first == expected.first) << sort << ", " << threads << " threads";
    }
  }
}

// With almost no text allowed ahead of the consumer every worker keeps
// waiting for it, the ones on the most frequent words first among them; the
// listing still comes whole and in order, and never stalls.
TEST_F(ParallelListingTest, WorkersHeldBackByMemoryStillListEverything) {
  e_.controls.cboContextSize = 2;
  const std::string expected = ListWith(-1);
  e_.intContextSize = 2;
  const ListingSettings settings = ListingSettings::From(e_);
  std::vector<int32_t> order;
  for (int32_t i = 1; i <= e_.lngNumWords; ++i) order.push_back(i);
  for (int threads : {2, 5}) {
    ListingSink sink(size_t{1} << 31);
    ParallelListing listing(e_.Words, settings, order, threads, 1);
    for (size_t k = 0; k < order.size(); ++k) listing.TakeNextWord(sink, [] {});
    ASSERT_TRUE(sink.Head() == expected) << threads << " threads";
  }
}

// Stopped at some word, the listing holds exactly the words before it and
// that word, as a listing on one thread stopped there does.
TEST_F(ParallelListingTest, AStopEndsTheListingAfterAWholeWord) {
  e_.controls.cboContextSize = 5;
  const std::string whole = ListWith(-1);
  int words = 0;
  ui_.onProcessEvents = [this, &words](int) {
    if (++words == 700) e_.blnStop = true;
  };
  e_.intYieldInterval = 1;
  const std::string stopped = ListWith(4);
  e_.blnStop = false;
  ui_.onProcessEvents = nullptr;
  ASSERT_LT(stopped.size(), whole.size());
  EXPECT_EQ(whole.compare(0, stopped.size(), stopped), 0);
  // The cut falls where the next word's heading begins.
  EXPECT_EQ(whole.compare(stopped.size(), 3, "\r\n["), 0);
}

}  // namespace
}  // namespace quillary
