// The Latin-1 repair on malformed runs of lead bytes: the fast replacement
// passes give what the literal passes give (each a whole-text replacement per
// found lead), on random text and on the nested runs that made the literal
// form take n^1.5 time.
#include <gtest/gtest.h>

#include <random>

#include "input/TextOps.h"
#include "support/LiteralUtf8Passes.h"

namespace quillary {
namespace {

using testing::LiteralLatin1Pass;

void ExpectSameAsLiteral(const std::string& text) {
  std::string literal = text, fast = text;
  LiteralLatin1Pass(literal, 0xC2);
  detail::C2PassByReplacement(fast);
  ASSERT_EQ(fast, literal) << "C2 pass";
  literal = fast = text;
  LiteralLatin1Pass(literal, 0xC3);
  detail::C3PassByReplacement(fast);
  ASSERT_EQ(fast, literal) << "C3 pass";
}

TEST(Utf8RepairRegression, ReplacementPassesEqualTheLiteralOnesOnRandomText) {
  std::mt19937 random(12);
  const unsigned char bytes[] = {0xC2, 0xC3, 0xC2, 0xC3, 0x80, 0x83,
                                 0x9F, 0xA0, 0xA9, 0xBF, 'a',  ' '};
  for (int n = 0; n < 200000; ++n) {
    std::string text(random() % 40, ' ');
    for (char& c : text) c = static_cast<char>(bytes[random() % sizeof bytes]);
    ExpectSameAsLiteral(text);
    if (::testing::Test::HasFatalFailure()) {
      ADD_FAILURE() << "on " << ::testing::PrintToString(text);
      return;
    }
  }
}

TEST(Utf8RepairRegression, KnownInteractions) {
  for (const char* text :
       {"\xC2\xC2\xA9", "\xC2\xC2\x80\x80", "\xC2\x80\xC2\xC2\x80\x80", "\xC3\x83\x83",
        "\xC3\x83\xA9", "\xC3\xC3\x83\x83\x83", "x\xC2", "\xC2\xA0\xC2\xC2\xA0\xA0"})
    ExpectSameAsLiteral(text);
}

// Nested runs that keep forming new pairs ahead of the search: one pass per
// level, each of which once read the whole text.
std::string NestedRuns(size_t depth, unsigned char lead, unsigned char second) {
  std::string text{static_cast<char>(lead), static_cast<char>(second)};
  std::string block =
      std::string(depth, static_cast<char>(lead)) + std::string(depth, static_cast<char>(second));
  for (size_t m = 0; m < depth; ++m) text += block;
  return text;
}

TEST(Utf8RepairRegression, NestedRunsGiveTheLiteralResult) {
  ExpectSameAsLiteral(NestedRuns(200, 0xC2, 0x80));
  ExpectSameAsLiteral(NestedRuns(200, 0xC2, 0xA9));
  ExpectSameAsLiteral(NestedRuns(200, 0xC3, 0x83));
}

TEST(Utf8RepairRegression, EightMegabytesOfNestedRunsAreRepaired) {
  std::string text = NestedRuns(2000, 0xC2, 0x80);
  ASSERT_EQ(text.size(), 8000002u);
  std::string repaired = DecodeUtf8Latin1(text);
  EXPECT_EQ(repaired.size(), 2372000u);  // as the literal passes give it
}

}  // namespace
}  // namespace quillary
