// The line sort's combo box (levels above the context size disabled) and the
// Export... button: the save dialog with its choices, and the export made
// like a run, with the progress bar and the run button as its Stop.
#include <QComboBox>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QStandardItemModel>

#include "run/ListingExport.h"
#include "run/Run.h"
#include "shell/FrmMain.h"
#include "text/ProgramText.h"

namespace quillary {

namespace {

// The choice behind the dialog's filter; without one (a dialog that shows
// no filters), by the name's extension.
const ExportChoice& ChoiceFor(const QString& filter, const QString& path) {
  // A filter that equals a choice's text exactly wins over the name; otherwise the extension
  // decides, compared in lower case, so "List.CSV" counts as csv.
  const auto& choices = ExportChoices();
  for (const auto& choice : choices)
    if (filter == choice.filter) return choice;
  const QString suffix = QFileInfo(path).suffix().toLower();
  for (const auto& choice : choices)
    if (suffix == choice.extension) return choice;
  // An unknown or missing extension takes the first choice, so the list must hold at least one.
  return choices.front();
}

QString ExportFilters() {
  QStringList filters;
  for (const auto& choice : ExportChoices()) filters << choice.filter;
  return filters.join(";;");
}

}  // namespace

void FrmMain::FillSortLinesCombo() {
  // Blocked because a change of index runs DisplayOptionChanged(), which filling the list must not
  // set off.
  QSignalBlocker block(w_.cboSortLines);
  w_.cboSortLines->clear();
  for (const std::string& caption : LineSortCaptions())
    w_.cboSortLines->addItem(QString::fromStdString(caption));
  w_.cboSortLines->setCurrentIndex(0);
  EnableSortLevels();
}

void FrmMain::EnableSortLevels() {
  auto* model = qobject_cast<QStandardItemModel*>(w_.cboSortLines->model());
  if (!model) return;
  const int contextSize = w_.cboContextSize->currentIndex();
  // The context combo lists 0 to 9 in order, so its index is the size: at size 2 an entry of level
  // 3 is greyed and one of level 2 can be chosen.
  for (int i = 0; i < model->rowCount(); ++i)
    if (QStandardItem* item = model->item(i)) item->setEnabled(LineSortLevelOf(i) <= contextSize);
}

bool FrmMain::ExportAvailable() const {
  return engine_.blnWordsGot && engine_.lngNumWordsIncluded > 0 && !exporting_ &&
         !listingByOption_ && engine_.strListButtonCaption != ProgramText(74);
}

void FrmMain::UpdateExportButton() {
  w_.cmdExport->setEnabled(ExportAvailable());
}

void FrmMain::CmdExportClick() {
  if (!ExportAvailable()) return;
  QString filter;
  FileDialogRequest request;
  request.title = "Export";
  request.filter = ExportFilters();
  request.startFolder = DialogFolder();
  request.save = true;
  request.selectedFilter = &filter;
  QString path = Dialogs().GetFileName(this, request);
  if (path.isEmpty()) return;
  const ExportChoice& choice = ChoiceFor(filter, path);
  // A bare name gets the extension of the choice, so "words" becomes "words.csv" for a csv choice;
  // a name that already has a suffix is kept as it is.
  if (QFileInfo(path).suffix().isEmpty()) path += QString(".") + choice.extension;
  ExportTo(path.toStdString(), choice);
}

void FrmMain::ExportTo(const std::string& path, const ExportChoice& choice) {
  ExportOutcome outcome;
  // Set before the engine call, so that ExportAvailable() refuses a second export while this one
  // runs and yields.
  exporting_ = true;
  CallEngine([&](Engine& e) {
    e.ui->EnableControls(false);
    quillary::SetListButtonCaption(e, ProgramText(kStopCaptionText));
    // A stop left over from earlier would end the export at once; it is cleared again afterwards
    // so that this one does not carry into the next run.
    e.blnStop = false;
    ResetProgressLabel(e);
    outcome = RunExport(
        e, path, choice,
        [&e](int64_t done, int64_t total) {
          UpdateProgressBar(e, done, total, 0);
          e.YieldNow();
        },
        [&e] { return e.blnStop; });
    e.blnStop = false;
    e.ui->SetLabelCaption(Label::TotalNumOccurrences, "");
  });
  // Cleared before the controls come back, since ExportAvailable() answers false as long as it is
  // set.
  exporting_ = false;
  EnableControls(true);
  if (outcome.written)
    ui_.PopUp(choice.wordList ? "Word list exported" : "Concordance lines exported",
              PopUpAnchor::ConcordanceFileField, 3500, 300, 2500);
  else if (outcome.stopped)
    ui_.PopUp("Export stopped", PopUpAnchor::ConcordanceFileField, 3500, 300, 2500);
  else
    ui_.MessageBox(outcome.error, "Export error", MsgIcon::Exclamation, MsgButtons::Ok);
  SetTheFocus();
}

}  // namespace quillary
