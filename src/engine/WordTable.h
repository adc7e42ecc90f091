// The word table Words: one entry per distinct word with its frequency and the
// positions of its occurrences. Scanning adds occurrences through a hash index
// (entries in first-seen order); FinishScanning then puts the entries in
// strictly increasing strWord order, the order everything else relies on until
// the run's SortWordTable sorts them by strSortKey.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/Engine.h"

namespace quillary {

// Empties the table: lngNumWords = 0, entries 0..500 present and empty.
void ResetWordTable(Engine& engine);

// Records one occurrence of word at lngLP - length (the scan position just past
// the token). Words longer than intMaxPermittedWordLength are skipped. Until
// FinishScanning the entries stand in first-seen order and their frequencies
// and positions are held aside in the scanning index.
void AddWordToList(Engine& engine, std::string_view word);

// Completes the entries added since ResetWordTable (frequencies, positions)
// and puts them in strictly increasing strWord order (by character code).
// GetWords calls it when its scan ends, stopped or not.
void FinishScanning(Engine& engine);

// Binary search of entries 1..count by strWord (the table must be in strWord
// order). Found: index = the entry. Not found: index = minus the place where
// key would have to be inserted (-1 before entry 1, -(count + 1) after the last).
bool FindWord(const Engine& engine, std::string_view key, int32_t count, int32_t& index);

// Sorts entries first..last by strSortKey; equal keys are ordered by strWord.
void SortWordTable(Engine& engine, int32_t first, int32_t last);

// Œ Ä Æ Ö Ü ä æ ö ü ß become Oe Ae Ae Oe Ue ae ae oe ue ss; other accented
// letters their base letter. œ ð þ Þ stay (they sort after z).
std::string FoldAccents(std::string_view text);

// The alphabetical key of a word: LowerCaseAccented(FoldAccents(word)).
std::string SortKeyOf(std::string_view word);

}  // namespace quillary
