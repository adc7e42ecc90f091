// Context lines: the cut around an occurrence, the keyword marks, and the
// word test of "+" keywords. The cut follows the listing's rules step by
// step on 1-based indexes (b, q, r, t below), mapped to 0-based strings.
#include "output/ContextLine.h"

#include <algorithm>
#include <cassert>
#include <cstring>

#include "engine/Pattern.h"

namespace quillary {

namespace {

constexpr char kOpenMark = '\xAB';   // «
constexpr char kCloseMark = '\xBB';  // »

// Mid(text, start, length) with 1-based start: "" past the end.
void AssignMid(std::string& out, std::string_view text, int64_t start, int64_t length) {
  out.clear();
  if (start < 1 || length <= 0 || start > static_cast<int64_t>(text.size())) return;
  size_t from = static_cast<size_t>(start - 1);
  out.assign(text.data() + from, std::min(static_cast<size_t>(length), text.size() - from));
}

// Each " / " becomes one space (the characters before it and from its third
// on are kept); b, a 1-based index, moves left with the text before it.
void RemoveLineBreakMarks(std::string& s, int64_t& b) {
  size_t from = 0;
  for (;;) {
    size_t p0 = s.find(" / ", from);
    if (p0 == std::string::npos) return;
    s.erase(p0, 2);
    if (static_cast<int64_t>(p0 + 1) < b) b -= 2;
    from = p0;  // the space kept may start a new mark
  }
}

// The space at 1-based index i counts as a word gap unless line breaks are
// shown and the character after it (before it, for the right-hand end) is "/".
bool GapAfterCounts(const std::string& s, size_t i, bool showLineBreaks) {
  return !(showLineBreaks && i < s.size() && s[i] == '/');
}
bool GapBeforeCounts(const std::string& s, size_t i, bool showLineBreaks) {
  return !(showLineBreaks && i >= 2 && s[i - 2] == '/');
}

// 1-based index of the last space among the first m characters; 0 if none.
size_t LastSpaceWithin(const std::string& s, size_t m) {
  m = std::min(m, s.size());
  if (m == 0) return 0;
  const void* hit = ::memrchr(s.data(), ' ', m);
  return hit ? static_cast<size_t>(static_cast<const char*>(hit) - s.data()) + 1 : 0;
}

// 1-based index of the first space at or after 1-based index from; 0 if none.
size_t FirstSpaceFrom(const std::string& s, size_t from) {
  if (from < 1 || from > s.size()) return 0;
  const void* hit = std::memchr(s.data() + from - 1, ' ', s.size() - (from - 1));
  return hit ? static_cast<size_t>(static_cast<const char*>(hit) - s.data()) + 1 : 0;
}

// Walks left from b over context words; the line then starts at b.
void CutLeft(std::string& s, int64_t b, int n, bool showLineBreaks) {
  int count = 0;
  while (b >= 3) {
    size_t space = LastSpaceWithin(s, static_cast<size_t>(b - 2));
    if (space == 0) break;
    if (GapAfterCounts(s, space, showLineBreaks) && ++count == n) {
      b = static_cast<int64_t>(space) + 1;
      break;
    }
    b = static_cast<int64_t>(space);
  }
  s.erase(0, std::min(static_cast<size_t>(b - 1), s.size()));
}

// Passes n + 1 counted spaces from the start (the left context and the
// keyword), then n more for the right context, and cuts before the last.
void CutRight(std::string& s, int n, bool showLineBreaks) {
  size_t q = 0;
  for (int count = 0; count <= n;) {
    size_t space = FirstSpaceFrom(s, q + 1);
    if (space == 0) break;
    q = space;
    if (GapAfterCounts(s, q, showLineBreaks)) ++count;
  }
  size_t r = q + 1;
  for (int count = 0;;) {
    size_t t = FirstSpaceFrom(s, r);
    if (t == 0 || t == 1) break;
    if (GapBeforeCounts(s, t, showLineBreaks) && ++count == n) {
      r = t;
      break;
    }
    r = t + 1;
  }
  s.resize(std::min(r - 1, s.size()));
}

// Appends in with every occurrence of word (left to right, not overlapping)
// enclosed in the marks.
void AppendWithWordMarked(std::string& out, std::string_view in, std::string_view word) {
  size_t pos = 0;
  for (;;) {
    size_t hit = in.find(word, pos);
    if (hit == std::string_view::npos) break;
    out.append(in.substr(pos, hit - pos));
    out += kOpenMark;
    out.append(word);
    out += kCloseMark;
    pos = hit + word.size();
  }
  out.append(in.substr(pos));
}

// Appends in with every "»s" turned into "s»".
void AppendWithPluralInside(std::string& out, std::string_view in) {
  size_t pos = 0;
  for (;;) {
    size_t hit = in.find(kCloseMark, pos);
    if (hit == std::string_view::npos) break;
    if (hit + 1 < in.size() && in[hit + 1] == 's') {
      out.append(in.substr(pos, hit - pos));
      out += 's';
      out += kCloseMark;
      pos = hit + 2;
    } else {
      out.append(in.substr(pos, hit + 1 - pos));
      pos = hit + 1;
    }
  }
  out.append(in.substr(pos));
}

}  // namespace

void CutContextLine(std::string_view text, int64_t position, size_t wordLength, int contextSize,
                    int wordWidth, bool showLineBreaks, std::string& line) {
  assert(contextSize >= 1 && "a context line needs at least one context word");
  const int64_t reach = static_cast<int64_t>(wordWidth) * contextSize;
  int64_t b;
  if (position - reach >= 1) {
    AssignMid(line, text, position - reach, static_cast<int64_t>(wordLength) + 2 * reach);
    b = reach;  // the character just before the keyword
  } else {
    AssignMid(line, text, 1, 2 * reach);
    b = position;  // the keyword's first character
  }
  if (!showLineBreaks) RemoveLineBreakMarks(line, b);
  // Below 1 only for a position on a mark itself, which the scanner never gives.
  b = std::max<int64_t>(b, 1);
  CutLeft(line, b, contextSize, showLineBreaks);
  CutRight(line, contextSize, showLineBreaks);
}

char UpperCase1252(char c) {
  unsigned char u = static_cast<unsigned char>(c);
  if (u >= 'a' && u <= 'z') return static_cast<char>(u - 32);
  if (u == 0x9A || u == 0x9C || u == 0x9E) return static_cast<char>(u - 0x10);  // š œ ž
  if (u == 0xFF) return '\x9F';                                                 // ÿ
  if (u >= 0xE0 && u <= 0xFE && u != 0xF7) return static_cast<char>(u - 0x20);  // à..þ but ÷
  return c;
}

char LowerCase1252(char c) {
  unsigned char u = static_cast<unsigned char>(c);
  if (u >= 'A' && u <= 'Z') return static_cast<char>(u + 32);
  if (u == 0x8A || u == 0x8C || u == 0x8E) return static_cast<char>(u + 0x10);  // Š Œ Ž
  if (u == 0x9F) return '\xFF';                                                 // Ÿ
  if (u >= 0xC0 && u <= 0xDE && u != 0xD7) return static_cast<char>(u + 0x20);  // À..Þ but ×
  return c;
}

bool IsTableLetter(char c) {
  unsigned char u = static_cast<unsigned char>(c);
  if ((u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z')) return true;
  if (u == 0x8A || u == 0x8C || u == 0x9A || u == 0x9C || u == 0x9F || u == 0xFF) return true;
  return u >= 0xC0 && u != 0xD7 && u != 0xF7;
}

void AppendMarkedLine(std::string& out, std::string_view word, std::string_view line,
                      MarkScratch& scratch) {
  if (word.empty()) {
    out.append(line);
    return;
  }
  scratch.first.clear();
  AppendWithWordMarked(scratch.first, line, word);
  std::string_view marked = scratch.first;
  char upper = UpperCase1252(word[0]);
  if (upper != word[0]) {
    scratch.upperWord.assign(word);
    scratch.upperWord[0] = upper;
    scratch.second.clear();
    AppendWithWordMarked(scratch.second, scratch.first, scratch.upperWord);
    marked = scratch.second;
  }
  AppendWithPluralInside(out, marked);
}

std::string MarkKeyword(const std::string& word, const std::string& line) {
  std::string out;
  MarkScratch scratch;
  AppendMarkedLine(out, word, line, scratch);
  return out;
}

bool LineHasWordMatching(std::string_view line, std::string_view pattern) {
  std::string piece;
  size_t pos = 0;
  while (pos < line.size()) {
    while (pos < line.size() && line[pos] == ' ') ++pos;
    size_t end = line.find(' ', pos);
    if (end == std::string_view::npos) end = line.size();
    size_t first = pos, last = end;
    pos = end;
    while (first < last && !IsTableLetter(line[first])) ++first;
    while (last > first && !IsTableLetter(line[last - 1])) --last;
    if (last - first < 2) continue;
    piece.assign(line.substr(first, last - first));
    for (char& c : piece) c = LowerCase1252(c);
    if (MatchesPattern(piece, pattern)) return true;
  }
  return false;
}

}  // namespace quillary
