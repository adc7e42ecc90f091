// A line of the listing taken back to its places in the prepared text: which
// occurrences of its word give that line, and the text around one of them.
// It reads nothing: the prepared text and the word table of the last run are
// enough, and when they no longer match the listing it says so.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Engine.h"

namespace quillary {

// A context line as the listing shows it ("... " and the marked line).
bool IsContextLine(std::string_view shown);
// The word of a heading line "[word]" or "[word 12]"; none for other lines.
std::optional<std::string> HeadingWord(std::string_view shown);
// The word of a line of a listing without context lines, "word" or
// "word 12"; none for an empty line, a heading or a context line.
std::optional<std::string> BareListedWord(std::string_view shown);

enum class PlaceStatus {
  Found,
  NoText,    // the prepared text or the word's entry is not at hand
  NotFound,  // no occurrence of the word gives that line (a listing of another run)
};

struct LinePlaces {
  std::string word;
  // The occurrences of the line (several for a merged line), then the other
  // occurrences of the word; both parts in text order.
  std::vector<int32_t> sequence;
  size_t lineCount = 0;  // the first lineCount of sequence are the line's
};

// Finds the occurrences of word whose context line, marked and counted as
// the last listing shows it, is shown (a context line, with or without its
// leading "... "). Uses the run's context size, width and line-break setting.
PlaceStatus FindLinePlaces(const Engine& engine, const std::string& word, std::string_view shown,
                           LinePlaces& places);

struct PlaceExcerpt {
  std::string text;  // Windows-1252; line-break marks " / " made line ends
  size_t keywordStart = 0;
  size_t keywordLength = 0;
};
// The text around the occurrence of a word of wordLength characters at a
// 1-based position: about wordsEachSide words either side of it. A position
// outside the text gives an empty excerpt.
PlaceExcerpt ExcerptAround(std::string_view text, int64_t position, size_t wordLength,
                           int wordsEachSide);

}  // namespace quillary
