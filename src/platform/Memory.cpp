// madvise(MADV_HUGEPAGE) on the aligned inside of a buffer, and the other
// hints and calls about memory that the kernel and the allocator take.
#include "platform/Memory.h"

#include <sys/mman.h>

#ifdef __GLIBC__
#include <malloc.h>
#endif

#include <algorithm>
#include <cstdint>

#include "platform/WorkerThreads.h"

namespace quillary {

void AdviseHugePages(void* data, size_t size) {
#ifdef MADV_HUGEPAGE
  constexpr uintptr_t kHugePage = uintptr_t{2} << 20;
  // Rounds the start up and the end down, so only whole 2 MB pages inside the buffer are advised:
  // 5 MB starting at address 1 MB gives 2 MB to 6 MB.
  uintptr_t begin = (reinterpret_cast<uintptr_t>(data) + kHugePage - 1) & ~(kHugePage - 1);
  uintptr_t end = (reinterpret_cast<uintptr_t>(data) + size) & ~(kHugePage - 1);
  // A buffer without a whole huge page gives end <= begin, and the unsigned difference would wrap.
  if (end > begin) ::madvise(reinterpret_cast<void*>(begin), end - begin, MADV_HUGEPAGE);
#else
  (void)data, (void)size;
#endif
}

void PopulateForWriting(void* data, size_t size, int threads, const YieldFunction& yield) {
#ifdef MADV_POPULATE_WRITE
  constexpr uintptr_t kPage = 4096;
  uintptr_t begin = (reinterpret_cast<uintptr_t>(data) + kPage - 1) & ~(kPage - 1);
  uintptr_t end = (reinterpret_cast<uintptr_t>(data) + size) & ~(kPage - 1);
  for (uintptr_t slice = begin; slice < end; slice += kParallelSliceBytes) {
    // RunInPieces joins its threads before returning, so no worker is running during the yield.
    if (slice > begin && yield) yield();
    const uintptr_t sliceEnd = std::min<uintptr_t>(end, slice + kParallelSliceBytes);
    // Pieces are counted in pages, not bytes, so the split between threads never cuts through a
    // page.
    RunInPieces((sliceEnd - slice) / kPage, threads, [slice](size_t from, size_t to) {
      ::madvise(reinterpret_cast<void*>(slice + from * kPage), (to - from) * kPage,
                MADV_POPULATE_WRITE);
    });
  }
#else
  (void)data, (void)size, (void)threads, (void)yield;
#endif
}

void* MapPages(size_t size) {
  void* data = mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  // mmap reports failure as MAP_FAILED, which is not null.
  return data == MAP_FAILED ? nullptr : data;
}

void UnmapPages(void* data, size_t size) {
  // size must be the one given to MapPages.
  if (data != nullptr) munmap(data, size);
}

void KeepLargeBlocksOutOfTheHeap() {
#ifdef __GLIBC__
  // Setting the threshold explicitly also stops glibc from adjusting it.
  mallopt(M_MMAP_THRESHOLD, 2 * 1024 * 1024);
#endif
}

}  // namespace quillary
