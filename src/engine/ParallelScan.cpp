// Parts of the text scanned on worker threads, then merged on them too. A
// part begins at a space, where a scan from the start would find the same
// tokens. Each part is lower-cased, and its double hyphens blanked, into a
// buffer of its worker as it is taken: a run of hyphens never spans a space,
// so the part's blanking is the whole text's, and no lower-case copy of the
// whole text is needed. Each part files its words into buckets by hash;
// bucket b of every part is then merged by one thread, a word getting the
// positions of part 1, then of part 2, and so on, so every position list is
// in text order as on one thread. The window's thread only puts the sorted
// buckets together.
#include "engine/ParallelScan.h"

#include <algorithm>
#include <atomic>
#include <vector>

#ifdef __GLIBC__
#include <malloc.h>
#endif

#include "engine/PositionChunks.h"
#include "engine/Progress.h"
#include "engine/StringTests.h"
#include "engine/WordArena.h"
#include "engine/WordHash.h"
#include "engine/WordTable.h"
#include "engine/WordTokens.h"
#include "engine/WorkerJobs.h"
#include "platform/WorkerThreads.h"
#include "text/Cp1252Case.h"

namespace quillary {

namespace {

// Below this many characters the threads cost more than they save.
constexpr int64_t kParallelFromBytes = int64_t{1} << 20;
// A part reports its progress and looks for a stop this often (characters).
constexpr size_t kReportEvery = size_t{1} << 16;
// The table's first size; it grows by doubling at half full.
constexpr size_t kInitialSlots = 4096;
// At most this many parts (CutAtSpaces' limit), and this many per thread.
constexpr int kMaxParts = 256;
constexpr int kPartsPerWorker = 4;
constexpr size_t kMinPartBytes = size_t{512} << 10;
// The word table grows by this many entries at a time on one thread.
constexpr size_t kGrowthStep = 500;

// One part's words in first-seen order, with a hash index whose slots keep
// the hash, so that a look-up rarely touches an entry it does not want.
class PartWords {
 public:
  struct Entry {
    std::string_view word;  // a view into the part's arena
    uint32_t hash;
    PositionChunks::List positions;
  };

  // A new word is copied into arena: word is a view into a reused buffer.
  void Add(std::string_view word, uint32_t hash, int32_t position, WordArena& arena) {
    const size_t mask = slots_.size() - 1;
    size_t s = hash & mask;
    for (; slots_[s].entry != 0; s = (s + 1) & mask) {
      if (slots_[s].hash != hash) continue;
      Entry& entry = entries[static_cast<size_t>(slots_[s].entry) - 1];
      if (entry.word != word) continue;
      chunks.Append(entry.positions, position);
      return;
    }
    entries.push_back(Entry{arena.Keep(word), hash, {}});
    chunks.Append(entries.back().positions, position);
    slots_[s] = Slot{hash, static_cast<int32_t>(entries.size())};
    if (2 * entries.size() > slots_.size()) Grow();
  }

  // The entry of word, added (with no positions) when it is new.
  int32_t FindOrAdd(std::string_view word, uint32_t hash) {
    const size_t mask = slots_.size() - 1;
    size_t s = hash & mask;
    for (; slots_[s].entry != 0; s = (s + 1) & mask)
      if (slots_[s].hash == hash && entries[static_cast<size_t>(slots_[s].entry) - 1].word == word)
        return slots_[s].entry - 1;
    entries.push_back(Entry{word, hash, {}});
    slots_[s] = Slot{hash, static_cast<int32_t>(entries.size())};
    if (2 * entries.size() > slots_.size()) Grow();
    return static_cast<int32_t>(entries.size()) - 1;
  }

  std::vector<Entry> entries;
  PositionChunks chunks;  // the entries' positions

