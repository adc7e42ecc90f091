// Strict UTF-8 validation of a whole file in one streamed pass (no overlong
// forms, no surrogates, nothing above U+10FFFF), with an ASCII fast path.
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <vector>

#include "input/Screening.h"

namespace quillary {

namespace {

class Utf8Validator {
 public:
  // False as soon as the bytes cannot be UTF-8.
  bool Feed(const unsigned char* p, size_t n) {
    const unsigned char* end = p + n;
    while (p < end) {
      if (pending_ == 0) {
        while (end - p >= 8) {  // skip ASCII eight bytes at a time
          uint64_t word;
          std::memcpy(&word, p, 8);
          if (word & 0x8080808080808080ull) break;
          p += 8;
        }
        if (p == end) break;
        if (!Lead(*p++)) return false;
      } else {
        unsigned char c = *p++;
        if (c < low_ || c > high_) return false;
        low_ = 0x80;
        high_ = 0xBF;
        --pending_;
      }
    }
    return true;
  }
  bool Complete() const { return pending_ == 0; }
  bool SawNonAscii() const { return sawNonAscii_; }

 private:
  bool Lead(unsigned char c) {
    if (c < 0x80) return true;
    sawNonAscii_ = true;
    low_ = 0x80;
    high_ = 0xBF;
    if (c >= 0xC2 && c <= 0xDF) {
      pending_ = 1;
    } else if (c >= 0xE0 && c <= 0xEF) {
      pending_ = 2;
      if (c == 0xE0) low_ = 0xA0;
      if (c == 0xED) high_ = 0x9F;
    } else if (c >= 0xF0 && c <= 0xF4) {
      pending_ = 3;
      if (c == 0xF0) low_ = 0x90;
      if (c == 0xF4) high_ = 0x8F;
    } else {
      return false;
    }
    return true;
  }

  int pending_ = 0;
  unsigned char low_ = 0x80, high_ = 0xBF;
  bool sawNonAscii_ = false;
};

}  // namespace

bool IsNonAsciiValidUtf8File(const std::string& path, const YieldFunction& yield) {
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  Utf8Validator validator;
  std::vector<unsigned char> block(kYieldBytes);
  bool valid = true;
  for (;;) {
    if (yield) yield();
    ssize_t got = ::read(fd, block.data(), block.size());
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) valid = false;
    if (got <= 0) break;
    if (!validator.Feed(block.data(), static_cast<size_t>(got))) {
      valid = false;
      break;
    }
  }
  ::close(fd);
  return valid && validator.Complete() && validator.SawNonAscii();
}

}  // namespace quillary
