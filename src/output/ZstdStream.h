// One zstd frame streamed into a regular file (through an AtomicFile, so a
// failed write leaves the old file whole) and read back line by line without ever holding
// the whole decompressed text.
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
  // contentSize, when known, is recorded in the frame header and must then
  // be the exact number of bytes written.
  ZstdFileWriter(const std::string& path, int level, int64_t contentSize = -1);
  ~ZstdFileWriter();
  ZstdFileWriter(const ZstdFileWriter&) = delete;
  ZstdFileWriter& operator=(const ZstdFileWriter&) = delete;

  bool Open();
  bool Write(std::string_view bytes);
  // Ends the frame and renames the file over its target (the yield as in
  // AtomicFile::Commit).
  bool Commit(const YieldFunction& yield = {});
  // The first failure: errno (EIO for the compressor's) and its description.
  int ErrorNumber() const;
  std::string Error() const;

 private:
  bool Drain(std::string_view bytes, int mode);
  AtomicFile file_;
  int level_;
  int64_t contentSize_;
  ZSTD_CCtx_s* cctx_ = nullptr;
  std::vector<char> out_;
  bool failed_ = false;
};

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
