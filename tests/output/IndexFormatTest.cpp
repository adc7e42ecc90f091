// The fixed-width positions of an entry line at every width: the largest
// and smallest values, and a byte that is no digit at any place of a field.
#include <gtest/gtest.h>

#include <string>

#include "output/IndexFormat.h"

namespace quillary {
namespace {

TEST(IndexFormat, PositionsOfEveryWidthParseAndRefuseAnyOtherByte) {
  for (int width = 1; width <= 10; ++width) {
    SCOPED_TRACE("width " + std::to_string(width));
    const std::string nines(static_cast<size_t>(width), '9');
    const std::string one = std::string(static_cast<size_t>(width) - 1, '0') + "1";
    IndexLimits limits{1, width, 9999999999, 30};
    WordEntry entry;
    ASSERT_TRUE(ParseEntryLine("word*1*3*0*" + one + nines + one, limits, entry));
    const int64_t largest = std::stoll(nines);
    if (largest <= INT32_MAX) {
      EXPECT_EQ(entry.positions, (std::vector<int32_t>{1, static_cast<int32_t>(largest), 1}));
    }
    for (size_t at = 0; at < static_cast<size_t>(width); ++at)
      for (char bad : {'/', ':', ' ', 'a', '\x80', '\0'}) {
        std::string field = nines;
        field[at] = bad;
        EXPECT_FALSE(ParseEntryLine("word*1*2*0*" + one + field, limits, entry))
            << "byte " << int(static_cast<unsigned char>(bad)) << " at " << at;
      }
    limits.maxPosition = std::stoll(nines) - 1;
    EXPECT_FALSE(ParseEntryLine("word*1*1*0*" + nines, limits, entry)) << "past maxPosition";
  }
}

}  // namespace
}  // namespace quillary
