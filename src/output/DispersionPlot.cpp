// Rows of the dispersion plot taken from the word table, and their binning.
#include "output/DispersionPlot.h"

#include <algorithm>

#include "engine/Pattern.h"
#include "engine/WordScanner.h"
#include "output/ContextLine.h"
#include "output/WordLister.h"

namespace quillary {

namespace {

// The builders below start from this, so textLength is measured on strLine1, the text that row
// positions index and MarkColumn scales against.
DispersionPlot EmptyPlot(const Engine& engine) {
  DispersionPlot plot;
  plot.textLength = static_cast<int64_t>(engine.strLine1.size());
  return plot;
}

std::string LowerCased(std::string text) {
  for (char& c : text) c = LowerCase1252(c);
  return text;
}

void AppendPositions(PlotRow& row, const WordEntry& entry) {
  row.positions.insert(row.positions.end(), entry.positions.begin(), entry.positions.end());
}

// The occurrences of entry whose context line holds a word matching second,
// as the listing of an "a+b" keyword keeps them.
void AppendPositionsWithLineWord(PlotRow& row, const WordEntry& entry, const ListingSettings& s,
                                 const std::string& second) {
  // One scratch serves the whole loop; line is a view into it that the next cut overwrites, so it
  // must be tested before moving on.
  CutScratch scratch;
  for (int32_t position : entry.positions) {
    std::string_view line = CutContextLine(s.text, position, entry.strWord.size(), s.contextSize,
                                           s.wordWidth, s.showLineBreaks, scratch);
    if (LineHasWordMatching(line, second)) row.positions.push_back(position);
  }
}

}  // namespace

// Only a count of exactly 1 takes the singular; an empty row reads "0 occurrences".
std::string RowDescription(const PlotRow& row) {
  return row.label + ": " + std::to_string(row.Count()) +
         (row.Count() == 1 ? " occurrence" : " occurrences");
}

int MarkColumn(int64_t position, int64_t textLength, int width) {
  if (width < 1 || textLength < 1) return 0;
  // Clamping to textLength - 1 keeps the quotient below width: with textLength 1000 and width 200,
  // position 1000 gives 999 * 200 / 1000 = 199, the last column. The product is formed in 64 bits.
  int64_t offset = std::clamp<int64_t>(position - 1, 0, textLength - 1);
  return static_cast<int>(offset * width / textLength);
}

std::vector<int32_t> BinPositions(const std::vector<int32_t>& positions, int64_t textLength,
                                  int width) {
  std::vector<int32_t> bins(static_cast<size_t>(std::max(width, 0)), 0);
  // Must come before the loop: for a width below 1 MarkColumn still returns 0, which would index
  // an empty vector.
  if (bins.empty()) return bins;
  for (int32_t position : positions) ++bins[MarkColumn(position, textLength, width)];
  return bins;
}

std::array<int, 5> RulerColumns(int width) {
  const int last = std::max(width - 1, 0);
  // Multiplying before dividing loses less to rounding: for width 200, last is 199 and the columns
  // are 0, 49, 99, 149, 199. Widths of 1 or less put all five at 0.
  return {0, last / 4, last / 2, last * 3 / 4, last};
}

DispersionPlot PlotOfPatterns(const Engine& engine, const std::vector<std::string>& patterns) {
  DispersionPlot plot = EmptyPlot(engine);
  for (const std::string& typed : patterns) {
    if (typed.empty()) continue;
    PlotRow row{LowerCased(typed), {}};
    RemovePluralS(row.label);  // as a typed keyword: "cats" plots cat
    for (int32_t i = 1; i <= engine.lngNumWords; ++i)
      if (MatchesPattern(engine.Words[i].strWord, row.label)) AppendPositions(row, engine.Words[i]);
    // Added even when no word matched, so each non-empty pattern keeps a row, possibly with no
    // positions.
    plot.rows.push_back(std::move(row));
  }
  return plot;
}

DispersionPlot PlotOfSearchKeywords(const Engine& engine) {
  DispersionPlot plot = EmptyPlot(engine);
  const ListingSettings s = ListingSettings::From(engine);
  for (size_t k = 0; k < s.keywords.size(); ++k) {
    const ListingSettings::Keyword& keyword = s.keywords[k];
    // strKeywords is read from index 1, s.keywords from 0, hence k + 1.
    PlotRow row{engine.strKeywords[k + 1], {}};
    // CutContextLine asserts at least one context word, so with contextSize 0 the line test is
    // skipped and all occurrences of the matching words are kept.
    const bool filtered = !keyword.whole && s.contextSize > 0;
    for (int32_t i = 1; i <= engine.lngNumWords; ++i) {
      const WordEntry& entry = engine.Words[i];
      if (!entry.blnIncluded || !MatchesPattern(entry.strWord, keyword.head)) continue;
      if (filtered)
        AppendPositionsWithLineWord(row, entry, s, keyword.second);
      else
        AppendPositions(row, entry);
    }
    plot.rows.push_back(std::move(row));
  }
  for (int32_t i = 1; i <= engine.lngNumWords; ++i) {
    const WordEntry& entry = engine.Words[i];
    // The binary search relies on fileKeywords being sorted in ascending string order.
    if (entry.blnIncluded &&
        std::binary_search(s.fileKeywords.begin(), s.fileKeywords.end(), entry.strWord))
      plot.rows.push_back(PlotRow{entry.strWord, entry.positions});
  }
  return plot;
}

DispersionPlot PlotOfMostFrequent(const Engine& engine, int count) {
  DispersionPlot plot = EmptyPlot(engine);
  // Follows the chain of Words indexes linked by lngNextByFrequency; an index outside
  // 1..lngNumWords ends it, as does reaching count or the number of included words.
  int64_t i = engine.lngFirstFreq;
  for (int k = 0; k < count && k < engine.lngNumWordsIncluded && i >= 1 && i <= engine.lngNumWords;
       ++k) {
    const WordEntry& entry = engine.Words[static_cast<size_t>(i)];
    plot.rows.push_back(PlotRow{entry.strWord, entry.positions});
    i = entry.lngNextByFrequency;
  }
  return plot;
}

std::vector<std::string> SplitPlotWords(std::string_view typed) {
  std::vector<std::string> words;
  std::string word;
  for (char c : typed) {
    if (c == ' ' || c == ',' || c == '\t') {
      // Empty words are dropped, so "cat, Dog" gives cat and dog: the comma stores cat, and the
      // space after it finds nothing to store.
      if (!word.empty()) words.push_back(std::move(word));
      // A moved-from string has unspecified contents, so it is cleared before reuse.
      word.clear();
    } else {
      word += LowerCase1252(c);
    }
  }
  // The last word has no separator after it to store it.
  if (!word.empty()) words.push_back(std::move(word));
  return words;
}

}  // namespace quillary
