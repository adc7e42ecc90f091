// The file rows of the main window: the dialogs behind the file buttons, typed
// paths, the Clear and View buttons, the index-file look of the concordance
// row and the file-size labels.
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "platform/FileSystem.h"
#include "platform/NumberFormat.h"
#include "run/StopWordChoice.h"
#include "run/TakeInputFile.h"
#include "run/WordListFiles.h"
#include "shell/ControlSync.h"
#include "shell/FrmMain.h"
#include "shell/FrmParams.h"
#include "shell/Mnemonics.h"
#include "text/ProgramText.h"

namespace quillary {
namespace {

// The default case is the concordance row. Only the input row sets mustExist, as the program reads
// that file.
FileDialogRequest DialogFor(int index) {
  FileDialogRequest request;
  switch (index) {
    case kInputFile:
      request.title = "Specify input file";
      // The one entry has no pattern of its own: every file is listed.
      request.filter = "A text file or a docx file (*)";
      request.mustExist = true;
      break;
    case kSearchResultsFile:
      request.title = "Specify output file";
      break;
    case kKeywordsFile:
      request.title = "Specify keywords file";
      break;
    default:
      request.title = "Specify concordance (output) file";
      break;
  }
  return request;
}

// The callers check that the file exists before they ask for its length.
std::string SizeCaption(const char* prefix, const std::string& path) {
  return prefix + FormatFileSize(FileLength(path));
}

}  // namespace

void FrmMain::CmdFileClick(int index) {
  if (listingByOption_) return;  // the listing walks the words and keywords a new file replaces
  // The concordance button has three outcomes: without an input it shows a message, with an empty
  // row it fills in the derived name and opens no dialog, and with a name already there it opens
  // the dialog to replace it.
  if (index == kConcordanceFile) {
    if (FileField(kInputFile).empty()) {
      ui_.MessageBox("An input file must be specified before a concordance file.",
                     Cp1252Bytes(WithoutMnemonic(w_.cmdFile[kConcordanceFile]->text())),
                     MsgIcon::Information, MsgButtons::Ok);
      return;
    }
    if (FileField(kConcordanceFile).empty()) {
      CallEngine([](Engine& e) { UseDerivedConcordanceFile(e); });
      return;
    }
  }
  FileDialogRequest request = DialogFor(index);
  request.startFolder = DialogFolder();
  const QString chosen = dialogs_->GetFileName(this, request);
  // A cancelled dialog leaves the row and the engine as they were.
  if (chosen.isEmpty()) {
    SetTheFocus();
    return;
  }
  const std::string path = Utf8Bytes(chosen);
  // The input leaves here because InputFileChosen() fills the row itself and then replaces
  // everything that hangs on the input.
  if (index == kInputFile) {
    InputFileChosen(path);
    return;
  }
  SetFileField(index, path);
  switch (index) {
    case kSearchResultsFile:
      SetTheFocus();
      break;
    case kKeywordsFile:
      engine_.strSearchWordsFile = path;
      // The keywords are read at once only in search mode; in create mode just the file name is
      // noted.
      if (!IsCreateMode()) CallEngine([](Engine& e) { AttemptToReadSearchWords(e); });
      SetTheFocus();
      break;
    default:
      ConcordanceFileChosen();
      break;
  }
}

void FrmMain::InputFileChosen(const std::string& path) {
  SetFileField(kInputFile, path);
  NewInputFileChosen(path);
}

// The order matters: the old index and words go first, then the engine checks and screens the
// file, then InputChanged() moves the concordance row, and last the index is offered. Offered
// earlier, the index name in the row would be in the way of the derived one.
void FrmMain::NewInputFileChosen(const std::string& path) {
  // The same file chosen again is offered its index again.
  DropIndexInUse();
  engine_.blnWordsGot = false;
  ui_.SetOutputText("");
  EraseFileSizes();
  ui_.Repaint();
  InputTaking how;
  how.checked = [this, &path](const std::string& extension) {
    RememberFolderOf(path);
    // Line breaks can be shown for plain text only, so a docx input greys the box.
    w_.chkShowLineBreaks->setEnabled(extension == "txt");
  };
  how.screen = [this](const std::string& file, bool& utf8) {
    return ScreenServingWindow(file, utf8);
  };
  // The index is offered once the concordance row follows the new input.
  how.offerIndex = false;
  TakenInput taken;
  CallEngine([&](Engine& e) { taken = TakeInputFile(e, path, how); });
  switch (taken.refusal) {
    case InputRefusal::None:
      break;
    // A file that fails the check stays in its row to be corrected, and inputTaken_ still names
    // the previous input. The other refusals empty the row through RefuseChosenInput().
    case InputRefusal::Check:
      RememberFolderOf(path);
      SetTheFocus();
      return;
    default:
      RefuseChosenInput();
      return;
  }
  InputChanged(path, ConcordanceRow::Derived);
  // An index taken into use shows in the concordance row, which stays locked.
  CallEngine([](Engine& e) { TryUseIndexFile(e); });
  // DerivedConcordanceName() clears the engine's extension whenever InputChanged() works out a
  // name, so the one found while taking the file is put back here.
  engine_.strInputFileExtension = taken.extension;
  w_.chkDisable->setChecked(false);
  SetTheFocus();
}

void FrmMain::RefuseChosenInput() {
  SetFileField(kInputFile, "");
  InputChanged("", ConcordanceRow::Derived);
}

// The name is trimmed before it is compared, so that stray spaces cannot hide that it equals the
// input. A concordance written there would replace the document it is made from.
void FrmMain::ConcordanceFileChosen() {
  SetFileField(kConcordanceFile, Utf8Bytes(w_.txbFile[kConcordanceFile]->text().trimmed()));
  const std::string concordance = FileField(kConcordanceFile);
  const std::string input = FileField(kInputFile);
  if (input.empty() || concordance == input) {
    ui_.MessageBox(input.empty() ? ProgramTextFormat(101) : ProgramText(100), ListButtonCaption(),
                   MsgIcon::Exclamation, MsgButtons::Ok);
    SetFileField(kConcordanceFile, "");
    return;
  }
  engine_.strConcordanceFile = concordance;
  SetTheFocus();
}

void FrmMain::TxbFileLostFocus(int index) {
  // Not while a dialog or message is open over the window, nor during start-up or a run.
  if (QApplication::activeModalWidget() || !engine_.blnStartUpCompleted || engineDepth_ > 0) return;
  QLineEdit* box = w_.txbFile[index];
  if (box->text() != box->text().trimmed()) box->setText(box->text().trimmed());
  // A read-only input row (search mode) holds nothing typed: leaving it keeps
  // the words the search needs.
  if (index == kInputFile && !box->isReadOnly()) {
    // First half of taking a typed path: a changed path drops the old index and words, while
    // inputTaken_ and a derived concordance name wait for the check.
    TakeTypedInput(false);
    const std::string path = FileField(kInputFile);
    if (!path.empty()) {
      bool ok = false;
      CallEngine([&](Engine& e) { ok = CheckInputFile(e, path); });
      RememberFolderOf(path);
      // After a failed check inputTaken_ still names the old input, so a corrected path is later
      // compared with that one and its derived name is recognised.
      if (!ok) return;
      ScreenAndChooseStopWords(path);
    }
    TakeTypedInput(true);
    // Set even when the path is the same as before: the next listing reads the file again.
    engine_.blnWordsGot = false;
  }
  SetFileTooltip(index);
  SetTheFocus();
}

void FrmMain::ScreenAndChooseStopWords(const std::string& path) {
  bool utf8 = false;
  ScreenServingWindow(path, utf8);
  // The box is only ever switched on here; another result leaves the user's setting. It is set
  // before CallEngine(), which copies the widgets into the engine's controls.
  if (utf8) {
    w_.chkUTF8->setEnabled(true);
    w_.chkUTF8->setChecked(true);
  }
  CallEngine([](Engine& e) { ChooseStopWordsForDocument(e); });
}

void FrmMain::SetFileTooltip(int index) {
  const QString text = w_.txbFile[index]->text();
  if (text.size() >= 76)
    w_.cmdFile[index]->setToolTip(text);
  else
    w_.txbFile[index]->setToolTip(QString());
}

void FrmMain::RememberFolderOf(const std::string& path) {
  // The dialogs start where the last input was found, instead of changing
  // the process's current folder.
  if (!FileExists(path)) return;
  const std::string folder = FolderOf(path);
  // A folder that cannot be found never replaces the last good one, so the dialogs keep a usable
  // start.
  if (!folder.empty() && FolderExists(folder)) engine_.strCurrentFolder = folder;
}

QString FrmMain::DialogFolder() const {
  return FromUtf8Bytes(engine_.strCurrentFolder);
}

void FrmMain::CmdClearFileClick(int index) {
  if (listingByOption_) return;
  SetFileField(index, "");
  w_.cmdClearFile[index]->setEnabled(false);
  switch (index) {
    case kInputFile:
      w_.lblInputFilesize->clear();
      w_.lblConcordanceFilesize->clear();
      w_.chkUTF8->setChecked(false);
      w_.chkUTF8->setEnabled(false);
      w_.chkShowLineBreaks->setEnabled(false);
      // Emptied here because InputChanged() would keep a name the user chose, and does nothing at
      // all when no input had been taken.
      SetFileField(kConcordanceFile, "");
      InputChanged("", ConcordanceRow::Derived);
      break;
    case kSearchResultsFile:
      w_.lblSearchResultsFilesize->clear();
      break;
    case kKeywordsFile:
      CallEngine([](Engine& e) { EraseSearchWords(e); });
      // Only the message about loaded keywords is wiped; a listing in the output box stays.
      if (ui_.OutputText().find("keywords loaded from") != std::string::npos) ui_.SetOutputText("");
      break;
    default:
      // With an index in use, clearing gives up the index and brings back the look of the
      // concordance row; otherwise just the size and the View button follow the emptied name.
      if (engine_.blnIndexFileInUse) {
        engine_.blnIndexFileInUse = false;
        SetFileField(kConcordanceFile, "");
        ShowIndexFileMode(false);
      } else {
        w_.lblConcordanceFilesize->clear();
        w_.cmdViewFile[0]->setEnabled(false);
      }
      break;
  }
  ui_.FlushOutput();
  SetTheFocus();
}

// For on, blnIndexFileInUse and strIndexFile must be set beforehand: the row shows the name, and
// ShowIndexFileSize() keeps its label hidden without the flag. Both directions empty the output
// box.
void FrmMain::ShowIndexFileMode(bool on) {
  w_.cmdFile[kConcordanceFile]->setVisible(!on);
  if (on) SetFileField(kConcordanceFile, engine_.strIndexFile);
  // The row goes back to the concordance file: the input's derived name.
  if (!on && IsIndexFileName(FileField(kConcordanceFile))) {
    const std::string derived = DerivedConcordanceName(FileField(kInputFile));
    SetFileField(kConcordanceFile, derived);
    engine_.strConcordanceFile = derived;
  }
  w_.txbFile[kConcordanceFile]->setReadOnly(on);
  // Clear stays off while the row shows the index, and also when there is nothing in the row to
  // clear.
  w_.cmdClearFile[kConcordanceFile]->setEnabled(!on &&
                                                !w_.txbFile[kConcordanceFile]->text().isEmpty());
  w_.lblIndexFile->setVisible(on);
  w_.lblUsingIndexFile->setVisible(on);
  if (on) {
    w_.lblIndexFilesize->clear();
    ShowIndexFileSize();
  }
  w_.chkDisable->setVisible(!on);
  ui_.SetOutputText("");
  ui_.Repaint();
}

void FrmMain::EraseFileSizes() {
  for (QLabel* label : {w_.lblInputFilesize, w_.lblConcordanceFilesize, w_.lblIndexFilesize,
                        w_.lblSearchResultsFilesize})
    label->clear();
}

void FrmMain::ShowInputFileSize() {
  const std::string input = FileField(kInputFile);
  if (!FileExists(input)) return;
  w_.lblInputFilesize->setText(FromUtf8Bytes(SizeCaption("Input filesize: ", input)));
  w_.lblInputFilesize->setVisible(true);
}

void FrmMain::ShowConcordanceFileSize() {
  const std::string& file = engine_.strConcordanceFile;
  // Existing is not enough: a file that the engine has not marked as written shows no size.
  bool shown = FileExists(file) && engine_.blnConcordanceFileWritten;
  if (shown)
    w_.lblConcordanceFilesize->setText(FromUtf8Bytes(SizeCaption("Concordance filesize: ", file)));
  w_.lblConcordanceFilesize->setVisible(shown);
}

void FrmMain::ShowIndexFileSize() {
  const std::string& file = engine_.strIndexFile;
  if (!FileExists(file)) return;
  if (engine_.blnIndexFileInUse)
    w_.lblIndexFilesize->setText(FromUtf8Bytes(SizeCaption("Index filesize: ", file)));
  w_.lblIndexFilesize->setVisible(engine_.blnIndexFileInUse);
}

}  // namespace quillary
