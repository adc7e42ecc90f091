// What the two exports share: the sink with its first bytes, the progress
// and stop calls between pieces of work, and the result.
#pragma once

#include <string>

#include "output/Export.h"
#include "output/ExportSink.h"

namespace quillary {

class ExportRun {
 public:
  ExportRun(const ExportRequest& request, const RecordWriter& writer);
  // False when the file could not be made (the result says why).
  bool Opened() const { return opened_; }
  // The record text being made; handed on in blocks by Flush.
  std::string out;
  // Sends a full block on, reports progress; true when asked to stop.
  bool Flush(int64_t done, int64_t total);
  void CountRecord() { ++result_.records; }
  // Puts the file in place (or drops it when stopped or failed).
  ExportResult Finish(bool stopped);

 private:
  ExportResult Failed();
  const ExportRequest& request_;
  ExportSink sink_;
  ExportResult result_;
  bool opened_ = false;
};

}  // namespace quillary
