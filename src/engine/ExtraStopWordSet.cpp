// Splitting the extra stop words at their spaces into a set.
#include "engine/ExtraStopWordSet.h"

namespace quillary {

ExtraStopWordSet::ExtraStopWordSet(const std::string& words) {
  std::string_view rest(words);
  while (!rest.empty()) {
    size_t space = rest.find(' ');
    std::string_view word = rest.substr(0, space);
    if (!word.empty()) words_.insert(word);
    if (space == std::string_view::npos) break;
    rest.remove_prefix(space + 1);
  }
}

}  // namespace quillary
