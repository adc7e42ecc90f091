// Windows-1252 <-> Unicode, the one table of it: for the command line,
// arguments arrive as UTF-8 and become the engine's 8-bit text and messages go
// out to the terminal as UTF-8; the window converts at its widgets.
#pragma once

#include <string>
#include <string_view>

namespace quillary {

// The code point of a byte; a code Windows-1252 leaves undefined stands for
// itself.
char32_t Cp1252ToCodePoint(unsigned char c);
// The byte of a code point; "?" when Windows-1252 lacks it.
char CodePointToCp1252(char32_t cp);

// Characters that Windows-1252 lacks, and invalid UTF-8 bytes, become "?".
std::string Utf8ToCp1252(std::string_view utf8);
std::string Cp1252ToUtf8(std::string_view bytes);
// The first character of utf8 that Windows-1252 lacks, as its UTF-8 bytes;
// "" when every character has a 1252 code (invalid bytes are no characters).
std::string FirstCharLackingIn1252(std::string_view utf8);

}  // namespace quillary
