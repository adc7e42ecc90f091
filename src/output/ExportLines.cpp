// The context lines as records: each listed word cut as the listing cuts it,
// its lines in the listing's order, taken apart into their contexts.
#include <cstdio>
#include <vector>

#include "output/Export.h"
#include "output/ExportRun.h"
#include "output/LineParts.h"
#include "output/ListingOrder.h"
#include "output/WordLister.h"
#include "text/Cp1252Text.h"

namespace quillary {

namespace {

// Records between two looks at progress and stop inside one large word.
constexpr size_t kRecordsPerLook = 4096;

std::string PercentText(std::string_view text, int64_t position) {
  double share = text.empty() ? 0.0 : 100.0 * static_cast<double>(position - 1) /
                                          static_cast<double>(text.size());
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%.1f", share);
  return buffer;
}

class LineRecords {
 public:
  LineRecords(const Engine& engine, const ExportRequest& request)
      : engine_(engine),
        settings_(ListingSettings::From(engine)),
        writer_(request.format,
                {"word", "frequency", "count", "left", "keyword", "right", "percent", "offset"}),
        run_(request, writer_) {}

  ExportResult Write() {
    if (!run_.Opened()) return run_.Finish(false);
    std::vector<int32_t> order = ListingOrder(engine_);
    int64_t total = 0, done = 0;
    for (int32_t i : order) total += engine_.Words[static_cast<size_t>(i)].lngFrequency;
    WordLister lister(settings_);
    for (int32_t i : order) {
      const WordEntry& entry = engine_.Words[static_cast<size_t>(i)];
      if (!WriteWord(entry, lister, done, total)) return run_.Finish(true);
      done += entry.lngFrequency;
      if (run_.Flush(done, total)) return run_.Finish(true);
    }
    return run_.Finish(false);
  }

 private:
  // False when asked to stop.
  bool WriteWord(const WordEntry& entry, WordLister& lister, int64_t done, int64_t total) {
    if (entry.positions.empty()) return true;
    if (settings_.contextSize <= 0) {
      // No context lines: the word once, at its first occurrence.
      const int64_t position = entry.positions.front();
      std::string_view keyword;
      if (position >= 1 && static_cast<size_t>(position - 1) < settings_.text.size())
        keyword = settings_.text.substr(static_cast<size_t>(position - 1), entry.strWord.size());
      WriteRecord(entry, {{}, keyword, {}}, entry.lngFrequency, position);
      return true;
    }
    const ContextLines& lines = lister.CutAll(entry);
    const std::vector<uint32_t>& listed = lister.ListedLines(entry, lines);
    for (size_t k = 0; k < listed.size(); ++k) {
      const uint32_t i = listed[k];
      const int32_t position = lines.Position(i);
      LineParts parts = SplitContextLine(lines.Line(i), settings_.text, position,
                                         entry.strWord.size(), settings_.contextSize,
                                         settings_.showLineBreaks);
      WriteRecord(entry, parts, lines.Count(i), position);
      if (k % kRecordsPerLook == kRecordsPerLook - 1 && run_.Flush(done, total)) return false;
    }
    return true;
  }

  void WriteRecord(const WordEntry& entry, const LineParts& parts, int64_t count,
                   int64_t position) {
    std::string& o = out();
    writer_.Begin(o);
    writer_.Text(o, Cp1252ToUtf8(entry.strWord));
    writer_.Number(o, entry.lngFrequency);
    writer_.Number(o, count);
    writer_.Text(o, Cp1252ToUtf8(parts.left));
    writer_.Text(o, Cp1252ToUtf8(parts.keyword));
    writer_.Text(o, Cp1252ToUtf8(parts.right));
    writer_.Number(o, PercentText(settings_.text, position));
    writer_.Number(o, position - 1);
    writer_.End(o);
    run_.CountRecord();
  }

  std::string& out() { return run_.out; }

  const Engine& engine_;
  ListingSettings settings_;
  RecordWriter writer_;
  ExportRun run_;
};

}  // namespace

ExportResult ExportListingLines(const Engine& engine, const ExportRequest& request) {
  return LineRecords(engine, request).Write();
}

}  // namespace quillary
