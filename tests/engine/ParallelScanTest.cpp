// The word scan on worker threads against the scan on one thread: the same
// table (words, sort keys, positions, table size) and the same end position,
// on texts whose parts begin in every kind of place; and a stop ends it.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "engine/WordScanner.h"
#include "engine/WordTable.h"
#include "input/TextOps.h"
#include "support/ScriptedUi.h"

namespace quillary {
namespace {

using testing::ScriptedUi;

// Tokens that the rules cut, drop or keep: plurals, hyphens, double hyphens,
// Roman numerals, contractions, digits, accents, words longer than the hash
// key (31) and than the longest word allowed (30), and runs of spaces.
std::string RandomText(std::mt19937& rng, size_t tokens) {
  static const std::vector<std::string> kPieces = {"the",
                                                   "cats",
                                                   "glass",
                                                   "physics",
                                                   "-word-",
                                                   "a--b",
                                                   "--",
                                                   "xiv",
                                                   "mix",
                                                   "couldn",
                                                   "s",
                                                   "t",
                                                   "1984",
                                                   "x12",
                                                   "\xE9lan",
                                                   "\xC9LAN",
                                                   "caf\xE9s",
                                                   "state-of-the-art",
                                                   "abc",
                                                   "abcs",
                                                   std::string(31, 'k'),
                                                   std::string(30, 'q') + "s",
                                                   std::string(45, 'z'),
                                                   "aaa",
                                                   "  ",
                                                   "/",
                                                   "it's",
                                                   "Don't",
                                                   "<!--",
                                                   "-->",
                                                   "ok"};
  std::uniform_int_distribution<size_t> pick(0, kPieces.size() - 1);
  std::uniform_int_distribution<int> spaces(1, 3);
  std::string text;
  for (size_t n = 0; n < tokens; ++n) {
    text += kPieces[pick(rng)];
    text.append(static_cast<size_t>(spaces(rng)), ' ');
  }
  return text;
}

struct Scan {
  std::vector<WordEntry> words;
  size_t tableSize = 0;
  int64_t endPosition = 0;
};

Scan ScanWith(const std::string& text, int threads) {
  ScriptedUi ui;
  Engine engine(ui);
  engine.intWorkerThreads = threads;
  engine.strLine = LowerCaseAccented(" " + text + " ");
  engine.strLine1 = engine.strLine;
  ResetWordTable(engine);
  GetWords(engine);
  Scan scan;
  scan.words.assign(engine.Words.begin() + 1, engine.Words.begin() + 1 + engine.lngNumWords);
  scan.tableSize = engine.Words.size();
  scan.endPosition = engine.lngLP;
  return scan;
}

void ExpectSameScan(const Scan& ours, const Scan& expected, const std::string& what) {
  ASSERT_EQ(ours.words.size(), expected.words.size()) << what;
  for (size_t i = 0; i < expected.words.size(); ++i) {
    const WordEntry& a = ours.words[i];
    const WordEntry& b = expected.words[i];
    ASSERT_EQ(a.strWord, b.strWord) << what << ", entry " << i + 1;
    ASSERT_EQ(a.strSortKey, b.strSortKey) << what << ", " << b.strWord;
    ASSERT_EQ(a.lngFrequency, b.lngFrequency) << what << ", " << b.strWord;
    ASSERT_EQ(a.positions, b.positions) << what << ", " << b.strWord;
    ASSERT_TRUE(a.blnIncluded) << what;
  }
  EXPECT_EQ(ours.tableSize, expected.tableSize) << what;
  EXPECT_EQ(ours.endPosition, expected.endPosition) << what;
}

TEST(ParallelScan, WorkersFindTheTableOfOneThread) {
  std::mt19937 rng(5);
  for (size_t tokens : {size_t{1}, size_t{7}, size_t{200}, size_t{5000}, size_t{60000}}) {
    const std::string text = RandomText(rng, tokens);
    const Scan expected = ScanWith(text, -1);
    for (int threads : {2, 3, 8, 64}) {
      SCOPED_TRACE(std::to_string(tokens) + " tokens, " + std::to_string(threads) + " threads");
      ExpectSameScan(ScanWith(text, threads), expected, "random text");
    }
  }
}

// The prepared text as a run leaves it for the workers: strLine1 alone, in
// the document's case, which they lower-case and blank part by part. Capitals
// of ASCII and of the Windows-1252 upper half, double hyphens and comment
// marks at every kind of place, and so many parts that their boundaries fall
// beside all of them: the table is the one a thread makes from the
// lower-case copy.
std::string MixedCaseText(std::mt19937& rng, size_t tokens) {
  static const std::vector<std::string> kPieces = {"The",
                                                   "CATS",
                                                   "Glass",
                                                   "PHYSICS",
                                                   "-Word-",
                                                   "A--B",
                                                   "--",
                                                   "---",
                                                   "----",
                                                   "-",
                                                   "XIV",
                                                   "Mix",
                                                   "Couldn",
                                                   "S",
                                                   "T",
                                                   "\xC9lan",
                                                   "\xE9LAN",
                                                   "CAF\xC9S",
                                                   "\x8A"
                                                   "a\x9A"
                                                   "a",
                                                   "\x8C\x9Cuvre",
                                                   "\x9F\xFF"
                                                   "es",
                                                   "\x8E\x9Eta",
                                                   "\xD0\xF0",
                                                   "\xDE\xFE",
                                                   "State-OF-the-Art",
                                                   "ABCS",
                                                   std::string(31, 'K'),
                                                   std::string(30, 'Q') + "S",
                                                   "AAA",
                                                   "It's",
                                                   "DON'T",
                                                   "<!--",
                                                   "-->",
                                                   "<!--x-->",
                                                   "--x",
                                                   "x--",
                                                   "\x80",
                                                   "\x85",
                                                   "\xA0"};
  std::uniform_int_distribution<size_t> pick(0, kPieces.size() - 1);
  std::uniform_int_distribution<int> spaces(1, 3);
  std::string text;
  for (size_t n = 0; n < tokens; ++n) {
    text += kPieces[pick(rng)];
    text.append(static_cast<size_t>(spaces(rng)), ' ');
  }
  return text;
}

Scan ScanDocumentCase(const std::string& text, int threads) {
  ScriptedUi ui;
  Engine engine(ui);
  engine.intWorkerThreads = threads;
  engine.strLine1 = " " + text + " ";
  ResetWordTable(engine);
  GetWords(engine);
  Scan scan;
  scan.words.assign(engine.Words.begin() + 1, engine.Words.begin() + 1 + engine.lngNumWords);
  scan.tableSize = engine.Words.size();
  scan.endPosition = engine.lngLP;
  return scan;
}

TEST(ParallelScan, WorkersLowerCaseTheDocumentsTextAsTheyScan) {
  std::mt19937 rng(11);
  for (size_t tokens : {size_t{1}, size_t{9}, size_t{300}, size_t{20000}}) {
    const std::string text = MixedCaseText(rng, tokens);
    const Scan expected = ScanWith(text, -1);
    for (int threads : {2, 5, 64}) {
      SCOPED_TRACE(std::to_string(tokens) + " tokens, " + std::to_string(threads) + " threads");
      ExpectSameScan(ScanDocumentCase(text, threads), expected, "document's case");
    }
  }
  // Nothing but hyphens and spaces: runs that begin a part, and the start.
  for (const char* text : {"-- -- --- ----", "--a --b c-- ---d"}) {
    const Scan expected = ScanWith(text, -1);
    ExpectSameScan(ScanDocumentCase(text, 8), expected, text);
  }
}

// A text with few spaces: the parts cannot begin where they were meant to,
// and some threads get nothing to do.
TEST(ParallelScan, TextsWithFewSpaces) {
  const std::string cases[] = {"", std::string(5000, 'w'), std::string(3000, 'a') + " tail words",
                               "one two", std::string(4000, '-') + " x"};
  for (const std::string& text : cases) {
    const Scan expected = ScanWith(text, -1);
    ExpectSameScan(ScanWith(text, 8), expected, text.substr(0, 20));
  }
}

// The window is served every 10 ms while the parts are scanned; a stop
// pressed then ends every part early, and the table is still in order.
TEST(ParallelScan, AStopEndsTheScanWithATableInWordOrder) {
  std::mt19937 rng(9);
  const std::string text = RandomText(rng, 3000000);
  ScriptedUi ui;
  Engine engine(ui);
  engine.blnStartUpCompleted = true;
  engine.intWorkerThreads = 4;
  ui.onProcessEvents = [&engine](int) { engine.blnStop = true; };
  engine.strLine = LowerCaseAccented(" " + text + " ");
  ResetWordTable(engine);
  GetWords(engine);
  int64_t occurrences = 0;
  for (int32_t i = 1; i <= engine.lngNumWords; ++i) {
    const std::vector<int32_t>& p = engine.Words[i].positions;
    if (i > 1) {
      ASSERT_LT(engine.Words[i - 1].strWord, engine.Words[i].strWord);
    }
    ASSERT_TRUE(std::is_sorted(p.begin(), p.end()));
    ASSERT_EQ(engine.Words[i].lngFrequency, static_cast<int32_t>(p.size()));
    occurrences += engine.Words[i].lngFrequency;
  }
  // The scan may have ended before the first 10 ms were up.
  if (ui.processEventsCalls == 0) GTEST_SKIP() << "the scan ended before the window was served";
  int64_t whole = 0;
  for (const WordEntry& w : ScanWith(text, -1).words) whole += w.lngFrequency;
  EXPECT_LT(occurrences, whole);
}

}  // namespace
}  // namespace quillary
