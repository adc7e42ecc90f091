// Worker threads for the listing. Batches are taken in order and their text
// is handed over in order; text made ahead of the consumer is held to a
// memory budget, except for the batch the consumer waits on, which can
// always go on, so the listing never stalls.
#include "output/ParallelListing.h"

#include <algorithm>
#include <cassert>
#include <chrono>

#include "platform/WorkerThreads.h"

namespace quillary {

namespace {

// A batch closes at this many occurrences or words, so that a batch is worth
// a hand-over and the small words need not be handed over one by one.
constexpr int64_t kBatchOccurrences = 8192;
constexpr size_t kBatchWords = 1024;
// Text made ahead of the consumer, and batches taken ahead of it.
constexpr size_t kMaxPendingBytes = size_t{16} << 20;
constexpr size_t kMaxBatchesAhead = 4096;
// Below this many occurrences the threads cost more than they save.
constexpr int64_t kParallelFrom = 100000;

}  // namespace

// A worker's text: spilled into its batch whenever it has grown.
class ParallelListing::Out : public ListingText {
 public:
  Out(ParallelListing& owner) : owner_(owner) {}
  size_t batch = 0;
  std::vector<size_t> wordEnds;
  void Flush(bool done) {
    Piece piece{std::move(text), std::move(wordEnds)};
    text.clear();
    wordEnds.clear();
    owner_.Push(batch, std::move(piece), done);
  }

 protected:
  void Spill() override { Flush(false); }

 private:
  ParallelListing& owner_;
};

int ParallelListing::WorkersFor(int64_t occurrences, int requested) {
  return WorkerThreadsFor(occurrences, kParallelFrom, requested);
}

ParallelListing::ParallelListing(const std::vector<WordEntry>& table,
                                 const ListingSettings& settings, std::vector<int32_t> words,
                                 int threads)
    : table_(table), settings_(settings), words_(std::move(words)) {
  PlanBatches();
  threads = std::max(threads, 1);
  threads_.reserve(static_cast<size_t>(threads));
  try {
    for (int t = 0; t < threads; ++t) threads_.emplace_back([this] { Work(); });
  } catch (...) {
    if (threads_.empty()) throw;  // not one thread could be started
  }
}

ParallelListing::~ParallelListing() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    cancel_ = true;
  }
  workersWait_.notify_all();
  for (std::thread& t : threads_) t.join();
}

void ParallelListing::PlanBatches() {
  Batch batch;
  int64_t occurrences = 0;
  for (size_t i = 0; i < words_.size(); ++i) {
    occurrences += table_[static_cast<size_t>(words_[i])].lngFrequency;
    if (occurrences >= kBatchOccurrences || i + 1 - batch.first >= kBatchWords) {
      batch.last = i + 1;
      batches_.push_back(std::move(batch));
      batch = Batch{};
      batch.first = i + 1;
      occurrences = 0;
    }
  }
  batch.last = words_.size();
  if (batch.last > batch.first) batches_.push_back(std::move(batch));
}

bool ParallelListing::ClaimBatch(size_t& batch) {
  std::unique_lock<std::mutex> lock(mutex_);
  workersWait_.wait(lock, [this] {
    return cancel_ || nextBatch_ == batches_.size() ||
           (nextBatch_ < headBatch_ + kMaxBatchesAhead &&
            (pendingBytes_ <= kMaxPendingBytes || nextBatch_ == headBatch_));
  });
  if (cancel_ || nextBatch_ == batches_.size()) return false;
  batch = nextBatch_++;
  return true;
}

void ParallelListing::Push(size_t batch, Piece&& piece, bool done) {
  std::unique_lock<std::mutex> lock(mutex_);
  // Ahead of the consumer, a worker waits while too much text is held.
  workersWait_.wait(lock, [this, batch] {
    return cancel_ || batch == headBatch_ || pendingBytes_ <= kMaxPendingBytes;
  });
  if (cancel_) return;
  pendingBytes_ += piece.text.size();
  Batch& b = batches_[batch];
  b.pieces.push_back(std::move(piece));
  b.done = done;
  lock.unlock();
  consumerWaits_.notify_one();
}

void ParallelListing::Fail() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    if (!error_) error_ = std::current_exception();
    cancel_ = true;
  }
  workersWait_.notify_all();
  consumerWaits_.notify_all();
}

void ParallelListing::Work() {
  try {
    WordLister lister(settings_);
    Out out(*this);
    size_t batch = 0;
    while (ClaimBatch(batch)) {
      out.batch = batch;
      const Batch& b = batches_[batch];
      for (size_t i = b.first; i < b.last && !cancel_; ++i) {
        lister.List(table_[static_cast<size_t>(words_[i])], out, &cancel_);
        out.wordEnds.push_back(out.text.size());
      }
      out.Flush(true);
    }
  } catch (...) {
    Fail();
  }
}

void ParallelListing::TakeNextWord(ListingSink& sink, const std::function<void()>& yield) {
  using namespace std::chrono_literals;
  for (;;) {
    if (havePiece_) {
      std::string_view text = piece_.text;
      if (nextEnd_ < piece_.wordEnds.size()) {
        size_t end = piece_.wordEnds[nextEnd_++];
        sink.Append(text.substr(offset_, end - offset_));
        offset_ = end;
        return;
      }
      sink.Append(text.substr(offset_));
      havePiece_ = false;
    }
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
      if (error_) std::rethrow_exception(error_);
      assert(headBatch_ < batches_.size() && "no more words were listed than planned");
      if (headBatch_ >= batches_.size()) return;
      Batch& b = batches_[headBatch_];
      if (!b.pieces.empty()) {
        piece_ = std::move(b.pieces.front());
        b.pieces.pop_front();
        pendingBytes_ -= piece_.text.size();
        havePiece_ = true;
        offset_ = nextEnd_ = 0;
        break;
      }
      if (b.done) {
        ++headBatch_;
        workersWait_.notify_all();
        continue;
      }
      if (!consumerWaits_.wait_for(lock, 10ms, [&b, this] {
            return !b.pieces.empty() || b.done || error_ != nullptr;
          })) {
        lock.unlock();
        yield();
        lock.lock();
      }
    }
    lock.unlock();
    workersWait_.notify_all();
  }
}

}  // namespace quillary
