// The data of a dispersion plot: for each row (a word or a keyword pattern)
// the positions of its occurrences in the prepared text, and how they fall
// on a strip of a given width in pixels, with the ruler at the quarters.
// Both the window and the CLI's SVG draw from these, so they look the same.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Engine.h"

namespace quillary {

struct PlotRow {
  std::string label;  // Windows-1252: the word, or the keyword as typed
  // 1-based positions in strLine1; in text order per word, the words of a
  // pattern one after the other.
  std::vector<int32_t> positions;
  int64_t Count() const { return static_cast<int64_t>(positions.size()); }
};

struct DispersionPlot {
  int64_t textLength = 0;  // characters of the prepared text
  std::vector<PlotRow> rows;
};

// What a row holds in words, for its tooltip and a screen reader:
// "cat: 1 occurrence", "cat: 12 occurrences" (Windows-1252).
std::string RowDescription(const PlotRow& row);

// The pixel column, 0..width-1, of a 1-based position of a text of
// textLength characters. Out-of-range positions are clamped to the ends;
// width < 1 or an empty text gives 0.
int MarkColumn(int64_t position, int64_t textLength, int width);
// Occurrences per pixel column of a strip width pixels wide (empty for
// width < 1): many thousands of occurrences draw as at most width marks.
std::vector<int32_t> BinPositions(const std::vector<int32_t>& positions, int64_t textLength,
                                  int width);
// The ruler's columns at 0, 25, 50, 75 and 100 % of the text.
std::array<int, 5> RulerColumns(int width);

// One row per pattern (* ? # as in the keywords), its matching words of the
// whole word table together, whether listed or not. Patterns are lower-cased
// as the text is and lose a plural "s" as typed keywords do; an empty pattern
// is skipped.
DispersionPlot PlotOfPatterns(const Engine& engine, const std::vector<std::string>& patterns);
// Search mode: one row per typed keyword with the occurrences it lists (for
// "a+b" those whose context line holds a word matching b), then one row per
// keywords-file word that was found.
DispersionPlot PlotOfSearchKeywords(const Engine& engine);
// Create mode: the count most frequent listed words, most frequent first.
DispersionPlot PlotOfMostFrequent(const Engine& engine, int count);

// The words of a typed list, split at spaces and commas, lower-cased.
std::vector<std::string> SplitPlotWords(std::string_view typed);

}  // namespace quillary
