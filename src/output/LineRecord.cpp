// The fields of a line record.
#include "output/LineRecord.h"

#include <cstdio>

#include "text/Cp1252Text.h"

namespace quillary {

namespace {

// Of the document before position, in per cent with one decimal.
std::string PercentText(std::string_view text, int64_t position) {
  // An empty text gives 0.0 rather than a division by zero. Position 51 of 200 characters has 50
  // before it and gives "25.0"; position 1 gives "0.0".
  double share = text.empty()
                     ? 0.0
                     : 100.0 * static_cast<double>(position - 1) / static_cast<double>(text.size());
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%.1f", share);
  return buffer;
}

}  // namespace

std::vector<std::string> LineRecordFields() {
  return {"word", "frequency", "count", "left", "keyword", "right", "percent", "offset"};
}

// Writes its values in the order of LineRecordFields, so a field added or moved in one must be
// changed in both.
void AppendLineRecord(RecordWriter& writer, std::string& out, const WordEntry& entry,
                      std::string_view text, const LineParts& parts, int64_t count,
                      int64_t position) {
  writer.Begin(out);
  writer.Text(out, Cp1252ToUtf8(entry.strWord));
  writer.Number(out, entry.lngFrequency);
  writer.Number(out, count);
  writer.Text(out, Cp1252ToUtf8(parts.left));
  writer.Text(out, Cp1252ToUtf8(parts.keyword));
  writer.Text(out, Cp1252ToUtf8(parts.right));
  writer.Number(out, PercentText(text, position));
  // The 1-based position becomes a 0-based offset, counted in characters of the Windows-1252 text,
  // not in UTF-8 bytes.
  writer.Number(out, position - 1);
  writer.End(out);
}

}  // namespace quillary
