// Context lines: the cut around an occurrence, the keyword marks, and the
// word test of "+" keywords. The cut follows the listing's rules step by
// step on 1-based indexes (b, q, r, t below), mapped to 0-based strings.
#include "output/ContextLine.h"

#include <algorithm>
#include <cassert>
#include <cstring>

#include "engine/Pattern.h"
#include "output/CharMasks.h"

namespace quillary {

namespace {

constexpr char kOpenMark = '\xAB';   // «
constexpr char kCloseMark = '\xBB';  // »

// Mid(text, start, length) with 1-based start: "" past the end.
std::string_view Mid(std::string_view text, int64_t start, int64_t length) {
  if (start < 1 || length <= 0 || start > static_cast<int64_t>(text.size())) return {};
  size_t from = static_cast<size_t>(start - 1);
  return text.substr(from, std::min(static_cast<size_t>(length), text.size() - from));
}

// Copies window into out with each " / " made one space (the characters
// before it and from its third on are kept; the space kept may start a new
// mark). b, a 1-based index, moves left with the text before it. One pass,
// from slash to slash, with the same result as replacing the leftmost mark
// again and again.
void CopyWithoutLineBreakMarks(std::string_view window, std::string& out, int64_t& b) {
  out.clear();
  const int64_t ib = b - 1;  // 0-based index of b's character in window
  int64_t jb = 0;            // its index in out, once placed
  bool placed = false;
  int64_t reductions = 0;
  auto copy = [&](size_t from, size_t to) {
    if (ib >= static_cast<int64_t>(from) && ib < static_cast<int64_t>(to)) {
      jb = static_cast<int64_t>(out.size()) + ib - static_cast<int64_t>(from);
      placed = true;
    }
    out.append(window.data() + from, to - from);
  };
  size_t i = 0;
  for (;;) {
    const void* hit = std::memchr(window.data() + i, '/', window.size() - i);
    if (hit == nullptr) break;
    auto slash = static_cast<size_t>(static_cast<const char*>(hit) - window.data());
    copy(i, slash);
    bool mark =
        !out.empty() && out.back() == ' ' && slash + 1 < window.size() && window[slash + 1] == ' ';
    if (!mark) {
      copy(slash, slash + 1);
      i = slash + 1;
      continue;
    }
    // The slash and the space after it go; b on either lands left of them.
    ++reductions;
    auto at = static_cast<int64_t>(slash);
    if (ib == at || ib == at + 1) {
      jb = static_cast<int64_t>(out.size()) - (ib == at ? 2 : 1);
      placed = true;
    }
    i = slash + 2;
  }
  copy(i, window.size());
  if (placed)
    b = jb + 1;
  else if (ib >= static_cast<int64_t>(window.size()))
    b -= 2 * reductions;
}

// The space at 1-based index i counts as a word gap unless line breaks are
// shown and the character after it (before it, for the right-hand end) is "/".
bool GapAfterCounts(std::string_view s, size_t i, bool showLineBreaks) {
  return !(showLineBreaks && i < s.size() && s[i] == '/');
}
bool GapBeforeCounts(std::string_view s, size_t i, bool showLineBreaks) {
  return !(showLineBreaks && i >= 2 && s[i - 2] == '/');
}

// 1-based index of the last space among the first m characters; 0 if none.
size_t LastSpaceWithin(std::string_view s, size_t m) {
  for (size_t i = std::min(m, s.size()); i > 0; --i)
    if (s[i - 1] == ' ') return i;
  return 0;
}

// 1-based index of the first space at or after 1-based index from; 0 if none.
size_t FirstSpaceFrom(std::string_view s, size_t from) {
  if (from < 1) return 0;
  for (size_t i = from - 1; i < s.size(); ++i)
    if (s[i] == ' ') return i + 1;
  return 0;
}

// Walks left from b over context words; the line then starts at the 0-based
// offset returned (the 1-based b it stops at, less one).
size_t CutLeft(std::string_view s, int64_t b, int n, bool showLineBreaks) {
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
  return std::min(static_cast<size_t>(b - 1), s.size());
}

// Passes n + 1 counted spaces from the start (the left context and the
// keyword), then n more for the right context; the length to keep ends
// before the last.
size_t CutRight(std::string_view s, int n, bool showLineBreaks) {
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
  return std::min(r - 1, s.size());
}

// How a cut on a piece of the window ended.
enum class PieceCut { kDone, kUndecided, kNotCovered };

// The cut without line breaks shown, made with bitmaps on piece, a part of
// the window, with ib the 0-based index of b's character in it: the
// characters that removing the marks takes away are skipped, never copied.
// The same steps as CutLeft and CutRight with every gap counted (the walk
// left skips the character just before the one it stands on; right of the
// start the line ends before the (2n+1)-th space, or after the last one).
// Beside an open side of the piece (one inside the window) characters may
// read otherwise than in the window: the first two (a mark may begin before
// the piece) and the last (a slash whose space lies after it). A cut that
// would look there or beyond is undecided. Not covered: a piece too long
// for the bitmaps, or a b past the window or on a removed slash (the
// scanner never gives these).
PieceCut CutPiece(std::string_view text, std::string_view piece, int64_t ib, int n, bool openLeft,
                  bool openRight, CharMasks& m, int64_t& start, int64_t& end) {
  if (!m.Build(piece, text)) return PieceCut::kNotCovered;
  const int64_t size = m.Size();
  const int64_t low = openLeft ? 2 : 0;              // the first index to go by
  const int64_t high = openRight ? size - 1 : size;  // the first one not to
  if (ib >= size) return openRight ? PieceCut::kUndecided : PieceCut::kNotCovered;
  int64_t x = 0;  // the character the walk left stands on
  if (ib >= 0) {
    if (ib < low || ib >= high) return PieceCut::kUndecided;
    if (m.IsVisible(ib))
      x = ib;
    else if (piece[static_cast<size_t>(ib)] == ' ')
      x = m.VisibleBefore(ib);  // its mark's kept space
    else
      return PieceCut::kNotCovered;
    if (x < low) return openLeft ? PieceCut::kUndecided : PieceCut::kNotCovered;
  }
  start = x;
  for (int count = 0;;) {
    int64_t before = m.VisibleBefore(x);
    int64_t space = before < 0 ? -1 : m.VisibleSpaceBefore(before);
    if (openLeft && (before < low || space < low)) return PieceCut::kUndecided;
    if (space < 0) break;
    if (++count == n) {
      start = m.VisibleFrom(space + 1);
      if (start < 0 || start >= high) {
        if (openRight) return PieceCut::kUndecided;
        if (start < 0) start = size;
      }
      break;
    }
    x = start = space;
  }
  int found = 0;
  int64_t space = m.NthVisibleSpaceFrom(start, 2 * n, found);
  if (openRight && (found < 2 * n + 1 || space >= high)) return PieceCut::kUndecided;
  end = found == 0 ? start : found == 2 * n + 1 ? space : space + 1;
  return PieceCut::kDone;
}

// The bitmap cut, first on the piece of the window around b that a line of
// ordinary words needs, then, if that cannot decide, on the whole window.
// False when neither covers the case.
bool CutVisible(std::string_view text, std::string_view window, int64_t b, int n,
                std::string& line) {
  constexpr int64_t kLeftOfB = 48, kRightOfB = 80;
  thread_local CharMasks m;  // listers may work on several threads
  const auto size = static_cast<int64_t>(window.size());
  const int64_t ib = b - 1;
  int64_t start = 0, end = 0;
  if (ib >= 0 && ib < size) {
    int64_t lo = std::max<int64_t>(0, ib - kLeftOfB);
    int64_t hi = std::min(size, ib + kRightOfB);
    if (lo > 0 || hi < size) {
      PieceCut cut =
          CutPiece(text, window.substr(static_cast<size_t>(lo), static_cast<size_t>(hi - lo)),
                   ib - lo, n, lo > 0, hi < size, m, start, end);
      if (cut == PieceCut::kDone) {
        m.AssignVisible(start, end, line);
        return true;
      }
      if (cut == PieceCut::kNotCovered) return false;
    }
  }
  if (CutPiece(text, window, ib, n, false, false, m, start, end) != PieceCut::kDone) return false;
  m.AssignVisible(start, end, line);
  return true;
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
  std::string_view window;
  int64_t b;
  if (position - reach >= 1) {
    window = Mid(text, position - reach, static_cast<int64_t>(wordLength) + 2 * reach);
    b = reach;  // the character just before the keyword
  } else {
    window = Mid(text, 1, 2 * reach);
    b = position;  // the keyword's first character
  }
  if (!showLineBreaks && CutVisible(text, window, b, contextSize, line)) return;
  // Without marks to remove, the line is cut straight from the text.
  std::string_view s = window;
  if (!showLineBreaks && !window.empty() &&
      std::memchr(window.data(), '/', window.size()) != nullptr) {
    CopyWithoutLineBreakMarks(window, line, b);
    s = line;
  }
  // Below 1 only for a position on a mark itself, which the scanner never gives.
  b = std::max<int64_t>(b, 1);
  size_t from = CutLeft(s, b, contextSize, showLineBreaks);
  size_t keep = CutRight(s.substr(from), contextSize, showLineBreaks);
  if (s.data() == line.data()) {
    line.erase(0, from);
    line.resize(keep);
  } else {
    line.assign(s.substr(from, keep));
  }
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

namespace {

// Appends in with every occurrence of form (left to right, not overlapping)
// enclosed in the marks, straight into out.
void AppendFormMarked(std::string& out, std::string_view in, std::string_view form) {
  if (form.empty()) {
    out.append(in);
    return;
  }
  AppendWithWordMarked(out, in, form);
}

// Turns every "»s" of out from index start on into "s»", left to right.
void MovePluralsInside(std::string& out, size_t start) {
  char* data = out.data();
  const size_t size = out.size();
  for (size_t i = start; i + 1 < size;) {
    const void* hit = std::memchr(data + i, kCloseMark, size - 1 - i);
    if (hit == nullptr) break;
    i = static_cast<size_t>(static_cast<const char*>(hit) - data);
    if (data[i + 1] == 's') {
      data[i] = 's';
      data[i + 1] = kCloseMark;
      i += 2;
    } else {
      ++i;
    }
  }
}

// The three passes of the marking in one, where they are sure to agree: the
// word holds no mark character (no match of either form can then run into a
// mark) and not the capital of its first letter (a match of the capitalised
// form can then not begin inside a marked word). The capitalised form's
// matches are then the ones in the text between the word's matches.
bool MarksInOnePass(std::string_view word, char upper) {
  for (char c : word)
    if (c == kOpenMark || c == kCloseMark || (upper != word[0] && c == upper)) return false;
  return true;
}

void AppendMarkedInOnePass(std::string& out, std::string_view word, std::string_view line,
                           std::string_view upperWord) {
  const size_t start = out.size();
  size_t pos = 0;
  for (;;) {
    size_t hit = line.find(word, pos);
    std::string_view between =
        line.substr(pos, (hit == std::string_view::npos ? line.size() : hit) - pos);
    AppendFormMarked(out, between, upperWord);
    if (hit == std::string_view::npos) break;
    out += kOpenMark;
    out.append(word);
    out += kCloseMark;
    pos = hit + word.size();
  }
  MovePluralsInside(out, start);
}

}  // namespace

void AppendMarkedLine(std::string& out, std::string_view word, std::string_view line,
                      MarkScratch& scratch) {
  if (word.empty()) {
    out.append(line);
    return;
  }
  const char upper = UpperCase1252(word[0]);
  if (MarksInOnePass(word, upper)) {
    std::string_view upperWord;
    if (upper != word[0]) {
      scratch.upperWord.assign(word);
      scratch.upperWord[0] = upper;
      upperWord = scratch.upperWord;
    }
    AppendMarkedInOnePass(out, word, line, upperWord);
    return;
  }
  scratch.first.clear();
  AppendWithWordMarked(scratch.first, line, word);
  std::string_view marked = scratch.first;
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
