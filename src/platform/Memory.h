// Hints to the kernel about large buffers.
#pragma once

#include <cstddef>

#include "platform/Yield.h"

namespace quillary {

// Asks for transparent huge pages on the whole 2 MB pages inside the buffer:
// the listing reads the document's text at scattered places, and fewer page
// walks make those reads cheaper. Harmless where the hint is not supported.
void AdviseHugePages(void* data, size_t size);

// Has the kernel put fresh memory behind the buffer now, its pages cleared by
// threads threads at once, instead of one page fault at a time as it is first
// written; yield is called between slices of it. Harmless where the kernel
// does not offer it.
void PopulateForWriting(void* data, size_t size, int threads, const YieldFunction& yield = {});

// Memory of its own pages, straight from the kernel, and its return: unlike
// the heap's, it goes back to the system the moment it is unmapped. Null when
// none is to be had.
void* MapPages(size_t size);
void UnmapPages(void* data, size_t size);

// Has the allocator give every block of 2 MB or more pages of its own,
// returned to the system when it is freed. glibc starts at 128 KB, but
// freeing such blocks raises the bound to their size, and later ones then
// stay in its heaps, one per thread, where the listing workers' freed
// batches add some 20 MB to a 100 MB run's peak. (A bound of 128 KB costs
// the listing page faults; 2 MB keeps the memory and not the cost.) Called
// once, at the start of the program.
void KeepLargeBlocksOutOfTheHeap();

}  // namespace quillary
