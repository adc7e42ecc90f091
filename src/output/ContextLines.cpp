// Hash set of context lines with repeat counts.
#include "output/ContextLines.h"

#include <functional>

namespace quillary {

void ContextLines::Clear(size_t expected) {
  arena_.clear();
  lines_.clear();
  size_t wanted = 16;
  while (wanted < 2 * expected && wanted < (size_t{1} << 30)) wanted <<= 1;
  // A table grown by a big word is kept but cleared only as far as needed.
  if (slots_.size() < wanted || slots_.size() > 4 * wanted) slots_.assign(wanted, -1);
  else std::fill(slots_.begin(), slots_.end(), -1);
  mask_ = slots_.size() - 1;
}

void ContextLines::Add(std::string_view line) {
  if (slots_.empty()) Clear(0);
  size_t hash = std::hash<std::string_view>{}(line);
  for (size_t s = hash & mask_;; s = (s + 1) & mask_) {
    int32_t i = slots_[s];
    if (i < 0) break;
    Stored& stored = lines_[static_cast<size_t>(i)];
    if (stored.hash == hash && Line(static_cast<size_t>(i)) == line) {
      ++stored.count;
      return;
    }
  }
  lines_.push_back({arena_.size(), line.size(), hash, 1});
  arena_.append(line);
  if (2 * lines_.size() > slots_.size()) Grow();
  else Insert(lines_.size() - 1);
}

void ContextLines::Insert(size_t index) {
  size_t s = lines_[index].hash & mask_;
  while (slots_[s] >= 0) s = (s + 1) & mask_;
  slots_[s] = static_cast<int32_t>(index);
}

void ContextLines::Grow() {
  slots_.assign(slots_.size() * 2, -1);
  mask_ = slots_.size() - 1;
  for (size_t i = 0; i < lines_.size(); ++i) Insert(i);
}

void ContextLines::Release() {
  std::string().swap(arena_);
  std::vector<Stored>().swap(lines_);
  std::vector<int32_t>().swap(slots_);
  mask_ = 0;
}

}  // namespace quillary
