// How many worker threads a long step of a run uses beside the window's.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>

namespace quillary {

// requested < 0: none; requested > 0: that many (at most 64); 0: none when
// work is below parallelFrom, else one per core (at most 8; none on one core).
int WorkerThreadsFor(int64_t work, int64_t parallelFrom, int requested);

// Calls job(from, to) for the pieces of [0, size), one piece per thread (this
// thread takes one of them), and returns when all are done. For short steps
// that need not serve the window; job must not throw. With threads below 2,
// or no thread to be had, the pieces are done on this thread.
void RunInPieces(size_t size, int threads, const std::function<void(size_t, size_t)>& job);

// How much of a text or a buffer one round of RunInPieces takes on when the
// window is served between rounds: a few milliseconds' work on the threads.
inline constexpr size_t kParallelSliceBytes = size_t{16} << 20;

}  // namespace quillary
