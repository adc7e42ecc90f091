// The word scanner: cuts the prepared text strLine into words and enters each
// accepted one into the word table; also the stop-word and keyword membership
// tests that the inclusion pass applies to each distinct word.
#pragma once

#include <string>
#include <string_view>

#include "engine/Engine.h"
#include "engine/ExtraStopWordSet.h"
#include "engine/StringTests.h"

namespace quillary {

// Scans strLine from the start (blanking double hyphens first) and fills the
// word table, which the caller has reset. A text scanned on workers may come
// as strLine1 alone (strLine empty): they lower-case it part by part. Ends
// early when blnStop is found set after a word was added; the table is in
// strWord order either way.
void GetWords(Engine& engine);

// The word that starts at lngLP ("" when the token is rejected); moves lngLP
// past the token.
std::string GetWord(Engine& engine);

// The same, as a view into text: the scanner's allocation-free form. Words are
// always a contiguous part of the token (trimming and the plural rule only cut
// its ends).
std::string_view ScanWord(std::string_view text, int64_t& lp);

// Removes a plural "s": cats -> cat, news -> new; glass, houses, physics, bus,
// this and always stay.
void RemovePluralS(std::string& word);
std::string_view WithoutPluralS(std::string_view word);

// Stop words: the extra stop words, then the file's stop words. Nothing is a
// stop word while the settings panel's stop-words file box and the extra stop
// words are both empty. The first form splits strExtraStopWords on each call;
// a pass over many words builds the set once and gives it to the second.
bool IsStopWord(const Engine& engine, std::string_view word);
bool IsStopWord(const Engine& engine, std::string_view word, const ExtraStopWordSet& extra);
// Matches a typed keyword's head (patterns * ? #) or is a file keyword.
bool IsSearchWord(const Engine& engine, std::string_view word);

}  // namespace quillary
