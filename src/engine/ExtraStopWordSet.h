// The extra stop words (" a b c ", as strExtraStopWords holds them) as a set:
// a look-up per word that does not grow with the length of the list.
#pragma once

#include <string>
#include <string_view>
#include <unordered_set>

namespace quillary {

class ExtraStopWordSet {
 public:
  // Holds views into words, which must stay unchanged while the set is used.
  explicit ExtraStopWordSet(const std::string& words);
  bool Contains(std::string_view lowerCaseWord) const { return words_.count(lowerCaseWord) > 0; }
  bool Empty() const { return words_.empty(); }

 private:
  std::unordered_set<std::string_view> words_;
};

}  // namespace quillary
