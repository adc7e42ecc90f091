// The heading and distinct context lines of one word, made from a snapshot of
// the listing's settings, so that several listers can work at once on
// different words of the same prepared text.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Engine.h"
#include "output/ContextLine.h"
#include "output/ContextLines.h"
#include "output/ExportFormat.h"
#include "output/LineSort.h"

namespace quillary {

// What a listing needs of the engine, copied when it starts: the window may
// be served while the listing is made, and listers on other threads must
// never read a value that it could change.
struct ListingSettings {
  struct Keyword {
    std::string head;    // the word must match this
    std::string second;  // the line must hold a word matching this, unless whole
    bool whole = true;   // the keyword has no "+" part
  };

  std::string_view text;  // strLine1; stays unchanged while the listing is made
  int contextSize = 0;
  int wordWidth = 0;
  bool showLineBreaks = false;
  bool showFrequencies = false;
  bool search = false;
  LineSort sortLines = LineSort::kPosition;
  std::vector<std::string> fileKeywords;  // sorted
  std::vector<Keyword> keywords;
  size_t lineTextBudget = 0;  // bytes of line text one lister keeps
  // An export: each line becomes a record in this format, without headings;
  // the records are counted into recordCount.
  std::optional<ExportFormat> records;
  std::atomic<int64_t>* recordCount = nullptr;

  static ListingSettings From(const Engine& engine);
};

// Where a lister's text goes. Spill() is called whenever text has grown past
// kSpillSize, at the end of a line; it may take the text away.
class ListingText {
 public:
  static constexpr size_t kSpillSize = size_t{256} << 10;
  virtual ~ListingText() = default;
  std::string text;
  void LineDone() {
    if (text.size() >= kSpillSize) Spill();
  }

 protected:
  virtual void Spill() = 0;
};

class WordLister {
 public:
  explicit WordLister(const ListingSettings& settings);
  WordLister(const WordLister&) = delete;
  WordLister& operator=(const WordLister&) = delete;

  // Appends the heading "\r\n[word n]\r\n" and the word's distinct lines to
  // out, or for an export their records (needs contextSize of 1 or more). A
  // set cancel flag, looked at now and then, ends the lines early: the text
  // is then incomplete.
  void List(const WordEntry& entry, ListingText& out, const std::atomic<bool>* cancel = nullptr);

  // A word with very many occurrences may be listed in pieces of work, on
  // several threads: CutLines puts the distinct lines of occurrences
  // [from, to) into lines, each text kept so that any thread can read them;
  // PrepareLines readies a set for such parts to be merged into in order
  // (ContextLines::Merge), cutting lines again into scratch; ListLines then
  // appends what List would have.
  void CutLines(const WordEntry& entry, size_t from, size_t to, ContextLines& lines,
                const std::atomic<bool>* cancel = nullptr);
  void PrepareLines(const WordEntry& entry, ContextLines& lines, CutScratch& scratch) const;
  void ListLines(const WordEntry& entry, const ContextLines& lines, ListingText& out);
  // The indexes of the lines ListLines lists, in its order: the line sort's
  // order; in search mode, those each matching keyword selects (a line may
  // come twice). Valid until the next call.
  const std::vector<uint32_t>& ListedLines(const WordEntry& entry, const ContextLines& lines);

 private:
  void AppendHeading(const WordEntry& entry, std::string& text) const;
  void OutputLine(const std::string& word, const ContextLines& lines, size_t i, ListingText& out);
  bool InFileKeywords(const std::string& word) const;
  void OutputRecords(const WordEntry& entry, const ContextLines& lines, ListingText& out);

  const ListingSettings& s_;
  ContextLines lines_;
  CutScratch cut_;
  CutScratch recut_;
  MarkScratch mark_;
  LineSortScratch sort_;
  std::vector<uint32_t> sorted_;
  std::vector<uint32_t> listed_;
  std::optional<RecordWriter> recordWriter_;
};

}  // namespace quillary
