// Where a listing goes while it is made: the head that the output textbox can
// hold, the length of the whole listing, and, when an output file is wanted,
// a buffered stream into a temporary file that becomes the file on Commit().
// The whole listing is never held in memory.
#pragma once

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <string_view>

#include "platform/FileSystem.h"
#include "platform/Yield.h"

namespace quillary {

class ListingSink {
 public:
  explicit ListingSink(size_t textboxCapacity);
  ~ListingSink();
  ListingSink(const ListingSink&) = delete;
  ListingSink& operator=(const ListingSink&) = delete;

  // Listing text. Leading characters of code 32 or less at the very start of
  // the listing are dropped, so the listing starts with its first heading.
  void Append(std::string_view text);
  void Append(char c) { Append(std::string_view(&c, 1)); }

  // The first textboxCapacity characters of the listing.
  const std::string& Head() const { return head_; }
  // Length of the whole listing.
  int64_t Length() const { return length_; }
  bool Empty() const { return length_ == 0; }
  // "Too large" for the textbox: capacity characters or more.
  bool TooLarge() const { return length_ >= static_cast<int64_t>(capacity_); }
  // The listing is held whole in Head().
  bool Complete() const { return length_ == static_cast<int64_t>(head_.size()); }

  // --- The output file the listing streams into.
  // Opens a temporary file beside path; false (with the error kept) on failure.
  bool OpenFile(const std::string& path);
  // Streams into an already open stream (not closed here).
  void OpenStream(std::FILE* stream);
  // A target was chosen (even when opening it failed).
  bool HasTarget() const { return hasTarget_; }
  const std::string& TargetPath() const { return targetPath_; }
  bool IsStream() const { return stream_ != nullptr; }
  // Bytes outside the listing (the header, the final line end).
  void WriteRaw(std::string_view bytes);
  // Bytes sent to the target so far, header included.
  int64_t BytesWritten() const { return bytesWritten_; }
  // Overwrites bytes at an offset already written (a named file only).
  void Overwrite(int64_t offset, std::string_view bytes);
  // Flushes everything; a named file is renamed over its target (yield is
  // called while the disk takes the file).
  bool Commit(const YieldFunction& yield = {});
  // Drops the temporary file; the target is not touched.
  void Discard();
  // The first failure: errno and the system's description.
  bool Failed() const { return errorNumber_ != 0; }
  int ErrorNumber() const { return errorNumber_; }
  const std::string& ErrorText() const { return errorText_; }

  // Where the output file's creation stamp stands (-1: nowhere), so that it
  // can be rewritten with the time the file is put in place.
  int64_t stampOffset = -1;
  std::string stamp;

  // A walk over the word table is filling this listing (it yields to the
  // window meanwhile, so a second listing could be asked for).
  bool walking = false;

 private:
  void Send(std::string_view bytes);
  void Flush();
  void Fail(int errorNumber);

  size_t capacity_;
  bool started_ = false;  // the first character above 32 has arrived
  std::string head_;
  int64_t length_ = 0;

  bool hasTarget_ = false;
  std::string targetPath_;
  std::unique_ptr<AtomicFile> file_;
  std::FILE* stream_ = nullptr;
  std::string buffer_;
  int64_t bytesWritten_ = 0;
  int errorNumber_ = 0;
  std::string errorText_;
};

}  // namespace quillary
