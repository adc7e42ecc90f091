// The keyword patterns * ? #.
#include <gtest/gtest.h>

#include "engine/Pattern.h"

namespace quillary {
namespace {

// Checks whole-word, case-sensitive matching in which * takes any run, even an empty one, ?
// exactly one character and # a digit.
TEST(Pattern, MatchesTheKeywordPatterns) {
  struct Case {
    const char* text;
    const char* pattern;
    bool matches;
  };
  const Case cases[] = {
      {"education", "educat*", true},
      {"educated", "educat*", true},
      {"educat", "educat*", true},
      {"colour", "colo?r", true},
      {"color", "colo?r", false},
      {"4th", "#th", true},
      {"xth", "#th", false},
      {"cat", "cat", true},
      {"cats", "cat", false},
      {"Cat", "cat", false},
      {"", "*", true},
      {"", "?", false},
      {"abcabd", "*ab?", true},
      {"mississippi", "m*iss*ppi", true},
      {"aaa", "a*a*a*a", false},
      {"new", "new*", true},
      {"a*b", "a*b", true},
  };
  for (const auto& c : cases)
    EXPECT_EQ(MatchesPattern(c.text, c.pattern), c.matches) << c.text << " ~ " << c.pattern;
}

// The text holds no b, so the match must fail; trying each way to share 10,000 letters among six
// stars would take far too long.
TEST(Pattern, ManyStarsOnALongWordStayFast) {
  std::string text(10000, 'a');
  EXPECT_FALSE(MatchesPattern(text, "*a*a*a*a*a*b"));
}

}  // namespace
}  // namespace quillary
