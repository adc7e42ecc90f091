// Sorting a word's distinct lines by the words beside the keyword. The words
// are read from the prepared text at each line's first occurrence, so the
// sort never depends on how the line was cut or marked.
#include "output/LineSort.h"

#include <algorithm>

#include "engine/WordTable.h"
#include "output/ContextLine.h"
#include "output/ContextLines.h"

namespace quillary {

namespace {

struct SortEntry {
  const char* name;
  const char* caption;
};
constexpr SortEntry kSorts[kLineSortEntries] = {
    {"position", "position in the document"}, {"L1", "1st word to the left"},
    {"L2", "2nd word to the left"},           {"L3", "3rd word to the left"},
    {"R1", "1st word to the right"},          {"R2", "2nd word to the right"},
    {"R3", "3rd word to the right"}};

constexpr size_t kKeptScratchBytes = size_t{16} << 20;

bool IsWordCharacter(char c) {
  return IsTableLetter(c) || (c >= '0' && c <= '9');
}

bool IsLineBreakMark(std::string_view piece) {
  return piece == "/";
}

// Calls f(piece) for the pieces between spaces on one side of the keyword,
// outward from it, line-break marks left out, until f returns false.
template <typename F>
void ForEachPieceOutward(std::string_view text, int64_t position, size_t wordLength, bool left,
                         F f) {
  if (position < 1 || static_cast<size_t>(position - 1) > text.size()) return;
  size_t i = static_cast<size_t>(position - 1);
  if (left) {
    while (i > 0 && text[i - 1] != ' ') --i;  // the start of the keyword's piece
    for (;;) {
      while (i > 0 && text[i - 1] == ' ') --i;
      if (i == 0) return;
      size_t end = i;
      while (i > 0 && text[i - 1] != ' ') --i;
      std::string_view piece = text.substr(i, end - i);
      if (!IsLineBreakMark(piece) && !f(piece)) return;
    }
  }
  i = std::min(i + wordLength, text.size());
  while (i < text.size() && text[i] != ' ') ++i;  // the end of the keyword's piece
  for (;;) {
    while (i < text.size() && text[i] == ' ') ++i;
    if (i == text.size()) return;
    size_t start = i;
    while (i < text.size() && text[i] != ' ') ++i;
    std::string_view piece = text.substr(start, i - start);
    if (!IsLineBreakMark(piece) && !f(piece)) return;
  }
}

// The piece without what is neither letter nor digit at its ends.
std::string_view TrimToWord(std::string_view piece) {
  size_t first = 0, last = piece.size();
  while (first < last && !IsWordCharacter(piece[first])) ++first;
  while (last > first && !IsWordCharacter(piece[last - 1])) --last;
  return piece.substr(first, last - first);
}

// The piece as a word: letters and digits at both ends, lower case.
void PieceAsWord(std::string_view piece, std::string& word) {
  word.assign(TrimToWord(piece));
  for (char& c : word) c = LowerCase1252(c);
}

// Appends a word's part of a line's key: its sort key, a zero byte, the word
// itself when it differs from its key (it has a letter beyond ASCII), a zero
// byte. Keys then compare byte by byte as the words do, by the key and then
// the word: of two words with the same key the ASCII one is the smaller (at
// their first difference it has the folded letter, the other a byte above
// 127), and its empty word part comes below any other. Most words are
// ASCII, lower-cased here straight into the key.
void AppendWordKey(std::string_view piece, LineSortScratch& scratch) {
  const std::string_view word = TrimToWord(piece);
  std::string& keys = scratch.keys;
  const size_t start = keys.size();
  bool ascii = true;
  for (char c : word) {
    if (static_cast<unsigned char>(c) >= 0x80) {
      ascii = false;
      break;
    }
    keys += (c >= 'A' && c <= 'Z') ? static_cast<char>(c + 32) : c;
  }
  if (ascii) {
    keys.append(2, '\0');
    return;
  }
  keys.resize(start);
  PieceAsWord(word, scratch.word);
  keys += SortKeyOf(scratch.word);
  keys += '\0';
  keys += scratch.word;
  keys += '\0';
}

// Appends the words from level outward to contextSize as one key that
// compares byte by byte as the words compare one after the other.
void AppendLineKey(std::string_view text, int64_t position, size_t wordLength, int contextSize,
                   bool left, int level, LineSortScratch& scratch) {
  int count = 0;
  ForEachPieceOutward(text, position, wordLength, left, [&](std::string_view piece) {
    if (++count > contextSize) return false;
    if (count >= level) AppendWordKey(piece, scratch);
    return true;
  });
}

// The first bytes of a key as a number that compares as they do, so that
// most comparisons never reach the bytes themselves.
uint64_t KeyHead(std::string_view key) {
  uint64_t head = 0;
  for (size_t i = 0; i < 8; ++i)
    head = head << 8 | (i < key.size() ? static_cast<unsigned char>(key[i]) : 0u);
  return head;
}

// Zero padding may equal a zero byte of a longer key: equal heads then go on
// to the bytes, where the shorter key comes first.
bool KeyedBefore(std::string_view keys, const LineSortScratch::Keyed& a,
                 const LineSortScratch::Keyed& b) {
  if (a.head != b.head) return a.head < b.head;
  int byKey = keys.substr(a.offset, a.length).compare(keys.substr(b.offset, b.length));
  return byKey != 0 ? byKey < 0 : a.position < b.position;
}

}  // namespace

LineSort LineSortFromIndex(int index) {
  return index >= 0 && index < kLineSortEntries ? static_cast<LineSort>(index)
                                                : LineSort::kPosition;
}

bool LineSortFromName(std::string_view name, LineSort& sort) {
  for (int i = 0; i < kLineSortEntries; ++i)
    if (name == kSorts[i].name) {
      sort = static_cast<LineSort>(i);
      return true;
    }
  return false;
}

const char* LineSortName(LineSort sort) {
  return kSorts[static_cast<int>(sort)].name;
}

const char* LineSortCaption(LineSort sort) {
  return kSorts[static_cast<int>(sort)].caption;
}

int LineSortLevel(LineSort sort) {
  int index = static_cast<int>(sort);
  return index == 0 ? 0 : (index - 1) % 3 + 1;
}

bool LineSortIsLeft(LineSort sort) {
  return sort >= LineSort::kLeft1 && sort <= LineSort::kLeft3;
}

std::string ContextWordAt(std::string_view text, int64_t position, size_t wordLength,
                          int contextSize, bool left, int level) {
  std::string word;
  if (level < 1 || level > contextSize) return word;
  int count = 0;
  ForEachPieceOutward(text, position, wordLength, left, [&](std::string_view piece) {
    if (++count < level) return true;
    PieceAsWord(piece, word);
    return false;
  });
  return word;
}

void SortLines(LineSort sort, std::string_view text, size_t wordLength, int contextSize,
               const ContextLines& lines, std::vector<uint32_t>& order, LineSortScratch& scratch) {
  order.clear();
  const int level = LineSortLevel(sort);
  scratch.keyed.clear();
  scratch.keys.clear();
  for (size_t i = 0; i < lines.Size(); ++i) {
    auto offset = static_cast<uint32_t>(scratch.keys.size());
    if (level >= 1 && level <= contextSize)
      AppendLineKey(text, lines.Position(i), wordLength, contextSize, LineSortIsLeft(sort), level,
                    scratch);
    const auto length = static_cast<uint32_t>(scratch.keys.size() - offset);
    scratch.keyed.push_back({KeyHead(std::string_view(scratch.keys).substr(offset)), offset, length,
                             lines.Position(i), static_cast<uint32_t>(i)});
  }
  const std::string_view keys = scratch.keys;
  std::sort(scratch.keyed.begin(), scratch.keyed.end(),
            [keys](const LineSortScratch::Keyed& a, const LineSortScratch::Keyed& b) {
              return KeyedBefore(keys, a, b);
            });
  order.reserve(scratch.keyed.size());
  for (const LineSortScratch::Keyed& k : scratch.keyed) order.push_back(k.index);
  // Every worker has its scratch: a frequent word's large one is not kept
  // for the small words after it.
  if (scratch.keys.capacity() > kKeptScratchBytes) std::string().swap(scratch.keys);
  if (scratch.keyed.capacity() * sizeof(LineSortScratch::Keyed) > kKeptScratchBytes)
    std::vector<LineSortScratch::Keyed>().swap(scratch.keyed);
}

}  // namespace quillary
