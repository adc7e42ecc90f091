// zstd frames of whole lines into an AtomicFile, and bounded line-by-line
// decompression of a file of one frame or of one frame in memory.
#include "output/ZstdStream.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zstd.h>

#include <cerrno>
#include <cstring>

namespace quillary {

namespace {

// The skippable frame that carries a trailer of ours; other skippable
// frames are passed over.
constexpr uint32_t kTrailerMagic = ZSTD_MAGIC_SKIPPABLE_START + 0xE;

// Shifting takes the lowest byte first whatever the machine's own byte order, as zstd frame
// headers need: 0x184D2A5E becomes the bytes 5E 2A 4D 18.
std::string LittleEndian32(uint32_t v) {
  std::string bytes(4, '\0');
  for (int i = 0; i < 4; ++i) bytes[static_cast<size_t>(i)] = static_cast<char>(v >> (8 * i));
  return bytes;
}

// The caller must pass at least four bytes, as the length is not checked. The unsigned cast keeps
// a byte of 0x80 or above from being sign-extended over the bytes already gathered.
uint32_t ReadLittleEndian32(std::string_view bytes) {
  uint32_t v = 0;
  for (int i = 3; i >= 0; --i)
    v = (v << 8) | static_cast<unsigned char>(bytes[static_cast<size_t>(i)]);
  return v;
}

// The next line (ended by LF or CR LF, without its end) of the text held in
// pending from consumed on, calling fill for more as needed. False at the end
// or on a failure (failed set: a line longer than maxLineBytes, which is never
// held whole, or text without a final line end).
template <typename Fill>
bool NextLine(std::string& pending, size_t& consumed, size_t& scanFrom, uint64_t maxLineBytes,
              bool& failed, std::string_view& line, const Fill& fill) {
  for (;;) {
    // scanFrom marks how far earlier rounds have searched in vain, so a long line that arrives in
    // many pieces is not searched again from its start after each fill.
    const size_t end = pending.find('\n', std::max(consumed, scanFrom));
    const size_t lineSoFar = (end == std::string::npos ? pending.size() : end) - consumed;
    // This comes before the line end is used, so the limit holds for finished and unfinished lines
    // alike. A CR counts towards it: with a limit of 5, "abcd" with CR LF passes and "abcde" with
    // CR LF fails.
    if (lineSoFar > maxLineBytes) {
      failed = true;
      return false;
    }
    if (end != std::string::npos) {
      size_t length = end - consumed;
      if (length > 0 && pending[end - 1] == '\r') --length;
      // The line is a view into pending, which the next call may erase from or append to, so it
      // must be used or copied before then.
      line = std::string_view(pending).substr(consumed, length);
      consumed = scanFrom = end + 1;
      return true;
    }
    scanFrom = pending.size();
    // Used text is dropped only once it is at least half of the buffer, so an erase never moves
    // more bytes than it removes. With 100 bytes held and 60 consumed, 40 are moved and scanFrom
    // goes from 100 to 40.
    if (consumed > 0 && consumed >= pending.size() / 2) {
      pending.erase(0, consumed);
      scanFrom -= consumed;
      consumed = 0;
    }
    if (!fill()) {
      // Bytes left over here are a line without its end, which counts as damage; with nothing left
      // this is the ordinary end, unless fill has set failed itself.
      if (consumed < pending.size()) failed = true;
      return false;
    }
  }
}

}  // namespace

ZstdFileWriter::ZstdFileWriter(const std::string& path, int level, size_t frameBytes)
    : file_(path, /*regularOnly=*/true), level_(level), frameBytes_(frameBytes) {}

ZstdFileWriter::~ZstdFileWriter() {
  ZSTD_freeCCtx(cctx_);
}

bool ZstdFileWriter::Open() {
  cctx_ = ZSTD_createCCtx();
  if (!cctx_ || !file_.Open()) return !(failed_ = true);
  ZSTD_CCtx_setParameter(cctx_, ZSTD_c_compressionLevel, level_);
  // The checksum lets a reader's ZSTD_decompressStream report altered text as an error at the end
  // of the frame.
  ZSTD_CCtx_setParameter(cctx_, ZSTD_c_checksumFlag, 1);
  return true;
}

bool ZstdFileWriter::WriteFrame() {
  // The bound is the largest size the compressed text can have, so even text that does not
  // compress fits. The parameters set in Open stay in force from one frame to the next.
  out_.resize(ZSTD_compressBound(text_.size()));
  const size_t size = ZSTD_compress2(cctx_, out_.data(), out_.size(), text_.data(), text_.size());
  // The text is dropped even when compressing or writing fails; failed_ then makes further Write
  // and Commit calls return false.
  text_.clear();
  ++frames_;
  if (ZSTD_isError(size) || !file_.Write(out_.data(), size)) return !(failed_ = true);
  return true;
}

bool ZstdFileWriter::WriteTrailer() {
  if (trailer_.empty()) return true;
  // A skippable frame is its magic number, the payload size and the payload, so a trailer of 10
  // bytes takes 18 in the file.
  std::string frame = LittleEndian32(kTrailerMagic) + LittleEndian32(trailer_.size()) + trailer_;
  if (!file_.Write(frame.data(), frame.size())) return !(failed_ = true);
  return true;
}

bool ZstdFileWriter::Write(std::string_view bytes) {
  if (failed_ || !cctx_) return false;
  if (text_.capacity() == 0 && frameBytes_ != SIZE_MAX) text_.reserve(frameBytes_ + (1 << 20));
  text_.append(bytes);
  // A frame ends only where an appended piece ends in a line end, so no line is split between
  // frames. With frameBytes of 10, "abcdef" and LF is held back; adding "ghij" and LF makes 12
  // bytes and one frame.
  if (text_.size() >= frameBytes_ && text_.back() == '\n') return WriteFrame();
  return true;
}

bool ZstdFileWriter::Commit(const YieldFunction& yield) {
  // An empty text still makes one frame; a text that ended with a frame none.
  const bool lastFrame = !text_.empty() || frames_ == 0;
  // The order matters: the trailer follows the last text frame, and the file is committed only
  // when all of it has been written. A failure at an earlier step stops the chain before
  // file_.Commit.
  return !failed_ && cctx_ && (!lastFrame || WriteFrame()) && WriteTrailer() && file_.Commit(yield);
}

ZstdFrameLines::ZstdFrameLines(std::string_view frame, uint64_t maxBytes, uint64_t maxLineBytes)
    : frame_(frame), maxBytes_(maxBytes), maxLineBytes_(maxLineBytes) {
  dctx_ = ZSTD_createDCtx();
  out_.resize(ZSTD_DStreamOutSize());
  // A constructor cannot return false, so a missing context shows as a failure at the first
  // ReadLine.
  if (!dctx_) failed_ = true;
}

ZstdFrameLines::~ZstdFrameLines() {
  ZSTD_freeDCtx(dctx_);
}

bool ZstdFrameLines::Fill() {
  while (!frameDone_ && !failed_) {
    if (framePos_ == frame_.size()) {
      failed_ = true;  // the frame is cut
      return false;
    }
    ZSTD_inBuffer in{frame_.data(), frame_.size(), framePos_};
    ZSTD_outBuffer out{out_.data(), out_.size(), 0};
    const size_t result = ZSTD_decompressStream(dctx_, &out, &in);
    framePos_ = in.pos;
    total_ += out.pos;
    // The limit is checked before the piece is appended, so a small frame that expands enormously
    // cannot fill memory.
    if (ZSTD_isError(result) || total_ > maxBytes_) {
      failed_ = true;
      return false;
    }
    pending_.append(out_.data(), out.pos);
    // Zero means that the frame is fully decoded and flushed. Bytes still left in the view then
    // show that it held more than one frame.
    if (result == 0) {
      frameDone_ = true;
      if (framePos_ != frame_.size()) failed_ = true;
    }
    // A step may take input, such as a header, without giving text; the loop then goes on, so true
    // means that pending_ has grown.
    if (out.pos > 0) return !failed_;
  }
  return false;
}

bool ZstdFrameLines::ReadLine(std::string_view& line) {
  if (failed_) return false;
  return NextLine(pending_, consumed_, scanFrom_, maxLineBytes_, failed_, line,
                  [this] { return Fill(); });
}

bool ZstdFrameLines::AtCleanEnd() {
  std::string_view line;
  // This tries to read one more line and uses it up if there is one, so call it only when the text
  // should be at its end.
  return !ReadLine(line) && !failed_ && frameDone_;
}

bool SplitZstdFrames(std::string_view data, std::vector<std::string_view>& frames,
                     std::string* trailer) {
  frames.clear();
  while (!data.empty()) {
    // The size is found from the frame and block headers without decompressing, so damage inside a
    // block may show only when the frame is read.
    const size_t size = ZSTD_findFrameCompressedSize(data.data(), data.size());
    if (ZSTD_isError(size) || size == 0 || size > data.size()) return false;
    const uint32_t magic = ReadLittleEndian32(data);  // at least 8 bytes: a whole frame
    // Skippable frames have sixteen magic numbers that differ in the low four bits, which the mask
    // clears. The views put into frames point into data, which must outlive them.
    if ((magic & 0xFFFFFFF0U) != ZSTD_MAGIC_SKIPPABLE_START)
      frames.push_back(data.substr(0, size));
    else if (magic == kTrailerMagic && trailer != nullptr)
      trailer->assign(data.substr(8, size - 8));
    data.remove_prefix(size);
  }
  return !frames.empty();
}

int ZstdFileWriter::ErrorNumber() const {
  // EIO is also the answer when nothing has failed, so ask only after a call has returned false.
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

// The pointers are cleared, so closing again, as the destructor does, is harmless. The swap gives
// the memory back, which ends any line view still held.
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
  // The check is made on the open descriptor, not on the path, so the file checked is the one that
  // is read.
  if (fd >= 0 && (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode))) {
    ::close(fd);
    fd = -1;
  }
  file_ = fd < 0 ? nullptr : ::fdopen(fd, "rb");
  // A successful fdopen takes over the descriptor, and fclose then closes it; only after a failed
  // one must it be closed here.
  if (!file_ && fd >= 0) ::close(fd);
  dctx_ = ZSTD_createDCtx();
  if (!file_ || !dctx_) return !(failed_ = true);
  in_.resize(ZSTD_DStreamInSize());
  out_.resize(ZSTD_DStreamOutSize());
  // An empty file fails here. The block read stays in in_ for Fill, which starts with it.
  if (!ReadInput()) return !(failed_ = true);
  unsigned long long size = ZSTD_getFrameContentSize(in_.data(), inSize_);
  if (size == ZSTD_CONTENTSIZE_ERROR) return !(failed_ = true);
  if (size != ZSTD_CONTENTSIZE_UNKNOWN) {
    // A text declared too long is refused before any decompression; Fill still counts the real
    // bytes, as the header may give no size.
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
  // Trailing bytes may already be in the buffer or still be in the file, so both are looked at.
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
  return NextLine(pending_, consumed_, scanFrom_, maxLineBytes_, failed_, line,
                  [this] { return Fill(); });
}

bool ZstdLineReader::AtCleanEnd() {
  std::string_view line;
  return !ReadLine(line) && !failed_ && frameDone_;
}

}  // namespace quillary
