// Space, slash and visibility bitmaps: sixteen bytes per step with SSE2, a
// byte per step elsewhere.
#include "output/CharMasks.h"

#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace quillary {

bool CharMasks::Build(std::string_view piece, std::string_view text) {
  if (piece.size() > kMaxSize) return false;
  data_ = piece.data();
  size_ = piece.size();
  words_ = (size_ + 63) / 64;
  uint64_t spaces[kWords + 1];
  uint64_t slashes[kWords + 1];
  const char* textEnd = text.data() + text.size();
  bool wholeBlocks = data_ + words_ * 64 <= textEnd;  // all but at the end of the text
#if defined(__SSE2__)
  if (wholeBlocks) {
    const __m128i space = _mm_set1_epi8(' ');
    const __m128i slash = _mm_set1_epi8('/');
    for (size_t w = 0; w < words_; ++w) {
      uint64_t sp = 0, sl = 0;
      for (unsigned k = 0; k < 64; k += 16) {
        __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data_ + w * 64 + k));
        sp |= static_cast<uint64_t>(
                  static_cast<uint32_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, space))))
              << k;
        sl |= static_cast<uint64_t>(
                  static_cast<uint32_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, slash))))
              << k;
      }
      spaces[w] = sp;
      slashes[w] = sl;
    }
  }
#else
  wholeBlocks = false;
#endif
  if (!wholeBlocks) {
    for (size_t w = 0; w < words_; ++w) spaces[w] = slashes[w] = 0;
    for (size_t i = 0; i < size_; ++i) {
      spaces[i >> 6] |= static_cast<uint64_t>(data_[i] == ' ') << (i & 63);
      slashes[i >> 6] |= static_cast<uint64_t>(data_[i] == '/') << (i & 63);
    }
  }
  spaces[words_] = 0;
  if (size_ % 64 != 0) {  // blocks read past the piece count for nothing
    uint64_t valid = (uint64_t{1} << (size_ % 64)) - 1;
    spaces[words_ - 1] &= valid;
    slashes[words_ - 1] &= valid;
  }
  // Bit i of spaceBefore (spaceAfter) is the space bit of character i - 1
  // (i + 1); a removed slash takes the character after it along.
  uint64_t carry = 0;
  for (size_t w = 0; w < words_; ++w) {
    uint64_t sp = spaces[w];
    uint64_t spaceBefore = (sp << 1) | (w > 0 ? spaces[w - 1] >> 63 : 0);
    uint64_t spaceAfter = (sp >> 1) | (spaces[w + 1] << 63);
    uint64_t mark = slashes[w] & spaceBefore & spaceAfter;
    uint64_t removed = mark | (mark << 1) | carry;
    carry = mark >> 63;
    uint64_t valid =
        w + 1 < words_ || size_ % 64 == 0 ? ~uint64_t{0} : (uint64_t{1} << (size_ % 64)) - 1;
    visible_[w] = ~removed & valid;
    visibleSpaces_[w] = sp & ~removed;
  }
  return true;
}

int64_t CharMasks::VisibleFrom(int64_t i) const {
  if (i < 0) i = 0;
  auto w = static_cast<size_t>(i >> 6);
  if (w >= words_) return -1;
  uint64_t b = visible_[w] & (~uint64_t{0} << (i & 63));
  while (b == 0) {
    if (++w >= words_) return -1;
    b = visible_[w];
  }
  return static_cast<int64_t>(w * 64 + static_cast<size_t>(__builtin_ctzll(b)));
}

int64_t CharMasks::NthVisibleSpaceFrom(int64_t i, int k, int& found) const {
  found = 0;
  if (i < 0) i = 0;
  auto w = static_cast<size_t>(i >> 6);
  if (w >= words_) return -1;
  uint64_t b = visibleSpaces_[w] & (~uint64_t{0} << (i & 63));
  for (;;) {
    while (b == 0) {
      // All passed: the last one is the last space of all.
      if (++w >= words_) return found == 0 ? -1 : HighestBelow(visibleSpaces_, Size());
      b = visibleSpaces_[w];
    }
    if (found++ == k) return static_cast<int64_t>(w * 64 + static_cast<size_t>(__builtin_ctzll(b)));
    b &= b - 1;
  }
}

void CharMasks::AssignVisible(int64_t from, int64_t to, std::string& out) const {
  if (from >= to) {
    out.clear();
    return;
  }
  out.resize(static_cast<size_t>(to - from));
  char* o = out.data();
  while (from < to) {
    // A run of visible characters ends at the next removed one.
    auto w = static_cast<size_t>(from >> 6);
    uint64_t removed = ~visible_[w] & (~uint64_t{0} << (from & 63));
    int64_t end = removed
                      ? static_cast<int64_t>(w * 64 + static_cast<size_t>(__builtin_ctzll(removed)))
                      : static_cast<int64_t>((w + 1) * 64);
    if (end > to) end = to;
    std::memcpy(o, data_ + from, static_cast<size_t>(end - from));
    o += end - from;
    from = end;
    while (from < to && !IsVisible(from)) ++from;
  }
  out.resize(static_cast<size_t>(o - out.data()));
}

}  // namespace quillary
