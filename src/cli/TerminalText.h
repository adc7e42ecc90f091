// Messages for the terminal, in UTF-8. A message is the engine's
// Windows-1252 text with file names in it, and file names are the file
// system's bytes (UTF-8 here): converting the whole message from 1252 would
// garble every accented name ("cafÃ©.rtf").
#pragma once

#include <string>
#include <string_view>

namespace quillary::cli {

// Every well-formed UTF-8 sequence of two to four bytes is kept as it is;
// every other byte is read as Windows-1252. A 1252 text holds such a
// sequence only where an accented capital such as Ã is followed by a sign of
// 0x80-0xBF (Ã©), which words and program texts do not contain.
std::string TerminalText(std::string_view message);

}  // namespace quillary::cli
