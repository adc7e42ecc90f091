// Hints to the kernel about large buffers.
#pragma once

#include <cstddef>

namespace quillary {

// Asks for transparent huge pages on the whole 2 MB pages inside the buffer:
// the listing reads the document's text at scattered places, and fewer page
// walks make those reads cheaper. Harmless where the hint is not supported.
void AdviseHugePages(void* data, size_t size);

}  // namespace quillary
