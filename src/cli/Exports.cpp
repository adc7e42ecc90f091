// --export and --word-list: the format from --export-format or the file's
// extension, the progress bar of the run, a line on stderr for each file.
#include "cli/Exports.h"

#include "cli/Cli.h"
#include "run/ListingExport.h"
#include "run/Run.h"

namespace quillary::cli {

namespace {

// Sends the run's listing to /dev/null when only exports are wanted, then writes those exports
// from the engine. Both go through WriteOne, which gets the exporter function as an argument and
// reports to stderr. ListingNowhere holds the context size back during the run, so Restore has to
// come between the run and WriteExports, or the exported lines would lack their context.
ExportFormat FormatFor(const CliOptions& options, const std::string& file) {
  ExportFormat format = ExportFormat::kCsv;
  if (options.exportFormat)
    ExportFormatFromName(*options.exportFormat, format);
  else
    ExportFormatFromPath(file, format);
  return format;
}

using Exporter = ExportResult (*)(const Engine&, const ExportRequest&);

bool WriteOne(Engine& engine, CliUi& ui, const CliOptions& options, const std::string& file,
              Exporter exporter, const char* what) {
  ExportRequest request;
  request.path = file;
  request.format = FormatFor(options, file);
  request.byteOrderMark = options.csvBom;
  request.progress = [&engine](int64_t done, int64_t total) {
    UpdateProgressBar(engine, done, total, 0);
    engine.ui->ProcessEvents();
  };
  ResetProgressLabel(engine);
  ExportResult result = exporter(engine, request);
  // Ends the bar's line first, so that the error or the success line starts on a fresh one.
  ui.EndProgress();
  if (result.status != ExportResult::Status::kWritten) {
    std::fprintf(stderr, "%s error: Error %d: %s\n", what, result.errorNumber,
                 result.errorText.c_str());
    return false;
  }
  if (file != "-")
    std::fprintf(stderr, "%s written: %s (%lld records)\n", what, file.c_str(),
                 static_cast<long long>(result.records));
  return true;
}

}  // namespace

ListingNowhere::ListingNowhere(Engine& engine, bool wanted) : engine_(engine) {
  if (!wanted) return;
  null_ = std::fopen("/dev/null", "wb");
  if (null_) engine_.listingOutputStream = null_;
  contextSize_ = engine_.controls.cboContextSize;
  engine_.controls.cboContextSize = 0;
}

void ListingNowhere::Restore() {
  // -1 means nothing is held back, so the destructor can call this again after an explicit Restore
  // without overwriting a later context size.
  if (contextSize_ < 0) return;
  engine_.controls.cboContextSize = contextSize_;
  engine_.intContextSize = contextSize_;
  contextSize_ = -1;
}

ListingNowhere::~ListingNowhere() {
  Restore();
  if (!null_) return;
  // Cleared before the close so the engine keeps no pointer to a closed stream; a stream set by
  // other code in the meantime stays.
  if (engine_.listingOutputStream == null_) engine_.listingOutputStream = nullptr;
  std::fclose(null_);
}

int WriteExports(Engine& engine, CliUi& ui, const CliOptions& options) {
  bool ok = true;
  if (!options.exportFile.empty())
    ok = WriteOne(engine, ui, options, options.exportFile, ExportListingLines, "Export") && ok;
  // The call stands left of "&& ok", so the word list is still written after a failed export.
  if (!options.wordListFile.empty())
    ok = WriteOne(engine, ui, options, options.wordListFile, ExportWordList, "Word list") && ok;
  return ok ? kExitOk : kExitRefused;
}

}  // namespace quillary::cli
