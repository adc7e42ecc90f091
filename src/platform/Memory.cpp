// madvise(MADV_HUGEPAGE) on the aligned inside of a buffer.
#include "platform/Memory.h"

#include <sys/mman.h>

#include <cstdint>

#include "platform/WorkerThreads.h"

namespace quillary {

void AdviseHugePages(void* data, size_t size) {
#ifdef MADV_HUGEPAGE
  constexpr uintptr_t kHugePage = uintptr_t{2} << 20;
  uintptr_t begin = (reinterpret_cast<uintptr_t>(data) + kHugePage - 1) & ~(kHugePage - 1);
  uintptr_t end = (reinterpret_cast<uintptr_t>(data) + size) & ~(kHugePage - 1);
  if (end > begin) ::madvise(reinterpret_cast<void*>(begin), end - begin, MADV_HUGEPAGE);
#else
  (void)data, (void)size;
#endif
}

void PopulateForWriting(void* data, size_t size, int threads) {
#ifdef MADV_POPULATE_WRITE
  constexpr uintptr_t kPage = 4096;
  uintptr_t begin = (reinterpret_cast<uintptr_t>(data) + kPage - 1) & ~(kPage - 1);
  uintptr_t end = (reinterpret_cast<uintptr_t>(data) + size) & ~(kPage - 1);
  if (end <= begin) return;
  RunInPieces((end - begin) / kPage, threads, [begin](size_t from, size_t to) {
    ::madvise(reinterpret_cast<void*>(begin + from * kPage), (to - from) * kPage,
              MADV_POPULATE_WRITE);
  });
#else
  (void)data, (void)size, (void)threads;
#endif
}

}  // namespace quillary
