// The language-selection window: its look, its list and its two buttons.
#include "shell/FrmLanguageSelection.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>
#include <cmath>

#include "shell/Contrast.h"
#include "shell/Cp1252.h"
#include "shell/Mnemonics.h"
#include "shell/WindowPlacement.h"
#include "text/Languages.h"

namespace quillary {
namespace {

// The caption of the settings panel's button that opens this window.
constexpr const char* kCaption = "Select file of stop words in some language";
const QColor kBackColor(156, 232, 195);
constexpr int kPlacementDropTwips = 300;
constexpr const char* kAcceptLetter = "l";  // "Load ..." in each of its captions

// Starts from the widget's present palette, so colours that are readable already stay. A child
// widget does not paint its background by itself, hence the auto-fill.
void PaintBackground(QWidget* widget) {
  widget->setPalette(ReadablePalette(widget->palette(), kBackColor));
  widget->setAutoFillBackground(true);
}

}  // namespace

FrmLanguageSelection::FrmLanguageSelection(QWidget* parent) : QDialog(parent) {
  setObjectName("frmLanguageSelection");
  setWindowTitle(kCaption);
  setModal(true);
  QFont arial = font();
  arial.setFamily("Arial");
  setFont(arial);
  PaintBackground(this);

  lblSelectLanguageOfStopWords_ = new QLabel(WithMnemonic(kSelectLanguagePrompt, "i"), this);
  lblSelectLanguageOfStopWords_->setObjectName("lblSelectLanguageOfStopWords");
  PaintBackground(lblSelectLanguageOfStopWords_);

  cboCommonWordsFiles_ = new QComboBox(this);
  cboCommonWordsFiles_->setObjectName("cboCommonWordsFiles");
  // The row number becomes intLanguageSelected, so the entries must stay in the order of the
  // language table.
  for (const std::string& entry : LanguageSelectionEntries())
    cboCommonWordsFiles_->addItem(FromCp1252(entry));
  // Adding to an empty combo box selects its first entry; this takes that selection back.
  cboCommonWordsFiles_->setCurrentIndex(-1);

  // As the buddy, the list also gets the focus when the label's mnemonic is pressed.
  lblSelectLanguageOfStopWords_->setBuddy(cboCommonWordsFiles_);  // names the list

  cmdAccept_ = new QPushButton(WithMnemonic(kAcceptDesignCaption, kAcceptLetter), this);
  cmdAccept_->setObjectName("cmdAccept");
  cmdAccept_->setEnabled(false);
  // Wide enough for every caption it takes, so a pick does not reflow the window.
  int acceptWidth = 0;
  // Starts at -1, the index that stands for the caption without a pick.
  for (int i = -1; i < kNumStopWordLanguages; ++i)
    acceptWidth = std::max(
        acceptWidth, fontMetrics().horizontalAdvance(QString::fromLatin1(AcceptButtonCaption(i))));
  cmdAccept_->setMinimumWidth(acceptWidth + fontMetrics().horizontalAdvance("MM"));
  cmdCancel_ = new QPushButton(WithMnemonic(kCancelCaption, "c"), this);
  cmdCancel_->setObjectName("cmdCancel");

  auto* buttons = new QHBoxLayout;
  buttons->addWidget(cmdAccept_);
  buttons->addWidget(cmdCancel_);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(lblSelectLanguageOfStopWords_);
  layout->addWidget(cboCommonWordsFiles_);
  layout->addLayout(buttons);

  // Connected only now, when every widget exists: filling the list above changes its index, and
  // the handler uses both buttons.
  connect(cboCommonWordsFiles_, &QComboBox::currentIndexChanged, this,
          &FrmLanguageSelection::CboCommonWordsFilesClick);
  connect(cmdAccept_, &QPushButton::clicked, this, &FrmLanguageSelection::CmdAcceptClick);
  connect(cmdCancel_, &QPushButton::clicked, this, &FrmLanguageSelection::CmdCancelClick);
}

// The position of optCreate counts from its frame and that of the frame from the main window, so
// the sum is a screen position. The resolution is passed in, so the sum can be worked out without
// a window.
QPoint FrmLanguageSelection::PlacementOf(const QPoint& mainWindow, const QPoint& optCreate,
                                         const QPoint& frame, double logicalDpi) {
  // A twip is 1/1440 inch: 300 twips are 20 pixels at 96 dpi and 25 at 120 dpi.
  const int drop = static_cast<int>(std::lround(kPlacementDropTwips * logicalDpi / 1440.0));
  return mainWindow + optCreate + frame + QPoint(0, drop);
}

// The place is worked out now and kept for each later Activate. If the main window moves, this has
// to be called again before the next showing.
void FrmLanguageSelection::SetPlacement(const QPoint& mainWindow, const QPoint& optCreate,
                                        const QPoint& frame) {
  placement_ = PlacementOf(mainWindow, optCreate, frame, logicalDpiY());
}

// exec returns once the dialog is accepted or rejected. The answer is read from the field, not
// from exec's own result.
int FrmLanguageSelection::Select() {
  exec();
  return intLanguageSelected;
}

void FrmLanguageSelection::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // Spontaneous show events come from the window system, for instance on restoring a minimised
  // window; running Activate then would wipe out the user's pick.
  if (!event->spontaneous()) Activate();
}

void FrmLanguageSelection::Activate() {
  // Only CmdAcceptClick sets another value, so leaving by Escape or the close button also counts
  // as cancelled.
  intLanguageSelected = -1;
  if (placement_) {
    // move places the outer frame, so the title bar and borders are counted in before the
    // rectangle is fitted into the screen.
    const QRect frame(*placement_, size() + FrameExtra(this));
    move(FittedInto(frame, AvailableAreaAt(*placement_, this)).topLeft());
  }
  cboCommonWordsFiles_->setCurrentIndex(-1);
  // Called by hand because setting the index to -1 sends no signal when it was -1 already, and the
  // button must be reset in that case too.
  CboCommonWordsFilesClick(-1);
  cmdCancel_->setFocus();
}

void FrmLanguageSelection::CboCommonWordsFilesClick(int index) {
  const bool picked = index >= 0;
  cmdAccept_->setEnabled(picked);
  // Index -1 brings back the caption without a language.
  cmdAccept_->setText(WithMnemonic(QString::fromLatin1(AcceptButtonCaption(index)), kAcceptLetter));
  if (!picked) return;
  if (cmdAccept_->isVisible())
    cmdAccept_->setFocus();
  else
    cmdCancel_->setFocus();
}

void FrmLanguageSelection::CmdAcceptClick() {
  // The button is enabled only while an entry is picked, so the index is 0 or more here.
  intLanguageSelected = cboCommonWordsFiles_->currentIndex();
  accept();
}

void FrmLanguageSelection::CmdCancelClick() {
  intLanguageSelected = -1;
  reject();
}

}  // namespace quillary
