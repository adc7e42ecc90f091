// The listing walks, the lines of one word, and showing the result.
#include "output/Listing.h"

#include <algorithm>
#include <cassert>

#include "engine/Pattern.h"
#include "engine/Progress.h"
#include "output/OutputFile.h"
#include "platform/NumberFormat.h"
#include "text/ProgramText.h"

namespace quillary {

namespace {

const char kCrLf[] = "\r\n";

// Working memory of DisplayNextWord, kept from word to word.
struct LineScratch {
  CutScratch cut;
  CutScratch recut;
  std::string out;
  MarkScratch mark;
};
LineScratch& Scratch() {
  static LineScratch scratch;
  return scratch;
}

// The occurrences of a word lie scattered over the text: asking for the
// windows a few occurrences ahead hides most of the memory latency.
constexpr size_t kPrefetchAhead = 8;
void PrefetchWindow(const std::string& text, int64_t position, int64_t reach) {
  int64_t from = std::max<int64_t>(position - reach - 1, 0);
  int64_t to = std::min<int64_t>(position + reach + 32, static_cast<int64_t>(text.size()));
  for (int64_t at = from; at < to; at += 64) __builtin_prefetch(text.data() + at);
}

void AppendNumber(std::string& out, int64_t n) {
  out += std::to_string(n);
}

// "... " + the marked line + its repeat count + CR LF.
void OutputLine(Engine& engine, const std::string& word, const ContextLines& lines, size_t i,
                ListingSink& out) {
  LineScratch& s = Scratch();
  s.out.assign("... ");
  AppendMarkedLine(s.out, word, lines.Line(i), s.mark);
  if (engine.blnShowFrequencies && lines.Count(i) > 1) {
    s.out += " (x";
    AppendNumber(s.out, lines.Count(i));
    s.out += ')';
  }
  s.out += kCrLf;
  out.Append(s.out);
}

bool InFileKeywords(const Engine& engine, const std::string& word) {
  if (engine.lngNumFileKeywords < 1) return false;
  auto first = engine.strFileKeywords.begin() + 1;
  auto last = first + std::min<int64_t>(engine.lngNumFileKeywords,
                                        static_cast<int64_t>(engine.strFileKeywords.size()) - 1);
  return std::binary_search(first, last, word);
}

// Search mode: all lines for a keywords-file word; otherwise, per typed
// keyword whose head the word matches, all lines or those holding a word
// that matches the part after "+".
void OutputSearchLines(Engine& engine, const std::string& word, const ContextLines& lines,
                       ListingSink& out) {
  if (InFileKeywords(engine, word)) {
    for (size_t i = 0; i < lines.Size(); ++i) OutputLine(engine, word, lines, i, out);
    return;
  }
  int count = std::min<int>(
      engine.intNumKeywords,
      static_cast<int>(std::min(engine.strKeywords.size(), engine.strKeywordHeads.size())) - 1);
  for (int k = 1; k <= count; ++k) {
    const std::string& keyword = engine.strKeywords[k];
    const std::string& head = engine.strKeywordHeads[k];
    if (!MatchesPattern(word, head)) continue;
    bool whole = keyword == head;
    std::string second = whole ? "" : keyword.substr(keyword.find('+') + 1);
    for (size_t i = 0; i < lines.Size(); ++i)
      if (whole || LineHasWordMatching(lines.Line(i), second))
        OutputLine(engine, word, lines, i, out);
  }
}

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

}  // namespace

void DisplayNextWord(Engine& engine, int32_t index, ListingSink& out) {
  const WordEntry& entry = engine.Words[index];
  const std::string& word = entry.strWord;
  const int n = engine.intContextSize;
  // The heading: "word 5" alone, or "[word 5]" after an empty line.
  std::string head = n <= 0 ? std::string() : std::string(kCrLf) + '[';
  head += word;
  if (engine.blnShowFrequencies) {
    head += ' ';
    AppendNumber(head, entry.lngFrequency);
  }
  if (n <= 0) {
    head += kCrLf;
    engine.ui->SetOutputText(head);
    out.Append(head);
    return;
  }
  head += ']';
  head += kCrLf;
  out.Append(head);

  assert(entry.positions.size() == static_cast<size_t>(entry.lngFrequency) &&
         "every occurrence has its position");
  ContextLines& lines = out.Lines();
  CutScratch& cut = Scratch().cut;
  auto recut = [&engine, length = word.size(), n](int32_t position) {
    return CutContextLine(engine.strLine1, position, length, n, engine.intContextWordWidth,
                          engine.blnShowLineBreaks, Scratch().recut);
  };
  lines.Clear(entry.positions.size(),
              static_cast<size_t>(std::max<int64_t>(engine.lngContextLineBudget, 0)), recut);
  const std::vector<int32_t>& positions = entry.positions;
  for (size_t k = 0; k < positions.size(); ++k) {
    if (k + kPrefetchAhead < positions.size())
      PrefetchWindow(engine.strLine1, positions[k + kPrefetchAhead],
                     n * engine.intContextWordWidth);
    lines.Add(CutContextLine(engine.strLine1, positions[k], word.size(), n,
                             engine.intContextWordWidth, engine.blnShowLineBreaks, cut),
              positions[k]);
  }
  if (engine.controls.optSearch()) {
    OutputSearchLines(engine, word, lines, out);
    return;
  }
  for (size_t i = 0; i < lines.Size(); ++i) OutputLine(engine, word, lines, i, out);
}

void ListAlphabetically(Engine& engine) {
  if (ListingInProgress(engine)) return;
  std::shared_ptr<ListingSink> keep = StartListing(engine);
  ListingSink& out = *keep;
  out.walking = true;
  const int32_t count = engine.lngNumWords;
  for (int32_t i = 1; i <= count && ValidEntry(engine, i); ++i) {
    if (engine.Words[i].blnIncluded) {
      if (count > 100) UpdateProgressBar(engine, i, count, 0);
      DisplayNextWord(engine, i, out);
    }
    engine.DoEvents();
    if (engine.blnStop) break;
  }
  out.walking = false;
  out.ReleaseScratch();
}

void ListByFrequency(Engine& engine) {
  if (ListingInProgress(engine)) return;
  std::shared_ptr<ListingSink> keep = StartListing(engine);
  ListingSink& out = *keep;
  out.walking = true;
  int64_t i = engine.lngFirstFreq;
  for (int32_t k = 1; k <= engine.lngNumWordsIncluded && ValidEntry(engine, i); ++k) {
    if (engine.lngNumWords > 100) UpdateProgressBar(engine, k, engine.lngNumWordsIncluded, 0);
    DisplayNextWord(engine, static_cast<int32_t>(i), out);
    i = engine.Words[i].lngNextByFrequency;
    engine.DoEvents();
    if (engine.blnStop) break;
  }
  out.walking = false;
  out.ReleaseScratch();
}

void ListWords(Engine& engine) {
  if (ListingInProgress(engine)) return;
  if (engine.lngNumWordsIncluded == 0) {
    engine.ui->SetOutputText("");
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
