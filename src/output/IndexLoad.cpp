// Reading the index file's frames on worker threads.
#include "output/IndexLoad.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>

#include "output/ZstdStream.h"

namespace quillary {

namespace {

// The whole file, or false (a read error, or larger than limit).
bool ReadWholeFile(const std::string& path, uint64_t limit, std::string& data,
                   const YieldFunction& yield) {
  // Only ever a regular file, opened without waiting (a FIFO put in its
  // place would block the open).
  int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  struct stat st;
  if (fd >= 0 && (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode))) {
    ::close(fd);
    return false;
  }
  std::FILE* file = fd < 0 ? nullptr : ::fdopen(fd, "rb");
  if (file == nullptr) {
    if (fd >= 0) ::close(fd);
    return false;
  }
  char buffer[1 << 16];
  bool ok = true;
  for (size_t n; ok && (n = std::fread(buffer, 1, sizeof buffer, file)) > 0;) {
    data.append(buffer, n);
    ok = data.size() <= limit;
    if (yield && data.size() % (size_t{4} << 20) < n) yield();
  }
  ok = ok && !std::ferror(file);
  std::fclose(file);
  return ok;
}

}  // namespace

IndexTableLoad::~IndexTableLoad() {
  cancel_ = true;
  for (std::thread& t : threads_) t.join();
}

bool IndexTableLoad::Open(const std::string& path, uint64_t maxBytes, uint64_t maxLineBytes,
                          const YieldFunction& yield) {
  maxBytes_ = maxBytes;
  maxLineBytes_ = maxLineBytes;
  // The compressed text is never larger than the text it may hold, and a
  // frame is at least a few bytes more.
  if (!ReadWholeFile(path, maxBytes + (1 << 20), data_, yield) ||
      !SplitZstdFrames(data_, frames_, &fingerprint_))
    return false;
  ZstdFrameLines in(frames_[0], maxBytes_, maxLineBytes_);
  std::string_view line;
  if (!in.ReadLine(line)) return false;
  header_.digest = line;
  headerLines_ = 1;
  if (!in.ReadLine(line)) return true;
  header_.stamp = line;
  headerLines_ = 2;
  int64_t* numbers[] = {&header_.numWords, &header_.width, &header_.firstFreq};
  for (int64_t* number : numbers)
    if (!in.ReadLine(line) || !ParseHeaderNumber(line, *number)) return true;
  header_.hasNumbers = true;
  headerLines_ = 5;
  return true;
}

void IndexTableLoad::ParseFrame(size_t f, const YieldFunction& yield) {
  Part& part = parts_[f];
  ZstdFrameLines in(frames_[f], maxBytes_, maxLineBytes_);
  std::string_view line;
  for (size_t skip = f == 0 ? headerLines_ : 0; skip > 0; --skip)
    if (!in.ReadLine(line)) return;
  int64_t occurrences = 0;
  size_t sinceYield = 0;
  while (in.ReadLine(line)) {
    if (yield && (sinceYield += line.size()) >= kYieldBytes) {
      sinceYield = 0;
      yield();
    }
    if (cancel_.load(std::memory_order_relaxed) ||
        part.words.size() >= static_cast<size_t>(limits_.numWords))
      return;
    part.words.emplace_back();
    if (!ParseEntryLine(line, limits_, part.words.back(), yield)) return;
    occurrences += part.words.back().lngFrequency;
    if (occurrences > maxOccurrences_) return;
  }
  part.ok = in.AtCleanEnd();
}

void IndexTableLoad::Work(const YieldFunction& yield) {
  for (size_t f; (f = nextFrame_++) < frames_.size();) {
    if (cancel_) return;
    ParseFrame(f, yield);
    if (!parts_[f].ok) cancel_ = true;  // one damaged frame spoils the table
  }
}

void IndexTableLoad::ReleaseData() {
  frames_.clear();
  std::string().swap(data_);
}

void IndexTableLoad::Start(const IndexLimits& limits, int64_t maxOccurrences, int workers) {
  limits_ = limits;
  maxOccurrences_ = maxOccurrences;
  parts_.resize(frames_.size());
  started_ = true;
  const int count = std::min<int>(workers, static_cast<int>(frames_.size()));
  running_ = std::max(count, 0);
  for (int k = 0; k < count; ++k) {
    try {
      threads_.emplace_back([this] {
        Work({});
        // The last worker to end gives the compressed file's memory back,
        // before the input's text is read beside the table.
        if (--running_ == 0 && nextFrame_ >= frames_.size()) ReleaseData();
      });
    } catch (...) {
      --running_;  // no thread to be had: Finish does its frames
    }
  }
}

bool IndexTableLoad::Finish(std::vector<WordEntry>& words, const YieldFunction& yield) {
  if (!started_) return false;
  for (std::thread& t : threads_) t.join();
  threads_.clear();
  Work(yield);  // the frames no worker took
  int64_t count = 0, occurrences = 0;
  for (const Part& part : parts_) {
    if (!part.ok) return false;
    count += static_cast<int64_t>(part.words.size());
    for (const WordEntry& entry : part.words) occurrences += entry.lngFrequency;
  }
  if (count != limits_.numWords || occurrences > maxOccurrences_) return false;
  words.clear();
  words.reserve(static_cast<size_t>(count) + 1);
  words.emplace_back();
  for (Part& part : parts_) {
    std::move(part.words.begin(), part.words.end(), std::back_inserter(words));
    std::vector<WordEntry>().swap(part.words);
  }
  return true;
}

}  // namespace quillary
