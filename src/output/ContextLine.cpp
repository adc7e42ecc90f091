// Context lines: the cut around an occurrence, the keyword marks, and the
// word test of "+" keywords. The cut follows the listing's rules step by
// step on 1-based indexes (b, q, r, t below), mapped to 0-based strings.
#include "output/ContextLine.h"

#include <algorithm>
#include <cassert>
#include <cstring>
#include <vector>
#ifdef __SSE2__
#include <emmintrin.h>
#endif

#include "engine/Pattern.h"

namespace quillary {

namespace {

constexpr char kOpenMark = '\xAB';   // «
constexpr char kCloseMark = '\xBB';  // »

// Mid(text, start, length) with 1-based start: "" past the end.
std::string_view Mid(std::string_view text, int64_t start, int64_t length) {
  if (start < 1 || length <= 0 || start > static_cast<int64_t>(text.size())) return {};
  return text.substr(static_cast<size_t>(start - 1), static_cast<size_t>(length));
}

// Copies window into out with each " / " made one space, exactly as if the
// first mark were replaced again and again (the characters before it and
// from its third on kept); b, a 1-based index, moves left with the text
// before each mark removed. Marks are found through their rare "/".
void CopyWithoutLineBreakMarks(std::string_view window, std::string& out, int64_t& b) {
  out.clear();
  size_t from = 0;
  for (;;) {
    const void* hit = std::memchr(window.data() + from, '/', window.size() - from);
    if (!hit) break;
    size_t slash = static_cast<size_t>(static_cast<const char*>(hit) - window.data());
    out.append(window.substr(from, slash - from));
    from = slash + 1;
    bool mark = !out.empty() && out.back() == ' ' && from < window.size() && window[from] == ' ';
    if (!mark) {
      out += '/';
      continue;
    }
    // The mark's first two characters, at out.size() and one after, go.
    if (static_cast<int64_t>(out.size()) < b) b -= 2;
    out.pop_back();
  }
  out.append(window.substr(from));
}

// Sets bit i of mask when s[i] is a space. Sixteen characters at a time: the
// windows are a few hundred characters and the cut walks from space to space,
// so a few bit scans replace a branch per character.
void MarkSpaces(std::string_view s, std::vector<uint64_t>& mask) {
  mask.assign((s.size() + 63) / 64 + 1, 0);
  size_t i = 0;
#ifdef __SSE2__
  const __m128i space = _mm_set1_epi8(' ');
  for (; i + 16 <= s.size(); i += 16) {
    __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s.data() + i));
    uint64_t bits = static_cast<uint32_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(chunk, space)));
    mask[i / 64] |= bits << (i % 64);
  }
#endif
  for (; i < s.size(); ++i)
    if (s[i] == ' ') mask[i / 64] |= uint64_t{1} << (i % 64);
}

constexpr size_t kNone = std::string_view::npos;

// The highest set bit below limit, or kNone.
size_t PrevBit(const std::vector<uint64_t>& mask, size_t limit) {
  if (limit == 0) return kNone;
  size_t w = (limit - 1) / 64;
  uint64_t bits = mask[w];
  if (limit % 64 != 0) bits &= (uint64_t{1} << (limit % 64)) - 1;
  for (;;) {
    if (bits) return w * 64 + 63 - static_cast<size_t>(__builtin_clzll(bits));
    if (w == 0) return kNone;
    bits = mask[--w];
  }
}

// The lowest set bit at or above from, or kNone.
size_t NextBit(const std::vector<uint64_t>& mask, size_t from) {
  size_t w = from / 64;
  if (w >= mask.size()) return kNone;
  uint64_t bits = mask[w] & (~uint64_t{0} << (from % 64));
  for (;;) {
    if (bits) return w * 64 + static_cast<size_t>(__builtin_ctzll(bits));
    if (++w >= mask.size()) return kNone;
    bits = mask[w];
  }
}

// With line breaks shown, a space followed by "/" is no word gap on the left
// and in the first right-hand stage, one preceded by "/" none in the second.
bool IsSlash(std::string_view s, size_t i) {
  return i < s.size() && s[i] == '/';
}

// Walks left from b (1-based) over n counted spaces, each time to the last
// space within the first b - 2 characters; returns the 0-based index where
// the line starts.
size_t LeftStart(std::string_view s, const std::vector<uint64_t>& spaces, int64_t b, int n,
                 bool showLineBreaks) {
  int count = 0;
  while (b >= 3) {
    size_t i = PrevBit(spaces, std::min(static_cast<size_t>(b - 2), s.size()));
    if (i == kNone) break;
    size_t k = i + 1;  // 1-based index of that space
    if (!(showLineBreaks && IsSlash(s, k)) && ++count == n) {
      b = static_cast<int64_t>(k) + 1;
      break;
    }
    b = static_cast<int64_t>(k);
  }
  return std::min(static_cast<size_t>(b - 1), s.size());
}

