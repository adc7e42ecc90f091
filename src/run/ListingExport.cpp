// The line sort's entries and the exports, for the window.
#include "run/ListingExport.h"

#include "output/Export.h"
#include "output/LineSort.h"

namespace quillary {

// Turns the positions in the front ends' lists into the line sorts and export formats of the
// output layer. Captions and levels both go through LineSortFromIndex, so a position means the
// same sort in either. RunExport takes one ExportChoice and reduces the detailed result to an
// ExportOutcome.
std::vector<std::string> LineSortCaptions() {
  std::vector<std::string> captions;
  for (int i = 0; i < kLineSortEntries; ++i)
    captions.emplace_back(LineSortCaption(LineSortFromIndex(i)));
  return captions;
}

int LineSortLevelOf(int index) {
  return LineSortLevel(LineSortFromIndex(index));
}

const std::vector<ExportChoice>& ExportChoices() {
  // Built on the first call and kept, so the returned reference stays valid. The last number is
  // cast to ExportFormat in RunExport and must match that enum's values.
  static const std::vector<ExportChoice> choices = {
      {"Concordance lines, CSV (*.csv)", "csv", false, 0},
      {"Concordance lines, TSV (*.tsv)", "tsv", false, 1},
      {"Concordance lines, JSON Lines (*.jsonl)", "jsonl", false, 2},
      {"Word list, CSV (*.csv)", "csv", true, 0},
      {"Word list, TSV (*.tsv)", "tsv", true, 1},
      {"Word list, JSON Lines (*.jsonl)", "jsonl", true, 2},
  };
  return choices;
}

ExportOutcome RunExport(Engine& engine, const std::string& path, const ExportChoice& choice,
                        const std::function<void(int64_t, int64_t)>& progress,
                        const std::function<bool()>& stop) {
  ExportRequest request;
  request.path = path;
  request.format = static_cast<ExportFormat>(choice.format);
  request.progress = progress;
  request.stop = stop;
  ExportResult result =
      choice.wordList ? ExportWordList(engine, request) : ExportListingLines(engine, request);
  ExportOutcome outcome;
  outcome.records = result.records;
  outcome.written = result.status == ExportResult::Status::kWritten;
  outcome.stopped = result.status == ExportResult::Status::kStopped;
  // Only a failure fills error; after a stop it stays empty and stopped is set instead.
  if (result.status == ExportResult::Status::kFailed)
    outcome.error = "Error " + std::to_string(result.errorNumber) + ": " + result.errorText;
  return outcome;
}

}  // namespace quillary
