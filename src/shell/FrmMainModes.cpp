// The main window's modes and enabling rules, the display options, the
// extra-keywords box and the buttons of the left column and bottom strip.
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

#include "platform/FileSystem.h"
#include "run/Run.h"
#include "run/SavedState.h"
#include "run/ShowListing.h"
#include "run/WordListFiles.h"
#include "shell/ControlSync.h"
#include "shell/FrmMain.h"
#include "shell/FrmParams.h"
#include "shell/Mnemonics.h"
#include "shell/TabOrder.h"
#include "shell/WindowLook.h"
#include "text/ProgramText.h"

namespace quillary {

void FrmMain::SetListButtonCaption(const std::string& caption) {
  CallEngine([&](Engine& e) { quillary::SetListButtonCaption(e, caption); });
}

std::string FrmMain::ListButtonCaption() const {
  return Cp1252Bytes(WithoutMnemonic(w_.cmdListWords->text()));
}

void FrmMain::ConcealNumWords(bool concealTimeElapsed) {
  quillary::ConcealNumWords(engine_, concealTimeElapsed);
}

void FrmMain::SelectCreateMode() {
  if (w_.optCreate->isChecked())
    OptCreateClick();  // selecting it again still runs its handler
  else
    w_.optCreate->setChecked(true);
}

void FrmMain::OptCreateClick() {
  SetListButtonCaption(ProgramText(kCreateCaptionText));
  w_.cmdFile[kInputFile]->setEnabled(true);
  w_.cmdFile[kConcordanceFile]->setEnabled(true);
  w_.cmdFile[kSearchResultsFile]->setEnabled(false);
  w_.cmdFile[kKeywordsFile]->setEnabled(false);
  w_.cmdClearFile[kInputFile]->setEnabled(true);
  w_.cmdClearFile[kConcordanceFile]->setEnabled(!engine_.blnIndexFileInUse);
  w_.cmdClearFile[kSearchResultsFile]->setEnabled(false);
  w_.cmdClearFile[kKeywordsFile]->setEnabled(false);
  for (int i : {kInputFile, kConcordanceFile}) {
    w_.txbFile[i]->setEnabled(true);
    w_.txbFile[i]->setReadOnly(i == kConcordanceFile && engine_.blnIndexFileInUse);
  }
  w_.txbFile[kSearchResultsFile]->setEnabled(false);
  w_.txbFile[kKeywordsFile]->setEnabled(false);
  w_.lblExtraKeywords->setEnabled(false);
  w_.txbExtraKeywords->setEnabled(false);
  if (engine_.blnStartUpCompleted && engine_.blnWordsGot) CmdListWordsClick();
}

void FrmMain::OptSearchClick() {
  SetListButtonCaption(ProgramText(kSearchCaptionText));
  w_.txbFile[kInputFile]->setText(w_.txbFile[kInputFile]->text().trimmed());
  if (FileField(kInputFile).empty()) {
    ui_.MessageBox("Input file not specified.", ProgramText(34), MsgIcon::Exclamation,
                   MsgButtons::Ok);
    SelectCreateMode();
    return;
  }
  if (!engine_.blnWordsGot && !engine_.blnIndexFileInUse) {
    ui_.MessageBox(ProgramTextFormat(5), "Search", MsgIcon::Information, MsgButtons::Ok);
    SelectCreateMode();
    return;
  }
  for (int i : {kInputFile, kConcordanceFile}) {
    w_.cmdFile[i]->setEnabled(false);
    w_.cmdClearFile[i]->setEnabled(false);
    w_.txbFile[i]->setReadOnly(true);
  }
  for (int i : {kSearchResultsFile, kKeywordsFile}) {
    w_.cmdFile[i]->setEnabled(true);
    w_.cmdClearFile[i]->setEnabled(true);
    w_.txbFile[i]->setEnabled(true);
    w_.txbFile[i]->setReadOnly(false);
  }
  w_.lblExtraKeywords->setEnabled(true);
  w_.txbExtraKeywords->setEnabled(true);
  const std::string keywordsFile = FileField(kKeywordsFile);
  if (FileExists(keywordsFile)) {
    engine_.strSearchWordsFile = keywordsFile;
    CallEngine([](Engine& e) { AttemptToReadSearchWords(e); });
  }
}

void FrmMain::EnableControls(bool enable) {
  // Disabling the focused control sends Qt's focus on to the next enabled
  // one, far down the window; the work over, it goes back.
  if (!enable && !focusBeforeWork_) focusBeforeWork_ = focusWidget();
  const bool create = IsCreateMode();
  if (enable) {
    quillary::SetControlsEnabled(this, true, false, true, false, false);
    w_.cmdFile[kInputFile]->setEnabled(create);
    w_.cmdFile[kConcordanceFile]->setEnabled(create);
    w_.cmdFile[kSearchResultsFile]->setEnabled(!create);
    w_.cmdFile[kKeywordsFile]->setEnabled(!create);
    w_.txbFile[kInputFile]->setReadOnly(!create);
    // The concordance row stays locked while it shows the index file.
    w_.txbFile[kConcordanceFile]->setReadOnly(!create || engine_.blnIndexFileInUse);
    w_.txbFile[kSearchResultsFile]->setReadOnly(create);
    w_.txbFile[kKeywordsFile]->setReadOnly(create);
    for (int i = 0; i < 4; ++i)
      w_.cmdClearFile[i]->setEnabled(w_.cmdFile[i]->isEnabled() &&
                                     !w_.txbFile[i]->text().isEmpty());
    // The row that shows the index in use is locked.
    if (engine_.blnIndexFileInUse) w_.cmdClearFile[kConcordanceFile]->setEnabled(false);
    w_.txbExtraKeywords->setEnabled(!create);
    w_.cmdClearExtraKeywords->setEnabled(!create && !w_.txbExtraKeywords->text().isEmpty());
  } else {
    quillary::SetControlsEnabled(this, false, false, true, false, true);
    w_.txbOutput->setEnabled(true);
    w_.cmdListWords->setEnabled(true);
    w_.cmdQuit->setEnabled(true);
  }
  EnableDisplayCombos(enable);
  const std::string& extension = engine_.strInputFileExtension;
  bool lineBreaksApply = !extension.empty() && extension != "docx" && extension != "htm" &&
                         extension != "html" && extension != "xml";
  w_.chkShowLineBreaks->setEnabled(enable && lineBreaksApply);
  if (enable) SetListButtonCaption("");
  if (enable && focusBeforeWork_) {
    TrySetFocus(focusBeforeWork_);
    focusBeforeWork_ = nullptr;
  }
  UpdateExportButton();
  update();
}

void FrmMain::EnableDisplayCombos(bool enable) {
  w_.cboWordOrder->setEnabled(enable);
  w_.cboContextSize->setEnabled(enable);
  w_.cboSortLines->setEnabled(enable);
}

void FrmMain::EnableViewConcordanceButton() {
  w_.cmdViewFile[0]->setEnabled(!w_.txbFile[kConcordanceFile]->text().isEmpty() &&
                                engine_.blnConcordanceFileWritten);
}

bool FrmMain::TrySetFocus(QWidget* control) {
  return quillary::TrySetFocus(control);
}

void FrmMain::SetTheFocus() {
  if (!isVisible()) return;
  // The focus stays where the person put it; it is placed only when it has
  // nowhere to be (start-up, or its control was just disabled or hidden).
  if (!FocusIsUsable(this) && !TrySetFocus(w_.cmdFile[kInputFile])) TrySetFocus(w_.cmdListWords);
  w_.lblTwirler->setText(" ");
}

void FrmMain::ListWordsForDisplayOption() {
  if (listingByOption_) {
    relistPending_ = true;  // listed again with the newest options once this listing ends
    return;
  }
  listingByOption_ = true;
  do {
    relistPending_ = false;
    CallEngine([](Engine& e) { ListWords(e); });
  } while (relistPending_);
  listingByOption_ = false;
}

void FrmMain::DisplayOptionChanged() {
  if (engine_.blnStartUpCompleted && engine_.blnWordsGot) ListWordsForDisplayOption();
  SetTheFocus();
}

void FrmMain::CboContextSizeClick() {
  if (!engine_.blnStartUpCompleted) return;
  const std::string& extension = engine_.strInputFileExtension;
  bool lineBreaksApply =
      extension.find("htm") == std::string::npos && extension != "xml" && extension != "docx";
  w_.chkShowLineBreaks->setEnabled(w_.cboContextSize->currentIndex() > 0 && lineBreaksApply);
  engine_.intContextSize = w_.cboContextSize->currentIndex();
  EnableSortLevels();
  // Only the words of the input in the row are listed, never an old table.
  if (engine_.blnWordsGot)
    ListWordsForDisplayOption();
  else
    WidgetsToControls();
  SetTheFocus();
}

void FrmMain::ChkDisableClick() {
  bool disabled = w_.chkDisable->isChecked() && !w_.txbFile[kConcordanceFile]->text().isEmpty();
  w_.chkDisable->setToolTip(disabled ? "Output to file is disabled." : QString());
  SetTheFocus();
}

void FrmMain::TxbExtraKeywordsLostFocus() {
  if (listingByOption_) return;  // the listing in progress uses the keywords
  w_.txbExtraKeywords->setText(w_.txbExtraKeywords->text().trimmed());
  if (w_.txbExtraKeywords->text().isEmpty()) {
    engine_.intNumKeywords = 0;
    return;
  }
  CallEngine([](Engine& e) { GetExtraKeywords(e); });
}

void FrmMain::CmdClearExtraKeywordsClick() {
  if (listingByOption_) return;
  w_.txbExtraKeywords->clear();
  engine_.intNumKeywords = 0;
}

void FrmMain::CmdSetParametersClick() {
  ShowSettingsPanel();
}

void FrmMain::CmdListWordsClick() {
  if (listingByOption_) return;  // the display option's listing finishes first
  if (exporting_) {
    engine_.blnStop = true;  // the export ends at its next look, leaving no file
    return;
  }
  // A path typed and run at once, without leaving its box, is a new input too.
  if (engineDepth_ == 0 && IsCreateMode()) {
    TakeTypedInput(false);
    if (FileExists(FileField(kInputFile))) TakeTypedInput(true);
  }
  // The clock's seconds count from the press, not from the timer's last tick.
  if (engineDepth_ == 0 && w_.Timer2->isActive()) w_.Timer2->start();
  CallEngine([](Engine& e) { quillary::CmdListWordsClick(e); });
}

void FrmMain::CmdSaveStateClick() {
  std::string error;
  CallEngine([&](Engine& e) { error = SaveState(e, ""); });
  if (error.empty()) {
    ui_.PopUp(ProgramText(50), PopUpAnchor::SettingsButton,
              PixelsToTwips(w_.cmdSetParameters->width()), 300, 2000);
  } else {
    ui_.MessageBox(error, ProgramText(34), MsgIcon::Exclamation, MsgButtons::Ok);
  }
  SetTheFocus();
}

void FrmMain::CmdQuitClick() {
  if (quitting_) return;
  quitting_ = true;
  engine_.blnStop = true;  // a run in progress ends at its next yield
  if (w_.chkSaveStateOnQuit->isChecked()) CmdSaveStateClick();
  if (params_) params_->hide();
  close();
  QCoreApplication::quit();  // also ends a run's nested event processing
}

}  // namespace quillary
