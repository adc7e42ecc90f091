// Exports of a run's results, written straight from the word table with the
// listing's settings: the context lines as records, and the word list.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "engine/Engine.h"
#include "output/ExportFormat.h"

namespace quillary {

struct ExportRequest {
  std::string path;  // "-" is the standard output
  ExportFormat format = ExportFormat::kCsv;
  bool byteOrderMark = false;  // a UTF-8 signature first (CSV only)
  // Called now and then with the share of the work done; may serve the window.
  std::function<void(int64_t done, int64_t total)> progress;
  // Asked now and then; true ends the export, no file being left.
  std::function<bool()> stop;
};

// Neither export replaces the input file (txbFile(0)): that fails with
// EEXIST and "This is the input file.".
struct ExportResult {
  enum class Status { kWritten, kStopped, kFailed };
  Status status = Status::kWritten;
  int64_t records = 0;
  int errorNumber = 0;
  std::string errorText;  // the system's description of a failed write
};

// One record per line of the listing, in its order (the word order, then
// the line sort; in search mode the lines the keywords select): word,
// frequency, count (of merged lines), left, keyword (as it stands in the
// document), right, percent (of the document before the line's first
// occurrence, one decimal) and offset (0-based, in the prepared text). With
// context size 0, one record per word with empty contexts. Texts in UTF-8.
ExportResult ExportListingLines(const Engine& engine, const ExportRequest& request);

// One record per word of the table, in the word order (by frequency: most
// frequent first, then alphabetically): word, frequency, rank (by frequency,
// of a listed word; none otherwise), listed, and the reason a word is not:
// "stop word", "threshold", "hyphen", "numeral", in search mode "not a
// keyword" ("not listed" when the settings changed since the run).
ExportResult ExportWordList(const Engine& engine, const ExportRequest& request);

}  // namespace quillary
