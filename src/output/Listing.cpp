// The listing walks over the table, their words listed on this thread or by
// workers ahead of the walk, and showing the result.
#include "output/Listing.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "engine/Progress.h"
#include "output/ListingOrder.h"
#include "output/OutputFile.h"
#include "output/ParallelListing.h"
#include "output/WordLister.h"
#include "platform/NumberFormat.h"
#include "text/ProgramText.h"

namespace quillary {

namespace {

const char kCrLf[] = "\r\n";

// A listing yields to the window after each word; a listing asked for
// meanwhile (a display option changed) is ignored rather than let it replace
// the one being made.
bool ListingInProgress(const Engine& engine) {
  return engine.listing && engine.listing->walking;
}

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

void ListWords(Engine& engine) {
  if (ListingInProgress(engine)) return;
  if (engine.lngNumWordsIncluded == 0) {
    // A search that finds nothing says so, as a listing that comes out empty does.
    engine.ui->SetOutputText(engine.controls.optCreate ? "" : "No result");
    return;
  }
  const Controls& c = engine.controls;
  engine.intContextSize = std::clamp(c.cboContextSize, 0, 9);
  engine.blnShowFrequencies = c.chkFrequencies == 1;
  engine.blnShowLineBreaks = c.chkShowLineBreaks == 1;
  engine.blnOutputFileWritten = false;
  if (c.optCreate) {
    engine.ui->SetLabelVisible(Label::TimeElapsed, true);
    engine.blnElapsedTimeRunning = true;
    engine.blnListingWords = false;
    engine.ui->AppendOutputText(std::string("Creating concordance ...") + kCrLf);
  } else {
    engine.ui->AppendOutputText(std::string("Getting search results ...") + kCrLf);
  }
  if (c.cboWordOrder == 0)
    ListAlphabetically(engine);
  else
    ListByFrequency(engine);
  ShowListing(engine);
  if (engine.blnStop) {
    engine.ui->AppendOutputText(std::string(kCrLf) + "Listing stopped." + kCrLf);
    engine.ui->SetOutputCaret(true);
  }
}

namespace {

// What txbOutput is given: the whole listing, or, when it is too large, its
// first capacity characters cut back to their last space.
std::string TextboxText(const ListingSink& listing) {
  if (!listing.TooLarge()) return listing.Head();
  size_t space = listing.Head().rfind(' ');
  return space == std::string::npos ? "" : listing.Head().substr(0, space + 1);
}

std::string LowerCase(std::string text) {
  for (char& ch : text) ch = LowerCase1252(ch);
  return text;
}

void WriteConcordanceFile(Engine& engine, const ListingSink& listing) {
  engine.ui->SetViewConcordanceButtonEnabled(false);
  bool named = engine.listingOutputStream || !engine.strConcordanceFile.empty();
  if (!named) {
    if (listing.TooLarge())
      engine.ui->MessageBox("To get the entire concordance, specify a concordance (output) file.",
                            "The concordance is too large for the textbox.", MsgIcon::Information,
                            MsgButtons::Ok);
    return;
  }
  if (engine.controls.chkDisable == 1 && !engine.listingOutputStream) {
    engine.strListButtonCaption = ProgramText(3);
    engine.ui->ShowListButtonCaption(engine.strListButtonCaption);
    engine.ui->MessageBox("Output to file is disabled.", ProgramText(3), MsgIcon::Information,
                          MsgButtons::Ok);
    return;
  }
  if (!WriteOutputFile(engine)) {
    engine.ui->MessageBox(
        "An error occurred when creating " + LowerCase(engine.strOutputKindName) + ".", "Error",
        MsgIcon::Exclamation, MsgButtons::Ok);
    return;
  }
  engine.ui->SetViewConcordanceButtonEnabled(true);
}

void WriteSearchResultsFile(Engine& engine) {
  const std::string& field = TrimFileField(engine, kSearchResultsFile);
  if (!field.empty() || engine.listingOutputStream) WriteOutputFile(engine);
}

}  // namespace

void ShowListing(Engine& engine) {
  if (!engine.listing) engine.listing = std::make_shared<ListingSink>(0);
  ListingSink& listing = *engine.listing;
  engine.ui->SetLabelCaption(Label::TotalNumOccurrences, "");
  engine.ui->SetOutputText("");
  if (listing.Empty()) {
    listing.Discard();
    engine.ui->SetOutputText("No result");
    return;
  }
  if (engine.controls.optCreate)
    engine.ui->SetLabelCaption(Label::NumberOfWords,
                               "Number of keywords found: " + FormatGrouped(engine.lngNumWords));
  engine.blnElapsedTimeRunning = false;
  engine.ui->SetOutputText(TextboxText(listing));
  engine.ui->SetOutputCaret(false);
  engine.ui->Repaint();
  if (engine.controls.optCreate)
    WriteConcordanceFile(engine, listing);
  else
    WriteSearchResultsFile(engine);
  listing.Discard();
  engine.ui->SetLabelCaption(Label::Twirler, " ");
  engine.ui->SetOutputCaret(false);
  engine.ui->Repaint();
}

}  // namespace quillary
