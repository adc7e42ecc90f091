// Worker threads for the listing. Tasks (a batch of words, or a part of the
// occurrences of a very frequent word) are taken in order and the batches'
// text is handed over in order; text made ahead of the consumer is held to a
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
// A word of at least kSplitFrom occurrences is cut in parts of kPartOccurrences
// by several workers, so that the most frequent words do not hold up the
// listing's end.
constexpr size_t kPartOccurrences = 8192;
constexpr size_t kSplitFrom = 2 * kPartOccurrences;
// At most this many of them are cut before the rest (and fewer than half the
// workers).
constexpr size_t kEarlyWords = 4;
// Batches taken ahead of the consumer.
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
                                 int threads, size_t maxPendingBytes)
    : table_(table),
      settings_(settings),
      words_(std::move(words)),
      maxPendingBytes_(maxPendingBytes) {
  PlanBatches();
  threads = std::max(threads, 1);
  PutMostFrequentFirst(threads);
  partsAhead_ = static_cast<size_t>(threads);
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

void ParallelListing::CloseBatch(Batch&& batch, size_t parts) {
  const size_t index = batches_.size();
  if (parts == 0) {
    tasks_.push_back(Task{index, kWholeBatch});
  } else {
    batch.parts.resize(parts);
    for (size_t k = 0; k < parts; ++k) tasks_.push_back(Task{index, k});
  }
  batches_.push_back(std::move(batch));
}

void ParallelListing::PlanBatches() {
  Batch batch;
  int64_t occurrences = 0;
  for (size_t i = 0; i < words_.size(); ++i) {
    const auto frequency =
        static_cast<size_t>(std::max(table_[static_cast<size_t>(words_[i])].lngFrequency, 0));
    if (frequency >= kSplitFrom) {
      if (i > batch.first) {
        batch.last = i;
        CloseBatch(std::move(batch), 0);
      }
      Batch alone;
      alone.first = i;
      alone.last = i + 1;
      CloseBatch(std::move(alone), (frequency + kPartOccurrences - 1) / kPartOccurrences);
      batch = Batch{};
      batch.first = i + 1;
      occurrences = 0;
      continue;
    }
    occurrences += static_cast<int64_t>(frequency);
    if (occurrences >= kBatchOccurrences || i + 1 - batch.first >= kBatchWords) {
      batch.last = i + 1;
      CloseBatch(std::move(batch), 0);
      batch = Batch{};
      batch.first = i + 1;
      occurrences = 0;
    }
  }
  batch.last = words_.size();
  if (batch.last > batch.first) CloseBatch(std::move(batch), 0);
}

// The few most frequent words take longest from their first cut to their
// last line, most of it on one worker (the merge of their parts and their
// lines): their parts are cut first, so that they are done by the time the
// listing reaches them instead of holding up its end. They are fewer than
// the workers, so that the rest always go on in the listing's order.
void ParallelListing::PutMostFrequentFirst(int threads) {
  const size_t count = std::min(static_cast<size_t>(threads) / 2, kEarlyWords);
  std::vector<size_t> split;  // batches of one frequent word
  for (size_t b = 0; b < batches_.size(); ++b)
    if (!batches_[b].parts.empty()) split.push_back(b);
  auto occurrences = [this](size_t b) {
    return table_[static_cast<size_t>(words_[batches_[b].first])].lngFrequency;
  };
  std::stable_sort(split.begin(), split.end(),
                   [&](size_t a, size_t b) { return occurrences(a) > occurrences(b); });
  split.resize(std::min(split.size(), count));
  if (split.empty()) return;
  std::vector<Task> tasks;
  tasks.reserve(tasks_.size());
  for (size_t b : split)
    for (size_t k = 0; k < batches_[b].parts.size(); ++k) tasks.push_back(Task{b, k, true});
  for (const Task& task : tasks_)
    if (std::find(split.begin(), split.end(), task.batch) == split.end()) tasks.push_back(task);
  tasks_ = std::move(tasks);
}

bool ParallelListing::ClaimTask(Task& task) {
  std::unique_lock<std::mutex> lock(mutex_);
  workersWait_.wait(lock, [this] {
    if (cancel_ || nextTask_ == tasks_.size()) return true;
    const Task& next = tasks_[nextTask_];
    // A frequent word's parts are cut only a little ahead of their merge.
    if (next.part != kWholeBatch && next.part >= batches_[next.batch].partsMerged + partsAhead_)
      return false;
    // The early parts are held back by nothing else: the rest of the
    // listing, its head among them, is taken only after them.
    if (next.early) return true;
    return next.batch < headBatch_ + kMaxBatchesAhead &&
           (pendingBytes_ <= maxPendingBytes_ || next.batch == headBatch_);
  });
  if (cancel_ || nextTask_ == tasks_.size()) return false;
  task = tasks_[nextTask_++];
  return true;
}

void ParallelListing::Push(size_t batch, Piece&& piece, bool done) {
  std::unique_lock<std::mutex> lock(mutex_);
  // Ahead of the consumer, a worker waits while too much text is held.
  workersWait_.wait(lock, [this, batch] {
    return cancel_ || batch == headBatch_ || pendingBytes_ <= maxPendingBytes_;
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
    Task task;
    while (ClaimTask(task)) {
      if (task.part != kWholeBatch) {
        CutPart(lister, out, task);
        continue;
      }
      out.batch = task.batch;
      const Batch& b = batches_[task.batch];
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

// One part of a frequent word's occurrences, then the merge of the parts
// ready in order, unless another worker is merging them.
void ParallelListing::CutPart(WordLister& lister, Out& out, const Task& task) {
  Batch& b = batches_[task.batch];
  const WordEntry& entry = table_[static_cast<size_t>(words_[b.first])];
  auto lines = std::make_unique<ContextLines>();
  const size_t from = task.part * kPartOccurrences;
  lister.CutLines(entry, from, from + kPartOccurrences, *lines, &cancel_);
  const size_t bytes = lines->MemoryBytes();
  {
    std::lock_guard<std::mutex> lock(mutex_);
    b.parts[task.part] = std::move(lines);
    b.heldBytes += bytes;
    pendingBytes_ += bytes;
    if (b.merging || task.part != b.partsMerged) return;
    b.merging = true;
  }
  MergeParts(lister, out, task.batch);
}

void ParallelListing::MergeParts(WordLister& lister, Out& out, size_t batch) {
  Batch& b = batches_[batch];
  const WordEntry& entry = table_[static_cast<size_t>(words_[b.first])];
  // Only the merging worker touches lines and recut; the lock passes them on.
  if (!b.lines) {
    b.lines = std::make_unique<ContextLines>();
    b.recut = std::make_unique<CutScratch>();
    lister.PrepareLines(entry, *b.lines, *b.recut);
  }
  std::unique_lock<std::mutex> lock(mutex_);
  while (b.partsMerged < b.parts.size() && b.parts[b.partsMerged] && !cancel_) {
    std::unique_ptr<ContextLines> part = std::move(b.parts[b.partsMerged]);
    lock.unlock();
    const size_t before = b.lines->MemoryBytes() + part->MemoryBytes();
    b.lines->Merge(*part);
    part.reset();
    const size_t after = b.lines->MemoryBytes();
    lock.lock();
    ++b.partsMerged;
    b.heldBytes = b.heldBytes + after - before;
    pendingBytes_ = pendingBytes_ + after - before;
    workersWait_.notify_all();
  }
  if (b.partsMerged < b.parts.size() || cancel_) {
    b.merging = false;
    return;
  }
  lock.unlock();
  out.batch = batch;
  lister.ListLines(entry, *b.lines, out);
  out.wordEnds.push_back(out.text.size());
  b.lines.reset();
  b.recut.reset();
  lock.lock();
  pendingBytes_ -= b.heldBytes;
  b.heldBytes = 0;
  lock.unlock();
  out.Flush(true);
}

void ParallelListing::TakeNextWord(ListingSink& sink, const std::function<void()>& yield) {
  using namespace std::chrono_literals;
  // The text of a frequent word may come in piece after piece for a long
  // while, each before a wait would time out: the window is served by time.
  auto yieldWhenDue = [this, &yield] {
    auto now = std::chrono::steady_clock::now();
    if (now - lastYield_ < 10ms) return;
    yield();
    lastYield_ = std::chrono::steady_clock::now();
  };
  for (;;) {
    yieldWhenDue();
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
        yieldWhenDue();
        lock.lock();
      }
    }
    lock.unlock();
    workersWait_.notify_all();
  }
}

}  // namespace quillary
