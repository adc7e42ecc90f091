// The word list as records: every word of the table, listed or not, and why not.
#include <algorithm>
#include <numeric>
#include <vector>

#include "engine/WordScanner.h"
#include "output/Export.h"
#include "output/ExportRun.h"
#include "text/Cp1252Text.h"

namespace quillary {

namespace {

// Why a word of the table is not listed, in the order the inclusion pass
// asks; "" for a listed one.
const char* ExclusionReason(const Engine& engine, const WordEntry& entry) {
  // The tests below look at the current settings, while blnIncluded was set by the run; the two
  // can therefore disagree, and the last return covers that.
  if (entry.blnIncluded) return "";
  if (engine.controls.optSearch()) return "not a keyword";
  const Controls& c = engine.controls;
  if (c.chkAllowWordsWithHyphens != 1 && entry.strWord.find('-') != std::string::npos)
    return "hyphen";
  if (c.chkAllowWordsWithNumerals != 1 &&
      entry.strWord.find_first_of("0123456789") != std::string::npos)
    return "numeral";
  // With a threshold of 3, a word found twice is left out and one found three times passes.
  if (c.chkIgnoreInfrequentWords == 1 && entry.lngFrequency < engine.intThresholdFrequency)
    return "threshold";
  if (IsStopWord(engine, entry.strWord)) return "stop word";
  return "not listed";  // the settings changed since the run
}

std::vector<int32_t> TableOrder(const Engine& engine) {
  // Words[0] is not an entry, so a table of size n holds at most n - 1 words. An empty vector
  // gives -1, which the max below turns into an empty order.
  const auto count = static_cast<int32_t>(
      std::min<int64_t>(engine.lngNumWords, static_cast<int64_t>(engine.Words.size()) - 1));
  std::vector<int32_t> order(static_cast<size_t>(std::max(count, 0)));
  std::iota(order.begin(), order.end(), 1);
  // The sort is stable, so words of equal frequency stay in the order of the table.
  if (engine.controls.cboWordOrder == 1)
    std::stable_sort(order.begin(), order.end(), [&engine](int32_t a, int32_t b) {
      return engine.Words[static_cast<size_t>(a)].lngFrequency >
             engine.Words[static_cast<size_t>(b)].lngFrequency;
    });
  return order;
}

}  // namespace

ExportResult ExportWordList(const Engine& engine, const ExportRequest& request) {
  RecordWriter writer(request.format, {"word", "frequency", "rank", "listed", "reason"});
  ExportRun run(request, writer, engine.controls.txbFile[kInputFile]);
  // Finish still has to be called here, as it turns the failed opening into the result.
  if (!run.Opened()) return run.Finish(false);
  std::vector<int32_t> order = TableOrder(engine);
  const auto total = static_cast<int64_t>(order.size());
  for (size_t k = 0; k < order.size(); ++k) {
    const WordEntry& entry = engine.Words[static_cast<size_t>(order[k])];
    writer.Begin(run.out);
    writer.Text(run.out, Cp1252ToUtf8(entry.strWord));
    writer.Number(run.out, entry.lngFrequency);
    // An unlisted word gets no rank even if lngFrequencyRank holds a number.
    if (entry.blnIncluded && entry.lngFrequencyRank > 0)
      writer.Number(run.out, entry.lngFrequencyRank);
    else
      writer.Null(run.out);
    writer.Boolean(run.out, entry.blnIncluded);
    writer.Text(run.out, ExclusionReason(engine, entry));
    writer.End(run.out);
    run.CountRecords(1);
    // Progress and stop are served once per 4096 words: k = 4095 is the first time, with 4096
    // records done. A shorter last group is not flushed here; Finish sends it.
    if (k % 4096 == 4095 && run.Flush(static_cast<int64_t>(k + 1), total)) return run.Finish(true);
  }
  return run.Finish(false);
}

}  // namespace quillary
