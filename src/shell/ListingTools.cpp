// The plot and place windows opened from the main window and its output box.
#include "shell/ListingTools.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShortcut>
#include <QTextBlock>

#include "run/PlotAndPlace.h"
#include "run/ShowListing.h"
#include "shell/Cp1252.h"
#include "shell/FrmMain.h"
#include "shell/FrmPlace.h"
#include "shell/FrmPlot.h"
#include "text/ProgramText.h"

namespace quillary {

namespace {

const char kTextGone[] =
    "The text of this listing is no longer at hand (a new input or new settings were chosen). "
    "Press the run button to list it again.";
const char kNoWordsYet[] = "No words to plot yet: press the run button first.";
const char kRunUnderWay[] = "A run is under way: draw the plot when it has ended.";
const char kNotThisRun[] =
    "This line is not one of the last listing's lines: it may have been edited. "
    "Press the run button to list it again.";

// The block's text without a carriage return left at its end, in Windows-1252 as the listing's
// line tests take it.
std::string LineOf(const QTextBlock& block) {
  std::string line = ToCp1252(block.text());
  if (!line.empty() && line.back() == '\r') line.pop_back();
  return line;
}

// The plotted labels with a space between them, for the words field of the plot window.
QString Joined(const DispersionPlot& plot) {
  QStringList words;
  for (const PlotRow& row : plot.rows) words << FromCp1252(row.label);
  return words.join(' ');
}

}  // namespace

ListingTools::ListingTools(FrmMain& window)
    : QObject(&window), window_(window), output_(window.widgets().txbOutput) {
  setObjectName("listingTools");
  QPushButton* button = window.widgets().cmdPlot;
  connect(button, &QPushButton::clicked, this, &ListingTools::PlotClick);
  // Not Ctrl+D: some desktops bind it to deleting a character in a text box.
  auto* shortcut = new QShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_P), &window);
  // Going through the button keeps one rule for both ways in: while it is disabled the shortcut
  // does nothing either.
  connect(shortcut, &QShortcut::activated, this, [button] {
    if (button->isEnabled()) button->click();
  });
  button->setToolTip("Dispersion plot of the listed words (Alt+P or Ctrl+Shift+P)");
  output_->installEventFilter(this);
  // A scrolling text box gets its keys itself but its mouse events on the viewport, so eventFilter
  // has to watch both.
  output_->viewport()->installEventFilter(this);
  // A new listing in the box: the place view's steps belonged to the old one.
  connect(output_, &QPlainTextEdit::textChanged, this, [this] {
    if (place_) place_->TextReleased();
  });
}

bool ListingTools::RunUnderWay() const {
  const Engine& e = window_.engine();
  // The run button is the stop button from the reading to the end of the listing.
  return e.blnReadingFile || e.blnListingWords || ListingUnderWay(e) ||
         e.strListButtonCaption == ProgramText(kStopCaptionText);
}

// There must be words, in memory or through an index file in use, and also a non-empty strLine1,
// the text that the place view is given.
bool ListingTools::TextAtHand() const {
  const Engine& e = window_.engine();
  return (e.blnWordsGot || e.blnIndexFileInUse) && !e.strLine1.empty();
}

// With context lines the search goes upwards from the caret's line, past context lines, to the
// nearest heading. With the caret on the third context line under a heading, the fourth line
// looked at gives the word. A line that is neither heading nor context line ends the search with
// no word, so a caret outside an entry is not credited to the entry above it.
std::optional<std::string> ListingTools::WordAtCaret() const {
  // A listing without context lines has a word and its count on each line.
  if (window_.engine().intContextSize == 0)
    return BareListedWord(LineOf(output_->textCursor().block()));
  for (QTextBlock block = output_->textCursor().block(); block.isValid();
       block = block.previous()) {
    const std::string line = LineOf(block);
    if (auto word = HeadingWord(line)) return word;
    if (!IsContextLine(line)) return std::nullopt;
  }
  return std::nullopt;
}

