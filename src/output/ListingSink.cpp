// The listing's head, length and buffered output stream.
#include "output/ListingSink.h"

#include <sys/types.h>

#include <cerrno>
#include <cstring>

namespace quillary {

namespace {
constexpr size_t kBufferSize = size_t{1} << 20;
// Larger pieces (the workers' text of a listing) go out as they are, not
// copied into the buffer first.
constexpr size_t kDirectWrite = size_t{64} << 10;
}  // namespace

ListingSink::ListingSink(size_t textboxCapacity) : capacity_(textboxCapacity) {}

ListingSink::~ListingSink() {
  Discard();
}

// Spaces and control characters are dropped until the first visible one, even across several
// calls: "\r\n" and then "\r\n[a]" start the listing with "[a]".
void ListingSink::Append(std::string_view text) {
  if (!started_) {
    size_t skip = 0;
    while (skip < text.size() && static_cast<unsigned char>(text[skip]) <= 32) ++skip;
    text.remove_prefix(skip);
    if (text.empty()) return;
    started_ = true;
  }
  // The head stops at the capacity while the length goes on counting: with a capacity of 10,
  // pieces of 8 and 5 characters give a head of 10 and a length of 13.
  if (head_.size() < capacity_) head_.append(text.substr(0, capacity_ - head_.size()));
  length_ += static_cast<int64_t>(text.size());
  Send(text);
}

bool ListingSink::OpenFile(const std::string& path) {
  Discard();
  hasTarget_ = true;
  targetPath_ = path;
  file_ = std::make_unique<AtomicFile>(path);
  if (!file_->Open()) {
    // An error number of 0 becomes EIO, so that a failed opening still carries an error. Without
    // file_, later text reaches only the head and the length.
    errorNumber_ = file_->ErrorNumber() ? file_->ErrorNumber() : EIO;
    errorText_ = file_->Error();
    file_.reset();
    return false;
  }
  buffer_.reserve(kBufferSize);
  return true;
}

// The stream stays the caller's: it is flushed and let go, never closed here.
void ListingSink::OpenStream(std::FILE* stream) {
  Discard();
  hasTarget_ = true;
  targetPath_.clear();
  stream_ = stream;
  buffer_.reserve(kBufferSize);
}

void ListingSink::WriteRaw(std::string_view bytes) {
  Send(bytes);
}

void ListingSink::Send(std::string_view bytes) {
  if (!file_ && !stream_) return;
  bytesWritten_ += static_cast<int64_t>(bytes.size());
  // What is buffered goes out before a large piece, or the bytes would change order. With
  // 1,000,000 bytes waiting, 50,000 more pass 1,048,576 and flush first; a piece of 70,000 is
  // written directly.
  if (buffer_.size() + bytes.size() > kBufferSize || bytes.size() >= kDirectWrite) Flush();
  if (bytes.size() >= kDirectWrite) {
    std::string_view rest = bytes;
    if (file_ && !Failed() && !file_->Write(rest.data(), rest.size())) Fail(file_->ErrorNumber());
    if (stream_ && !Failed() && std::fwrite(rest.data(), 1, rest.size(), stream_) != rest.size())
      Fail(errno);
    return;
  }
  buffer_.append(bytes);
}

void ListingSink::Flush() {
  // After a failure the waiting bytes are dropped, so the buffer can't grow through the rest of
  // the listing.
  if (buffer_.empty() || Failed()) {
    buffer_.clear();
    return;
  }
  if (file_ && !file_->Write(buffer_)) Fail(file_->ErrorNumber());
  if (stream_ && std::fwrite(buffer_.data(), 1, buffer_.size(), stream_) != buffer_.size())
    Fail(errno);
  buffer_.clear();
}

void ListingSink::Fail(int errorNumber) {
  // The first error is kept, as later ones are often only its consequences.
  if (Failed()) return;
  errorNumber_ = errorNumber ? errorNumber : EIO;
  errorText_ = std::strerror(errorNumber_);
}

void ListingSink::Overwrite(int64_t offset, std::string_view bytes) {
  if (!file_ || Failed() || file_->Direct()) return;  // a pipe cannot go back
  // Buffered bytes must reach the file before the seek, or they would land at the wrong place; the
  // last seek returns to the end for further appending.
  Flush();
  std::FILE* f = file_->Stream();
  if (Failed() || std::fflush(f) != 0 || ::fseeko(f, static_cast<off_t>(offset), SEEK_SET) != 0 ||
      std::fwrite(bytes.data(), 1, bytes.size(), f) != bytes.size() ||
      ::fseeko(f, 0, SEEK_END) != 0)
    Fail(errno);
}

bool ListingSink::Commit(const YieldFunction& yield) {
  Flush();
  bool ok = !Failed();
  if (file_) {
    if (ok && !file_->Commit(yield)) {
      Fail(file_->ErrorNumber());
      ok = false;
    }
    file_.reset();  // an uncommitted file is discarded here
  } else if (stream_) {
    if (ok && std::fflush(stream_) != 0) {
      Fail(errno);
      ok = false;
    }
    stream_ = nullptr;
  } else if (ok) {
    Fail(EBADF);  // nothing was open
    ok = false;
  }
  // Swapping gives the memory back, where clear() would keep the capacity.
  std::string().swap(buffer_);
  return ok;
}

void ListingSink::Discard() {
  file_.reset();
  stream_ = nullptr;
  std::string().swap(buffer_);
}

}  // namespace quillary
