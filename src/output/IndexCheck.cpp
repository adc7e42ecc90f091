// The check of a loaded index against the prepared text: one pass over
// every occurrence and one count of the text's listed tokens, both on
// worker threads, on the lower-case text the scanner would see.
#include "output/IndexCheck.h"

#include <algorithm>
#include <atomic>
#include <string>
#include <vector>

#include "engine/StringTests.h"
#include "engine/WordTokens.h"
#include "engine/WorkerJobs.h"
#include "input/TextOps.h"
#include "output/TextFingerprint.h"
#include "platform/WorkerThreads.h"

namespace quillary {

namespace {

constexpr int64_t kParallelFromBytes = int64_t{1} << 20;

// The text as the scan reads it: lower case, double hyphens blanked.
std::string ScannedText(Engine& engine, int workers) {
  std::string text;
  if (workers > 0)
    AssignLowerCaseAccentedInParallel(text, engine.strLine1, workers);
  else
    AssignLowerCaseAccented(text, engine.strLine1);
  BlankDoubleHyphens(text);
  return text;
}

// What a table and a scan are compared by: the number of occurrences and
// the sum of a 64-bit hash of each (word, position) pair, which does not
// depend on the order the pairs come in.
struct PairSum {
  int64_t count = 0;
  uint64_t sum = 0;
};

uint64_t WordHash64(std::string_view word) {
  uint64_t h = 0xcbf29ce484222325ULL;  // FNV-1a
  for (char c : word) h = (h ^ static_cast<unsigned char>(c)) * 0x100000001b3ULL;
  return h;
}

uint64_t PairHash(uint64_t wordHash, int64_t position) {
  uint64_t z = wordHash + static_cast<uint64_t>(position) * 0x9e3779b97f4a7c15ULL;  // splitmix64
  z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
  z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
  return z ^ (z >> 31);
}

// The pairs of the listed tokens of text [from, end).
PairSum ScanPairs(std::string_view text, size_t from, size_t end, int maxLength) {
  PairSum pairs;
  tokens::ScanTokens(
      text, from, end, maxLength, [] {},
      [&pairs](std::string_view word, int64_t lp) {
        ++pairs.count;
        pairs.sum += PairHash(WordHash64(word), lp - static_cast<int64_t>(word.size()));
        return true;
      });
  return pairs;
}

// The pairs of entries [first, last); false when a word's positions are not
// in text order inside the text.
bool TablePairs(const Engine& engine, int32_t first, int32_t last, int64_t length, PairSum& pairs) {
  for (int32_t i = first; i < last; ++i) {
    const WordEntry& entry = engine.Words[i];
    const uint64_t wordHash = WordHash64(entry.strWord);
    int64_t previous = 0;
    for (int32_t position : entry.positions) {
      if (position <= previous || position > length) return false;
      pairs.sum += PairHash(wordHash, position);
      previous = position;
    }
    pairs.count += static_cast<int64_t>(entry.positions.size());
  }
  return true;
}

// Entries of about equal occurrences for each of jobs: job k takes
// [starts[k], starts[k + 1]).
std::vector<int32_t> EntryRanges(const Engine& engine, size_t jobs) {
  int64_t occurrences = 0;
  for (int32_t i = 1; i <= engine.lngNumWords; ++i)
    occurrences += static_cast<int64_t>(engine.Words[i].positions.size());
  std::vector<int32_t> starts{1};
  int64_t sum = 0;
  for (int32_t i = 1; i <= engine.lngNumWords && starts.size() < jobs; ++i) {
    sum += static_cast<int64_t>(engine.Words[i].positions.size());
    if (sum * static_cast<int64_t>(jobs) >= occurrences * static_cast<int64_t>(starts.size()))
      starts.push_back(i + 1);
  }
  starts.push_back(engine.lngNumWords + 1);
  return starts;
}

}  // namespace

bool IndexFitsPreparedText(Engine& engine) {
  const int workers = WorkerThreadsFor(static_cast<int64_t>(engine.strLine1.size()),
                                       kParallelFromBytes, engine.intWorkerThreads);
  const size_t jobs = static_cast<size_t>(std::max(workers, 1));
  const std::string text = ScannedText(engine, workers);
  const int maxLength = engine.intMaxPermittedWordLength;
  const auto length = static_cast<int64_t>(text.size());
  const std::vector<int32_t> ranges = EntryRanges(engine, jobs);
  const std::vector<size_t> parts = CutAtSpaces(text, static_cast<int>(jobs));
  std::vector<PairSum> scanned(jobs), listed(jobs);
  std::atomic<bool> misfit{false};
  std::atomic<bool> noStop{false};  // the check is short and always ends
  RunOnWorkers(
      engine, jobs, noStop,
      [&](size_t k) {
        if (k < parts.size())
          scanned[k] = ScanPairs(text, parts[k], k + 1 < parts.size() ? parts[k + 1] : text.size(),
                                 maxLength);
        if (k + 1 < ranges.size() &&
            !TablePairs(engine, ranges[k], ranges[k + 1], length, listed[k]))
          misfit = true;
      },
      [] {});
  PairSum a, b;
  for (size_t k = 0; k < jobs; ++k) {
    a.count += scanned[k].count;
    a.sum += scanned[k].sum;
    b.count += listed[k].count;
    b.sum += listed[k].sum;
  }
  return !misfit && a.count == b.count && a.sum == b.sum;
}

bool IndexFitsPreparedText(Engine& engine, const std::string& fingerprint) {
  if (!IsKnownFingerprint(fingerprint)) return IndexFitsPreparedText(engine);
  const int workers = WorkerThreadsFor(static_cast<int64_t>(engine.strLine1.size()),
                                       kParallelFromBytes, engine.intWorkerThreads);
  const YieldFunction yield = [&engine] { engine.YieldNow(); };
  if (PreparedTextFingerprint(engine.strLine1, engine.intMaxPermittedWordLength, workers, yield) !=
      fingerprint)
    return false;
  // The same text: the positions a sound file holds fit it; a damaged one's
  // must still never point outside it.
  const auto length = static_cast<int64_t>(engine.strLine1.size());
  size_t sinceYield = 0;
  for (int32_t i = 1; i <= engine.lngNumWords; ++i) {
    const WordEntry& entry = engine.Words[i];
    const auto last = length - static_cast<int64_t>(entry.strWord.size()) + 1;
    for (int32_t position : entry.positions)
      if (position < 1 || position > last) return false;
    if ((sinceYield += entry.positions.size()) >= kYieldBytes) {
      sinceYield = 0;
      yield();
    }
  }
  return true;
}

}  // namespace quillary
