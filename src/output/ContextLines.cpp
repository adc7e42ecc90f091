// Hash set of context lines with repeat counts.
#include "output/ContextLines.h"

#include <algorithm>

namespace quillary {

void ContextLines::Clear(size_t expected, size_t textBudget, Recut recut) {
  arena_.clear();
  lines_.clear();
  textBudget_ = std::min(textBudget, kMaxTextBudget);
  recut_ = std::move(recut);
  // Distinct lines may be far fewer than occurrences: the table starts at
  // a modest size and grows, so memory follows the lines actually kept.
  expected = std::min(expected, kInitialLinesCap);
  lines_.reserve(expected);
  // At most three quarters of the slots in use.
  size_t wanted = 16;
  while (3 * wanted < 4 * expected && wanted < (size_t{1} << 31)) wanted <<= 1;
  // A table grown by a big word is kept, but cleared only as far as needed.
  if (slots_.size() < wanted || slots_.size() > 4 * wanted)
    slots_.assign(wanted, Slot{-1, 0});
  else
    std::fill(slots_.begin(), slots_.end(), Slot{-1, 0});
  mask_ = slots_.size() - 1;
}

std::string_view ContextLines::Line(size_t i) const {
  const Stored& stored = lines_[i];
  if (stored.offset == kNoText) return recut_(stored.position);
  return std::string_view(arena_).substr(stored.offset, stored.length);
}

bool ContextLines::Equal(const Stored& stored, std::string_view line) const {
  if (stored.length != line.size()) return false;
  if (stored.offset != kNoText)
    return std::string_view(arena_).substr(stored.offset, stored.length) == line;
  return recut_(stored.position) == line;
}

void ContextLines::AddCounted(std::string_view line, uint64_t hash, int32_t position,
                              int32_t count) {
  if (slots_.empty()) Clear(0, textBudget_, recut_);
  const uint32_t tag = static_cast<uint32_t>(hash);
  for (size_t s = hash & mask_;; s = (s + 1) & mask_) {
    const Slot slot = slots_[s];
    if (slot.index < 0) break;
    Stored& stored = lines_[static_cast<size_t>(slot.index)];
    if (slot.tag == tag && stored.hash == hash && Equal(stored, line)) {
      stored.count += count;
      return;
    }
  }
  Stored stored{hash, kNoText, static_cast<uint32_t>(line.size()), position, count};
  if (arena_.size() + line.size() <= textBudget_ || !recut_) {
    stored.offset = static_cast<uint32_t>(arena_.size());
    arena_.append(line);
  }
  lines_.push_back(stored);
  if (4 * lines_.size() > 3 * slots_.size())
    Grow();
  else
    Insert(lines_.size() - 1);
}

void ContextLines::Merge(const ContextLines& other) {
  for (size_t i = 0; i < other.lines_.size(); ++i) {
    const Stored& line = other.lines_[i];
    AddCounted(other.Line(i), line.hash, line.position, line.count);
  }
}

void ContextLines::Insert(size_t index) {
  size_t s = lines_[index].hash & mask_;
  while (slots_[s].index >= 0) s = (s + 1) & mask_;
  slots_[s] = Slot{static_cast<int32_t>(index), static_cast<uint32_t>(lines_[index].hash)};
}

void ContextLines::Grow() {
  slots_.assign(slots_.size() * 2, Slot{-1, 0});
  mask_ = slots_.size() - 1;
  for (size_t i = 0; i < lines_.size(); ++i) Insert(i);
}

void ContextLines::Release() {
  std::string().swap(arena_);
  std::vector<Stored>().swap(lines_);
  std::vector<Slot>().swap(slots_);
  recut_ = nullptr;
  mask_ = 0;
}

}  // namespace quillary
