// The fingerprint of a prepared text: slices hashed on threads, then joined
// in slice order, so the result depends on the bytes only.
#include "output/TextFingerprint.h"

#include <algorithm>
#include <cinttypes>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <vector>

#include "platform/WorkerThreads.h"

namespace quillary {

namespace {

constexpr size_t kSliceBytes = size_t{1} << 20;
constexpr std::string_view kPrefix = "prepared-text 1 ";

uint64_t Mix(uint64_t h) {
  h ^= h >> 33;
  h *= 0xff51afd7ed558ccdULL;
  h ^= h >> 33;
  h *= 0xc4ceb9fe1a85ec53ULL;
  return h ^ (h >> 33);
}

// Four independent lanes over 8-byte words, so that the multiplications
// overlap; the tail bytes go in one by one.
uint64_t SliceHash(std::string_view s) {
  uint64_t lane[4] = {0x243f6a8885a308d3ULL, 0x13198a2e03707344ULL, 0xa4093822299f31d0ULL,
                      0x082efa98ec4e6c89ULL};
  size_t i = 0;
  for (; i + 32 <= s.size(); i += 32) {
    for (int k = 0; k < 4; ++k) {
      uint64_t w;
      std::memcpy(&w, s.data() + i + 8 * k, 8);
      lane[k] = (lane[k] ^ w) * 0x9e3779b97f4a7c15ULL;
      lane[k] ^= lane[k] >> 31;
    }
  }
  uint64_t h = s.size();
  for (uint64_t l : lane) h = Mix(h ^ l);
  for (; i < s.size(); ++i) h = (h ^ static_cast<unsigned char>(s[i])) * 0x100000001b3ULL;
  return Mix(h);
}

}  // namespace

std::string PreparedTextFingerprint(std::string_view text, int maxWordLength, int threads,
                                    const YieldFunction& yield) {
  const size_t slices = (text.size() + kSliceBytes - 1) / kSliceBytes;
  std::vector<uint64_t> hashes(slices);
  constexpr size_t kSlicesPerRound = kParallelSliceBytes / kSliceBytes;
  for (size_t first = 0; first < slices; first += kSlicesPerRound) {
    if (first > 0 && yield) yield();
    const size_t count = std::min(kSlicesPerRound, slices - first);
    RunInPieces(count, threads, [&](size_t from, size_t to) {
      for (size_t k = first + from; k < first + to; ++k)
        hashes[k] = SliceHash(text.substr(k * kSliceBytes, kSliceBytes));
    });
  }
  uint64_t h = Mix(text.size());
  for (uint64_t slice : hashes) h = Mix(h ^ slice);
  char buffer[96];
  std::snprintf(buffer, sizeof buffer, "%zu %d %016" PRIx64, text.size(), maxWordLength, h);
  return std::string(kPrefix) + buffer;
}

bool IsKnownFingerprint(std::string_view fingerprint) {
  return fingerprint.substr(0, kPrefix.size()) == kPrefix;
}

}  // namespace quillary
