// The four word lists that steer a run: stop words from a file, extra stop
// words typed in the settings panel, keywords from a file and keywords typed in
// txbExtraKeywords; the word-list file format; the operations that erase and
// show the lists.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/Engine.h"

namespace quillary {

// Reads strStopWordsFile with the window disabled; reports a success in a
// message box and returns it (also in blnStopWordsLoaded).
bool AttemptToReadStopWords(Engine& engine);
// The reading itself: true when strStopWords now holds the file's words.
bool ReadStopWordsFile(Engine& engine);
// The same for strSearchWordsFile; a success is reported in txbOutput and the
// user may have the keywords shown.
bool AttemptToReadSearchWords(Engine& engine);
bool ReadKeywordsFile(Engine& engine);

// Parses and checks txbExtraKeywords into strKeywords / intNumKeywords. False
// (after a message) when the keywords are refused.
bool GetExtraKeywords(Engine& engine);

void EraseStopWords(Engine& engine);
void ListStopWords(Engine& engine);
void EraseSearchWords(Engine& engine);

// True unless txbExtraStopWords holds a character no word can contain under
// the current settings (then a "Character not allowed" box has been shown).
bool CheckAllowedExtraChars(Engine& engine);
// strAllowedExtraChars: "-" when hyphens are allowed, then the digits when
// numerals are.
void BuildAllowedExtraChars(Engine& engine);
// Normalises txbExtraStopWords (lower case, commas as spaces, sorted, no
// duplicates) into the box and into strExtraStopWords (" a b c " or ""),
// then checks its characters: false when CheckAllowedExtraChars refused them
// (its message has been shown, once).
bool TxbExtraStopWordsLostFocus(Engine& engine);

// 0..99 in English words ("No", "One", "Forty two"); above 99 (and below 0) the
// number with digit grouping ("1,234").
std::string NumberInWords(int64_t n);

// Reads a word-list file: the lines that are not empty and not comments, each
// trimmed of characters of code 32 or less, UTF-8 decoded when utf8, into
// lines (from index 0). lineCount = number of kept lines; errorText and
// errorNumber describe a read failure (number 0 when none). yieldAndTestStop,
// when given, is called for every line and stops the reading by returning
// true. Returns true when the whole file was read.
bool ReadWordListFile(const std::string& path, std::vector<std::string>& lines, bool utf8,
                      int64_t& lineCount, std::string& errorText, int& errorNumber,
                      const std::function<bool()>& yieldAndTestStop = {});

}  // namespace quillary
