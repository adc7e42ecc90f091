// The inclusion, counting and frequency-chain passes. The chain comes from one
// stable sort instead of a scan of the table per frequency value: the same
// ranks and links, in n log n.
#include "engine/Passes.h"

#include <algorithm>
#include <vector>

#include "engine/WordScanner.h"

namespace quillary {

namespace {

// Decides which words of the table are included, totals them and links them from most to least
// frequent. MarkIncludedWords sets blnIncluded, CountIncludedWords derives the totals and the
// highest frequency from it, and ChainByFrequency relies on both, so the passes must run in that
// order. They share entries 1..lngNumWords of the engine's table.
bool ContainsDigit(const std::string& word) {
  return word.find_first_of("0123456789") != std::string::npos;
}

bool IsIncludedInCreateMode(const Engine& engine, const WordEntry& entry,
                            const ExtraStopWordSet& extraStopWords) {
  const Controls& c = engine.controls;
  if (c.chkAllowWordsWithHyphens != 1 && entry.strWord.find('-') != std::string::npos) return false;
  if (c.chkAllowWordsWithNumerals != 1 && ContainsDigit(entry.strWord)) return false;
  // The threshold itself passes: at 2, a word found once is dropped and one found twice stays.
  if (c.chkIgnoreInfrequentWords == 1 && entry.lngFrequency < engine.intThresholdFrequency)
    return false;
  return !IsStopWord(engine, entry.strWord, extraStopWords);
}

void BuildKeywordHeads(Engine& engine) {
  if (engine.intNumKeywords <= 0) return;
  engine.strKeywordHeads.assign(engine.intNumKeywords + 1, std::string());
  for (int k = 1; k <= engine.intNumKeywords && k < static_cast<int>(engine.strKeywords.size());
       ++k) {
    const std::string& keyword = engine.strKeywords[k];
    // Without a plus sign, find gives npos and substr takes the whole keyword: "run+fast" yields
    // "run", and "run" stays "run".
    engine.strKeywordHeads[k] = keyword.substr(0, keyword.find('+'));
  }
}

}  // namespace

void MarkIncludedWords(Engine& engine) {
  if (engine.controls.optSearch()) {
    BuildKeywordHeads(engine);
    for (int32_t i = 1; i <= engine.lngNumWords; ++i)
      engine.Words[i].blnIncluded = IsSearchWord(engine, engine.Words[i].strWord);
    return;
  }
  // The set holds views into strExtraStopWords, so that string must not change until the loop
  // ends.
  const ExtraStopWordSet extraStopWords(engine.strExtraStopWords);
  for (int32_t i = 1; i <= engine.lngNumWords; ++i)
    engine.Words[i].blnIncluded = IsIncludedInCreateMode(engine, engine.Words[i], extraStopWords);
}

void CountIncludedWords(Engine& engine) {
  engine.lngNumWordsIncluded = 0;
  engine.lngMaxFrequency = 0;
  engine.lngNumOccurrences = 0;
  for (int32_t i = 1; i <= engine.lngNumWords; ++i) {
    const WordEntry& entry = engine.Words[i];
    if (!entry.blnIncluded) continue;
    ++engine.lngNumWordsIncluded;
    engine.lngNumOccurrences += entry.lngFrequency;
    engine.lngMaxFrequency = std::max(engine.lngMaxFrequency, entry.lngFrequency);
  }
}

void ChainByFrequency(Engine& engine) {
  engine.lngFirstFreq = 0;
  std::vector<int32_t> ranked;
  ranked.reserve(engine.lngNumWordsIncluded);
  for (int32_t i = 1; i <= engine.lngNumWords; ++i) {
    WordEntry& entry = engine.Words[i];
    // Cleared for excluded words too, so no link or rank from an earlier pass survives.
    entry.lngNextByFrequency = 0;
    entry.lngFrequencyRank = 0;
    // Only the frequencies 1..lngMaxFrequency of the counting pass are ranked.
    if (entry.blnIncluded && entry.lngFrequency >= 1 &&
        entry.lngFrequency <= engine.lngMaxFrequency)
      ranked.push_back(i);
  }
  // Stability keeps equal frequencies in table order: entries 1, 2 and 3 with frequencies 3, 5 and
  // 3 are ranked 2, 1, 3.
  std::stable_sort(ranked.begin(), ranked.end(), [&engine](int32_t a, int32_t b) {
    return engine.Words[a].lngFrequency > engine.Words[b].lngFrequency;
  });
  if (ranked.empty()) return;
  engine.lngFirstFreq = ranked.front();
  for (size_t r = 0; r < ranked.size(); ++r) {
    WordEntry& entry = engine.Words[ranked[r]];
    entry.lngFrequencyRank = static_cast<int32_t>(r + 1);
    // The last ranked word keeps the 0 set above, which ends the chain.
    if (r + 1 < ranked.size() && static_cast<int64_t>(r + 1) <= engine.lngNumWordsIncluded)
      entry.lngNextByFrequency = ranked[r + 1];
    if (engine.blnStartUpCompleted) engine.DoEvents();
  }
}

}  // namespace quillary
