// The order of a word's distinct context lines: as they stand in the document
// (the default), or by a word to the left or right of the keyword.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace quillary {

class ContextLines;

// The list index of cboSortLines.
enum class LineSort { kPosition = 0, kLeft1, kLeft2, kLeft3, kRight1, kRight2, kRight3 };
inline constexpr int kLineSortEntries = 7;

// A list index of cboSortLines as a sort; an index outside the list is kPosition.
LineSort LineSortFromIndex(int index);
// How quillary-cli names a sort: "position", "L1".."L3", "R1".."R3";
// false for any other name.
bool LineSortFromName(std::string_view name, LineSort& sort);
const char* LineSortName(LineSort sort);
// The combo box's entry, such as "1st word to the left".
const char* LineSortCaption(LineSort sort);
// The level of a word sort (1 to 3); 0 for kPosition.
int LineSortLevel(LineSort sort);
bool LineSortIsLeft(LineSort sort);

// The word at level (1 = next to the keyword) on one side of the keyword
// that starts at 1-based position and has wordLength characters, among at
// most contextSize words: the text's pieces between spaces, the line-break
// mark "/" not counted, stripped of all but letters and digits at both ends
// and lower-cased. Empty when there is no word there (the document's start
// or end, or a level above the context size).
std::string ContextWordAt(std::string_view text, int64_t position, size_t wordLength,
                          int contextSize, bool left, int level);

// Working memory of SortLines, reused from word to word.
struct LineSortScratch {
  struct Keyed {
    uint64_t head;            // the key's first 8 bytes, big-endian, zero-padded
    uint32_t offset, length;  // of the key in keys
    int32_t position;
    uint32_t index;
  };
  std::vector<Keyed> keyed;
  std::string keys;
  std::string word;
};

// Puts the indexes of lines into order for sort: by the word at its level,
// then by the words further out on the same side up to the context size, each
// compared as the word order compares words (the accent-folded key, then the
// word itself; no word first), then by the position of the line's first
// occurrence. text is the prepared text the lines were cut from.
void SortLines(LineSort sort, std::string_view text, size_t wordLength, int contextSize,
               const ContextLines& lines, std::vector<uint32_t>& order, LineSortScratch& scratch);

}  // namespace quillary
