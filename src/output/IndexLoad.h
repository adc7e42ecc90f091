// The index file's table read on worker threads: the file is held in memory
// (it is compressed), its frames of whole lines are decompressed and parsed
// by the workers in turn while the window's thread goes on (the input's
// digest, its reading), and the parts are joined in frame order.
#pragma once

#include <atomic>
#include <cstdint>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "engine/WordEntry.h"
#include "output/IndexFormat.h"
#include "platform/Yield.h"

namespace quillary {

struct IndexHeader {
  std::string digest, stamp;
  bool hasNumbers = false;  // the three header numbers were sound
  int64_t numWords = 0, width = 0, firstFreq = 0;
};

class IndexTableLoad {
 public:
  IndexTableLoad() = default;
  // Cancels the workers still at work and waits for them.
  ~IndexTableLoad();
  IndexTableLoad(const IndexTableLoad&) = delete;
  IndexTableLoad& operator=(const IndexTableLoad&) = delete;

  // Reads the file and its header lines. False when it cannot be read, is
  // not a sequence of zstd frames, or has no digest line; header.stamp is
  // empty when the second line is missing. maxBytes and maxLineBytes bound
  // the decompressed text and each line.
  // yield is called after each few megabytes read.
  bool Open(const std::string& path, uint64_t maxBytes, uint64_t maxLineBytes,
            const YieldFunction& yield = {});
  const IndexHeader& Header() const { return header_; }
  // The fingerprint of the prepared text the table was made from; "" in an
  // index of an earlier build.
  const std::string& Fingerprint() const { return fingerprint_; }

  // Starts parsing the entries on up to workers threads (none: all of them
  // in Finish), against limits (from the header and the input).
  void Start(const IndexLimits& limits, int64_t maxOccurrences, int workers);
  // True when every worker has ended.
  bool Done() const { return running_.load() == 0; }
  // Waits for the workers (call when Done(), or accept the wait), parses the
  // frames none took on this thread, yield called after each megabyte, and
  // gives the table's entries 1..numWords (entry 0 empty); false on damage.
  bool Finish(std::vector<WordEntry>& words, const YieldFunction& yield = {});

 private:
  struct Part {
    std::vector<WordEntry> words;
    bool ok = false;
  };
  void ParseFrame(size_t f, const YieldFunction& yield);
  void Work(const YieldFunction& yield);
  void ReleaseData();

  std::string data_;  // the compressed file
  std::vector<std::string_view> frames_;
  uint64_t maxBytes_ = 0, maxLineBytes_ = 0;
  IndexHeader header_;
  std::string fingerprint_;
  size_t headerLines_ = 0;  // lines of frame 0 that are the header
  IndexLimits limits_;
  int64_t maxOccurrences_ = 0;
  std::vector<Part> parts_;
  std::atomic<size_t> nextFrame_{0};
  std::atomic<int> running_{0};
  std::atomic<bool> cancel_{false};
  std::atomic<uint64_t> total_{0};
  std::vector<std::thread> threads_;
  bool started_ = false;
};

}  // namespace quillary