// On the line starting at 0-based start: passes n + 1 counted spaces (the
// left context and the keyword), then n more for the right context. q, r and
// t are 1-based within the line. Returns the line's length.
size_t RightLength(std::string_view s, const std::vector<uint64_t>& spaces, size_t start, int n,
                   bool showLineBreaks) {
  size_t q = 0;
  for (int count = 0; count <= n;) {
    size_t i = NextBit(spaces, start + q);
    if (i == kNone) break;
    q = i - start + 1;
    if (!(showLineBreaks && IsSlash(s, start + q))) ++count;
  }
  size_t r = q + 1;
  for (int count = 0;;) {
    size_t i = NextBit(spaces, start + r - 1);
    if (i == kNone) break;
    size_t t = i - start + 1;
    if (t == 1) break;
    if (!(showLineBreaks && IsSlash(s, start + t - 2)) && ++count == n) {
      r = t;
      break;
    }
    r = t + 1;
  }
  return std::min(r - 1, s.size() - start);
}

// The first occurrence of word in in from pos; kNone when there is none.
// Lines are short and a word's first letter is common in them, so sixteen
// places are tested at a time on the word's first and last characters.
size_t Find(std::string_view in, std::string_view word, size_t pos) {
  const size_t n = word.size();
  if (n == 0 || pos > in.size() || in.size() - pos < n) return kNone;
  const size_t last = in.size() - n;  // the last place the word can start
  size_t i = pos;
#ifdef __SSE2__
  const __m128i first = _mm_set1_epi8(word[0]);
  const __m128i final = _mm_set1_epi8(word[n - 1]);
  for (; i + 16 <= last + 1; i += 16) {
    __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in.data() + i));
    __m128i z = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in.data() + i + n - 1));
    unsigned bits = static_cast<unsigned>(
        _mm_movemask_epi8(_mm_and_si128(_mm_cmpeq_epi8(a, first), _mm_cmpeq_epi8(z, final))));
    for (; bits; bits &= bits - 1) {
      size_t at = i + static_cast<size_t>(__builtin_ctz(bits));
      if (std::memcmp(in.data() + at, word.data(), n) == 0) return at;
    }
  }
#endif
  for (; i <= last; ++i)
    if (in[i] == word[0] && std::memcmp(in.data() + i, word.data(), n) == 0) return i;
  return kNone;
}

// Appends in with every occurrence of word (left to right, not overlapping)
// enclosed in the marks.
void AppendWithWordMarked(std::string& out, std::string_view in, std::string_view word) {
  size_t pos = 0;
  for (;;) {
    size_t hit = Find(in, word, pos);
    if (hit == kNone) break;
    out.append(in.substr(pos, hit - pos));
    out += kOpenMark;
    out.append(word);
    out += kCloseMark;
    pos = hit + word.size();
  }
  out.append(in.substr(pos));
}

// Turns every "»s" from index from on into "s»", left to right.
void MovePluralInside(std::string& s, size_t from) {
  for (;;) {
    const void* hit = std::memchr(s.data() + from, kCloseMark, s.size() - from);
    if (!hit) return;
    size_t at = static_cast<size_t>(static_cast<const char*>(hit) - s.data());
    from = at + 1;
    if (from < s.size() && s[from] == 's') {
      std::swap(s[at], s[from]);
      ++from;
    }
  }
}

}  // namespace

std::string_view CutContextLine(std::string_view text, int64_t position, size_t wordLength,
                                int contextSize, int wordWidth, bool showLineBreaks,
                                CutScratch& scratch) {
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
  std::string_view s = window;
  if (!showLineBreaks && !window.empty() && std::memchr(window.data(), '/', window.size())) {
    CopyWithoutLineBreakMarks(window, scratch.text, b);
    s = scratch.text;
  }
  // Below 1 only for a position on a mark itself, which the scanner never gives.
  b = std::max<int64_t>(b, 1);
  MarkSpaces(s, scratch.spaces);
  size_t start = LeftStart(s, scratch.spaces, b, contextSize, showLineBreaks);
  return s.substr(start, RightLength(s, scratch.spaces, start, contextSize, showLineBreaks));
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
  const size_t start = out.size();
  if (word.empty()) {
    out.append(line);
    return;
  }
  char upper = UpperCase1252(word[0]);
  if (upper == word[0]) {
    AppendWithWordMarked(out, line, word);
  } else {
    scratch.first.clear();
    AppendWithWordMarked(scratch.first, line, word);
    scratch.upperWord.assign(word);
    scratch.upperWord[0] = upper;
    AppendWithWordMarked(out, scratch.first, scratch.upperWord);
  }
  MovePluralInside(out, start);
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
