// The place view's text, selection and stepping.
#include "shell/FrmPlace.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextBlock>
#include <QVBoxLayout>

#include "platform/NumberFormat.h"
#include "shell/Cp1252.h"

namespace quillary {

namespace {

// Shows the part of a text around one occurrence of a word, with the word selected, and steps
// through the other occurrences. ShowPlaces stores the places and starts at the first; Step moves
// current_, and ShowCurrent then cuts a new excerpt and refreshes the label and buttons. The text
// is borrowed through text_, not copied, so its owner must keep it alive and unchanged until
// TextReleased or ShowNote sets the pointer to null. A null text_ means that stepping is over, and
// Step and EnableSteps both go by it.
QString Grouped(size_t n) {
  return QString::fromStdString(FormatGrouped(static_cast<int64_t>(n)));
}

}  // namespace

FrmPlace::FrmPlace(QWidget* parent) : QWidget(parent, Qt::Window) {
  setObjectName("frmPlace");
  setWindowTitle("Place in the text");
  auto* root = new QVBoxLayout(this);
  auto* top = new QHBoxLayout;
  lblPlaceWord_ = new QLabel(this);
  lblPlaceWord_->setObjectName("lblPlaceWord");
  QFont bold = lblPlaceWord_->font();
  bold.setBold(true);
  lblPlaceWord_->setFont(bold);
  lblOccurrence_ = new QLabel(this);
  lblOccurrence_->setObjectName("lblOccurrence");
  top->addWidget(lblPlaceWord_);
  top->addWidget(lblOccurrence_, 1);
  root->addLayout(top);

  txbPlace_ = new QPlainTextEdit(this);
  txbPlace_->setObjectName("txbPlace");
  txbPlace_->setReadOnly(true);
  // Read-only, yet the caret can move, so keyboard users can read on.
  txbPlace_->setTextInteractionFlags(Qt::TextSelectableByKeyboard | Qt::TextSelectableByMouse);
  txbPlace_->setAccessibleName("Text around the occurrence");
  root->addWidget(txbPlace_, 1);

  auto* buttons = new QHBoxLayout;
  cmdPrevious_ = new QPushButton("&Previous", this);
  cmdPrevious_->setObjectName("cmdPrevious");
  cmdNext_ = new QPushButton("&Next", this);
  cmdNext_->setObjectName("cmdNext");
  cmdClose_ = new QPushButton("&Close", this);
  cmdClose_->setObjectName("cmdClose");
  buttons->addWidget(cmdPrevious_);
  buttons->addWidget(cmdNext_);
  buttons->addStretch(1);
  buttons->addWidget(cmdClose_);
  root->addLayout(buttons);

  connect(cmdPrevious_, &QPushButton::clicked, this, [this] { Step(-1); });
  connect(cmdNext_, &QPushButton::clicked, this, [this] { Step(+1); });
  connect(cmdClose_, &QPushButton::clicked, this, &QWidget::close);
  setMinimumSize(420, 260);
  resize(760, 520);
  // No text is set yet, so both step buttons start disabled.
  EnableSteps();
}

// Keeps the address of the text, so a temporary must not be passed. The sequence must hold at
// least one place, since ShowCurrent reads the first without a check.
void FrmPlace::ShowPlaces(const std::string& text, LinePlaces places) {
  text_ = &text;
  places_ = std::move(places);
  current_ = 0;
  lblPlaceWord_->setText(FromCp1252(places_.word));
  ShowCurrent();
}

// Forgets the text and the places together, so OccurrenceText is empty afterwards and a later
// TextReleased leaves the note alone.
void FrmPlace::ShowNote(const QString& note) {
  text_ = nullptr;
  places_ = LinePlaces{};
  current_ = 0;
  lblPlaceWord_->clear();
  lblOccurrence_->clear();
  txbPlace_->setPlainText(note);
  EnableSteps();
}

void FrmPlace::TextReleased() {
  if (!text_) return;
  // Only the text is let go. The excerpt stays on view, and the places stay so that the label can
  // still give the number.
  text_ = nullptr;
  lblOccurrence_->setText(OccurrenceText() + " - the listing has changed since");
  EnableSteps();
}

void FrmPlace::SetTextFont(const QFont& font) {
  txbPlace_->setFont(font);
}

// The line's own occurrences come first in the sequence, lineCount of them, then the others. With
// 3 of 12 on the line, current_ 1 gives "occurrence 2 of 12 (this line: 2 of 3)" and current_ 3
// gives "occurrence 4 of 12 (elsewhere in the text)".
QString FrmPlace::OccurrenceText() const {
  if (places_.sequence.empty()) return QString();
  QString text =
      QString("occurrence %1 of %2").arg(Grouped(current_ + 1), Grouped(places_.sequence.size()));
  if (current_ < places_.lineCount)
    text += places_.lineCount == 1 ? " (this line)"
                                   : QString(" (this line: %1 of %2)")
                                         .arg(Grouped(current_ + 1), Grouped(places_.lineCount));
  else
    text += " (elsewhere in the text)";
  return text;
}

void FrmPlace::Step(int by) {
  if (!text_ || places_.sequence.empty()) return;
  // Asked before the text is read again. Without a check function, stepping simply goes on.
  if (textCheck_ && !textCheck_()) {
    TextReleased();
    return;
  }
  // Signed, so that a step back from 0 gives -1 and is refused; an unsigned value would wrap round
  // to a huge one. Steps past either end are ignored.
  const auto next = static_cast<int64_t>(current_) + by;
  if (next < 0 || next >= static_cast<int64_t>(places_.sequence.size())) return;
  current_ = static_cast<size_t>(next);
  ShowCurrent();
}

void FrmPlace::ShowCurrent() {
  const PlaceExcerpt excerpt =
      ExcerptAround(*text_, places_.sequence[current_], places_.word.size(), kWordsEachSide);
  txbPlace_->setPlainText(FromCp1252(excerpt.text));
  // Windows-1252 has one UTF-16 unit per byte: the offsets carry over.
  QTextCursor cursor(txbPlace_->document());
  // The first call sets both anchor and caret, the second moves only the caret, which selects the
  // word: start 40 and length 5 select 40 up to 45.
  cursor.setPosition(static_cast<int>(excerpt.keywordStart));
  cursor.setPosition(static_cast<int>(excerpt.keywordStart + excerpt.keywordLength),
                     QTextCursor::KeepAnchor);
  txbPlace_->setTextCursor(cursor);
  // Scrolls to the box's own caret, so it must follow setTextCursor.
  txbPlace_->centerCursor();
  lblOccurrence_->setText(OccurrenceText());
  lblOccurrence_->setAccessibleName(OccurrenceText());
  EnableSteps();
}

// With three places, the first allows only Next, the second both and the third only Previous.
void FrmPlace::EnableSteps() {
  const bool stepping = text_ && !places_.sequence.empty();
  cmdPrevious_->setEnabled(stepping && current_ > 0);
  cmdNext_->setEnabled(stepping && current_ + 1 < places_.sequence.size());
}

void FrmPlace::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Escape) {
    close();
    return;
  }
  QWidget::keyPressEvent(event);
}

}  // namespace quillary
