// Windows-1252 <-> UTF-8 for the command line: arguments arrive as UTF-8 and
// become the engine's 8-bit text, messages go out to the terminal as UTF-8.
#pragma once

#include <string>
#include <string_view>

namespace quillary {

// Characters that Windows-1252 lacks, and invalid UTF-8 bytes, become "?".
std::string Utf8ToCp1252(std::string_view utf8);
std::string Cp1252ToUtf8(std::string_view bytes);
// The first character of utf8 that Windows-1252 lacks, as its UTF-8 bytes;
// "" when every character has a 1252 code (invalid bytes are no characters).
std::string FirstCharLackingIn1252(std::string_view utf8);

}  // namespace quillary
