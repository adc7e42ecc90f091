// The word table: a flat open-addressing hash index for scanning, one sort
// into strWord order when scanning ends, the alphabetical sort, accent folding.
#include "engine/WordTable.h"

#include <algorithm>
#include <cassert>
#include <cstring>

#include "input/TextOps.h"

namespace quillary {

// Slots hold entry indices (0 = empty) and the low 32 bits of their word's
// hash, which both speeds up comparison and lets the table grow without
// hashing again. At most half of the slots are used.
struct WordHashIndex {
  std::vector<int32_t> entries;
  std::vector<uint32_t> tags;
  int32_t count = 0;  // entries 1..count of Words are indexed
};

namespace {

constexpr size_t kInitialSlots = 4096;
constexpr size_t kGrowthStep = 500;

uint32_t HashWord(std::string_view word) {
  uint64_t h = 0x9E3779B97F4A7C15ull ^ word.size();
  size_t i = 0;
  for (; i + 8 <= word.size(); i += 8) {
    uint64_t chunk;
    std::memcpy(&chunk, word.data() + i, 8);
    h = (h ^ chunk) * 0xBF58476D1CE4E5B9ull;
    h ^= h >> 31;
  }
  uint64_t tail = 0;
  std::memcpy(&tail, word.data() + i, word.size() - i);
  h = (h ^ tail) * 0x94D049BB133111EBull;
  h ^= h >> 32;
  h *= 0xBF58476D1CE4E5B9ull;
  return static_cast<uint32_t>(h ^ (h >> 29));
}

void PlaceInSlot(WordHashIndex& index, int32_t entry, uint32_t tag) {
  size_t mask = index.entries.size() - 1;
  size_t slot = tag & mask;
  while (index.entries[slot] != 0) slot = (slot + 1) & mask;
  index.entries[slot] = entry;
  index.tags[slot] = tag;
}

void Grow(WordHashIndex& index, size_t slots) {
  std::vector<int32_t> oldEntries(slots, 0);
  std::vector<uint32_t> oldTags(slots, 0);
  oldEntries.swap(index.entries);
  oldTags.swap(index.tags);
  for (size_t s = 0; s < oldEntries.size(); ++s)
    if (oldEntries[s] != 0) PlaceInSlot(index, oldEntries[s], oldTags[s]);
}

// The index of the current table, built afresh when it does not cover it (a
// table that was finished, or filled by other means, and is added to again).
WordHashIndex& IndexFor(Engine& engine) {
  if (!engine.wordIndex) engine.wordIndex = std::make_shared<WordHashIndex>();
  WordHashIndex& index = *engine.wordIndex;
  if (index.count == engine.lngNumWords && !index.entries.empty()) return index;
  size_t slots = kInitialSlots;
  while (slots < 2 * static_cast<size_t>(engine.lngNumWords) + 2) slots *= 2;
  index.entries.assign(slots, 0);
  index.tags.assign(slots, 0);
  for (int32_t i = 1; i <= engine.lngNumWords; ++i)
    PlaceInSlot(index, i, HashWord(engine.Words[i].strWord));
  index.count = engine.lngNumWords;
  return index;
}

// The entry holding word, or the free slot where it belongs (entry 0).
size_t FindSlot(const Engine& engine, const WordHashIndex& index, std::string_view word,
                uint32_t tag) {
  size_t mask = index.entries.size() - 1;
  size_t slot = tag & mask;
  while (index.entries[slot] != 0) {
    if (index.tags[slot] == tag && engine.Words[index.entries[slot]].strWord == word) return slot;
    slot = (slot + 1) & mask;
  }
  return slot;
}

void StoreNewWord(Engine& engine, std::string_view word, int32_t position) {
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
  entry.positions.assign(1, position);
  if (engine.lngNumWords % 10 == 0) engine.ui->SetLabelVisible(Label::NumberOfWords, true);
}

bool InWordOrder(const WordEntry& a, const WordEntry& b) { return a.strWord < b.strWord; }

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
  size_t slot = FindSlot(engine, index, word, tag);
  if (index.entries[slot] != 0) {
    WordEntry& entry = engine.Words[index.entries[slot]];
    ++entry.lngFrequency;
    entry.positions.push_back(position);
    return;
  }
  StoreNewWord(engine, word, position);
  index.entries[slot] = engine.lngNumWords;
  index.tags[slot] = tag;
  index.count = engine.lngNumWords;
  if (2 * static_cast<size_t>(index.count) > index.entries.size()) Grow(index, index.entries.size() * 2);
}

void FinishScanning(Engine& engine) {
  engine.wordIndex.reset();
  auto first = engine.Words.begin() + 1;
  auto last = first + engine.lngNumWords;
  if (!std::is_sorted(first, last, InWordOrder)) std::sort(first, last, InWordOrder);
  assert(std::adjacent_find(first, last, [](const WordEntry& a, const WordEntry& b) {
           return a.strWord == b.strWord;
         }) == last && "the word table holds each word once");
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
  for (char ch : text) {
    auto c = static_cast<unsigned char>(ch);
    const char* pair = nullptr;
    switch (c) {
      case 0x8C: case 0xD6: pair = "Oe"; break;   // Œ Ö
      case 0xC4: case 0xC6: pair = "Ae"; break;   // Ä Æ
      case 0xDC: pair = "Ue"; break;              // Ü
      case 0xE4: case 0xE6: pair = "ae"; break;   // ä æ
      case 0xF6: pair = "oe"; break;              // ö
      case 0xFC: pair = "ue"; break;              // ü
      case 0xDF: pair = "ss"; break;              // ß
      default: break;
    }
    if (pair) {
      result += pair;
      continue;
    }
    char base = ch;
    if (c == 0x8A) base = 'S';
    else if (c == 0x9F || c == 0xDD) base = 'Y';
    else if (c >= 0xC0 && c <= 0xC5) base = 'A';
    else if (c == 0xC7) base = 'C';
    else if (c >= 0xC8 && c <= 0xCB) base = 'E';
    else if (c >= 0xCC && c <= 0xCF) base = 'I';
    else if (c == 0xD0) base = 'D';
    else if (c == 0xD1) base = 'N';
    else if ((c >= 0xD2 && c <= 0xD5) || c == 0xD8) base = 'O';
    else if (c >= 0xD9 && c <= 0xDB) base = 'U';
    else if (c == 0x9A) base = 's';
    else if (c == 0xFF || c == 0xFD) base = 'y';
    else if (c >= 0xE0 && c <= 0xE5) base = 'a';
    else if (c == 0xE7) base = 'c';
    else if (c >= 0xE8 && c <= 0xEB) base = 'e';
    else if (c >= 0xEC && c <= 0xEF) base = 'i';
    else if (c == 0xF1) base = 'n';
    else if ((c >= 0xF2 && c <= 0xF5) || c == 0xF8) base = 'o';
    else if (c >= 0xF9 && c <= 0xFB) base = 'u';
    result += base;
  }
  return result;
}

std::string SortKeyOf(std::string_view word) {
  std::string key = FoldAccents(word);
  LowerCaseAccentedInPlace(key);
  return key;
}

}  // namespace quillary
