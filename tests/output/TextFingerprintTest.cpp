// The fingerprint of a prepared text: the same on any number of threads,
// different for any changed byte, length or word limit.
#include <gtest/gtest.h>

#include "output/TextFingerprint.h"

namespace quillary {
namespace {

TEST(TextFingerprint, DependsOnEveryByteAndNotOnTheThreads) {
  std::string text;
  for (int i = 0; text.size() < (size_t{5} << 20) + 13; ++i)
    text += "word" + std::to_string(i) + " ";
  const std::string base = PreparedTextFingerprint(text, 30, 1);
  EXPECT_TRUE(IsKnownFingerprint(base));
  EXPECT_EQ(base.rfind("prepared-text 1 " + std::to_string(text.size()) + " 30 ", 0), 0u) << base;
  EXPECT_EQ(PreparedTextFingerprint(text, 30, 4), base);
  EXPECT_EQ(PreparedTextFingerprint(text, 30, 7), base);
  EXPECT_NE(PreparedTextFingerprint(text, 29, 4), base);

  const size_t at[] = {
      0, 7, (size_t{1} << 20) - 1, size_t{1} << 20, (size_t{3} << 20) + 31, text.size() - 1};
  for (size_t i : at) {
    std::string changed = text;
    changed[i] ^= 0x20;
    EXPECT_NE(PreparedTextFingerprint(changed, 30, 4), base) << "byte " << i;
  }
  EXPECT_NE(PreparedTextFingerprint(text.substr(0, text.size() - 1), 30, 4), base);
  EXPECT_NE(PreparedTextFingerprint(text + " ", 30, 4), base);
  EXPECT_FALSE(IsKnownFingerprint("prepared-text 2 5 30 0123456789abcdef"));
  EXPECT_FALSE(IsKnownFingerprint(""));
}

}  // namespace
}  // namespace quillary
