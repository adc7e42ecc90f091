// The distinct context lines of one word, in the order first seen, each with
// the number of times it occurred. Lines are compared by their own text only
// (the repeat count is kept apart), through a hash table, so merging costs
// the same for a word with a million occurrences as for one with ten.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace quillary {

class ContextLines {
 public:
  // Empties the set, keeping its memory, ready for about expected lines.
  void Clear(size_t expected);
  // Adds one occurrence of line.
  void Add(std::string_view line);

  size_t Size() const { return lines_.size(); }
  std::string_view Line(size_t i) const {
    return std::string_view(arena_).substr(lines_[i].offset, lines_[i].length);
  }
  int64_t Count(size_t i) const { return lines_[i].count; }

  // Gives the memory back.
  void Release();

 private:
  struct Stored {
    size_t offset;
    size_t length;
    size_t hash;
    int64_t count;
  };
  void Grow();
  void Insert(size_t index);

  std::string arena_;           // the lines' texts, one after the other
  std::vector<Stored> lines_;   // in first-seen order
  std::vector<int32_t> slots_;  // open addressing into lines_; -1 = free
  size_t mask_ = 0;
};

}  // namespace quillary
