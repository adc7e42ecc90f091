// One word's part of the listing: the heading, the cut of every occurrence,
// the set of distinct lines and the marked lines.
#include "output/WordLister.h"

#include <algorithm>
#include <cassert>

#include "engine/Pattern.h"

namespace quillary {

namespace {

const char kCrLf[] = "\r\n";

// The occurrences of a word lie scattered over the text: asking for the
// windows a few occurrences ahead hides some of the memory latency.
constexpr size_t kPrefetchAhead = 8;
void PrefetchWindow(std::string_view text, int64_t position, int64_t reach) {
  int64_t from = std::max<int64_t>(position - reach - 1, 0);
  int64_t to = std::min<int64_t>(position + reach + 32, static_cast<int64_t>(text.size()));
  for (int64_t at = from; at < to; at += 64) __builtin_prefetch(text.data() + at);
}

// How many occurrences are cut between two looks at the cancel flag.
constexpr size_t kCancelCheckInterval = 4096;

}  // namespace

ListingSettings ListingSettings::From(const Engine& engine) {
  ListingSettings s;
  s.text = engine.strLine1;
  s.contextSize = engine.intContextSize;
  s.wordWidth = engine.intContextWordWidth;
  s.showLineBreaks = engine.blnShowLineBreaks;
  s.showFrequencies = engine.blnShowFrequencies;
  s.search = engine.controls.optSearch();
  s.lineTextBudget = static_cast<size_t>(std::max<int64_t>(engine.lngContextLineBudget, 0));
  if (!s.search) return s;
  if (engine.lngNumFileKeywords >= 1) {
    auto first = engine.strFileKeywords.begin() + 1;
    auto last = first + std::min<int64_t>(engine.lngNumFileKeywords,
                                          static_cast<int64_t>(engine.strFileKeywords.size()) - 1);
    s.fileKeywords.assign(first, last);
  }
  int count = std::min<int>(
      engine.intNumKeywords,
      static_cast<int>(std::min(engine.strKeywords.size(), engine.strKeywordHeads.size())) - 1);
  for (int k = 1; k <= count; ++k) {
    Keyword keyword;
    keyword.head = engine.strKeywordHeads[k];
    keyword.whole = engine.strKeywords[k] == keyword.head;
    if (!keyword.whole)
      keyword.second = engine.strKeywords[k].substr(engine.strKeywords[k].find('+') + 1);
    s.keywords.push_back(std::move(keyword));
  }
  return s;
}

void WordLister::List(const WordEntry& entry, ListingText& out, const std::atomic<bool>* cancel) {
  assert(s_.contextSize >= 1 && "only a listing with context lines is cut");
  assert(entry.positions.size() == static_cast<size_t>(entry.lngFrequency) &&
         "every occurrence has its position");
  const std::string& word = entry.strWord;
  std::string& text = out.text;
  text += kCrLf;
  text += '[';
  text += word;
  if (s_.showFrequencies) {
    text += ' ';
    text += std::to_string(entry.lngFrequency);
  }
  text += ']';
  text += kCrLf;

  const int n = s_.contextSize;
  const std::string_view source = s_.text;
  auto recut = [this, source, length = word.size(), n](int32_t position) {
    return CutContextLine(source, position, length, n, s_.wordWidth, s_.showLineBreaks, recut_);
  };
  lines_.Clear(entry.positions.size(), s_.lineTextBudget, recut);
  const std::vector<int32_t>& positions = entry.positions;
  for (size_t k = 0; k < positions.size(); ++k) {
    if (k + kPrefetchAhead < positions.size())
      PrefetchWindow(source, positions[k + kPrefetchAhead], n * s_.wordWidth);
    if (cancel && k % kCancelCheckInterval == kCancelCheckInterval - 1 &&
        cancel->load(std::memory_order_relaxed))
      return;
    lines_.Add(CutContextLine(source, positions[k], word.size(), n, s_.wordWidth,
                              s_.showLineBreaks, cut_),
               positions[k]);
  }
  if (s_.search) {
    OutputSearchLines(word, out);
    return;
  }
  for (size_t i = 0; i < lines_.Size(); ++i) OutputLine(word, i, out);
}

// "... " + the marked line + its repeat count + CR LF.
void WordLister::OutputLine(const std::string& word, size_t i, ListingText& out) {
  std::string& text = out.text;
  text += "... ";
  AppendMarkedLine(text, word, lines_.Line(i), mark_);
  if (s_.showFrequencies && lines_.Count(i) > 1) {
    text += " (x";
    text += std::to_string(lines_.Count(i));
    text += ')';
  }
  text += kCrLf;
  out.LineDone();
}

bool WordLister::InFileKeywords(const std::string& word) const {
  return std::binary_search(s_.fileKeywords.begin(), s_.fileKeywords.end(), word);
}

// Search mode: all lines for a keywords-file word; otherwise, per typed
// keyword whose head the word matches, all lines or those holding a word
// that matches the part after "+".
void WordLister::OutputSearchLines(const std::string& word, ListingText& out) {
  if (InFileKeywords(word)) {
    for (size_t i = 0; i < lines_.Size(); ++i) OutputLine(word, i, out);
    return;
  }
  for (const ListingSettings::Keyword& keyword : s_.keywords) {
    if (!MatchesPattern(word, keyword.head)) continue;
    for (size_t i = 0; i < lines_.Size(); ++i)
      if (keyword.whole || LineHasWordMatching(lines_.Line(i), keyword.second))
        OutputLine(word, i, out);
  }
}

}  // namespace quillary
