// zstd frames of whole lines written into a regular file (through an AtomicFile, so a
// failed write leaves the old file whole), and read back line by line without
// ever holding the whole decompressed text: from a file of one frame, or from
// one frame of a file held in memory.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "platform/FileSystem.h"

struct ZSTD_CCtx_s;
struct ZSTD_DCtx_s;

namespace quillary {

class ZstdFileWriter {
 public:
  // The text is cut into frames at the first line end after frameBytes of
  // text (each frame records its size), so that a reader can decompress and
  // parse the frames on several threads; one frame holds a text shorter.
  ZstdFileWriter(const std::string& path, int level, size_t frameBytes = SIZE_MAX);
  ~ZstdFileWriter();
  ZstdFileWriter(const ZstdFileWriter&) = delete;
  ZstdFileWriter& operator=(const ZstdFileWriter&) = delete;

  bool Open();
  bool Write(std::string_view bytes);
  // Ends the last frame, adds trailer (when set) as a skippable frame of
  // ours, which zstd -dc passes over, and renames the file over its target
  // (the yield as in AtomicFile::Commit).
  bool Commit(const YieldFunction& yield = {});
  // The first failure: errno (EIO for the compressor's) and its description.
  int ErrorNumber() const;
  std::string Error() const;
  void SetTrailer(std::string trailer) { trailer_ = std::move(trailer); }

 private:
  bool WriteFrame();
  bool WriteTrailer();
  AtomicFile file_;
  int level_;
  size_t frameBytes_;
  ZSTD_CCtx_s* cctx_ = nullptr;
  std::string text_;  // the frame being gathered
  int64_t frames_ = 0;
  std::string trailer_;
  std::vector<char> out_;
  bool failed_ = false;
};

// The lines of one zstd frame held in memory, decompressed a piece at a time.
class ZstdFrameLines {
 public:
  // frame: exactly one frame. At most maxBytes of text are accepted, and no
  // line longer than maxLineBytes.
  ZstdFrameLines(std::string_view frame, uint64_t maxBytes, uint64_t maxLineBytes);
  ~ZstdFrameLines();
  ZstdFrameLines(const ZstdFrameLines&) = delete;
  ZstdFrameLines& operator=(const ZstdFrameLines&) = delete;

  // As ZstdLineReader::ReadLine.
  bool ReadLine(std::string_view& line);
  // Every line has been read, the frame's text ended in a line end and its
  // checksum was right.
  bool AtCleanEnd();
  bool Failed() const { return failed_; }

 private:
  bool Fill();
  std::string_view frame_;
  size_t framePos_ = 0;
  uint64_t maxBytes_, maxLineBytes_;
  ZSTD_DCtx_s* dctx_ = nullptr;
  std::vector<char> out_;
  std::string pending_;
  size_t consumed_ = 0, scanFrom_ = 0;
  uint64_t total_ = 0;
  bool frameDone_ = false;
  bool failed_ = false;
};

// The frames of text that make up data, in order; false when data is not a
// sequence of whole zstd frames with at least one frame of text. The
// payload of a skippable frame of ours goes to trailer (other skippable
// frames are passed over).
bool SplitZstdFrames(std::string_view data, std::vector<std::string_view>& frames,
                     std::string* trailer = nullptr);

class ZstdLineReader {
 public:
  // At most maxBytes of decompressed text are accepted, and no line longer
  // than maxLineBytes (a longer one is damage: it is never held whole).
  ZstdLineReader(const std::string& path, uint64_t maxBytes, uint64_t maxLineBytes = UINT64_MAX);
  ~ZstdLineReader();
  ZstdLineReader(const ZstdLineReader&) = delete;
  ZstdLineReader& operator=(const ZstdLineReader&) = delete;

  bool Open();
  // Called after each kYieldBytes of text decompressed (a line can be long).
  void SetYield(YieldFunction yield) { yield_ = std::move(yield); }
  // The next line without its line end (LF or CR LF), valid until the next
  // call. False at the end of the text or on damage (then Failed()).
  bool ReadLine(std::string_view& line);
  // The frame header's content size; -1 when it does not say.
  int64_t ContentSize() const { return contentSize_; }
  // Damaged data, a cut or trailing bytes, a text too long or not ending in a
  // line end, or a read error.
  bool Failed() const { return failed_; }
  // Every line has been read, the frame ended with the file and nothing failed.
  bool AtCleanEnd();
  void Close();

 private:
  bool Fill();
  bool ReadInput();
  void CheckNothingAfterFrame();

  std::string path_;
  uint64_t maxBytes_;
  uint64_t maxLineBytes_;
  std::FILE* file_ = nullptr;
  ZSTD_DCtx_s* dctx_ = nullptr;
  std::vector<char> in_;
  size_t inPos_ = 0, inSize_ = 0;
  std::vector<char> out_;
  std::string pending_;
  size_t consumed_ = 0, scanFrom_ = 0;
  uint64_t total_ = 0;
  uint64_t sinceYield_ = 0;
  YieldFunction yield_;
  int64_t contentSize_ = -1;
  bool frameDone_ = false;
  bool failed_ = false;
};

}  // namespace quillary
