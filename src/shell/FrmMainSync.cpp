// The main window's half of keeping widgets and engine.controls in step, the
// settings panel's creation, twips, pop-up places and the window's events.
#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <cmath>

#include "shell/ControlSync.h"
#include "shell/FrmMain.h"
#include "shell/FrmParams.h"

namespace quillary {

// Paths cross to the engine as UTF-8 bytes, while the extra keywords cross as Windows-1252, so the
// two kinds of box must not share a conversion.
std::string FrmMain::FileField(int index) const {
  return Utf8Bytes(w_.txbFile[index]->text());
}

// The comparison matters because setText, even with the same text, moves the cursor to the end and
// drops the selection and undo history.
void FrmMain::SetFileField(int index, const std::string& path) {
  QString text = FromUtf8Bytes(path);
  if (w_.txbFile[index]->text() != text) w_.txbFile[index]->setText(text);
}

// Asks the search button, so with neither button checked the window counts as being in create
// mode.
bool FrmMain::IsCreateMode() const {
  return !w_.optSearch->isChecked();
}

// Copies the widgets into engine.controls and keeps the same values in mirror_, the baseline from
// which ControlsToWidgets later tells what the engine changed. While the engine works, both stay
// as they were.
void FrmMain::WidgetsToControls() {
  if (engineDepth_ > 0) return;  // the engine's values hold while it works
  Controls& c = engine_.controls;
  for (int i = 0; i < 4; ++i) c.txbFile[i] = FileField(i);
  c.txbExtraKeywords = Cp1252Bytes(w_.txbExtraKeywords->text());
  // Taken from the box's own text, since the converted bytes can't hold a character that
  // Windows-1252 lacks.
  c.txbExtraKeywordsLacking = LackingIn1252(w_.txbExtraKeywords->text());
  c.optCreate = IsCreateMode();
  c.chkUTF8 = w_.chkUTF8->isChecked() ? 1 : 0;
  c.cboWordOrder = w_.cboWordOrder->currentIndex();
  c.cboContextSize = w_.cboContextSize->currentIndex();
  c.cboSortLines = w_.cboSortLines->currentIndex();
  c.chkFrequencies = w_.chkFrequencies->isChecked() ? 1 : 0;
  c.chkShowLineBreaks = w_.chkShowLineBreaks->isChecked() ? 1 : 0;
  c.chkDisable = w_.chkDisable->isChecked() ? 1 : 0;
  c.chkCreateIndexFile = w_.chkCreateIndexFile->isChecked() ? 1 : 0;
  c.chkWarnOnOverwrite = w_.chkWarnOnOverwrite->isChecked() ? 1 : 0;
  c.chkSaveStateOnQuit = w_.chkSaveStateOnQuit->isChecked() ? 1 : 0;
  if (params_) params_->WidgetsToControls(c);
  mirror_ = c;
}

// Brings the engine's changes to the widgets by comparing three values: the engine's (c), the one
// at the last sync (m) and the widget's present one. Handlers are queued in the order of the
// merges and run last, so each finds all the widgets settled.
void FrmMain::ControlsToWidgets() {
  Controls& c = engine_.controls;
  const Controls& m = mirror_;
  Handlers handlers;
  // A settings file or the state file brought another input, with its own rows.
  if (c.txbFile[kInputFile] != m.txbFile[kInputFile])
    handlers.push_back([this] { InputChanged(FileField(kInputFile), ConcordanceRow::Kept); });
  for (int i = 0; i < 4; ++i)
    MergeText(w_.txbFile[i], c.txbFile[i], m.txbFile[i], Utf8Bytes, FromUtf8Bytes);
  MergeText(w_.txbExtraKeywords, c.txbExtraKeywords, m.txbExtraKeywords, Cp1252Bytes,
            FromCp1252Bytes);
  // Must follow the merge above, as it reads the text that the merge left in the box.
  c.txbExtraKeywordsLacking = LackingIn1252(w_.txbExtraKeywords->text());
  // If mirror and button say create and the engine now says search, c differs from both: the
  // search button is checked and OptSearchClick queued. Had the person already chosen search,
  // nothing would be queued.
  if (c.optCreate != m.optCreate) {
    if (c.optCreate != IsCreateMode()) {
      // Both buttons are silenced because checking one unchecks the other, and a handler set off
      // here would run before the remaining widgets are merged.
      QSignalBlocker quietCreate(w_.optCreate), quietSearch(w_.optSearch);
      (c.optCreate ? w_.optCreate : w_.optSearch)->setChecked(true);
      if (c.optCreate)
        handlers.push_back([this] { OptCreateClick(); });
      else
        handlers.push_back([this] { OptSearchClick(); });
    }
  } else {
    // The engine left the mode alone, so a choice made in the window meanwhile wins.
    c.optCreate = IsCreateMode();
  }
  auto relist = [this] { DisplayOptionChanged(); };
  auto focus = [this] { SetTheFocus(); };
  MergeCheck(w_.chkUTF8, c.chkUTF8, m.chkUTF8, handlers, nullptr);
  MergeCombo(w_.cboWordOrder, c.cboWordOrder, m.cboWordOrder, handlers, relist);
  MergeCombo(w_.cboContextSize, c.cboContextSize, m.cboContextSize, handlers,
             [this] { CboContextSizeClick(); });
  MergeCombo(w_.cboSortLines, c.cboSortLines, m.cboSortLines, handlers, relist);
  MergeCheck(w_.chkFrequencies, c.chkFrequencies, m.chkFrequencies, handlers, relist);
  MergeCheck(w_.chkShowLineBreaks, c.chkShowLineBreaks, m.chkShowLineBreaks, handlers, relist);
  MergeCheck(w_.chkDisable, c.chkDisable, m.chkDisable, handlers, [this] { ChkDisableClick(); });
  MergeCheck(w_.chkCreateIndexFile, c.chkCreateIndexFile, m.chkCreateIndexFile, handlers, focus);
  MergeCheck(w_.chkWarnOnOverwrite, c.chkWarnOnOverwrite, m.chkWarnOnOverwrite, handlers, focus);
  MergeCheck(w_.chkSaveStateOnQuit, c.chkSaveStateOnQuit, m.chkSaveStateOnQuit, handlers, focus);
  if (params_) {
    params_->ControlsToWidgets(c, m, handlers);
  } else if (c.chkIgnoreLists != m.chkIgnoreLists) {
    // Cleared before the handlers run, so a queued DisplayOptionChanged lists nothing from the
    // outdated words.
    engine_.blnWordsGot = false;  // what the panel's box does when it changes
  }
  // Set before the handlers, which can start a sync of their own; against the old baseline the
  // same changes would count again. It also ends the use of m, which refers to mirror_.
  mirror_ = c;
  UpdateExportButton();
  for (auto& handler : handlers) handler();
}

// Creates the panel at its first use and keeps it. The controls are refreshed beforehand, while
// params_ is still null, so the panel's own settings in them stay untouched.
FrmParams* FrmMain::Params() {
  if (!params_) {
    if (engineDepth_ == 0) WidgetsToControls();
    params_ = new FrmParams(*this);
  }
  return params_;
}

void FrmMain::ShowSettingsPanel() {
  FrmParams* panel = Params();
  // Shown before it is placed, because a window's frame size is reliable only once it is on
  // screen.
  panel->show();
  panel->PlaceBesideMainWindow();
  panel->raise();
  panel->activateWindow();
}

// A twip is 1/1440 inch: at 96 dpi, 1300 twips give 86.67, rounded to 87 pixels. Going back gives
// 1305, so repeated conversion can drift.
int FrmMain::TwipsToPixels(int twips) const {
  return static_cast<int>(std::lround(twips * logicalDpiY() / 1440.0));
}

int FrmMain::PixelsToTwips(int pixels) const {
  return static_cast<int>(std::lround(pixels * 1440.0 / logicalDpiY()));
}

// Returns screen coordinates, with offsets scaled from twips to suit the screen's resolution.
QRect FrmMain::PopUpGeometry(PopUpAnchor anchor, int widthTwips, int heightTwips) const {
  QSize size(TwipsToPixels(widthTwips), TwipsToPixels(heightTwips));
  const QRect frame = frameGeometry();
  QPoint place;
  switch (anchor) {
    case PopUpAnchor::ConcordanceFileField: {
      const QWidget* field = w_.txbFile[kConcordanceFile];
      place = QPoint(frame.left() + field->width() - TwipsToPixels(1300),
                     frame.top() + field->mapTo(this, QPoint(0, 0)).y() + TwipsToPixels(400));
      break;
    }
    case PopUpAnchor::SettingsButton: {
      QPoint at = w_.cmdSetParameters->mapTo(this, QPoint(0, 0));
      place = QPoint(frame.left() + at.x() + TwipsToPixels(30),
                     frame.top() + at.y() + TwipsToPixels(730));
      break;
    }
    case PopUpAnchor::InitializeButton: {
      // Without a panel there is no button to measure, and the place stays at 0,0.
      if (!params_) break;
      const QWidget* button = params_->widgets().cmdInitialize;
      // Mapped to the panel and not to this window, since mapTo needs an ancestor of the button.
      QPoint at = button->mapTo(params_, QPoint(0, 0));
      QRect panel = params_->frameGeometry();
      place = QPoint(panel.left() + at.x() + TwipsToPixels(30),
                     panel.top() + at.y() + TwipsToPixels(730));
      break;
    }
  }
  return QRect(place, size);
}

// Focus events are only observed and still reach their box; a drag or drop is swallowed only when
// HandleDropOnWidget takes it.
bool FrmMain::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::FocusOut) {
    auto reason = static_cast<QFocusEvent*>(event)->reason();
    // Leaving the window or opening a menu is not leaving the box.
    bool withinWindow = reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason;
    if (withinWindow && watched == w_.txbExtraKeywords) TxbExtraKeywordsLostFocus();
    for (int i = 0; i < 4; ++i)
      if (withinWindow && watched == w_.txbFile[i]) TxbFileLostFocus(i);
  } else if (event->type() == QEvent::DragEnter || event->type() == QEvent::DragMove ||
             event->type() == QEvent::Drop) {
    // The output box is a scroll area, whose drag events arrive at its viewport.
    if ((watched == w_.txbFile[kInputFile] || watched == w_.txbOutput->viewport()) &&
        HandleDropOnWidget(event))
      return true;
  }
  return QWidget::eventFilter(watched, event);
}

// CmdQuitClick itself calls close(), which can lead back here; its quitting_ flag makes the second
// call return at once. The close is accepted in either case.
void FrmMain::closeEvent(QCloseEvent* event) {
  CmdQuitClick();
  event->accept();
}

}  // namespace quillary
