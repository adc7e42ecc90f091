// The line reader: streams the file in blocks, so reading the first lines of
// a large file stays cheap and a whole file is held only once, as the result.
#include "input/ReadFileLines.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string_view>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "input/TextOps.h"
#include "platform/Memory.h"
#include "platform/WorkerThreads.h"

namespace quillary {

namespace {

// From this size on the result's memory is made ready on worker threads.
constexpr int64_t kPopulateFrom = int64_t{8} << 20;

class LineJoiner {
 public:
  LineJoiner(const ReadLinesOptions& options, std::string& result, int64_t& lineCount)
      : options_(options), result_(result), lineCount_(lineCount) {
    separator_ = options.joinWithSpace ? " " : options.joinWithSlash ? " / " : "\r\n";
  }

  // Takes one line (without its end); false once the line limit is reached.
  bool Add(std::string_view line) {
    if (first_) {
      first_ = false;
      if (options_.decodeUtf8 && line.substr(0, 3) == "\xEF\xBB\xBF") line.remove_prefix(3);
    }
    if (options_.skipEmptyLines && line.empty()) return true;
    ++lineCount_;
    if (!result_.empty()) result_ += separator_;
    if (!options_.decodeUtf8) {
      result_ += line;
    } else {
      scratch_.assign(line);
      DecodeUtf8Latin1InPlace(scratch_);
      if (options_.replacePunctuation)
        AppendUtf8PunctuationReplaced(result_, scratch_);
      else
        result_ += scratch_;
    }
    return options_.maxLines <= 0 || lineCount_ < options_.maxLines;
  }

 private:
  const ReadLinesOptions& options_;
  std::string& result_;
  int64_t& lineCount_;
  std::string_view separator_;
  std::string scratch_;
  bool first_ = true;
};

bool IsLineEnd(char c) {
  return c == '\r' || c == '\n';
}

// The first CR or LF in [p, end), or end: sixteen bytes a step where SSE2 is
// there, for lines are long enough for it to pay.
const char* FindLineEnd(const char* p, const char* end) {
#if defined(__SSE2__)
  const __m128i cr = _mm_set1_epi8('\r');
  const __m128i lf = _mm_set1_epi8('\n');
  for (; p + 16 <= end; p += 16) {
    __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    int hits =
        _mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi8(bytes, cr), _mm_cmpeq_epi8(bytes, lf)));
    if (hits != 0) return p + __builtin_ctz(static_cast<unsigned>(hits));
  }
#endif
  while (p < end && !IsLineEnd(*p)) ++p;
  return p;
}

}  // namespace

std::string ReadFileLines(const std::string& path, std::string& errorText, int& errorNumber,
                          int64_t& lineCount, const ReadLinesOptions& options) {
  errorText.clear();
  errorNumber = 0;
  lineCount = 0;
  std::string result;
  auto fail = [&](int fd) {
    errorNumber = errno ? errno : EIO;
    errorText = std::strerror(errorNumber);
    if (fd >= 0) ::close(fd);
    result.clear();
    return std::string();
  };
  errno = 0;
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return fail(fd);
  struct stat st;
  if (options.maxLines <= 0 && ::fstat(fd, &st) == 0 && st.st_size > 0) {
    result.reserve(static_cast<size_t>(st.st_size) + static_cast<size_t>(st.st_size) / 16 + 16);
    // A large text's memory is cleared by the kernel on several threads at
    // once rather than a page fault at a time as the lines are appended.
    const int threads = WorkerThreadsFor(st.st_size, kPopulateFrom, 0);
    if (threads > 0) {
      AdviseHugePages(result.data(), result.capacity());
      PopulateForWriting(result.data(), result.capacity(), threads, options.yield);
    }
  }

  LineJoiner joiner(options, result, lineCount);
  std::vector<char> block(options.maxLines > 0 ? (64 << 10) : kYieldBytes);
  std::string partial;   // a line begun in an earlier block
  bool afterCr = false;  // the last byte seen was a CR: a following LF belongs to it
  bool more = true;
  for (;;) {
    if (options.yield) options.yield();
    ssize_t got = ::read(fd, block.data(), block.size());
    if (got < 0) {
      if (errno == EINTR) continue;
      return fail(fd);
    }
    if (got == 0) break;
    const char* p = block.data();
    const char* end = p + got;
    if (afterCr && *p == '\n') ++p;
    afterCr = false;
    while (p < end && more) {
      const char* q = FindLineEnd(p, end);
      if (q == end) {
        partial.append(p, end);
        p = end;
        break;
      }
      if (partial.empty()) {
        more = joiner.Add(std::string_view(p, static_cast<size_t>(q - p)));
      } else {
        partial.append(p, q);
        more = joiner.Add(partial);
        partial.clear();
      }
      if (*q == '\r') {
        if (q + 1 == end)
          afterCr = true;
        else if (q[1] == '\n')
          ++q;
      }
      p = q + 1;
    }
    if (!more) break;
  }
  if (more && !partial.empty()) joiner.Add(partial);
  ::close(fd);
  return result;
}

}  // namespace quillary
