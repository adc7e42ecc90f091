// The listing walks over the table, their words listed on this thread or by
// workers ahead of the walk.
#include "output/Listing.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "engine/Progress.h"
#include "output/ListingOrder.h"
#include "output/OutputFile.h"
#include "output/ParallelListing.h"
#include "output/WordLister.h"

namespace quillary {

namespace {

const char kCrLf[] = "\r\n";

// Starts a new listing (with its output file) and draws the empty bar.
std::shared_ptr<ListingSink> StartListing(Engine& engine) {
  ResetProgressLabel(engine);
  if (engine.lngNumWords > 100) SetTotalNumOccurrencesForFileProgressBar(engine);
  engine.listing = std::make_shared<ListingSink>(
      static_cast<size_t>(std::max<int64_t>(engine.lngTextboxCapacity, 0)));
  StartOutputFile(engine, *engine.listing);
  engine.ResetYield();
  return engine.listing;
}

bool ValidEntry(const Engine& engine, int64_t i) {
  return i >= 1 && i <= engine.lngNumWords && i < static_cast<int64_t>(engine.Words.size());
}

// A lister's text, handed to the listing at the end of each word and
// whenever it has grown.
class SinkText : public ListingText {
 public:
  explicit SinkText(ListingSink& sink) : sink_(sink) {}
  void Flush() {
    sink_.Append(text);
    text.clear();
  }

 protected:
  void Spill() override { Flush(); }

 private:
  ListingSink& sink_;
};

// "word 5" on a line of its own, shown as it comes: the listing without
// context lines.
void ListHeadingOnly(Engine& engine, const WordEntry& entry, ListingSink& out) {
  std::string head = entry.strWord;
  if (engine.blnShowFrequencies) head += ' ' + std::to_string(entry.lngFrequency);
  head += kCrLf;
  engine.ui->SetOutputText(head);
  out.Append(head);
}

// One walk over the table: a new listing, and the words' text made on this
// thread or, for a large listing, on worker threads ahead of the walk.
class Walk {
 public:
  Walk(Engine& engine, std::vector<int32_t> order)
      : engine_(engine),
        keep_(StartListing(engine)),
        settings_(ListingSettings::From(engine)),
        text_(*keep_) {
    keep_->walking = true;
    if (settings_.contextSize <= 0) return;
    int64_t occurrences = 0;
    for (int32_t i : order) occurrences += engine.Words[static_cast<size_t>(i)].lngFrequency;
    int workers = ParallelListing::WorkersFor(occurrences, engine.intWorkerThreads);
    if (workers > 0)
      parallel_.emplace(engine.Words, settings_, std::move(order), workers);
    else
      lister_.emplace(settings_);
  }
  ~Walk() {
    parallel_.reset();
    keep_->walking = false;
  }

  // Appends entry index's heading and context lines: the next of the order.
  void ListNext(int32_t index) {
    const WordEntry& entry = engine_.Words[static_cast<size_t>(index)];
    if (settings_.contextSize <= 0) {
      ListHeadingOnly(engine_, entry, *keep_);
    } else if (parallel_) {
      parallel_->TakeNextWord(*keep_, [this] { engine_.ui->ProcessEvents(); });
    } else {
      lister_->List(entry, text_);
      text_.Flush();
    }
  }

 private:
  Engine& engine_;
  std::shared_ptr<ListingSink> keep_;
  ListingSettings settings_;
  SinkText text_;
  std::optional<WordLister> lister_;
  std::optional<ParallelListing> parallel_;
};

}  // namespace

bool ListingInProgress(const Engine& engine) {
  return engine.listing && engine.listing->walking;
}

void ListAlphabetically(Engine& engine) {
  if (ListingInProgress(engine)) return;
  Walk walk(engine, AlphabeticalOrder(engine));
  const int32_t count = engine.lngNumWords;
  for (int32_t i = 1; i <= count && ValidEntry(engine, i); ++i) {
    if (engine.Words[i].blnIncluded) {
      if (count > 100) UpdateProgressBar(engine, i, count, 0);
      walk.ListNext(i);
    }
    engine.DoEvents();
    if (engine.blnStop) break;
  }
}

void ListByFrequency(Engine& engine) {
  if (ListingInProgress(engine)) return;
  Walk walk(engine, FrequencyOrder(engine));
  int64_t i = engine.lngFirstFreq;
  for (int32_t k = 1; k <= engine.lngNumWordsIncluded && ValidEntry(engine, i); ++k) {
    if (engine.lngNumWords > 100) UpdateProgressBar(engine, k, engine.lngNumWordsIncluded, 0);
    walk.ListNext(static_cast<int32_t>(i));
    i = engine.Words[i].lngNextByFrequency;
    engine.DoEvents();
    if (engine.blnStop) break;
  }
}

}  // namespace quillary
