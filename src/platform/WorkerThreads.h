// How many worker threads a long step of a run uses beside the window's.
#pragma once

#include <cstdint>

namespace quillary {

// requested < 0: none; requested > 0: that many (at most 64); 0: none when
// work is below parallelFrom, else one per core (at most 8; none on one core).
int WorkerThreadsFor(int64_t work, int64_t parallelFrom, int requested);

}  // namespace quillary
