// The cut of a text at spaces for the work on threads.
#include "engine/WorkerJobs.h"

#include <algorithm>
#include <cstring>

namespace quillary {

std::vector<size_t> CutAtSpaces(std::string_view text, int count) {
  count = std::min(count, 256);
  std::vector<size_t> starts{0};
  for (int k = 1; k < count; ++k) {
    size_t at = text.size() / static_cast<size_t>(count) * static_cast<size_t>(k);
    at = std::max(at, starts.back() + 1);
    if (at >= text.size()) break;
    const void* found = std::memchr(text.data() + at, ' ', text.size() - at);
    if (found == nullptr) break;
    auto space = static_cast<size_t>(static_cast<const char*>(found) - text.data());
    // On the last character a part would end where a scan from the start
    // does not (it stops one further), and hold nothing anyway.
    if (space + 1 >= text.size()) break;
    starts.push_back(space);
  }
  return starts;
}

}  // namespace quillary
