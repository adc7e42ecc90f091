// One word's part of the listing: the heading, the cut of every occurrence,
// the set of distinct lines and the marked lines.
#include "output/WordLister.h"

#include <algorithm>
#include <cassert>

#include "engine/Pattern.h"
#include "output/LineRecord.h"

namespace quillary {

namespace {

// Produces one word's block of the listing, as text under a heading or as records. List runs three
// steps in order: PrepareLines resets the set of lines, CutLines adds the cut around each
// occurrence, and ListLines picks, orders and writes them. The steps can also be called singly
// with a caller's own ContextLines. Settings are fixed at construction, while the scratch members
// are reused from word to word, so one lister must not cut or list on two threads at once.
const char kCrLf[] = "\r\n";

// The occurrences of a word lie scattered over the text: asking for the
// windows a few occurrences ahead hides some of the memory latency.
constexpr size_t kPrefetchAhead = 8;
// Position 1000 with a reach of 60 covers 939 up to 1092 and asks for addresses at 939, 1003 and
// 1067. The bounds are held inside the text.
void PrefetchWindow(std::string_view text, int64_t position, int64_t reach) {
  int64_t from = std::max<int64_t>(position - reach - 1, 0);
  int64_t to = std::min<int64_t>(position + reach + 32, static_cast<int64_t>(text.size()));
  for (int64_t at = from; at < to; at += 64) __builtin_prefetch(text.data() + at);
}

// How many occurrences are cut between two looks at the cancel flag.
constexpr size_t kCancelCheckInterval = 4096;

}  // namespace

WordLister::WordLister(const ListingSettings& settings) : s_(settings) {
  // Whether recordWriter_ holds a value is what later makes ListLines choose records over text.
  if (s_.records) recordWriter_.emplace(*s_.records, LineRecordFields());
}

ListingSettings ListingSettings::From(const Engine& engine) {
  ListingSettings s;
  s.text = engine.strLine1;
  s.contextSize = engine.intContextSize;
  s.wordWidth = engine.intContextWordWidth;
  s.showLineBreaks = engine.blnShowLineBreaks;
  s.showFrequencies = engine.blnShowFrequencies;
  s.search = engine.controls.optSearch();
  s.sortLines = LineSortFromIndex(engine.controls.cboSortLines);
  s.lineTextBudget = static_cast<size_t>(std::max<int64_t>(engine.lngContextLineBudget, 0));
  // The keyword lists matter only in search mode and stay empty otherwise.
  if (!s.search) return s;
  if (engine.lngNumFileKeywords >= 1) {
    // Entry 0 is skipped because the engine's keyword arrays count from 1. The count is also
    // limited by the array's size: 3 keywords claimed in an array of 3 entries copies two.
    auto first = engine.strFileKeywords.begin() + 1;
    auto last = first + std::min<int64_t>(engine.lngNumFileKeywords,
                                          static_cast<int64_t>(engine.strFileKeywords.size()) - 1);
    s.fileKeywords.assign(first, last);
  }
  // Empty arrays make this -1, and the loop then doesn't run.
  int count = std::min<int>(
      engine.intNumKeywords,
      static_cast<int>(std::min(engine.strKeywords.size(), engine.strKeywordHeads.size())) - 1);
  for (int k = 1; k <= count; ++k) {
    Keyword keyword;
    keyword.head = engine.strKeywordHeads[k];
    // A keyword equal to its head has no second part. Otherwise "tax+law" with the head "tax" gets
    // the second part "law".
    keyword.whole = engine.strKeywords[k] == keyword.head;
    if (!keyword.whole)
      keyword.second = engine.strKeywords[k].substr(engine.strKeywords[k].find('+') + 1);
    s.keywords.push_back(std::move(keyword));
  }
  return s;
}

// Gives "[house 12]", or "[house]" without frequencies, after a line break that sets it off from
// what precedes it.
void WordLister::AppendHeading(const WordEntry& entry, std::string& text) const {
  text += kCrLf;
  text += '[';
  text += entry.strWord;
  if (s_.showFrequencies) {
    text += ' ';
    text += std::to_string(entry.lngFrequency);
  }
  text += ']';
  text += kCrLf;
}

// Gives the set a way to cut a line again from its position, with the same arguments CutLines uses
// so that both cuts agree. The function keeps a pointer to s_ and a reference to scratch, so the
// lister and the scratch must outlive its use.
void WordLister::PrepareLines(const WordEntry& entry, ContextLines& lines,
                              CutScratch& scratch) const {
  const ListingSettings* s = &s_;
  auto recut = [s, &scratch, length = entry.strWord.size()](int32_t position) {
    return CutContextLine(s->text, position, length, s->contextSize, s->wordWidth,
                          s->showLineBreaks, scratch);
  };
  lines.Clear(entry.positions.size(), s_.lineTextBudget, recut);
}

void WordLister::List(const WordEntry& entry, ListingText& out, const std::atomic<bool>* cancel) {
  assert(s_.contextSize >= 1 && "only a listing with context lines is cut");
  // Recutting gets a scratch of its own, apart from the cut_ that CutLines works with while it
  // adds lines.
  PrepareLines(entry, lines_, recut_);
  CutLines(entry, 0, entry.positions.size(), lines_, cancel);
  ListLines(entry, lines_, out);
}

// Handles the occurrences from up to but not including to, so a word's positions can be cut in
// separate pieces.
void WordLister::CutLines(const WordEntry& entry, size_t from, size_t to, ContextLines& lines,
                          const std::atomic<bool>* cancel) {
  assert(entry.positions.size() == static_cast<size_t>(entry.lngFrequency) &&
         "every occurrence has its position");
  // The lister's own set was already reset by PrepareLines, and clearing it here would lose its
  // budget and recut function. Any other set is cleared here, which also undoes an earlier
  // PrepareLines on it.
  if (&lines != &lines_) lines.Clear(to - from, ContextLines::kMaxTextBudget, nullptr);
  const int n = s_.contextSize;
  const std::string_view source = s_.text;
  const size_t length = entry.strWord.size();
  const std::vector<int32_t>& positions = entry.positions;
  to = std::min(to, positions.size());
  for (size_t k = from; k < to; ++k) {
    if (k + kPrefetchAhead < to)
      PrefetchWindow(source, positions[k + kPrefetchAhead], n * s_.wordWidth);
    // Looks at the flag at k = 4095, 8191 and so on. A cancel is not reported: the set keeps the
    // lines cut so far and List goes on to write them, so the caller has to check the flag itself.
    if (cancel && k % kCancelCheckInterval == kCancelCheckInterval - 1 &&
        cancel->load(std::memory_order_relaxed))
      return;
    lines.Add(
        CutContextLine(source, positions[k], length, n, s_.wordWidth, s_.showLineBreaks, cut_),
        positions[k]);
  }
}

void WordLister::ListLines(const WordEntry& entry, const ContextLines& lines, ListingText& out) {
  if (recordWriter_) {
    OutputRecords(entry, lines, out);
    return;
  }
  AppendHeading(entry, out.text);
  // The default listing goes straight through, as it always has.
  if (!s_.search && s_.sortLines == LineSort::kPosition) {
    // Needs no index list, as every line is written in the set's own order.
    for (size_t i = 0; i < lines.Size(); ++i) OutputLine(entry.strWord, lines, i, out);
    return;
  }
  for (uint32_t i : ListedLines(entry, lines)) OutputLine(entry.strWord, lines, i, out);
}

// "... " + the marked line + its repeat count + CR LF.
void WordLister::OutputLine(const std::string& word, const ContextLines& lines, size_t i,
                            ListingText& out) {
  std::string& text = out.text;
  text += "... ";
  AppendMarkedLine(text, word, lines.Line(i), mark_);
  // A line that occurs once gets no count; one found three times ends in " (x3)".
  if (s_.showFrequencies && lines.Count(i) > 1) {
    text += " (x";
    text += std::to_string(lines.Count(i));
    text += ')';
  }
  text += kCrLf;
  out.LineDone();
}

void WordLister::OutputRecords(const WordEntry& entry, const ContextLines& lines,
                               ListingText& out) {
  // Refers to a member buffer, so it holds only until the next call of ListedLines.
  const std::vector<uint32_t>& listed = ListedLines(entry, lines);
  for (uint32_t i : listed) {
    const int32_t position = lines.Position(i);
    LineParts parts = SplitContextLine(lines.Line(i), s_.text, position, entry.strWord.size(),
                                       s_.contextSize, s_.showLineBreaks);
    AppendLineRecord(*recordWriter_, out.text, entry, s_.text, parts, lines.Count(i), position);
    out.LineDone();
  }
  if (s_.recordCount)
    s_.recordCount->fetch_add(static_cast<int64_t>(listed.size()), std::memory_order_relaxed);
}

// A binary search, so fileKeywords must be in ascending order. From copies them as they come and
// does not sort.
bool WordLister::InFileKeywords(const std::string& word) const {
  return std::binary_search(s_.fileKeywords.begin(), s_.fileKeywords.end(), word);
}

// Search mode: all lines for a keywords-file word; otherwise, per typed
// keyword whose head the word matches, all lines or those holding a word
// that matches the part after "+".
const std::vector<uint32_t>& WordLister::ListedLines(const WordEntry& entry,
                                                     const ContextLines& lines) {
  if (s_.sortLines == LineSort::kPosition) {
    // Position order is simply 0, 1, 2 and so on, written out so that the keyword filter below can
    // treat both cases alike.
    sorted_.resize(lines.Size());
    for (size_t i = 0; i < lines.Size(); ++i) sorted_[i] = static_cast<uint32_t>(i);
  } else {
    SortLines(s_.sortLines, s_.text, entry.strWord.size(), s_.contextSize, lines, sorted_, sort_);
  }
  if (!s_.search || InFileKeywords(entry.strWord)) return sorted_;
  // Lines come out grouped by keyword, each group in sorted order, and a line that satisfies two
  // keywords is listed once for each. If no head matches, the result is empty, though in text mode
  // the heading has already been written.
  listed_.clear();
  for (const ListingSettings::Keyword& keyword : s_.keywords) {
    if (!MatchesPattern(entry.strWord, keyword.head)) continue;
    for (uint32_t i : sorted_)
      if (keyword.whole || LineHasWordMatching(lines.Line(i), keyword.second)) listed_.push_back(i);
  }
  return listed_;
}

}  // namespace quillary
