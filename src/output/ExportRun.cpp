// The frame of an export: open, stream, finish.
#include "output/ExportRun.h"

namespace quillary {

ExportRun::ExportRun(const ExportRequest& request, const RecordWriter& writer)
    : request_(request), sink_(request.path) {
  opened_ = sink_.Open();
  if (!opened_) return;
  if (request.byteOrderMark && request.format == ExportFormat::kCsv) out += "\xEF\xBB\xBF";
  out += writer.HeaderLine();
}

bool ExportRun::Flush(int64_t done, int64_t total) {
  sink_.Take(out);
  if (request_.progress) request_.progress(done, total);
  return request_.stop && request_.stop();
}

ExportResult ExportRun::Failed() {
  result_.status = ExportResult::Status::kFailed;
  result_.errorNumber = sink_.ErrorNumber();
  result_.errorText = sink_.ErrorText();
  return result_;
}

ExportResult ExportRun::Finish(bool stopped) {
  if (!opened_) return Failed();
  if (stopped) {
    sink_.Discard();
    result_.status = ExportResult::Status::kStopped;
    return result_;
  }
  if (!sink_.Commit(out)) return Failed();
  return result_;
}

}  // namespace quillary
