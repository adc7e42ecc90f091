// Typed UTF-8 into the engine's Windows-1252, and the first character that
// conversion cannot keep (it becomes "?", which must not pass for the
// one-letter wildcard).
#include <gtest/gtest.h>

#include "text/Cp1252Text.h"

namespace quillary {
namespace {

TEST(Cp1252Text, TypedTextAndTheFirstCharacterWindows1252Lacks) {
  struct Case {
    const char* utf8;
    const char* cp1252;
    const char* lacking;
  };
  const Case cases[] = {
      {"caf\xC3\xA9 \xE2\x82\xAC \xC5\x93", "caf\xE9 \x80 \x9C", ""},
      {"?at", "?at", ""},
      {"\xC4\x8D"
       "at",
       "?at", "\xC4\x8D"},
      {"a \xF0\x9F\x98\x80 \xC4\x8D", "a ? ?", "\xF0\x9F\x98\x80"},
      {"\xE2\x80\x9C\xD0\x96", "\x93?", "\xD0\x96"},
      // Invalid bytes are no characters: "?" but nothing to name.
      {"\xE9t\xE9", "?t?", ""},
      {"ab\xC3", "ab?", ""},
      {"", "", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Utf8ToCp1252(c.utf8), c.cp1252) << c.utf8;
    EXPECT_EQ(FirstCharLackingIn1252(c.utf8), c.lacking) << c.utf8;
  }
}

}  // namespace
}  // namespace quillary
