// The distinct context lines of one word, in the order first seen, each with
// the number of times it occurred. Lines are compared by their own text only
// (the repeat count is kept apart), through a hash table. Texts are kept up
// to a memory budget; beyond it a line keeps only the position it was cut
// from and is cut again whenever its text is needed, so a word with millions
// of occurrences costs a few bytes per line.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace quillary {

class ContextLines {
 public:
  // Gives the line of the occurrence at a position again (a view that stays
  // valid until the next call), never touching the memory of a line given
  // to Add.
  using Recut = std::function<std::string_view(int32_t position)>;

  // Empties the set, keeping its memory, ready for about expected lines of
  // which textBudget bytes of text are kept.
  void Clear(size_t expected, size_t textBudget, Recut recut);
  // Adds one occurrence of line, cut at position.
  void Add(std::string_view line, int32_t position) {
    AddCounted(line, std::hash<std::string_view>{}(line), position, 1);
  }
  // Adds the lines of other after those already here, in their order, with
  // their counts: the set of both runs of occurrences, one after the other.
  void Merge(const ContextLines& other);
  // Roughly the memory the set holds.
  size_t MemoryBytes() const {
    return arena_.capacity() + lines_.capacity() * sizeof(Stored) +
           slots_.capacity() * sizeof(Slot);
  }

  size_t Size() const { return lines_.size(); }
  // The text of line i (valid until the next call of Line or Add).
  std::string_view Line(size_t i) const;
  int64_t Count(size_t i) const { return lines_[i].count; }
  // Where line i first occurred (1-based, in the text it was cut from).
  int32_t Position(size_t i) const { return lines_[i].position; }

  // The arena's offsets are 32-bit: a larger budget is cut to this.
  static constexpr size_t kMaxTextBudget = (size_t{1} << 32) - 2;

  // Gives the memory back.
  void Release();

 private:
  static constexpr uint32_t kNoText = ~uint32_t{0};
  static constexpr size_t kInitialLinesCap = size_t{1} << 16;
  struct Stored {
    uint64_t hash;
    uint32_t offset;  // into arena_, or kNoText
    uint32_t length;
    int32_t position;
    int32_t count;
  };
  struct Slot {
    int32_t index;  // into lines_; -1 = free
    uint32_t tag;   // low bits of the hash, checked before the line itself
  };
  bool Equal(const Stored& stored, std::string_view line) const;
  void AddCounted(std::string_view line, uint64_t hash, int32_t position, int32_t count);
  void Grow();
  void Insert(size_t index);

  std::string arena_;
  size_t textBudget_ = 0;
  Recut recut_;
  std::vector<Stored> lines_;
  std::vector<Slot> slots_;
  size_t mask_ = 0;
};

}  // namespace quillary
