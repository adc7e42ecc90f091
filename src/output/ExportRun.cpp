// The frame of an export: open, stream, finish.
#include "output/ExportRun.h"

#include <sys/stat.h>

#include <cerrno>

namespace quillary {

namespace {

// 1 MiB: record text gathers in out up to this size before it goes to the sink.
constexpr size_t kBlockSize = size_t{1} << 20;

// Compares device and inode, so another spelling of the path, a symbolic link or a hard link to
// the same file is recognized. A path that does not exist yet matches nothing.
bool SameFile(const std::string& a, const std::string& b) {
  struct stat sa, sb;
  return !a.empty() && !b.empty() && ::stat(a.c_str(), &sa) == 0 && ::stat(b.c_str(), &sb) == 0 &&
         sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
}

}  // namespace

ExportRun::ExportRun(const ExportRequest& request, const RecordWriter& writer,
                     const std::string& inputFile)
    : request_(request) {
  // Settled before anything is opened; Failed later reads isInput_ to choose between EEXIST and
  // the sink's own error.
  isInput_ = request.path != "-" && SameFile(request.path, inputFile);
  if (isInput_) return;
  if (request.path == "-")
    sink_.OpenStream(stdout);
  else if (!sink_.OpenFile(request.path))
    return;
  opened_ = true;
  // The signature has to be the very first bytes, hence ahead of the header line.
  if (request.byteOrderMark && request.format == ExportFormat::kCsv) sink_.WriteRaw("\xEF\xBB\xBF");
  sink_.WriteRaw(writer.HeaderLine());
}

void ExportRun::Progress(int64_t done, int64_t total) const {
  if (request_.progress) request_.progress(done, total);
}

bool ExportRun::Flush(int64_t done, int64_t total) {
  if (out.size() >= kBlockSize) {
    sink_.Append(out);
    out.clear();
  }
  Progress(done, total);
  // An export without a stop function is never stopped.
  return request_.stop && request_.stop();
}

ExportResult ExportRun::Failed() {
  result_.status = ExportResult::Status::kFailed;
  result_.errorNumber = isInput_ ? EEXIST : sink_.ErrorNumber();
  result_.errorText = isInput_ ? "This is the input file." : sink_.ErrorText();
  sink_.Discard();
  return result_;
}

// Called once on every path, also after a failed opening, since the result is made here.
ExportResult ExportRun::Finish(bool stopped) {
  if (!opened_) return Failed();
  if (stopped) {
    sink_.Discard();
    result_.status = ExportResult::Status::kStopped;
    return result_;
  }
  // Sends what Flush left in out because it was still below a block.
  sink_.Append(out);
  out.clear();
  if (!sink_.Commit([this] { Progress(1, 1); })) return Failed();
  return result_;
}

}  // namespace quillary
