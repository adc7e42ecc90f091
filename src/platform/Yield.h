// How a long step of the core lets the interface process pending events: it
// calls a yield function between pieces of its work; an empty one is none.
#pragma once

#include <chrono>
#include <cstddef>
#include <functional>
#include <future>

namespace quillary {

using YieldFunction = std::function<void()>;

// Bytes a long pass over a text or a file handles between two yields: about
// a millisecond of work, so the window is served far more often than it needs.
inline constexpr size_t kYieldBytes = size_t{1} << 20;

// Waits for a worker's result, calling yield (when there is one) about every
// 10 ms meanwhile.
template <typename T>
T WaitYielding(std::future<T>& result, const YieldFunction& yield) {
  while (result.wait_for(std::chrono::milliseconds(10)) != std::future_status::ready)
    if (yield) yield();
  return result.get();
}

}  // namespace quillary
