// The context lines as records, made by the listing's own listers (on its
// worker threads for a large listing) with records in place of the text, so
// that the lines, their order and their merging are the listing's.
#include <atomic>
#include <optional>
#include <vector>

#include "output/Export.h"
#include "output/ExportRun.h"
#include "output/LineRecord.h"
#include "output/ListingOrder.h"
#include "output/ParallelListing.h"
#include "output/WordLister.h"

namespace quillary {

namespace {

// A lister's records, handed to the sink whenever they have grown.
class RecordText : public ListingText {
 public:
  explicit RecordText(ListingSink& sink) : sink_(sink) {}
  void Flush() {
    sink_.Append(text);
    text.clear();
  }

 protected:
  void Spill() override { Flush(); }

 private:
  ListingSink& sink_;
};

class LineRecords {
 public:
  LineRecords(const Engine& engine, const ExportRequest& request)
      : engine_(engine),
        settings_(ListingSettings::From(engine)),
        writer_(request.format, LineRecordFields()),
        run_(request, writer_, engine.controls.txbFile[kInputFile]) {
    settings_.records = request.format;
    settings_.recordCount = &records_;
  }

  ExportResult Write() {
    if (!run_.Opened()) return run_.Finish(false);
    const std::vector<int32_t> order = ListingOrder(engine_);
    int64_t total = 0;
    for (int32_t i : order) total += Entry(i).lngFrequency;
    bool stopped =
        settings_.contextSize <= 0 ? WriteBareWords(order, total) : WriteLines(order, total);
    run_.CountRecords(records_.load());
    return run_.Finish(stopped);
  }

 private:
  const WordEntry& Entry(int32_t i) const { return engine_.Words[static_cast<size_t>(i)]; }

  // True when asked to stop.
  bool WriteLines(const std::vector<int32_t>& order, int64_t total) {
    int64_t done = 0;
    const int workers = ParallelListing::WorkersFor(total, engine_.intWorkerThreads);
    std::optional<ParallelListing> parallel;
    std::optional<WordLister> lister;
    if (workers > 0)
      parallel.emplace(engine_.Words, settings_, order, workers);
    else
      lister.emplace(settings_);
    RecordText text(run_.Sink());
    for (int32_t i : order) {
      if (parallel)
        parallel->TakeNextWord(run_.Sink(), [&] { run_.Progress(done, total); });
      else
        lister->List(Entry(i), text);
      text.Flush();
      done += Entry(i).lngFrequency;
      if (run_.Flush(done, total)) return true;
    }
    return false;
  }

  // No context lines: the word once, at its first occurrence.
  bool WriteBareWords(const std::vector<int32_t>& order, int64_t total) {
    int64_t done = 0;
    const std::string_view text = settings_.text;
    for (int32_t i : order) {
      const WordEntry& entry = Entry(i);
      done += entry.lngFrequency;
      if (entry.positions.empty()) continue;
      const int64_t position = entry.positions.front();
      std::string_view keyword;
      if (position >= 1 && static_cast<size_t>(position - 1) < text.size())
        keyword = text.substr(static_cast<size_t>(position - 1), entry.strWord.size());
      AppendLineRecord(writer_, run_.out, entry, text, {{}, keyword, {}}, entry.lngFrequency,
                       position);
      records_.fetch_add(1, std::memory_order_relaxed);
      if (run_.Flush(done, total)) return true;
    }
    return false;
  }

  const Engine& engine_;
  ListingSettings settings_;
  RecordWriter writer_;
  ExportRun run_;
  std::atomic<int64_t> records_{0};
};

}  // namespace

ExportResult ExportListingLines(const Engine& engine, const ExportRequest& request) {
  return LineRecords(engine, request).Write();
}

}  // namespace quillary
