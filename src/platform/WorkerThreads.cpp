// The worker count of the run's parallel steps.
#include "platform/WorkerThreads.h"

#include <algorithm>
#include <thread>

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

}  // namespace quillary
