// The words of a run listed, the listing shown, and its file written: the
// concordance file in create mode, the search-results file in search mode.
#include "run/ShowListing.h"

#include <algorithm>
#include <string>

#include "output/ContextLine.h"
#include "output/Listing.h"
#include "output/OutputFile.h"
#include "platform/NumberFormat.h"
#include "text/ProgramText.h"

namespace quillary {

namespace {

// Turns the included words into a listing and delivers it to the textbox and, where one is wanted,
// to a file. ListWords copies the options into the engine, runs one of two listing routines and
// hands over to ShowListing, which picks the file step by mode. The text is taken from
// engine.listing, which ShowListing discards on both of its ways out.
const char kCrLf[] = "\r\n";

}  // namespace

void ListWords(Engine& engine) {
  // Tested before anything is changed, so a second request during a yield cannot alter the options
  // of the listing being made.
  if (ListingInProgress(engine)) return;
  if (engine.lngNumWordsIncluded == 0) {
    // A search that finds nothing says so, as a listing that comes out empty does.
    engine.ui->SetOutputText(engine.controls.optCreate ? "" : "No result");
    return;
  }
  const Controls& c = engine.controls;
  // Values outside the range go to the nearer end: -1 becomes 0 and 12 becomes 9.
  engine.intContextSize = std::clamp(c.cboContextSize, 0, 9);
  engine.blnShowFrequencies = c.chkFrequencies == 1;
  engine.blnShowLineBreaks = c.chkShowLineBreaks == 1;
  if (c.optCreate) {
    engine.ui->SetLabelVisible(Label::TimeElapsed, true);
    engine.blnElapsedTimeRunning = true;
    engine.blnListingWords = false;
    engine.ui->AppendOutputText(std::string("Creating concordance ...") + kCrLf);
  } else {
    engine.ui->AppendOutputText(std::string("Getting search results ...") + kCrLf);
  }
  // Only 0 lists alphabetically; any other value, negative ones included, lists by frequency.
  if (c.cboWordOrder == 0)
    ListAlphabetically(engine);
  else
    ListByFrequency(engine);
  // Runs after a stop as well. The stop notice has to follow it, because ShowListing replaces the
  // textbox's text.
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
  // With "alpha beta gam" the last space is at 10, so "alpha beta " is kept and the broken word
  // dropped. A head without a space gives an empty text.
  size_t space = listing.Head().rfind(' ');
  return space == std::string::npos ? "" : listing.Head().substr(0, space + 1);
}

std::string LowerCase(std::string text) {
  for (char& ch : text) ch = LowerCase1252(ch);
  return text;
}

void WriteConcordanceFile(Engine& engine, const ListingSink& listing) {
  // Switched off first, so every early return below leaves it off; only a successful write turns
  // it on again.
  engine.ui->SetViewConcordanceButtonEnabled(false);
  // An output stream counts as a destination even without a file name, and it also overrides the
  // disable option below.
  bool named = engine.listingOutputStream || !engine.strConcordanceFile.empty();
  if (!named) {
    // A listing that fits is already whole on the screen, so the user is told only when it was
    // cut.
    if (listing.TooLarge())
      engine.ui->MessageBox("To get the entire concordance, specify a concordance (output) file.",
                            "The concordance is too large for the textbox.", MsgIcon::Information,
                            MsgButtons::Ok);
    return;
  }
  if (engine.controls.chkDisable == 1 && !engine.listingOutputStream) {
    engine.strListButtonCaption = ProgramText(kCreateCaptionText);
    engine.ui->ShowListButtonCaption(engine.strListButtonCaption);
    engine.ui->MessageBox("Output to file is disabled.", ProgramText(kCreateCaptionText),
                          MsgIcon::Information, MsgButtons::Ok);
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
  // The trimmed name is what gets tested, so a field of blanks counts as no file.
  const std::string& field = TrimFileField(engine, kSearchResultsFile);
  if (!field.empty() || engine.listingOutputStream) WriteOutputFile(engine);
}

}  // namespace

void ShowListing(Engine& engine) {
  if (!engine.listing) engine.listing = std::make_shared<ListingSink>(0);
  ListingSink& listing = *engine.listing;
  engine.ui->SetLabelCaption(Label::TotalNumOccurrences, "");
  engine.ui->SetOutputText("");
  // Returns before the file step, so an empty listing writes no output file.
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
  // Released only after the file step, which still asks the listing whether it was too large.
  listing.Discard();
  engine.ui->SetLabelCaption(Label::Twirler, " ");
  engine.ui->SetOutputCaret(false);
  engine.ui->Repaint();
}

bool ListingUnderWay(const Engine& engine) {
  return ListingInProgress(engine);
}

}  // namespace quillary
