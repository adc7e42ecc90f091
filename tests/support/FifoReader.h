// The reading end of a FIFO for tests that write into one: opened at once
// (without waiting for a writer), and read once the writer is done. What is
// written must fit in the pipe (64 KB) since nothing reads meanwhile.
#pragma once

#include <fcntl.h>
#include <unistd.h>

#include <string>

namespace quillary::testing {

class FifoReader {
 public:
  explicit FifoReader(const std::string& path)
      : fd_(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC)) {}
  ~FifoReader() {
    if (fd_ >= 0) ::close(fd_);
  }
  FifoReader(const FifoReader&) = delete;
  FifoReader& operator=(const FifoReader&) = delete;

  bool IsOpen() const { return fd_ >= 0; }
  // Everything in the pipe (call it once the writer has closed its end).
  std::string ReadAll() {
    std::string text;
    char buffer[4096];
    for (ssize_t n; fd_ >= 0 && (n = ::read(fd_, buffer, sizeof buffer)) > 0;)
      text.append(buffer, static_cast<size_t>(n));
    return text;
  }

 private:
  int fd_;
};

}  // namespace quillary::testing
