// The lines of a listing's words cut on worker threads, batch by batch of
// consecutive words, and handed over word by word in the listing's order,
// so that the result is the same as a listing made on one thread.
#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/WordEntry.h"
#include "output/ListingSink.h"
#include "output/WordLister.h"

namespace quillary {

class ParallelListing {
 public:
  // Starts threads workers on the entries of table named by words, in that
  // order. table and settings must outlive this and stay unchanged.
  // maxPendingBytes bounds the text made ahead of the consumer (tests make
  // it tiny, to have the workers wait).
  ParallelListing(const std::vector<WordEntry>& table, const ListingSettings& settings,
                  std::vector<int32_t> words, int threads,
                  size_t maxPendingBytes = kDefaultMaxPendingBytes);
  static constexpr size_t kDefaultMaxPendingBytes = size_t{32} << 20;
  // Stops the workers (a listing may end early) and waits for them.
  ~ParallelListing();
  ParallelListing(const ParallelListing&) = delete;
  ParallelListing& operator=(const ParallelListing&) = delete;

  // Appends the text of the next word to sink. While the text is not ready
  // it calls yield about every 10 ms. A worker's failure (out of memory) is
  // thrown here.
  void TakeNextWord(ListingSink& sink, const std::function<void()>& yield);

  // The number of workers for a listing of occurrences lines (see
  // WorkerThreadsFor): none when it is small.
  static int WorkersFor(int64_t occurrences, int requested);

 private:
  struct Piece {
    std::string text;
    std::vector<size_t> wordEnds;  // offsets in text where a word's text ends
  };
  struct Batch {
    size_t first = 0, last = 0;  // range of words_
    std::deque<Piece> pieces;
    bool done = false;
    // A word of very many occurrences is one batch cut in parts by several
    // workers. The parts are merged in order into lines, by one worker at a
    // time (merging), as soon as the next one is there; the worker that
    // merges the last lists the word.
    std::vector<std::unique_ptr<ContextLines>> parts;
    size_t partsMerged = 0;
    bool merging = false;
    size_t heldBytes = 0;  // of the parts waiting and of lines, in pendingBytes_
    std::unique_ptr<ContextLines> lines;
    std::unique_ptr<CutScratch> recut;
  };
  struct Task {
    size_t batch = 0;
    size_t part = kWholeBatch;
    bool early = false;  // a part of one of the most frequent words, taken first
  };
  static constexpr size_t kWholeBatch = ~size_t{0};
  class Out;

  void PlanBatches();
  void PutMostFrequentFirst(int threads);
  void CloseBatch(Batch&& batch, size_t parts);
  void Work();
  bool ClaimTask(Task& task);
  void CutPart(WordLister& lister, Out& out, const Task& task);
  void MergeParts(WordLister& lister, Out& out, size_t batch);
  void Push(size_t batch, Piece&& piece, bool done);
  void Fail();

  const std::vector<WordEntry>& table_;
  const ListingSettings& settings_;
  std::vector<int32_t> words_;
  std::vector<Batch> batches_;
  std::vector<Task> tasks_;  // in listing order
  size_t partsAhead_ = 0;    // parts of a word cut ahead of their merge, at most
  size_t maxPendingBytes_;

  std::mutex mutex_;
  std::condition_variable workersWait_;
  std::condition_variable consumerWaits_;
  size_t nextTask_ = 0;      // the first task no worker has taken
  size_t headBatch_ = 0;     // the batch the consumer takes text from
  size_t pendingBytes_ = 0;  // text made but not yet taken
  std::exception_ptr error_;
  std::atomic<bool> cancel_{false};
  std::vector<std::thread> threads_;

  // The consumer's piece and how far it has been taken.
  Piece piece_;
  bool havePiece_ = false;
  size_t offset_ = 0;
  size_t nextEnd_ = 0;
  std::chrono::steady_clock::time_point lastYield_ = std::chrono::steady_clock::now();
};

}  // namespace quillary
