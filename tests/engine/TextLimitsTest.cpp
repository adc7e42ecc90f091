// The length a prepared text may have: every position and the scan position
// one past the end must stay 32-bit.
#include <gtest/gtest.h>

#include "engine/TextLimits.h"

namespace quillary {
namespace {

TEST(TextLimits, PositionsOfAnAcceptedTextStayWithin32Bits) {
  struct Case {
    int64_t length;
    bool fits;
  } cases[] = {
      {0, true},
      {1, true},
      {INT32_MAX - 1, true},
      {INT32_MAX, false},  // the scan position past the end would wrap
      {int64_t{1} << 31, false},
      {(int64_t{1} << 32) + 5, false},  // would wrap to a small length
      {-1, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(PreparedLengthFits(c.length), c.fits) << c.length;
    if (c.fits) {
      // The last word's 1-based position and the scan position past it.
      EXPECT_LE(c.length + 1, int64_t{INT32_MAX}) << c.length;
    }
  }
}

TEST(TextLimits, TheRefusalNamesTheLimit) {
  EXPECT_EQ(TextTooLargeMessage(),
            "This file is too large: its prepared text holds more than 2,147,483,646 characters.");
}

}  // namespace
}  // namespace quillary
