// Numbers as the window shows them: digit grouping with "," as on an English
// desktop, and the size texts of files.
#pragma once

#include <cstdint>
#include <string>

namespace quillary {

// 1234567 -> "1,234,567"; negative numbers keep their sign.
std::string FormatGrouped(int64_t value);
// value with exactly two decimals and grouped digits: 1536.5 -> "1,536.50".
std::string FormatGroupedTwoDecimals(double value);
// "512 bytes", "1.00 Kb", "1.00 Mb" (below 1024, below 1048576, otherwise).
std::string FormatFileSize(int64_t bytes);

}  // namespace quillary
