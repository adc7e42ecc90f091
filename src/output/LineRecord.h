// One line of the listing as an export record: its word, counts, contexts
// and place, in UTF-8.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/WordEntry.h"
#include "output/ExportFormat.h"
#include "output/LineParts.h"

namespace quillary {

// word, frequency, count, left, keyword, right, percent, offset.
std::vector<std::string> LineRecordFields();

// Appends the record of a line of entry whose first occurrence is at the
// 1-based position of text (the prepared text), count times.
void AppendLineRecord(RecordWriter& writer, std::string& out, const WordEntry& entry,
                      std::string_view text, const LineParts& parts, int64_t count,
                      int64_t position);

}  // namespace quillary
