// Stable storage for the distinct words of one part of the scan: the part is
// read from a buffer that is reused, so each new word is copied here once.
#pragma once

#include <algorithm>
#include <cstring>
#include <memory>
#include <string_view>
#include <vector>

namespace quillary {

class WordArena {
 public:
  // A copy of word that lives as long as the arena.
  std::string_view Keep(std::string_view word) {
    if (word.empty()) return {};
    if (word.size() > room_) {
      const size_t size = std::max(word.size(), kBlockBytes);
      blocks_.push_back(std::make_unique<char[]>(size));
      next_ = blocks_.back().get();
      room_ = size;
    }
    char* at = next_;
    std::memcpy(at, word.data(), word.size());
    next_ += word.size();
    room_ -= word.size();
    return {at, word.size()};
  }

 private:
  static constexpr size_t kBlockBytes = size_t{16} << 10;
  std::vector<std::unique_ptr<char[]>> blocks_;
  char* next_ = nullptr;
  size_t room_ = 0;
};

}  // namespace quillary
