// What the two exports share: the listing's sink, here with no textbox head,
// streaming into a temporary file that becomes the export when complete (or
// into the standard output); the first bytes; the progress and stop calls
// between pieces of work; and the result.
#pragma once

#include <string>

#include "output/Export.h"
#include "output/ListingSink.h"

namespace quillary {

class ExportRun {
 public:
  // inputFile (the document) is never replaced by an export.
  ExportRun(const ExportRequest& request, const RecordWriter& writer, const std::string& inputFile);
  // False when the file could not be made (the result says why).
  bool Opened() const { return opened_; }
  ListingSink& Sink() { return sink_; }
  // Record text made on this thread; handed to the sink in blocks by Flush.
  std::string out;
  // Hands a grown out to the sink, reports progress; true when asked to stop.
  bool Flush(int64_t done, int64_t total);
  // Reports progress (serving the window meanwhile) without a look at stop.
  void Progress(int64_t done, int64_t total) const;
  void CountRecords(int64_t records) { result_.records += records; }
  // Puts the file in place (or drops it when stopped or failed).
  ExportResult Finish(bool stopped);

 private:
  ExportResult Failed();
  const ExportRequest& request_;
  ListingSink sink_{0};
  ExportResult result_;
  bool opened_ = false;
  bool isInput_ = false;
};

}  // namespace quillary
