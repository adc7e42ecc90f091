// Messages reach the terminal in UTF-8 with file names as the file system
// spells them: UTF-8 sequences kept whole, everything else read as 1252.
#include <gtest/gtest.h>

#include "cli/TerminalText.h"

namespace quillary::cli {
namespace {

TEST(TerminalText, KeepsUtf8NamesAndConvertsWindows1252Text) {
  struct Case {
    const char* message;
    const char* terminal;
  };
  const Case cases[] = {
      {"File caf\xC3\xA9.rtf\r\nis an RTF file.", "File caf\xC3\xA9.rtf\r\nis an RTF file."},
      {"\xC3\xA9t\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80",
       "\xC3\xA9t\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80"},
      {"character: \xE9", "character: \xC3\xA9"},
      {"\xABhill\xBB \x80 \x9C", "\xC2\xABhill\xC2\xBB \xE2\x82\xAC \xC5\x93"},
      // A 1252 text and a UTF-8 name in one message.
      {"\xE9 in na\xC3\xAFve.txt", "\xC3\xA9 in na\xC3\xAFve.txt"},
      // Not UTF-8: overlong, surrogate, past U+10FFFF, cut short: 1252 bytes.
      {"\xC0\xAF", "\xC3\x80\xC2\xAF"},
      {"\xED\xA0\x80", "\xC3\xAD\xC2\xA0\xE2\x82\xAC"},
      {"\xF4\x90\x80\x80", "\xC3\xB4\xC2\x90\xE2\x82\xAC\xE2\x82\xAC"},
      {"name \xC3", "name \xC3\x83"},
      {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(TerminalText(c.message), c.terminal) << c.message;
}

}  // namespace
}  // namespace quillary::cli
