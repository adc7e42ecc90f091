// zstd streaming compression into an AtomicFile, and bounded line-by-line
// decompression of a file that must hold exactly one frame.
#include "output/ZstdStream.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zstd.h>

#include <cerrno>
#include <cstring>

namespace quillary {

ZstdFileWriter::ZstdFileWriter(const std::string& path, int level, int64_t contentSize)
    : file_(path, /*regularOnly=*/true), level_(level), contentSize_(contentSize) {}

ZstdFileWriter::~ZstdFileWriter() {
  ZSTD_freeCCtx(cctx_);
}

bool ZstdFileWriter::Open() {
  cctx_ = ZSTD_createCCtx();
  if (!cctx_ || !file_.Open()) return !(failed_ = true);
  ZSTD_CCtx_setParameter(cctx_, ZSTD_c_compressionLevel, level_);
  ZSTD_CCtx_setParameter(cctx_, ZSTD_c_checksumFlag, 1);
  if (contentSize_ >= 0)
    ZSTD_CCtx_setPledgedSrcSize(cctx_, static_cast<unsigned long long>(contentSize_));
  out_.resize(ZSTD_CStreamOutSize());
  return true;
}

bool ZstdFileWriter::Drain(std::string_view bytes, int mode) {
  ZSTD_inBuffer in{bytes.data(), bytes.size(), 0};
  for (;;) {
    ZSTD_outBuffer out{out_.data(), out_.size(), 0};
    size_t left = ZSTD_compressStream2(cctx_, &out, &in, static_cast<ZSTD_EndDirective>(mode));
    if (ZSTD_isError(left) || !file_.Write(out_.data(), out.pos)) return !(failed_ = true);
    bool done = mode == ZSTD_e_end ? left == 0 : in.pos == in.size;
    if (done) return true;
  }
}

bool ZstdFileWriter::Write(std::string_view bytes) {
  return !failed_ && cctx_ && Drain(bytes, ZSTD_e_continue);
}

bool ZstdFileWriter::Commit(const YieldFunction& yield) {
  return !failed_ && cctx_ && Drain({}, ZSTD_e_end) && file_.Commit(yield);
}

int ZstdFileWriter::ErrorNumber() const {
  return file_.ErrorNumber() ? file_.ErrorNumber() : EIO;
}

std::string ZstdFileWriter::Error() const {
  return file_.ErrorNumber() ? file_.Error() : std::strerror(EIO);
}

ZstdLineReader::ZstdLineReader(const std::string& path, uint64_t maxBytes, uint64_t maxLineBytes)
    : path_(path), maxBytes_(maxBytes), maxLineBytes_(maxLineBytes) {}

ZstdLineReader::~ZstdLineReader() {
  Close();
}

void ZstdLineReader::Close() {
  if (file_) std::fclose(file_);
  file_ = nullptr;
  ZSTD_freeDCtx(dctx_);
  dctx_ = nullptr;
  std::string().swap(pending_);
}

bool ZstdLineReader::Open() {
  // Only ever a regular file, opened without waiting (a FIFO put in its
  // place would block the open).
  int fd = ::open(path_.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  struct stat st;
  if (fd >= 0 && (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode))) {
    ::close(fd);
    fd = -1;
  }
  file_ = fd < 0 ? nullptr : ::fdopen(fd, "rb");
  if (!file_ && fd >= 0) ::close(fd);
  dctx_ = ZSTD_createDCtx();
  if (!file_ || !dctx_) return !(failed_ = true);
  in_.resize(ZSTD_DStreamInSize());
  out_.resize(ZSTD_DStreamOutSize());
  if (!ReadInput()) return !(failed_ = true);
  unsigned long long size = ZSTD_getFrameContentSize(in_.data(), inSize_);
  if (size == ZSTD_CONTENTSIZE_ERROR) return !(failed_ = true);
  if (size != ZSTD_CONTENTSIZE_UNKNOWN) {
    if (size > maxBytes_) return !(failed_ = true);
    contentSize_ = static_cast<int64_t>(size);
  }
  return true;
}

bool ZstdLineReader::ReadInput() {
  inPos_ = 0;
  inSize_ = std::fread(in_.data(), 1, in_.size(), file_);
  if (inSize_ == 0 && std::ferror(file_)) failed_ = true;
  return inSize_ > 0;
}

void ZstdLineReader::CheckNothingAfterFrame() {
  if (inPos_ < inSize_ || std::fgetc(file_) != EOF) failed_ = true;
}

// Decompresses the next piece into pending_; false when no more text comes.
bool ZstdLineReader::Fill() {
  while (!frameDone_ && !failed_) {
    if (inPos_ == inSize_ && !ReadInput()) {
      failed_ = true;  // the file ends inside the frame
      return false;
    }
    ZSTD_inBuffer in{in_.data(), inSize_, inPos_};
    ZSTD_outBuffer out{out_.data(), out_.size(), 0};
    size_t result = ZSTD_decompressStream(dctx_, &out, &in);
    inPos_ = in.pos;
    if (ZSTD_isError(result)) {
      failed_ = true;
      return false;
    }
    total_ += out.pos;
    if (total_ > maxBytes_) {
      failed_ = true;
      return false;
    }
    pending_.append(out_.data(), out.pos);
    sinceYield_ += out.pos;
    if (sinceYield_ >= kYieldBytes && yield_) {
      sinceYield_ = 0;
      yield_();
    }
    if (result == 0) {
      frameDone_ = true;
      CheckNothingAfterFrame();
    }
    if (out.pos > 0) return !failed_;
  }
  return false;
}

bool ZstdLineReader::ReadLine(std::string_view& line) {
  if (!file_ || failed_) return false;
  for (;;) {
    size_t end = pending_.find('\n', std::max(consumed_, scanFrom_));
    size_t lineSoFar = (end == std::string::npos ? pending_.size() : end) - consumed_;
    if (lineSoFar > maxLineBytes_) {
      failed_ = true;  // never hold a line longer than the limit
      return false;
    }
    if (end != std::string::npos) {
      size_t length = end - consumed_;
      if (length > 0 && pending_[end - 1] == '\r') --length;
      line = std::string_view(pending_).substr(consumed_, length);
      consumed_ = scanFrom_ = end + 1;
      return true;
    }
    scanFrom_ = pending_.size();
    if (consumed_ > 0 && consumed_ >= pending_.size() / 2) {
      pending_.erase(0, consumed_);
      scanFrom_ -= consumed_;
      consumed_ = 0;
    }
    if (!Fill()) {
      if (consumed_ < pending_.size()) failed_ = true;  // text without a final line end
      return false;
    }
  }
}

bool ZstdLineReader::AtCleanEnd() {
  std::string_view line;
  return !ReadLine(line) && !failed_ && frameDone_;
}

}  // namespace quillary
