// Split, de-duplicate, sort and search the word lists.
#include "engine/StringLists.h"

#include <algorithm>
#include <unordered_set>

#include "input/TextOps.h"

namespace quillary {

namespace {

// Builds and searches the word lists: text is cut into items, which are then de-duplicated, sorted
// and looked up by binary search. The functions share no state; the caller passes the array along
// and keeps the count that RemoveDuplicates returns. Element 0 is a placeholder, so callers work
// from index 1. BinarySearchStrings needs items already sorted by QuickSortStrings or in the same
// order.
void UpperCaseAccentedInPlace(std::string& text) {
  for (char& ch : text) {
    auto c = static_cast<unsigned char>(ch);
    if ((c >= 'a' && c <= 'z') || (c >= 0xE0 && c <= 0xFE && c != 0xF7))
      ch = static_cast<char>(c - 32);
    else if (c == 0x9A || c == 0x9C || c == 0x9E)  // š œ ž
      ch = static_cast<char>(c - 16);
    else if (c == 0xFF)  // ÿ
      ch = static_cast<char>(0x9F);
  }
}

}  // namespace

int64_t SplitIntoArray(std::string_view text, std::string_view separators,
                       std::vector<std::string>& items, ItemCase itemCase) {
  int64_t pieces = 0;
  // Text that is empty or all separators gives npos here, so nothing is appended and the result is
  // 0.
  size_t start = text.find_first_not_of(separators);
  while (start != std::string_view::npos) {
    size_t end = text.find_first_of(separators, start);
    std::string item(text.substr(start, end == std::string_view::npos ? end : end - start));
    if (itemCase == ItemCase::Lower) LowerCaseAccentedInPlace(item);
    if (itemCase == ItemCase::Upper) UpperCaseAccentedInPlace(item);
    items.push_back(std::move(item));
    ++pieces;
    if (end == std::string_view::npos) break;
    start = text.find_first_not_of(separators, end);
  }
  return pieces;
}

int64_t RemoveDuplicates(std::vector<std::string>& items, int64_t first, int64_t last) {
  // A last beyond the array is cut back to its final index.
  last = std::min<int64_t>(last, static_cast<int64_t>(items.size()) - 1);
  std::unordered_set<std::string_view> seen;
  for (int64_t i = first; i <= last; ++i)
    if (!seen.insert(items[i]).second) items[i].clear();
  // Gaps close only after all comparisons: the views above point into items.
  seen.clear();
  // kept trails i, so a move only goes to a slot already read. From first = 1, the items "", a, b,
  // a end as "", a, b with kept = 2. Items that were empty before the call drop out too.
  int64_t kept = first - 1;
  for (int64_t i = first; i <= last; ++i) {
    if (items[i].empty()) continue;
    if (++kept != i) items[kept] = std::move(items[i]);
  }
  // This also cuts off whatever stood after last.
  items.resize(kept + 1);
  return kept;
}

void QuickSortStrings(std::vector<std::string>& items, int64_t first, int64_t last) {
  last = std::min<int64_t>(last, static_cast<int64_t>(items.size()) - 1);
  if (first < 0 || first >= last) return;
  std::sort(items.begin() + first, items.begin() + last + 1);
}

bool BinarySearchStrings(std::string_view key, const std::vector<std::string>& items, int64_t count,
                         int32_t& index) {
  count = std::min<int64_t>(count, static_cast<int64_t>(items.size()) - 1);
  if (count <= 0) {
    index = -1;
    return false;
  }
  auto first = items.begin() + 1;
  auto last = first + count;
  auto it = std::lower_bound(first, last, key,
                             [](const std::string& item, std::string_view k) { return item < k; });
  // The place is at least 1, so the sign alone tells found from not found. With b and d at 1 and
  // 2, key c gives -2 and key e gives -3.
  auto place = static_cast<int32_t>(it - items.begin());
  bool found = it != last && *it == key;
  index = found ? place : -place;
  return found;
}

}  // namespace quillary
