// The word table: a flat open-addressing hash index for scanning, one sort
// into strWord order when scanning ends, the alphabetical sort, accent folding.
#include "engine/WordTable.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <cstring>

#include "engine/WordHash.h"
#include "input/TextOps.h"

namespace quillary {

// While scanning, everything an occurrence touches lies in this index: a slot
// (entry number and the low 32 bits of the word's hash, so that probing
// rarely compares words and the table grows without hashing again) and the
// entry's key and positions side by side. The cold WordEntry is written only
// for a new word; FinishScanning moves the positions into the table.
struct WordHashIndex {
  static constexpr size_t kKeyBytes = 31;
  struct Slot {
    uint32_t tag = 0;
    int32_t entry = 0;  // 0 = empty
  };
  struct Hot {
    uint8_t length = 0;  // the whole word's length; only kKeyBytes are kept here
    char key[kKeyBytes] = {};
    std::vector<int32_t> positions;
  };
  std::vector<Slot> slots;                     // at most half of them used
  std::vector<Hot> hot = std::vector<Hot>(1);  // by entry number; [0] unused
  int32_t Count() const { return static_cast<int32_t>(hot.size()) - 1; }
};

namespace {

using Slot = WordHashIndex::Slot;
using Hot = WordHashIndex::Hot;

constexpr size_t kInitialSlots = 4096;
constexpr size_t kGrowthStep = 500;

Hot MakeHot(std::string_view word) {
  Hot hot;
  hot.length = static_cast<uint8_t>(std::min<size_t>(word.size(), 255));
  std::memcpy(hot.key, word.data(), std::min(word.size(), WordHashIndex::kKeyBytes));
  return hot;
}

bool IsEntryWord(const Engine& engine, const Hot& hot, int32_t entry, std::string_view word) {
  if (hot.length != word.size()) return false;
  if (word.size() <= WordHashIndex::kKeyBytes)
    return std::memcmp(hot.key, word.data(), word.size()) == 0;
  return engine.Words[entry].strWord == word;  // longer than the key: rare, and cold
}

void PlaceInSlot(std::vector<Slot>& slots, Slot slot) {
  size_t mask = slots.size() - 1;
  size_t s = slot.tag & mask;
  while (slots[s].entry != 0) s = (s + 1) & mask;
  slots[s] = slot;
}

void Grow(WordHashIndex& index) {
  std::vector<Slot> old(index.slots.size() * 2);
  old.swap(index.slots);
  for (const Slot& slot : old)
    if (slot.entry != 0) PlaceInSlot(index.slots, slot);
}

// The index of the current table, built afresh when it does not cover it (a
// table that was finished, or filled by other means, and is added to again).
WordHashIndex& IndexFor(Engine& engine) {
  if (!engine.wordIndex) engine.wordIndex = std::make_shared<WordHashIndex>();
  WordHashIndex& index = *engine.wordIndex;
  if (index.Count() == engine.lngNumWords && !index.slots.empty()) return index;
  size_t slots = kInitialSlots;
  while (slots < 2 * static_cast<size_t>(engine.lngNumWords) + 2) slots *= 2;
  index.slots.assign(slots, Slot{});
  index.hot.resize(1);
  for (int32_t i = 1; i <= engine.lngNumWords; ++i) {
    const WordEntry& entry = engine.Words[i];
    index.hot.push_back(MakeHot(entry.strWord));
    index.hot.back().positions = entry.positions;
    PlaceInSlot(index.slots, Slot{HashWord(entry.strWord), i});
  }
  return index;
}

void StoreNewWord(Engine& engine, std::string_view word) {
  if (static_cast<size_t>(engine.lngNumWords) + 1 >= engine.Words.size())
    engine.Words.resize(std::max(engine.Words.size(), static_cast<size_t>(engine.lngNumWords) + 1) +
                        kGrowthStep);
  ++engine.lngNumWords;
  WordEntry& entry = engine.Words[engine.lngNumWords];
  entry.strWord.assign(word);
  entry.strSortKey = SortKeyOf(word);
  entry.lngFrequency = 1;
  entry.lngFrequencyRank = 0;
  entry.lngNextByFrequency = 0;
  entry.blnIncluded = true;
  entry.positions.clear();
  if (engine.lngNumWords % 10 == 0) engine.ui->SetLabelVisible(Label::NumberOfWords, true);
}

// What FoldAccents makes of each byte (nullptr: the byte itself). The two-
// letter forms come first in the fold; the result is the same done at once.
constexpr std::array<const char*, 256> BuildFolded() {
  std::array<const char*, 256> t{};
  struct Range {
    int first, last;
    const char* folded;
  };
  constexpr Range kRanges[] = {
      {0x8C, 0x8C, "Oe"}, {0xC4, 0xC4, "Ae"}, {0xC6, 0xC6, "Ae"}, {0xD6, 0xD6, "Oe"},
      {0xDC, 0xDC, "Ue"}, {0xE4, 0xE4, "ae"}, {0xE6, 0xE6, "ae"}, {0xF6, 0xF6, "oe"},
      {0xFC, 0xFC, "ue"}, {0xDF, 0xDF, "ss"},  // Œ Ä Æ Ö Ü ä æ ö ü ß
      {0x8A, 0x8A, "S"},  {0x9F, 0x9F, "Y"},  {0xC0, 0xC3, "A"},  {0xC5, 0xC5, "A"},
      {0xC7, 0xC7, "C"},  {0xC8, 0xCB, "E"},  {0xCC, 0xCF, "I"},  {0xD0, 0xD0, "D"},
      {0xD1, 0xD1, "N"},  {0xD2, 0xD5, "O"},  {0xD8, 0xD8, "O"},  {0xD9, 0xDB, "U"},
      {0xDD, 0xDD, "Y"},  {0x9A, 0x9A, "s"},  {0xFF, 0xFF, "y"},  {0xE0, 0xE3, "a"},
      {0xE5, 0xE5, "a"},  {0xE7, 0xE7, "c"},  {0xE8, 0xEB, "e"},  {0xEC, 0xEF, "i"},
      {0xF1, 0xF1, "n"},  {0xF2, 0xF5, "o"},  {0xF8, 0xF8, "o"},  {0xF9, 0xFB, "u"},
      {0xFD, 0xFD, "y"},
  };
  for (const Range& r : kRanges)
    for (int c = r.first; c <= r.last; ++c) t[c] = r.folded;
  return t;
}

constexpr std::array<const char*, 256> kFolded = BuildFolded();

bool InWordOrder(const WordEntry& a, const WordEntry& b) {
  return a.strWord < b.strWord;
}

}  // namespace

void ResetWordTable(Engine& engine) {
  engine.Words.assign(501, WordEntry{});
  engine.lngNumWords = 0;
  engine.wordIndex.reset();
}

void AddWordToList(Engine& engine, std::string_view word) {
  if (static_cast<int64_t>(word.size()) > engine.intMaxPermittedWordLength) return;
  auto position = static_cast<int32_t>(engine.lngLP - static_cast<int64_t>(word.size()));
  WordHashIndex& index = IndexFor(engine);
  uint32_t tag = HashWord(word);
  size_t mask = index.slots.size() - 1;
  size_t s = tag & mask;
  for (; index.slots[s].entry != 0; s = (s + 1) & mask) {
    const Slot& slot = index.slots[s];
    if (slot.tag != tag) continue;
    Hot& hot = index.hot[slot.entry];
    if (!IsEntryWord(engine, hot, slot.entry, word)) continue;
    hot.positions.push_back(position);
    return;
  }
  StoreNewWord(engine, word);
  index.slots[s] = Slot{tag, engine.lngNumWords};
  index.hot.push_back(MakeHot(word));
  index.hot.back().positions.push_back(position);
  if (2 * static_cast<size_t>(index.Count()) > index.slots.size()) Grow(index);
}

void FinishScanning(Engine& engine) {
  if (engine.wordIndex && engine.wordIndex->Count() == engine.lngNumWords) {
    std::vector<Hot>& hot = engine.wordIndex->hot;
    for (int32_t i = 1; i <= engine.lngNumWords; ++i) {
      engine.Words[i].positions = std::move(hot[i].positions);
      engine.Words[i].lngFrequency = static_cast<int32_t>(engine.Words[i].positions.size());
    }
  }
  engine.wordIndex.reset();
  auto first = engine.Words.begin() + 1;
  auto last = first + engine.lngNumWords;
  if (!std::is_sorted(first, last, InWordOrder)) std::sort(first, last, InWordOrder);
  assert(std::adjacent_find(first, last,
                            [](const WordEntry& a, const WordEntry& b) {
                              return a.strWord == b.strWord;
                            }) == last &&
         "the word table holds each word once");
  // Growth left up to half of each position list unused; the listing keeps the
  // table for the whole run, so give it back.
  for (auto it = first; it != last; ++it) it->positions.shrink_to_fit();
}

bool FindWord(const Engine& engine, std::string_view key, int32_t count, int32_t& index) {
  if (count <= 0) {
    index = -1;
    return false;
  }
  auto first = engine.Words.begin() + 1;
  auto last = first + count;
  auto it = std::lower_bound(first, last, key,
                             [](const WordEntry& e, std::string_view k) { return e.strWord < k; });
  auto place = static_cast<int32_t>(it - engine.Words.begin());
  if (it != last && it->strWord == key) {
    index = place;
    return true;
  }
  index = -place;
  return false;
}

void SortWordTable(Engine& engine, int32_t first, int32_t last) {
  first = std::max(first, 1);
  last = std::min(last, engine.lngNumWords);
  if (first >= last) return;
  std::sort(engine.Words.begin() + first, engine.Words.begin() + last + 1,
            [](const WordEntry& a, const WordEntry& b) {
              int byKey = a.strSortKey.compare(b.strSortKey);
              return byKey != 0 ? byKey < 0 : a.strWord < b.strWord;
            });
}

std::string FoldAccents(std::string_view text) {
  std::string result;
  result.reserve(text.size() + 4);
  for (char c : text) {
    const char* folded = kFolded[static_cast<unsigned char>(c)];
    if (folded)
      result += folded;
    else
      result += c;
  }
  return result;
}

std::string SortKeyOf(std::string_view word) {
  std::string key = FoldAccents(word);
  LowerCaseAccentedInPlace(key);
  return key;
}

}  // namespace quillary
