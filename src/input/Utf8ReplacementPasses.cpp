// The Latin-1 repair as global replacement passes (the form that decides what
// malformed input such as C2 C2 A9 gives), without reading the whole text for
// every pass: the text is kept as its bytes plus a bit set of the ones still
// there, each pass handles exactly the pairs present when it starts, and the
// pairs a pass forms wait for a later one. n log n time, about 2.5 bytes of
// memory per byte of text. A pass per found lead over the whole text took
// n^1.5 time on crafted input (8 MB: seconds).
#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <vector>

#include "input/TextOps.h"

namespace quillary {

namespace {

// A set of positions 0..n-1 with rank and select in log n: a bit per
// position and a Fenwick tree of the counts of 64-bit words.
class OrderedBits {
 public:
  // The positions 0..n-1 for which in(i) holds.
  template <typename In>
  OrderedBits(size_t n, In in) : words_((n + 63) / 64), tree_(words_.size() + 1) {
    for (size_t i = 0; i < n; ++i)
      if (in(i)) words_[i / 64] |= uint64_t{1} << (i % 64);
    for (size_t w = 1; w < tree_.size(); ++w) {  // the linear build of the tree
      tree_[w] += static_cast<uint32_t>(std::popcount(words_[w - 1]));
      size_t up = w + (w & -w);
      if (up < tree_.size()) tree_[up] += tree_[w];
    }
  }

  bool Has(size_t i) const { return words_[i / 64] >> (i % 64) & 1; }
  void Insert(size_t i) {
    if (Has(i)) return;
    words_[i / 64] |= uint64_t{1} << (i % 64);
    Add(i / 64, true);
  }
  void Erase(size_t i) {
    if (!Has(i)) return;
    words_[i / 64] &= ~(uint64_t{1} << (i % 64));
    Add(i / 64, false);
  }
  // Positions in the set below i.
  size_t Rank(size_t i) const {
    size_t count = 0;
    for (size_t w = i / 64; w > 0; w -= w & -w) count += tree_[w];
    if (i % 64) count += static_cast<size_t>(std::popcount(words_[i / 64] << (64 - i % 64)));
    return count;
  }
  // The position with k positions of the set below it; kNone when none.
  size_t Select(size_t k) const {
    size_t w = 0;
    for (size_t step = std::bit_floor(tree_.size()); step > 0; step /= 2)
      if (w + step < tree_.size() && tree_[w + step] <= k) {
        w += step;
        k -= tree_[w];
      }
    if (w >= words_.size()) return kNone;
    uint64_t bits = words_[w];
    for (; k > 0; --k) bits &= bits - 1;
    return w * 64 + static_cast<size_t>(std::countr_zero(bits));
  }
  // The first position of the set at or after i; kNone when none. Looks at
  // the word of i and the next few before it counts.
  size_t NextFrom(size_t i) const {
    size_t w = i / 64;
    if (w >= words_.size()) return kNone;
    uint64_t bits = words_[w] & (~uint64_t{0} << (i % 64));
    for (size_t end = std::min(words_.size(), w + 8);;) {
      if (bits) return w * 64 + static_cast<size_t>(std::countr_zero(bits));
      if (++w == end) break;
      bits = words_[w];
    }
    return w == words_.size() ? kNone : Select(Rank(w * 64));
  }
  // The last position of the set below i; kNone when none.
  size_t PreviousBefore(size_t i) const {
    if (i == 0) return kNone;
    size_t w = (i - 1) / 64;
    uint64_t bits = words_[w] & (~uint64_t{0} >> (63 - (i - 1) % 64));
    for (size_t steps = 0; steps < 8; ++steps) {
      if (bits) return w * 64 + 63 - static_cast<size_t>(std::countl_zero(bits));
      if (w == 0) return kNone;
      bits = words_[--w];
    }
    size_t rank = Rank(w * 64 + 64);
    return rank == 0 ? kNone : Select(rank - 1);
  }

  static constexpr size_t kNone = SIZE_MAX;