// Made once and then reused; the main window is its parent and deletes it. The drawer asks for the
// state of the run each time it is called, since the plot window stays open while runs start and
// end.
FrmPlot& ListingTools::Plot() {
  if (!plot_) {
    plot_ = new FrmPlot(&window_, window_.Dialogs());
    plot_->SetDrawer(
        [this](const std::string& typed, QString& whyNot) -> std::optional<DispersionPlot> {
          if (RunUnderWay() || !TextAtHand()) {
            whyNot = RunUnderWay() ? kRunUnderWay : kNoWordsYet;
            return std::nullopt;
          }
          return PlotOfPatterns(window_.engine(), SplitPlotWords(typed));
        });
  }
  return *plot_;
}

FrmPlace& ListingTools::Place() {
  if (!place_) {
    place_ = new FrmPlace(&window_);
    place_->SetTextFont(output_->font());
    // Handed over as a function, not a value, because the answer changes with each run.
    place_->SetTextCheck([this] { return !RunUnderWay() && TextAtHand(); });
  }
  return *place_;
}

void ListingTools::PlotClick() {
  // The engine's words are still changing during a run, so the click is dropped without a note.
  if (RunUnderWay()) return;
  FrmPlot& plot = Plot();
  const Engine& engine = window_.engine();
  if (!TextAtHand()) {
    plot.ShowNote(kNoWordsYet);
  } else if (engine.controls.optSearch()) {
    plot.ShowPlot(PlotOfSearchKeywords(engine), QString());
  } else if (std::optional<std::string> word = WordAtCaret()) {
    plot.ShowPlot(PlotOfPatterns(engine, {*word}), FromCp1252(*word));
  } else {
    DispersionPlot most = PlotOfMostFrequent(engine, kDefaultPlotWords);
    // Taken before the next statement moves the plot away; the order in which call arguments are
    // evaluated is not fixed, so Joined(most) must not stand beside the move.
    const QString words = Joined(most);
    plot.ShowPlot(std::move(most), words);
  }
  plot.show();
  plot.raise();
  plot.activateWindow();
}

// True means that the window was opened, even if it shows only a note; eventFilter then swallows
// the key or double-click. False leaves the event to the text box.
bool ListingTools::ShowPlaceOfCaretLine() {
  const std::string line = LineOf(output_->textCursor().block());
  if (!IsContextLine(line) || RunUnderWay()) return false;
  FrmPlace& place = Place();
  const Engine& engine = window_.engine();
  std::optional<std::string> word = WordAtCaret();
  LinePlaces places;
  // FindLinePlaces is reached only with a word and a text at hand, as the conditional tests both
  // first; otherwise the status is NoText and places stays empty.
  const PlaceStatus status =
      !word || !TextAtHand() ? PlaceStatus::NoText : FindLinePlaces(engine, *word, line, places);
  if (status == PlaceStatus::Found)
    place.ShowPlaces(engine.strLine1, std::move(places));
  else
    place.ShowNote(status == PlaceStatus::NoText ? kTextGone : kNotThisRun);
  place.show();
  place.raise();
  place.activateWindow();
  return true;
}

bool ListingTools::eventFilter(QObject* watched, QEvent* event) {
  if (watched == output_ && event->type() == QEvent::KeyPress) {
    auto* key = static_cast<QKeyEvent*>(event);
    // The modifier test comes before the call, so Ctrl+Enter or Shift+Enter opens nothing and goes
    // on to the box.
    if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) &&
        key->modifiers() == Qt::NoModifier && ShowPlaceOfCaretLine())
      return true;
  }
  if (watched == output_->viewport() && event->type() == QEvent::MouseButtonDblClick) {
    auto* mouse = static_cast<QMouseEvent*>(event);
    QTextCursor at = output_->cursorForPosition(mouse->position().toPoint());
    // ShowPlaceOfCaretLine works from the caret, so the caret must first be put on the line under
    // the mouse. If that is no context line, the double-click goes on to the box as usual.
    output_->setTextCursor(at);
    if (ShowPlaceOfCaretLine()) return true;
  }
  return QObject::eventFilter(watched, event);
}

}  // namespace quillary
