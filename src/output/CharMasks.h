// Bitmaps of the spaces and the line-break marks of a piece of a context
// line's window, so that the cut finds its word gaps with bit operations
// instead of a branch per character.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace quillary {

// The piece as it reads once its line-break marks are removed: a "/" with a
// space on either side goes, and the space after it with it. Positions are
// 0-based indexes into the piece.
class CharMasks {
 public:
  static constexpr size_t kMaxSize = 512;

  // Maps piece, which lies inside text. False when it is longer than
  // kMaxSize. Whole 16-byte blocks may be read past the piece's end while
  // they stay inside text.
  bool Build(std::string_view piece, std::string_view text);

  int64_t Size() const { return static_cast<int64_t>(size_); }
  bool IsVisible(int64_t i) const { return (visible_[i >> 6] >> (i & 63)) & 1; }
  // The last visible character (space) before i, the first visible character
  // at or after i; -1 when there is none.
  int64_t VisibleBefore(int64_t i) const {
    if (i >= 1 && i <= Size() && IsVisible(i - 1)) return i - 1;  // the usual case
    return HighestBelow(visible_, i);
  }
  int64_t VisibleSpaceBefore(int64_t i) const { return HighestBelow(visibleSpaces_, i); }
  int64_t VisibleFrom(int64_t i) const;
  // The (k+1)-th visible space at or after i, or else the last one there is;
  // found = how many were passed (at most k + 1; 0 and -1 when none).
  int64_t NthVisibleSpaceFrom(int64_t i, int k, int& found) const;
  // Replaces out with the visible characters of the piece in [from, to).
  void AssignVisible(int64_t from, int64_t to, std::string& out) const;

 private:
  static constexpr size_t kWords = kMaxSize / 64;

  // The highest set index below i, or -1.
  int64_t HighestBelow(const uint64_t* bits, int64_t i) const {
    if (i > static_cast<int64_t>(size_)) i = static_cast<int64_t>(size_);
    if (i <= 0) return -1;
    int64_t last = i - 1;
    auto w = static_cast<size_t>(last >> 6);
    unsigned shift = 63 - static_cast<unsigned>(last & 63);
    uint64_t b = (bits[w] << shift) >> shift;  // bits 0..last of this word
    for (;;) {
      if (b) return static_cast<int64_t>(w * 64 + 63 - static_cast<size_t>(__builtin_clzll(b)));
      if (w == 0) return -1;
      b = bits[--w];
    }
  }

  const char* data_ = nullptr;
  size_t size_ = 0;
  size_t words_ = 0;  // words in use
  uint64_t visible_[kWords];
  uint64_t visibleSpaces_[kWords];
};

}  // namespace quillary