 private:
  void Add(size_t word, bool insert) {
    for (size_t w = word + 1; w < tree_.size(); w += w & -w) insert ? ++tree_[w] : --tree_[w];
  }
  std::vector<uint64_t> words_;
  std::vector<uint32_t> tree_;  // tree_[w] covers words (w - lowbit(w), w]
};

bool IsSecond(unsigned char b) {
  return b >= 0x80 && b <= 0xBF;
}

// One lead byte's passes. A pair is the lead and the next byte still there,
// when that is 80..BF; pending[b] holds the leads that formed a pair with b
// (entries gone stale are skipped when their pass comes).
class ReplacementPasses {
 public:
  ReplacementPasses(std::string& s, unsigned char lead)
      : s_(s),
        lead_(lead),
        alive_(s.size(), [](size_t) { return true; }),
        leads_(s.size(), [this](size_t i) { return Byte(i) == lead_; }) {
    for (size_t i = 0; i + 1 < s.size(); ++i)
      if (Byte(i) == lead_ && IsSecond(Byte(i + 1)))
        pending_[Byte(i + 1) - 0x80].push_back(static_cast<uint32_t>(i));
  }

  void Run() {
    size_t t = leads_.NextFrom(0);
    while (t != OrderedBits::kNone) {
      size_t r = Next(t);
      if (r == OrderedBits::kNone) break;
      unsigned char b = Byte(r);
      if (!IsSecond(b)) {
        t = leads_.NextFrom(t + 1);
        continue;
      }
      // The search goes on at the index after the lead's, in the new text.
      size_t rank = alive_.Rank(t);
      Pass(b);
      size_t from = alive_.Select(rank + 1);
      t = from == OrderedBits::kNone ? from : leads_.NextFrom(from);
    }
    Compact();
  }

 private:
  unsigned char Byte(size_t i) const { return static_cast<unsigned char>(s_[i]); }
  size_t Next(size_t i) const { return alive_.NextFrom(i + 1); }
  size_t Previous(size_t i) const { return alive_.PreviousBefore(i); }
  void Remove(size_t i) {
    alive_.Erase(i);
    leads_.Erase(i);
  }
  // A lead at i that now stands before a second byte waits for its pass.
  void NoteNewPair(size_t i) {
    if (i == OrderedBits::kNone || Byte(i) != lead_) return;
    size_t r = Next(i);
    if (r != OrderedBits::kNone && IsSecond(Byte(r)))
      pending_[Byte(r) - 0x80].push_back(static_cast<uint32_t>(i));
  }

  // Replaces every pair lead b present now; pairs it forms wait.
  void Pass(unsigned char b) {
    std::vector<uint32_t> work;
    work.swap(pending_[b - 0x80]);
    std::vector<size_t> formed;
    for (size_t l : work) {
      if (!alive_.Has(l) || Byte(l) != lead_) continue;
      size_t r = Next(l);
      if (r == OrderedBits::kNone || Byte(r) != b) continue;
      size_t before = Previous(l);
      Remove(l);
      if (lead_ == 0xC3) {
        s_[r] = static_cast<char>(b + 0x40);
        if (Byte(r) == lead_) {
          leads_.Insert(r);
          formed.push_back(r);
        }
      } else if (b <= 0x9F) {
        Remove(r);
      }
      formed.push_back(before);
    }
    for (size_t i : formed) NoteNewPair(i);
  }

  void Compact() {
    size_t out = 0;
    for (size_t i = 0; i < s_.size(); ++i)
      if (alive_.Has(i)) s_[out++] = s_[i];
    s_.resize(out);
  }

  std::string& s_;
  const unsigned char lead_;
  OrderedBits alive_, leads_;
  std::array<std::vector<uint32_t>, 64> pending_;
};

}  // namespace

namespace detail {

void C2PassByReplacement(std::string& s) {
  if (s.find('\xC2') == std::string::npos) return;
  ReplacementPasses(s, 0xC2).Run();
}

void C3PassByReplacement(std::string& s) {
  if (s.find('\xC3') == std::string::npos) return;
  ReplacementPasses(s, 0xC3).Run();
}

}  // namespace detail

}  // namespace quillary
