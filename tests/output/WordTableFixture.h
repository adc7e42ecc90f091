// Builds a small prepared text and its word table by hand for listing tests:
// every run of letters, digits and hyphens is a word at the position of its
// first character, the table sorted by word, all words included and chained
// by frequency (ties in table order) as the passes leave them.
#pragma once

#include <algorithm>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/Engine.h"
#include "output/ContextLine.h"

namespace quillary::testing {

inline bool IsFixtureWordChar(char c) {
  return IsTableLetter(c) || (c >= '0' && c <= '9') || c == '-';
}

inline std::string LowerFixture(std::string s) {
  for (char& c : s) c = LowerCase1252(c);
  return s;
}

// Fills the table from the words found in engine.strLine1.
inline void BuildWordTable(Engine& engine) {
  const std::string& text = engine.strLine1;
  std::vector<WordEntry> entries;
  std::unordered_map<std::string, size_t> entryOf;
  for (size_t i = 0; i < text.size();) {
    if (!IsFixtureWordChar(text[i])) {
      ++i;
      continue;
    }
    size_t j = i;
    while (j < text.size() && IsFixtureWordChar(text[j])) ++j;
    std::string word = LowerFixture(text.substr(i, j - i));
    auto [at, added] = entryOf.try_emplace(word, entries.size());
    if (added) {
      entries.push_back({});
      entries.back().strWord = word;
    }
    auto it = entries.begin() + static_cast<std::ptrdiff_t>(at->second);
    it->positions.push_back(static_cast<int32_t>(i + 1));
    ++it->lngFrequency;
    i = j;
  }
  std::sort(entries.begin(), entries.end(),
            [](const WordEntry& a, const WordEntry& b) { return a.strWord < b.strWord; });
  engine.Words.assign(1, WordEntry{});
  engine.Words.insert(engine.Words.end(), entries.begin(), entries.end());
  engine.lngNumWords = static_cast<int32_t>(entries.size());
  engine.intPositionWidth = static_cast<int>(std::to_string(text.size()).size());
  // Inclusion, counts and the frequency chain.
  std::vector<int32_t> order;
  engine.lngNumOccurrences = 0;
  engine.lngMaxFrequency = 0;
  for (int32_t i = 1; i <= engine.lngNumWords; ++i) {
    engine.Words[i].blnIncluded = true;
    order.push_back(i);
    engine.lngNumOccurrences += engine.Words[i].lngFrequency;
    engine.lngMaxFrequency = std::max(engine.lngMaxFrequency, engine.Words[i].lngFrequency);
  }
  engine.lngNumWordsIncluded = engine.lngNumWords;
  std::stable_sort(order.begin(), order.end(), [&](int32_t a, int32_t b) {
    return engine.Words[a].lngFrequency > engine.Words[b].lngFrequency;
  });
  engine.lngFirstFreq = order.empty() ? 0 : order[0];
  for (size_t k = 0; k < order.size(); ++k) {
    engine.Words[order[k]].lngFrequencyRank = static_cast<int32_t>(k + 1);
    engine.Words[order[k]].lngNextByFrequency = k + 1 < order.size() ? order[k + 1] : 0;
  }
}

// Sets the prepared text " " + text + " " (line breaks already written " / ")
// and builds its table.
inline void LoadText(Engine& engine, const std::string& text) {
  engine.strLine1 = " " + text + " ";
  engine.strLine = LowerFixture(engine.strLine1);
  BuildWordTable(engine);
}

// The index of word in the table; 0 when absent.
inline int32_t EntryOf(const Engine& engine, const std::string& word) {
  for (int32_t i = 1; i <= engine.lngNumWords; ++i)
    if (engine.Words[i].strWord == word) return i;
  return 0;
}

// Only the given word stays included.
inline void IncludeOnly(Engine& engine, const std::string& word) {
  engine.lngNumWordsIncluded = 0;
  for (int32_t i = 1; i <= engine.lngNumWords; ++i) {
    engine.Words[i].blnIncluded = engine.Words[i].strWord == word;
    if (engine.Words[i].blnIncluded) {
      ++engine.lngNumWordsIncluded;
      engine.lngFirstFreq = i;
      engine.Words[i].lngNextByFrequency = 0;
    }
  }
}

}  // namespace quillary::testing
