// The worker count of the run's parallel steps.
#include "platform/WorkerThreads.h"

#include <algorithm>
#include <thread>
#include <vector>

namespace quillary {

namespace {
// Past this the steps gain little: they wait on memory and on the window's thread.
constexpr int kMaxAutoWorkers = 8;
constexpr int kMaxWorkers = 64;
}  // namespace

int WorkerThreadsFor(int64_t work, int64_t parallelFrom, int requested) {
  if (requested < 0) return 0;
  if (requested > 0) return std::min(requested, kMaxWorkers);
  if (work < parallelFrom) return 0;
  int cores = static_cast<int>(std::thread::hardware_concurrency());
  int workers = std::clamp(cores, 1, kMaxAutoWorkers);
  return workers > 1 ? workers : 0;
}

void RunInPieces(size_t size, int threads, const std::function<void(size_t, size_t)>& job) {
  const auto count = static_cast<size_t>(std::clamp(threads, 1, kMaxWorkers));
  const size_t piece = (size + count - 1) / count;
  std::vector<std::thread> started;
  for (size_t k = 1; k < count && k * piece < size; ++k) {
    const size_t from = k * piece, to = std::min(size, from + piece);
    try {
      started.emplace_back(job, from, to);
    } catch (...) {
      job(from, to);  // no thread to be had
    }
  }
  job(0, std::min(size, piece));
  for (std::thread& t : started) t.join();
}

}  // namespace quillary
