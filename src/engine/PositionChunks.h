// The positions of the words of one part of the scan, in chunks carved from
// large blocks of pages of its own. When the part has been merged the blocks
// go back to the system at once; lists on the heap, freed one by one, leave
// most of their memory with the allocator, and the merge's peak would hold
// every position twice.
#pragma once

#include <cstdint>
#include <new>
#include <utility>
#include <vector>

#include "platform/Memory.h"

namespace quillary {

class PositionChunks {
 public:
  // One word's positions: its first and last chunk and how many there are.
  struct List {
    uint32_t first = kNone, last = kNone;
    uint32_t count = 0, lastUsed = 0;
  };

  PositionChunks() = default;
  PositionChunks(const PositionChunks&) = delete;
  PositionChunks& operator=(const PositionChunks&) = delete;
  PositionChunks(PositionChunks&& other) noexcept { *this = std::move(other); }
  PositionChunks& operator=(PositionChunks&& other) noexcept {
    if (this != &other) {
      Release();
      blocks_.swap(other.blocks_);
      used_ = other.used_;
      other.used_ = kBlockInts;
    }
    return *this;
  }
  ~PositionChunks() { Release(); }

  void Append(List& list, int32_t position) {
    if (list.first == kNone || list.lastUsed == CapacityOf(list.last)) {
      // A chunk grows with the list, by a quarter, as the heap's lists did.
      uint32_t capacity = list.count / 4;
      capacity = capacity < kMinChunk ? kMinChunk : capacity > kMaxChunk ? kMaxChunk : capacity;
      const uint32_t chunk = NewChunk(capacity);
      if (list.first == kNone)
        list.first = chunk;
      else
        At(list.last)[0] = static_cast<int32_t>(chunk);
      list.last = chunk;
      list.lastUsed = 0;
    }
    At(list.last)[kHeader + list.lastUsed++] = position;
    ++list.count;
  }

  // Calls run(data, n) on the list's positions in order, a chunk at a time.
  template <class Run>
  void ForEachRun(const List& list, Run run) const {
    for (uint32_t chunk = list.first; chunk != kNone;) {
      const int32_t* c = At(chunk);
      const bool last = chunk == list.last;
      run(c + kHeader, last ? list.lastUsed : CapacityOf(chunk));
      chunk = last ? kNone : static_cast<uint32_t>(c[0]);
    }
  }

  void Release() {
    for (int32_t* block : blocks_) UnmapPages(block, kBlockInts * sizeof(int32_t));
    blocks_.clear();
    used_ = kBlockInts;
  }

 private:
  static constexpr uint32_t kNone = 0xFFFFFFFFu;
  // A chunk is its next chunk, its capacity, then the positions.
  static constexpr uint32_t kHeader = 2;
  static constexpr uint32_t kBlockBits = 16;
  static constexpr uint32_t kBlockInts = uint32_t{1} << kBlockBits;  // 256 KB
  static constexpr uint32_t kMinChunk = 6;
  static constexpr uint32_t kMaxChunk = 1024 - kHeader;

  int32_t* At(uint32_t chunk) const {
    return blocks_[chunk >> kBlockBits] + (chunk & (kBlockInts - 1));
  }
  uint32_t CapacityOf(uint32_t chunk) const { return static_cast<uint32_t>(At(chunk)[1]); }

  uint32_t NewChunk(uint32_t capacity) {
    if (used_ + kHeader + capacity > kBlockInts) {
      void* block = MapPages(kBlockInts * sizeof(int32_t));
      if (block == nullptr) throw std::bad_alloc();
      blocks_.push_back(static_cast<int32_t*>(block));
      used_ = 0;
    }
    const uint32_t chunk = static_cast<uint32_t>((blocks_.size() - 1) << kBlockBits) + used_;
    int32_t* c = At(chunk);
    c[0] = -1;
    c[1] = static_cast<int32_t>(capacity);
    used_ += kHeader + capacity;
    return chunk;
  }

  std::vector<int32_t*> blocks_;
  uint32_t used_ = kBlockInts;  // ints used of the last block
};

}  // namespace quillary
