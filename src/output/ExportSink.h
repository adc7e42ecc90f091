// Where an export goes: a temporary file beside the target that takes its
// place only when complete, or the standard output. Written in large blocks,
// never held whole.
#pragma once

#include <cstdio>
#include <memory>
#include <string>
#include <string_view>

#include "platform/FileSystem.h"
#include "platform/Yield.h"

namespace quillary {

class ExportSink {
 public:
  // path "-" is the standard output.
  explicit ExportSink(std::string path);
  ~ExportSink();
  ExportSink(const ExportSink&) = delete;
  ExportSink& operator=(const ExportSink&) = delete;

  // False (with the error kept) when the temporary file cannot be made.
  bool Open();
  // Takes text; when it has grown past a block, it is sent on and cleared.
  void Take(std::string& text);
  // Sends rest and puts the file in place. False on any write failure:
  // the target is then left as it was.
  bool Commit(std::string& rest, const YieldFunction& yield = {});
  // Drops the temporary file; the target is not touched.
  void Discard();

  int ErrorNumber() const { return errorNumber_; }
  const std::string& ErrorText() const { return errorText_; }

  static constexpr size_t kBlockSize = size_t{1} << 20;

 private:
  void Send(std::string& text);
  void Fail(int number, const std::string& text);

  std::string path_;
  std::unique_ptr<AtomicFile> file_;
  bool toStdout_ = false;
  int errorNumber_ = 0;
  std::string errorText_;
};

}  // namespace quillary
