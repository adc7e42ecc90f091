// The small array utilities the word lists are built with: splitting a text
// into items, removing duplicates, sorting and binary search. Arrays are
// 1-based in use: element 0 exists and holds nothing.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace quillary {

enum class ItemCase { Keep, Lower, Upper };

// Cuts text at every run of separator characters (leading ones skipped) and
// appends the pieces to items, lower- or upper-cased (accented letters too) as
// asked. Returns the number of pieces.
int64_t SplitIntoArray(std::string_view text, std::string_view separators,
                       std::vector<std::string>& items, ItemCase itemCase);

// Empties every item of items[first..last] equal to an earlier one, closes the
// gaps keeping the order, and cuts the array after the last kept item. Returns
// the index of the last non-empty item, or first - 1 when none is left.
int64_t RemoveDuplicates(std::vector<std::string>& items, int64_t first, int64_t last);

// Sorts items[first..last] ascending by character code.
void QuickSortStrings(std::vector<std::string>& items, int64_t first, int64_t last);

// Binary search of items[1..count], sorted ascending by character code.
// Found: index = the item. Not found: index = minus the insertion place.
bool BinarySearchStrings(std::string_view key, const std::vector<std::string>& items, int64_t count,
                         int32_t& index);

}  // namespace quillary
