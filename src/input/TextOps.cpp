// Lower-casing, blank compaction, trimming and extensions: single passes over
// the text, in place where the result is never longer.
#include "input/TextOps.h"

#include <algorithm>
#include <array>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "platform/WorkerThreads.h"
#include "text/Cp1252Case.h"

namespace quillary {

namespace {

// A reference, so the shared table is used directly and not copied.
constexpr const std::array<unsigned char, 256>& kLower = kCp1252Lower;

bool IsBlank(char c) {
  // Without the cast, bytes from 0x80 up would be negative where char is signed, and accented
  // letters would count as blanks.
  return static_cast<unsigned char>(c) <= 32;
}

}  // namespace

bool IsUpperCaseAccented(unsigned char c) {
  return c >= 0x80 && kLower[c] != c;
}

void LowerCaseAccentedInPlace(std::string& text) {
  for (char& c : text) c = static_cast<char>(kLower[static_cast<unsigned char>(c)]);
}

void AssignLowerCaseAccented(std::string& out, std::string_view text, const YieldFunction& yield) {
  out.resize(text.size());
  char* o = out.data();
  for (size_t at = 0; at < text.size(); at += kYieldBytes) {
    // Yields fall between blocks only, so a text of one block or less never yields. text must stay
    // valid and unchanged during them.
    if (at > 0 && yield) yield();
    const size_t end = std::min(text.size(), at + kYieldBytes);
    for (size_t i = at; i < end; ++i)
      *o++ = static_cast<char>(kLower[static_cast<unsigned char>(text[i])]);
  }
}

void AssignLowerCaseAccentedInParallel(std::string& out, std::string_view text, int threads,
                                       const YieldFunction& yield) {
  out.resize(text.size());
  char* o = out.data();
  for (size_t slice = 0; slice < text.size(); slice += kParallelSliceBytes) {
    if (slice > 0 && yield) yield();
    const size_t size = std::min(text.size() - slice, kParallelSliceBytes);
    // Pieces get offsets within the slice, hence slice + from. Each output byte depends only on
    // the input byte at the same index, so pieces can run in any order.
    RunInPieces(size, threads, [o, text, slice](size_t from, size_t to) {
      for (size_t i = slice + from; i < slice + to; ++i)
        o[i] = static_cast<char>(kLower[static_cast<unsigned char>(text[i])]);
    });
  }
}

std::string LowerCaseAccented(std::string_view text) {
  std::string result(text);
  LowerCaseAccentedInPlace(result);
  return result;
}

std::string TrimSpaces(std::string_view text) {
  size_t first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return std::string();
  // "  a b " has first 2 and last 4, so three characters are kept: "a b". Tabs and line ends are
  // not trimmed.
  return std::string(text.substr(first, text.find_last_not_of(' ') - first + 1));
}

void TrimBlanks(std::string& text) {
  size_t end = text.size();
  while (end > 0 && IsBlank(text[end - 1])) --end;
  size_t begin = 0;
  while (begin < end && IsBlank(text[begin])) ++begin;
  // The tail goes first, because erasing the front would shift the position end refers to.
  text.erase(end);
  text.erase(0, begin);
}

void CompactSpacesInPlace(std::string& text, char keep, bool trimFirst,
                          const YieldFunction& yield) {
  // A text without any space returns untouched, even its control characters and the blanks at its
  // ends.
  if (text.find(' ') == std::string::npos) return;
  if (trimFirst) TrimBlanks(text);
  // out never passes i, so writing in place can't overwrite characters still to be read.
  size_t out = 0;
  const size_t n = text.size();
  size_t i = 0;
  size_t pieceEnd = kYieldBytes;  // the next yield once i reaches it
  char* p = text.data();
  while (i < n) {
    if (i >= pieceEnd) {
      if (yield) yield();
      pieceEnd = i + kYieldBytes;
    }
#if defined(__SSE2__)
    // Sixteen characters at a time while none of them is dropped: no control
    // character and no space before a blank (the byte after the block counts).
    while (i + 17 <= n && i < pieceEnd) {
      const __m128i blank = _mm_set1_epi8(32);
      __m128i here = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i));
      __m128i next = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i + 1));
      __m128i atMost32 = _mm_cmpeq_epi8(_mm_min_epu8(here, blank), here);
      __m128i space = _mm_cmpeq_epi8(here, blank);
      __m128i nextAtMost32 = _mm_cmpeq_epi8(_mm_min_epu8(next, blank), next);
      // A keep character below 32 counts as dropping too; the block is then left to the scalar
      // code, which knows about keep.
      __m128i dropping =
          _mm_or_si128(_mm_andnot_si128(space, atMost32), _mm_and_si128(space, nextAtMost32));
      if (_mm_movemask_epi8(dropping) != 0) break;
      if (out != i) _mm_storeu_si128(reinterpret_cast<__m128i*>(p + out), here);
      i += 16;
      out += 16;
    }
    if (i >= n) break;
#endif
    char c = text[i++];
    // With keep '\n', "a \r\n b" becomes "a \n b": the first space swallows the CR but stops at
    // the LF, which is kept, and the next space starts a new run. A control character outside such
    // a run vanishes without leaving a space.
    if (c == ' ') {
      text[out++] = ' ';
      while (i < n && IsBlank(text[i]) && text[i] != keep) ++i;
    } else if (static_cast<unsigned char>(c) >= 32 || c == keep) {
      text[out++] = c;
    }
  }
  text.resize(out);
}

std::string CompactSpaces(std::string_view text, char keep, bool trimFirst) {
  std::string result(text);
  CompactSpacesInPlace(result, keep, trimFirst);
  return result;
}

std::string GetExtension(const std::string& path, bool lowerCase) {
  size_t nameStart = path.rfind('/');
  nameStart = nameStart == std::string::npos ? 0 : nameStart + 1;
  size_t dot = path.rfind('.');
  // A dot in a folder name doesn't count: "a.b/c" gives "", while ".txt" gives "txt".
  if (dot == std::string::npos || dot < nameStart) return "";
  std::string extension = path.substr(dot + 1);
  if (lowerCase)
    for (char& c : extension)
      if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
  return extension;
}

}  // namespace quillary