 private:
  struct Slot {
    uint32_t hash = 0;
    int32_t entry = 0;  // entries index + 1; 0 = empty
  };
  void Grow() {
    std::vector<Slot> old(slots_.size() * 2);
    old.swap(slots_);
    const size_t mask = slots_.size() - 1;
    for (const Slot& slot : old) {
      if (slot.entry == 0) continue;
      size_t s = slot.hash & mask;
      while (slots_[s].entry != 0) s = (s + 1) & mask;
      slots_[s] = slot;
    }
  }
  std::vector<Slot> slots_ = std::vector<Slot>(kInitialSlots);
};

struct Part {
  size_t from = 0, end = 0;  // [from, end) of the text; from is 0 or a space
  size_t stoppedAt = 0;      // where the scan of the part stopped
  std::atomic<int64_t> done{0};
  std::vector<PartWords> buckets;
  WordArena arena;  // the part's distinct words
};

// The scan's text for part into buffer, which starts at base: lower case,
// double hyphens blanked. Beyond the part it holds the space that ends it,
// so that a scan of the buffer stops where one of the whole text does; a
// part after the first gets the byte before it too, so that no pair of
// hyphens in it is taken for one at the start of the text.
size_t PrepareBuffer(std::string_view text, const Part& part, std::string& buffer) {
  const size_t base = part.from > 0 ? part.from - 1 : 0;
  const size_t stop = std::min(part.end + 1, text.size());
  buffer.resize(stop - base);
  for (size_t i = base; i < stop; ++i)
    buffer[i - base] = static_cast<char>(kCp1252Lower[static_cast<unsigned char>(text[i])]);
  BlankDoubleHyphens(buffer);
  return base;
}

size_t BucketOf(uint32_t hash, size_t buckets) {
  return static_cast<size_t>((static_cast<uint64_t>(hash) * buckets) >> 32);
}

void ScanPart(std::string_view text, int maxLength, Part& part, std::string& buffer,
              const std::atomic<bool>& stop) {
  const size_t base = PrepareBuffer(text, part, buffer);
  const auto offset = static_cast<int64_t>(base);
  size_t sinceReport = 0;
  const size_t stoppedAt = tokens::ScanTokens(
      buffer, part.from - base, part.end - base, maxLength, [] {},
      [&](std::string_view word, int64_t lp) {
        lp += offset;
        const uint32_t hash = HashWord(word);
        part.buckets[BucketOf(hash, part.buckets.size())].Add(
            word, hash, static_cast<int32_t>(lp - static_cast<int64_t>(word.size())), part.arena);
        if (++sinceReport < kReportEvery / 8) return true;
        sinceReport = 0;
        part.done.store(lp - static_cast<int64_t>(part.from), std::memory_order_relaxed);
        return !stop.load(std::memory_order_relaxed);
      });
  part.stoppedAt = base + stoppedAt;
  part.done.store(static_cast<int64_t>(part.end - part.from), std::memory_order_relaxed);
}

// Freed heap memory, the bookkeeping of the scan, goes back to the system.
void ReturnFreedMemory() {
#ifdef __GLIBC__
  ::malloc_trim(0);
#endif
}

// The size the word table has after count words were added one by one.
size_t GrownTableSize(size_t count) {
  size_t size = 501;
  for (size_t n = 1; n <= count; ++n)
    if (n >= size) size = std::max(size, n) + kGrowthStep;
  return size;
}

// Merges bucket b of every part into entries of the word table in strWord
// order. Each word's list is reserved at its exact size, untouched, and
// filled part by part, in part order (text order); each part's chunks go
// back to the system as soon as they are copied, so the memory of the lists
// grows about as fast as that of the parts shrinks.
std::vector<WordEntry> MergeBucket(std::vector<Part>& parts, size_t b) {
  PartWords& all = parts[0].buckets[b];  // gathers the distinct words of all parts
  const size_t partCount = parts.size();
  // The word of all that each entry of part p is.
  std::vector<std::vector<int32_t>> wordOf(partCount);
  for (size_t p = 1; p < partCount; ++p) {
    const std::vector<PartWords::Entry>& entries = parts[p].buckets[b].entries;
    wordOf[p].resize(entries.size());
    for (size_t e = 0; e < entries.size(); ++e)
      wordOf[p][e] = all.FindOrAdd(entries[e].word, entries[e].hash);
  }
  const size_t count = all.entries.size();
  std::vector<size_t> order(count);
  for (size_t i = 0; i < count; ++i) order[i] = i;
  std::sort(order.begin(), order.end(),
            [&all](size_t a, size_t c) { return all.entries[a].word < all.entries[c].word; });
  std::vector<size_t> rankOf(count);  // word of all -> its entry in merged
  for (size_t i = 0; i < count; ++i) rankOf[order[i]] = i;

  std::vector<size_t> totals(count, 0);
  for (size_t m = 0; m < count; ++m) totals[m] = all.entries[m].positions.count;
  for (size_t p = 1; p < partCount; ++p) {
    const std::vector<PartWords::Entry>& entries = parts[p].buckets[b].entries;
    for (size_t e = 0; e < entries.size(); ++e)
      totals[static_cast<size_t>(wordOf[p][e])] += entries[e].positions.count;
  }
  std::vector<WordEntry> merged(count);
  for (size_t i = 0; i < count; ++i) {
    const size_t m = order[i];
    WordEntry& w = merged[i];
    w.strWord.assign(all.entries[m].word);
    w.strSortKey = SortKeyOf(w.strWord);
    w.positions.reserve(totals[m]);
  }
  for (size_t p = 0; p < partCount; ++p) {
    PartWords& part = parts[p].buckets[b];
    for (size_t e = 0; e < part.entries.size(); ++e) {
      const size_t m = p == 0 ? e : static_cast<size_t>(wordOf[p][e]);
      std::vector<int32_t>& to = merged[rankOf[m]].positions;
      part.chunks.ForEachRun(part.entries[e].positions, [&to](const int32_t* data, size_t n) {
        to.insert(to.end(), data, data + n);
      });
    }
    // Part 0's entries are the words of all, still needed for their views.
    part.chunks.Release();
  }
  for (WordEntry& w : merged) w.lngFrequency = static_cast<int32_t>(w.positions.size());
  return merged;
}

// Puts the merged buckets, each in strWord order, into the reset word table.
void FillWordTable(Engine& engine, std::vector<std::vector<WordEntry>>& buckets) {
  size_t count = 0;
  for (const std::vector<WordEntry>& bucket : buckets) count += bucket.size();
  engine.Words.resize(std::max(engine.Words.size(), GrownTableSize(count)));
  std::vector<size_t> next(buckets.size(), 0);
  for (size_t i = 1; i <= count; ++i) {
    size_t best = buckets.size();
    for (size_t b = 0; b < buckets.size(); ++b)
      if (next[b] < buckets[b].size() &&
          (best == buckets.size() ||
           buckets[b][next[b]].strWord < buckets[best][next[best]].strWord))
        best = b;
    engine.Words[i] = std::move(buckets[best][next[best]++]);
  }
  engine.lngNumWords = static_cast<int32_t>(count);
  if (engine.lngNumWords >= 10) engine.ui->SetLabelVisible(Label::NumberOfWords, true);
}

}  // namespace

bool ScanRunsOnWorkers(const Engine& engine, int64_t length) {
  return WorkerThreadsFor(length, kParallelFromBytes, engine.intWorkerThreads) >= 1;
}

bool ScanWordsOnWorkers(Engine& engine) {
  const std::string_view text = engine.strLine.empty() ? engine.strLine1 : engine.strLine;
  const int workers = WorkerThreadsFor(static_cast<int64_t>(text.size()), kParallelFromBytes,
                                       engine.intWorkerThreads);
  if (workers < 1 || engine.lngNumWords != 0) return false;
  // More parts than threads, taken in turn, so that a slow part (or a slow
  // core) does not hold up the rest.
  // A small text gets fewer: each part costs the merge a table of its own.
  const auto byLength = static_cast<int>(std::min<size_t>(text.size() / kMinPartBytes, kMaxParts));
  const std::vector<size_t> starts =
      CutAtSpaces(text, std::clamp(byLength, workers, kPartsPerWorker * workers));
  const auto bucketCount = static_cast<size_t>(workers);
  std::vector<Part> parts(starts.size());
  for (size_t k = 0; k < starts.size(); ++k) {
    parts[k].from = starts[k];
    parts[k].end = k + 1 < starts.size() ? starts[k + 1] : text.size();
    parts[k].buckets.resize(bucketCount);
  }

  std::atomic<bool> stop{false};
  const int maxLength = engine.intMaxPermittedWordLength;
  const auto length = static_cast<int64_t>(text.size());
  std::atomic<size_t> nextPart{0};
  RunOnWorkers(
      engine, std::min(parts.size(), static_cast<size_t>(workers)), stop,
      [&](size_t) {
        std::string buffer;
        for (size_t k; (k = nextPart++) < parts.size();)
          ScanPart(text, maxLength, parts[k], buffer, stop);
      },
      [&] {
        int64_t done = 0;
        for (const Part& part : parts) done += part.done.load(std::memory_order_relaxed);
        UpdateProgressBar(engine, done, length, 10240);
      });
  std::vector<std::vector<WordEntry>> merged(bucketCount);
  std::atomic<bool> noStop{false};  // the merge, short, always ends
  RunOnWorkers(
      engine, bucketCount, noStop, [&](size_t b) { merged[b] = MergeBucket(parts, b); }, [] {});
  ReturnFreedMemory();
  FillWordTable(engine, merged);
  engine.lngLP = static_cast<int64_t>(parts.back().stoppedAt) + 1;
  FinishScanning(engine);
  return true;
}

}  // namespace quillary
