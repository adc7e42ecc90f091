// The inclusion, counting and frequency-chain passes, and that the sorted
// chain equals the one the quadratic rescans of the table give.
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "engine/Passes.h"
#include "support/ScriptedUi.h"

namespace quillary {
namespace {

using testing::ScriptedUi;

// Fills word tables by hand, runs the three passes over them and reads the outcome back in two
// ways: in table order by the inclusion flag, and in rank order along the links. The table is
// 1-based, so index 0 is free to mean "no word" at the start and the end of the chain. The passes
// write into the engine they read from, so a test may change the options and run them again on the
// same table. The last test compares that chain with one built by plain rescans.
struct Given {
  const char* word;
  int32_t frequency;
};

// Slot 0 keeps a blank entry, so words[i] lands at index i + 1. The position list gets as many
// entries as the frequency says, which keeps the two in step; the positions themselves are all 1.
// Words go in as given, without sorting.
void Fill(Engine& engine, const std::vector<Given>& words) {
  engine.Words.assign(words.size() + 1, WordEntry{});
  engine.lngNumWords = static_cast<int32_t>(words.size());
  for (size_t i = 0; i < words.size(); ++i) {
    engine.Words[i + 1].strWord = words[i].word;
    engine.Words[i + 1].lngFrequency = words[i].frequency;
    engine.Words[i + 1].positions.assign(words[i].frequency, 1);
  }
}

// The order matters: the marks decide which words the counts and the chain take in.
void RunPasses(Engine& engine) {
  MarkIncludedWords(engine);
  CountIncludedWords(engine);
  ChainByFrequency(engine);
}

std::vector<std::string> Included(const Engine& engine) {
  std::vector<std::string> words;
  for (int32_t i = 1; i <= engine.lngNumWords; ++i)
    if (engine.Words[i].blnIncluded) words.push_back(engine.Words[i].strWord);
  return words;
}

// Follows the links from the most frequent word until a link is 0; a first index of 0 gives an
// empty list.
std::vector<std::string> Chain(const Engine& engine) {
  std::vector<std::string> words;
  for (int32_t i = engine.lngFirstFreq; i != 0; i = engine.Words[i].lngNextByFrequency)
    words.push_back(engine.Words[i].strWord);
  return words;
}

using Words = std::vector<std::string>;

TEST(Passes, ChainsByDecreasingFrequencyKeepingTableOrderForTies) {
  ScriptedUi ui;
  Engine engine(ui);
  // berry (7) takes rank 1; apple and cherry tie at 5, so their table order gives them ranks 2 and
  // 3. The occurrences add up to 5 + 7 + 5 = 17.
  Fill(engine, {{"apple", 5}, {"berry", 7}, {"cherry", 5}});
  RunPasses(engine);
  EXPECT_EQ(Chain(engine), (Words{"berry", "apple", "cherry"}));
  EXPECT_EQ(engine.Words[1].lngFrequencyRank, 2);
  EXPECT_EQ(engine.Words[2].lngFrequencyRank, 1);
  EXPECT_EQ(engine.Words[3].lngFrequencyRank, 3);
  EXPECT_EQ(engine.Words[3].lngNextByFrequency, 0);
  EXPECT_EQ(engine.lngFirstFreq, 2);
  EXPECT_EQ(engine.lngNumWordsIncluded, 3);
  EXPECT_EQ(engine.lngNumOccurrences, 17);
  EXPECT_EQ(engine.lngMaxFrequency, 7);
}

TEST(Passes, CreateModeOptionsAndStopWords) {
  ScriptedUi ui;
  Engine engine(ui);
  Fill(engine, {{"mp3", 4}, {"once", 1}, {"the", 9}, {"twice", 2}, {"well-known", 3}});
  engine.controls.txbStopWordsFile = "stwds_en.txt";
  // Slot 0 is a filler here too, so lngNumStopWords is one less than the size.
  engine.strStopWords = {"", "the"};
  engine.lngNumStopWords = 1;
  RunPasses(engine);
  EXPECT_EQ(Included(engine), (Words{"once", "twice"}));

  engine.controls.chkAllowWordsWithHyphens = 1;
  engine.controls.chkAllowWordsWithNumerals = 1;
  // The threshold is the lowest frequency still listed: twice (2) stays and once (1) drops out.
  engine.controls.chkIgnoreInfrequentWords = 1;
  engine.intThresholdFrequency = 2;
  RunPasses(engine);
  EXPECT_EQ(Included(engine), (Words{"mp3", "twice", "well-known"}));
  EXPECT_EQ(engine.Words[2].lngFrequencyRank, 0);  // "once" stays in the table, unranked

  // Unchecking the threshold lists the rare words again from the same table.
  engine.controls.chkIgnoreInfrequentWords = 0;
  RunPasses(engine);
  EXPECT_EQ(Included(engine), (Words{"mp3", "once", "twice", "well-known"}));
  EXPECT_EQ(Chain(engine), (Words{"mp3", "well-known", "twice", "once"}));
}

TEST(Passes, SearchModeIgnoresStopWordsAndOptions) {
  ScriptedUi ui;
  Engine engine(ui);
  Fill(engine, {{"new", 2}, {"news-desk", 1}, {"old", 4}, {"the", 9}});
  engine.controls.optCreate = false;
  engine.controls.txbStopWordsFile = "stwds_en.txt";
  engine.strStopWords = {"", "new", "the"};
  engine.lngNumStopWords = 2;
  engine.controls.chkIgnoreInfrequentWords = 1;
  engine.intThresholdFrequency = 5;
  // Only the part before the '+' is matched against single words: "new*+york" gives the head
  // "new*", which takes in both new and news-desk.
  engine.strKeywords = {"", "new*+york", "the"};
  engine.intNumKeywords = 2;
  RunPasses(engine);
  EXPECT_EQ(engine.strKeywordHeads, (Words{"", "new*", "the"}));
  EXPECT_EQ(Included(engine), (Words{"new", "news-desk", "the"}));
  EXPECT_EQ(Chain(engine), (Words{"the", "new", "news-desk"}));
}

TEST(Passes, NothingIncluded) {
  ScriptedUi ui;
  Engine engine(ui);
  Fill(engine, {{"alpha", 3}, {"beta", 1}});
  engine.controls.optCreate = false;  // no keywords at all
  // Leftovers of an earlier run: with no word included, the passes must still set the first index
  // and the ranks back to 0.
  engine.lngFirstFreq = 9;
  engine.Words[1].lngFrequencyRank = 4;
  RunPasses(engine);
  EXPECT_EQ(engine.lngFirstFreq, 0);
  EXPECT_EQ(engine.lngMaxFrequency, 0);
  EXPECT_EQ(engine.lngNumWordsIncluded, 0);
  EXPECT_EQ(engine.lngNumOccurrences, 0);
  EXPECT_EQ(engine.Words[1].lngFrequencyRank, 0);
}

// The chain as the rescans build it: one pass over the table per frequency
// value for the ranks, one search from the start per link.
void ReferenceChain(Engine& engine) {
  for (int32_t i = 1; i <= engine.lngNumWords; ++i)
    engine.Words[i].lngNextByFrequency = engine.Words[i].lngFrequencyRank = 0;
  engine.lngFirstFreq = 0;
  int32_t r = 0;
  for (int32_t f = engine.lngMaxFrequency; f >= 1; --f)
    for (int32_t i = 1; i <= engine.lngNumWords; ++i)
      if (engine.Words[i].blnIncluded && engine.Words[i].lngFrequency == f) {
        engine.Words[i].lngFrequencyRank = ++r;
        if (r == 1) engine.lngFirstFreq = i;
      }
  // With no word included the loop below could not end, since k starts at 1 and would never equal
  // a count of 0.
  if (engine.lngFirstFreq == 0) return;
  int32_t c = engine.lngFirstFreq;
  // Links the word of rank k to the one of rank k + 1. For the last word no such rank exists, so j
  // stays 0 and is written as the end of the chain before the loop breaks.
  for (int32_t k = 1;; ++k) {
    int32_t j = 0;
    for (int32_t i = 1; i <= engine.lngNumWords; ++i)
      if (engine.Words[i].lngFrequencyRank == k + 1) {
        j = i;
        break;
      }
    engine.Words[c].lngNextByFrequency = j;
    c = j;
    if (k == engine.lngNumWordsIncluded) break;
  }
}

TEST(Passes, SortedChainEqualsTheRescans) {
  std::mt19937 random(7);
  ScriptedUi ui;
  Engine engine(ui);
  std::vector<std::string> names;
  std::vector<Given> words;
  // Three base-26 digits after the w make distinct names in ascending order: 700 gives "wbay".
  for (int i = 0; i < 3000; ++i)
    names.push_back(
        std::string{'w', char('a' + i / 676), char('a' + i / 26 % 26), char('a' + i % 26)});
  for (const std::string& name : names)
    words.push_back({name.c_str(), 1 + static_cast<int32_t>(random() % 40)});
  Fill(engine, words);
  engine.controls.txbStopWordsFile = "x";
  engine.strExtraStopWords.clear();
  engine.strStopWords = {""};
  // Every third name becomes a stop word, 1000 of the 3000, which leaves the 2000 included words
  // expected at the end.
  for (int i = 0; i < 3000; i += 3) engine.strStopWords.push_back(names[i]);
  engine.lngNumStopWords = static_cast<int32_t>(engine.strStopWords.size()) - 1;

  RunPasses(engine);
  // Saved first, because ReferenceChain overwrites the same rank and link fields.
  std::vector<std::pair<int32_t, int32_t>> fast;
  for (int32_t i = 1; i <= engine.lngNumWords; ++i)
    fast.emplace_back(engine.Words[i].lngFrequencyRank, engine.Words[i].lngNextByFrequency);
  int32_t fastFirst = engine.lngFirstFreq;

  ReferenceChain(engine);
  ASSERT_EQ(engine.lngFirstFreq, fastFirst);
  for (int32_t i = 1; i <= engine.lngNumWords; ++i) {
    ASSERT_EQ(engine.Words[i].lngFrequencyRank, fast[i - 1].first) << i;
    ASSERT_EQ(engine.Words[i].lngNextByFrequency, fast[i - 1].second) << i;
  }
  EXPECT_EQ(engine.lngNumWordsIncluded, 2000);
}

}  // namespace
}  // namespace quillary
