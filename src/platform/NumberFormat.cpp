// Grouped numbers and file-size texts.
#include "platform/NumberFormat.h"

#include <cmath>
#include <cstdio>

namespace quillary {

namespace {
std::string GroupDigits(const std::string& digits) {
  std::string out;
  int count = 0;
  for (auto it = digits.rbegin(); it != digits.rend(); ++it) {
    // Counts from the last digit, so 1234567 gets commas after 7 65 4 reversed, at counts 3 and 6;
    // a sign would be counted as a digit.
    if (count > 0 && count % 3 == 0) out.insert(out.begin(), ',');
    out.insert(out.begin(), *it);
    ++count;
  }
  return out;
}
}  // namespace

std::string FormatGrouped(int64_t value) {
  // Negating value + 1 avoids overflow for the smallest int64_t; the unsigned 1 then restores the
  // magnitude, 9223372036854775808.
  if (value < 0) return "-" + GroupDigits(std::to_string(-(value + 1) + 1ULL));
  return GroupDigits(std::to_string(value));
}

std::string FormatGroupedTwoDecimals(double value) {
  char buffer[64];
  // The sign is left out here and put back after grouping, or -123 would become "-,123.00".
  std::snprintf(buffer, sizeof buffer, "%.2f", std::fabs(value));
  std::string text = buffer;
  size_t point = text.find('.');
  std::string result = GroupDigits(text.substr(0, point)) + text.substr(point);
  return value < 0 ? "-" + result : result;
}

std::string FormatFileSize(int64_t bytes) {
  if (bytes < 1024) return std::to_string(bytes) + " bytes";
  // Rounding can reach the next unit: 1048575 bytes gives "1,024.00 Kb".
  if (bytes < 1048576) return FormatGroupedTwoDecimals(bytes / 1024.0) + " Kb";
  return FormatGroupedTwoDecimals(bytes / 1048576.0) + " Mb";
}

}  // namespace quillary
