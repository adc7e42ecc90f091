// A change of the input file, however it comes (typed, chosen, dropped,
// restored, loaded from a settings file, cleared): what belonged to the old
// input — its index, its word table, its derived concordance name — goes.
#include <QLineEdit>
#include <QPushButton>

#include "run/FileFields.h"
#include "shell/FrmMain.h"

namespace quillary {

std::string FrmMain::DerivedConcordanceName(const std::string& input) {
  // Also sets the engine's input extension: the last call is for the new input.
  engine_.strInputFileExtension.clear();
  return input.empty() ? "" : DeriveConcordanceFileName(engine_, input);
}

void FrmMain::DropIndexInUse() {
  if (!engine_.blnIndexFileInUse) return;
  engine_.blnIndexFileInUse = false;
  engine_.strIndexFile.clear();
  ShowIndexFileMode(false);
}

void FrmMain::ForgetOldInput(const std::string& input) {
  if (input == inputTaken_) return;
  // A row that showed the index gets the derived name of the input in the field.
  DropIndexInUse();
  // The words were read from the old input: a listing must read the new one.
  engine_.blnWordsGot = false;
}

void FrmMain::InputChanged(const std::string& input, ConcordanceRow row) {
  if (input == inputTaken_) return;
  ForgetOldInput(input);
  const std::string shown = FileField(kConcordanceFile);
  const std::string oldDerived = DerivedConcordanceName(inputTaken_);
  inputTaken_ = input;
  const std::string derived = DerivedConcordanceName(input);
  // A name the user typed or chose stays; one the program put there follows
  // the input, so a run never writes over the old document's concordance.
  const bool programsName = shown.empty() || shown == oldDerived;
  if (row == ConcordanceRow::Kept || !programsName) return;
  SetFileField(kConcordanceFile, derived);
  engine_.strConcordanceFile = derived;
  // As enabling the window would set it: the row may have been empty before.
  w_.cmdClearFile[kConcordanceFile]->setEnabled(w_.cmdFile[kConcordanceFile]->isEnabled() &&
                                                !derived.empty());
}

void FrmMain::TakeTypedInput(bool checked) {
  QLineEdit* box = w_.txbFile[kInputFile];
  if (box->text() != box->text().trimmed()) box->setText(box->text().trimmed());
  if (checked)
    InputChanged(FileField(kInputFile), ConcordanceRow::Derived);
  else
    ForgetOldInput(FileField(kInputFile));
}

}  // namespace quillary
