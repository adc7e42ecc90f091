// The language of a document for the choice of its stop words: a declared
// lang= or content= value in the first lines, else letters typical of German,
// French or Spanish in the first forty lines, else the default.
#pragma once

#include <string>
#include <string_view>

namespace quillary {

// A two-letter code (or whatever two characters a declaration gives).
// fileIsUtf8: screening took the file as UTF-8, so its lines are repaired
// as UTF-8 even without an "utf-8" declaration. An unreadable file gives the default.
std::string DetectDocumentLanguage(const std::string& path, const std::string& candidates,
                                   const std::string& defaultCode, bool fileIsUtf8);

// The letter rule alone on a Windows-1252 text: "de", "fr" or "es" when at
// least three letters typical of the language occur, "" otherwise.
std::string LanguageByLetters(std::string_view text);

// How many characters of text occur in set (case-sensitive, by byte).
int CountCharsInSet(std::string_view text, std::string_view set);

}  // namespace quillary
