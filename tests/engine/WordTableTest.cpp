// The word table: occurrences, positions, order while scanning, the
// alphabetical sort, accent folding; and that the hash-indexed table gives
// exactly what a table kept sorted by binary insertion gives.
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

#include "engine/WordTable.h"
#include "support/ScriptedUi.h"

namespace quillary {
namespace {

using testing::ScriptedUi;

// Each test drives the word table through a scripted engine: it resets the table, feeds words with
// AddAt as the scanner would, calls FinishScanning, and then reads engine.Words. Slot 0 of that
// vector is not a word, so entries run from 1 to lngNumWords. Two orders are told apart: byte
// order of the words after FinishScanning, and order by accent-folded key after SortWordTable. The
// last test feeds one random word stream to the engine and to a plain sorted vector, and requires
// equal words, counts and positions.
std::vector<std::string> WordsInTable(const Engine& engine) {
  std::vector<std::string> words;
  for (int32_t i = 1; i <= engine.lngNumWords; ++i) words.push_back(engine.Words[i].strWord);
  return words;
}

// Adds word as if the scanner had just read it ending at position end.
void AddAt(Engine& engine, const std::string& word, int64_t end) {
  // AddWordToList derives the start of the word from lngLP, so it must be set before the call:
  // "cat" ending at 5 is recorded at 5 - 3 = 2.
  engine.lngLP = end;
  AddWordToList(engine, word);
}

TEST(WordTable, CountsOccurrencesWithTheirPositions) {
  ScriptedUi ui;
  Engine engine(ui);
  ResetWordTable(engine);
  AddAt(engine, "cat", 5);
  AddAt(engine, "dog", 9);
  AddAt(engine, "cat", 14);
  FinishScanning(engine);
  ASSERT_EQ(engine.lngNumWords, 2);
  EXPECT_EQ(engine.Words[1].strWord, "cat");
  EXPECT_EQ(engine.Words[1].lngFrequency, 2);
  EXPECT_EQ(engine.Words[1].positions, (std::vector<int32_t>{2, 11}));
  EXPECT_EQ(engine.Words[1].strSortKey, "cat");
  EXPECT_TRUE(engine.Words[1].blnIncluded);
  EXPECT_EQ(engine.Words[2].positions, (std::vector<int32_t>{6}));
}

TEST(WordTable, IsInWordOrderAfterScanningAndFindWordKeepsItsContract) {
  ScriptedUi ui;
  Engine engine(ui);
  ResetWordTable(engine);
  for (const char* w : {"zeta", "alpha", "mu"}) AddAt(engine, w, 10);
  FinishScanning(engine);
  EXPECT_EQ(WordsInTable(engine), (std::vector<std::string>{"alpha", "mu", "zeta"}));

  // A miss returns the insertion slot negated: "beta" belongs between alpha (1) and mu (2), hence
  // -2, and "zz" belongs after the third word, hence -4.
  struct Case {
    const char* key;
    bool found;
    int32_t index;
  };
  for (const Case& c : {Case{"alpha", true, 1}, Case{"mu", true, 2}, Case{"zeta", true, 3},
                        Case{"aaa", false, -1}, Case{"beta", false, -2}, Case{"zz", false, -4}}) {
    int32_t index = 0;
    EXPECT_EQ(FindWord(engine, c.key, engine.lngNumWords, index), c.found) << c.key;
    EXPECT_EQ(index, c.index) << c.key;
  }
  // The search covers just the first 0 entries, so "mu" is not found although the table holds it.
  // Starting from 7 shows that the index is written on a miss too.
  int32_t index = 7;
  EXPECT_FALSE(FindWord(engine, "mu", 0, index));
  EXPECT_EQ(index, -1);
}

TEST(WordTable, SkipsWordsLongerThanThirtyCharacters) {
  ScriptedUi ui;
  Engine engine(ui);
  ResetWordTable(engine);
  // The first word has 32 characters and is dropped without an entry; the second has exactly 30,
  // the longest length still kept.
  AddAt(engine, std::string(31, 'a') + "b", 40);
  AddAt(engine, std::string(29, 'a') + "b", 40);
  FinishScanning(engine);
  ASSERT_EQ(engine.lngNumWords, 1);
  EXPECT_EQ(engine.Words[1].strWord.size(), 30u);
}

TEST(WordTable, GrowsByFiveHundredEntries) {
  ScriptedUi ui;
  Engine engine(ui);
  ResetWordTable(engine);
  // 500 usable entries plus the unused slot 0. The 501st distinct word below no longer fits and
  // brings the size to 1001.
  EXPECT_EQ(engine.Words.size(), 501u);
  for (int i = 0; i < 500; ++i) AddAt(engine, "w" + std::to_string(1000 + i), 10);
  EXPECT_EQ(engine.Words.size(), 501u);
  AddAt(engine, "w9999", 10);
  EXPECT_EQ(engine.Words.size(), 1001u);
  EXPECT_EQ(engine.lngNumWords, 501);
  EXPECT_TRUE(ui.visible[Label::NumberOfWords]);  // shown at every tenth new word
}

TEST(WordTable, AddingAfterFinishingKeepsEachWordOnce) {
  ScriptedUi ui;
  Engine engine(ui);
  ResetWordTable(engine);
  AddAt(engine, "mu", 3);
  AddAt(engine, "zeta", 8);
  FinishScanning(engine);
  // FinishScanning may have reordered the table, so a later add must still find "zeta" where it
  // now stands. Otherwise it would appear twice instead of reaching a frequency of 2.
  AddAt(engine, "zeta", 20);
  AddAt(engine, "alpha", 30);
  FinishScanning(engine);
  EXPECT_EQ(WordsInTable(engine), (std::vector<std::string>{"alpha", "mu", "zeta"}));
  EXPECT_EQ(engine.Words[3].lngFrequency, 2);
}

TEST(WordTable, FoldsAccentsForTheSortKey) {
  // The literal is split because a hex escape takes in as many hex digits as follow: "\xDFe" would
  // be read as one oversized character.
  EXPECT_EQ(FoldAccents("stra\xDF"
                        "e"),
            "strasse");
  EXPECT_EQ(FoldAccents("\xFC"
                        "ber \xC4rger \x8C"
                        "uvre"),
            "ueber Aerger Oeuvre");
  EXPECT_EQ(FoldAccents("r\xE9sum\xE9 \xE0\xE7\xF1\xF8\xFD\xFF\x9A"), "resume acnoyys");
  EXPECT_EQ(FoldAccents("\x9C\xF0\xFE\xDE"), "\x9C\xF0\xFE\xDE");  // not folded
  // These 53 bytes fold to one plain letter each, case preserved, so the result has the length of
  // the input.
  EXPECT_EQ(FoldAccents("\x8A\x9F\xC0\xC1\xC2\xC3\xC5\xC7\xC8\xC9\xCA\xCB\xCC\xCD\xCE\xCF\xD0\xD1"
                        "\xD2\xD3\xD4\xD5\xD8\xD9\xDA\xDB\xDD\x9A\xFF\xE0\xE1\xE2\xE3\xE5\xE7\xE8"
                        "\xE9\xEA\xEB\xEC\xED\xEE\xEF\xF1\xF2\xF3\xF4\xF5\xF8\xF9\xFA\xFB\xFD"),
            "SYAAAAACEEEEIIIIDNOOOOOUUUYsyaaaaaceeeeiiiinooooouuuy");
  // These ten bytes become two letters each, so folding can lengthen a word.
  EXPECT_EQ(FoldAccents("\x8C\xC4\xC6\xD6\xDC\xE4\xE6\xF6\xFC\xDF"), "OeAeAeOeUeaeaeoeuess");
  // SortKeyOf also lowers the case, which FoldAccents leaves alone.
  EXPECT_EQ(SortKeyOf("\xC9"
                      "COLE"),
            "ecole");
}

TEST(WordTable, SortsByFoldedKeyAndEqualKeysByWord) {
  ScriptedUi ui;
  Engine engine(ui);
  ResetWordTable(engine);
  for (const std::string w : {"zebra",
                              "\x9C"
                              "uvre",
                              "r\xE9sum\xE9", "resume",
                              "\xFC"
                              "ber",
                              "stra\xDF"
                              "e",
                              "strasse", "strat", "uber", "uegx"})
    AddAt(engine, w, 20);
  FinishScanning(engine);
  SortWordTable(engine, 1, engine.lngNumWords);
  // Equal keys fall back to the bytes of the word, so plain 'e' (0x65) precedes 0xE9. "uegx" shows
  // that 0xFC sorts as "ue", between "uber" and "uegx". Byte 0x9C is not folded and compares above
  // 'z', so that word comes last.
  EXPECT_EQ(WordsInTable(engine), (std::vector<std::string>{"resume", "r\xE9sum\xE9", "strasse",
                                                            "stra\xDF"
                                                            "e",
                                                            "strat", "uber",
                                                            "\xFC"
                                                            "ber",
                                                            "uegx", "zebra",
                                                            "\x9C"
                                                            "uvre"}));
  EXPECT_EQ(engine.Words[1].strSortKey, engine.Words[2].strSortKey);
}

// The table as the scanner once kept it: sorted by strWord at every step,
// each occurrence found by binary search, a new word inserted in place.
struct ReferenceEntry {
  std::string word;
  int32_t frequency = 0;
  std::vector<int32_t> positions;
};

void ReferenceAdd(std::vector<ReferenceEntry>& table, const std::string& word, int32_t position) {
  if (word.size() > 30) return;
  int lo = 0, hi = static_cast<int>(table.size());
  // Entries before lo are less than word, entries from hi on are not. For "mu" in {alpha, zeta},
  // mid 1 sets hi to 1, mid 0 sets lo to 1, and "mu" goes in at 1.
  while (lo < hi) {
    int mid = (lo + hi) / 2;
    if (table[mid].word < word)
      lo = mid + 1;
    else
      hi = mid;
  }
  // When every entry is less than word, lo equals the size, so the bound is tested before the
  // entry is read.
  if (lo < static_cast<int>(table.size()) && table[lo].word == word) {
    ++table[lo].frequency;
    table[lo].positions.push_back(position);
    return;
  }
  table.insert(table.begin() + lo, ReferenceEntry{word, 1, {position}});
}

TEST(WordTable, HashIndexGivesWhatBinaryInsertionGives) {
  // A fixed seed repeats the same words on each run, so a failure can be reproduced.
  std::mt19937 random(20240611);
  const std::string letters = "abcdez-9\xE9\xFC\xDF\x9C";
  std::vector<std::string> vocabulary;
  for (int i = 0; i < 3000; ++i) {
    std::string w;
    int length = 1 + static_cast<int>(random() % 34);  // some beyond 30
    for (int k = 0; k < length; ++k) w += letters[random() % letters.size()];
    vocabulary.push_back(w);
  }
  ScriptedUi ui;
  Engine engine(ui);
  ResetWordTable(engine);
  std::vector<ReferenceEntry> reference;
  int64_t end = 40;
  // The cube favours low indexes: a draw of 0.5 gives 0.125 * 3000 = 375, so about half the picks
  // fall in the first 375 words. The largest draw, 0.999, gives 2991, still inside the vocabulary.
  for (int n = 0; n < 40000; ++n) {
    // Skewed choice, so that some words are frequent and many are rare.
    size_t pick = static_cast<size_t>(std::pow(random() % 1000 / 1000.0, 3) * vocabulary.size());
    const std::string& w = vocabulary[pick];
    end += 1 + static_cast<int64_t>(w.size());
    AddAt(engine, w, end);
    ReferenceAdd(reference, w, static_cast<int32_t>(end - static_cast<int64_t>(w.size())));
  }
  FinishScanning(engine);
  // Fatal on purpose: with unequal counts the loop below could read past the engine's entries.
  ASSERT_EQ(engine.lngNumWords, static_cast<int32_t>(reference.size()));
  for (size_t i = 0; i < reference.size(); ++i) {
    const WordEntry& e = engine.Words[i + 1];
    ASSERT_EQ(e.strWord, reference[i].word) << i;
    ASSERT_EQ(e.lngFrequency, reference[i].frequency) << e.strWord;
    ASSERT_EQ(e.positions, reference[i].positions) << e.strWord;
    ASSERT_EQ(e.strSortKey, SortKeyOf(e.strWord));
  }
}

}  // namespace
}  // namespace quillary
