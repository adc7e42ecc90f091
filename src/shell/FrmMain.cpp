// The main window: construction, start-up (Form_Load with Initialization) and
// the reset of its fields and controls (InitializeVariables).
#include "shell/FrmMain.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTimer>

#include "run/FileFields.h"
#include "run/SavedState.h"
#include "run/Session.h"
#include "run/TakeInputFile.h"
#include "run/WordListFiles.h"
#include "shell/Accessibility.h"
#include "shell/Cp1252.h"
#include "shell/FrmParams.h"
#include "shell/Keyboard.h"
#include "text/ProgramText.h"

namespace quillary {

FrmMain::FrmMain(QWidget* parent) : QWidget(parent) {
  setObjectName("frmMain");
  InstallAccessibleRoles();  // before any widget is made and asked for its role
  // BuildWidgets comes before the steps that style, connect and name the widgets.
  BuildWidgets();
  ApplyAppearance();
  ConnectHandlers();
  SetUpMainWindowKeyboard(*this);
  NameMainWindowControls(w_);
  // A size that fits a 1280x800 screen; the layouts follow the system font.
  QSize wanted(1180, 740);
  // Without a screen the wanted size stands. Otherwise a margin of 40 by 60 pixels stays free: 800
  // pixels of available height leave 740.
  if (QScreen* screen = QGuiApplication::primaryScreen())
    wanted = wanted.boundedTo(screen->availableGeometry().size() - QSize(40, 60));
  // The layouts' minimum comes last and wins over the screen limit, so no control is squeezed on a
  // small screen.
  resize(wanted.expandedTo(minimumSizeHint()));
}

FrmMain::~FrmMain() = default;

// Start-up in a fixed order: session, first-start values, saved state, input file, keywords,
// index. blnStartUpCompleted stays false until the last step. When the session cannot start, false
// is returned before the window is shown or a timer runs.
bool FrmMain::FormLoad() {
  engine_.blnStartUpCompleted = false;
  const SessionStart start = StartSession(engine_);
  if (!start.ok) {
    QMessageBox box(QMessageBox::Critical, QString(), FromCp1252(start.failure), QMessageBox::Ok);
    box.setObjectName("programTextFailure");
    box.exec();
    return false;
  }
  SetProgramIdentity();
  Initialization();
  // No state file yet, or a damaged one: the first-start values, silently.
  std::string error;
  // The empty name means the state file, which Initialization has just set through UseStateFile.
  CallEngine([&](Engine& e) { error = RestoreSavedState(e, ""); });
  // Resets again, so that nothing a failed restore may have set remains.
  if (!error.empty()) InitializeVariables(false);
  ConcealNumWords(true);
  show();

  // Trimmed before the test below, so a name of blanks counts as no input file.
  w_.txbFile[kInputFile]->setText(w_.txbFile[kInputFile]->text().trimmed());
  if (!FileField(kInputFile).empty()) CallEngine([](Engine& e) { UseDerivedConcordanceFile(e); });
  // The restored tick is dropped because StartUpWithInputFile settles the encoding afresh from the
  // file itself.
  w_.chkUTF8->setChecked(false);
  StartUpWithInputFile();
  // Restored text causes no change of focus, so the handler is run by hand to take the keywords
  // in.
  TxbExtraKeywordsLostFocus();
  CallEngine([](Engine& e) { TryUseIndexFile(e); });

  ConcealNumWords(true);
  EnableControls(true);
  EnableViewConcordanceButton();
  SetTheFocus();
  // With an index in use the settings panel opens without asking.
  if (engine_.blnIndexFileInUse) {
    ShowSettingsPanel();
  } else if (ui_.MessageBox("View Settings?", "Settings?", MsgIcon::None, MsgButtons::YesNo) ==
             MsgAnswer::Yes) {
    ShowSettingsPanel();
  }
  // Started only now: the message boxes above keep handling events, and a tick would otherwise
  // fall into a half-finished start-up.
  w_.Timer1->start();
  w_.Timer2->start();
  engine_.blnStartUpCompleted = true;
  return true;
}

void FrmMain::SetProgramIdentity() {
  version_ = QString::fromStdString(engine_.strVersion);
  setWindowTitle(FromCp1252(ProgramText(1)) + " " + version_);
}

void FrmMain::Initialization() {
  // Colours and fonts are set when the window is built; the limits when the
  // session starts.
  FillComboBoxes();
  UseStateFile(engine_);
  // Must follow the filling of the combo boxes, since choosing an index in an empty one has no
  // effect.
  InitializeVariables(false);
}

// The main window's fields are reset in either case; onlySettings adds the values of the settings
// panel. FormLoad passes false, so start-up does not create the panel here.
void FrmMain::InitializeVariables(bool onlySettings) {
  w_.cmdFile[kSearchResultsFile]->setEnabled(false);
  w_.txbFile[kSearchResultsFile]->setEnabled(false);
  w_.cmdClearFile[kSearchResultsFile]->setEnabled(false);
  engine_.blnStopWordsLoaded = false;
  engine_.blnWordsGot = false;
  engine_.blnConcordanceFileWritten = false;
  // Every file row is emptied below: nothing of the old input stays in use.
  DropIndexInUse();
  inputTaken_.clear();
  SelectCreateMode();
  engine_.strStopWordsFile.clear();
  UseStateFile(engine_);
  EraseFileSizes();
  w_.lblIndexFile->setText("Index file:");
  w_.lblTwirler->setText(" ");
  for (int i = 0; i < 4; ++i) SetFileField(i, "");
  w_.txbExtraKeywords->clear();
  w_.chkUTF8->setChecked(false);
  w_.chkFrequencies->setChecked(true);
  w_.chkShowLineBreaks->setChecked(false);
  w_.chkDisable->setChecked(false);
  w_.cboWordOrder->setCurrentIndex(0);
  w_.cboContextSize->setCurrentIndex(5);
  w_.cboSortLines->setCurrentIndex(0);
  if (onlySettings) {
    Controls& c = engine_.controls;
    // Taken in first, so that the values set below differ from the last copy; ControlsToWidgets
    // pushes only such values to the widgets.
    WidgetsToControls();
    c.cboThresholdFrequency = 0;
    c.chkIgnoreInfrequentWords = 0;
    c.chkIgnoreLists = 0;
    c.chkAllowWordsWithNumerals = 0;
    c.chkAllowWordsWithHyphens = 1;
    c.txbExtraStopWords.clear();
    c.txbStopWordsFile.clear();
    Params();  // reset by this procedure, so it exists from here on
    ControlsToWidgets();
    engine_.strExtraStopWords.clear();
  }
  // The widgets were set directly above, so the engine's copy is brought level with them before
  // any engine call reads it.
  WidgetsToControls();
}

// Handles the input file name brought back by the saved state. A refused file empties the field, a
// docx skips the text screening, and other files are screened and get their stop words chosen.
void FrmMain::StartUpWithInputFile() {
  const std::string input = FileField(kInputFile);
  if (input.empty()) return;
  bool ok = false;
  CallEngine([&](Engine& e) { ok = CheckInputFile(e, input); });
  RememberFolderOf(input);
  if (!ok) {
    SetFileField(kInputFile, "");
  } else if (IsDocxInput(input)) {
    // The user is asked only when a stop words file is named; otherwise nothing is read.
    if (!engine_.strStopWordsFile.empty()) {
      MsgAnswer answer = ui_.MessageBox(ProgramText(40) + "\r\n" + engine_.strStopWordsFile,
                                        ProgramText(42), MsgIcon::None, MsgButtons::YesNo);
      if (answer == MsgAnswer::Yes) CallEngine([](Engine& e) { AttemptToReadStopWords(e); });
    }
    w_.chkUTF8->setChecked(true);
  } else {
    ScreenAndChooseStopWords(input);
  }
  w_.cmdViewFile[0]->setEnabled(engine_.blnConcordanceFileWritten);
  std::string extension = LowerCaseExtension(input);
  // A search and not a comparison, so "htm", "html" and "xhtml" all count.
  if (extension.find("htm") != std::string::npos) {
    w_.chkShowLineBreaks->setChecked(false);
    w_.chkShowLineBreaks->setEnabled(false);
    // Set in the engine's controls because this box belongs to the settings panel, which may not
    // exist yet; ControlsToWidgets then passes it on.
    engine_.controls.chkIgnoreLists = 1;
    ControlsToWidgets();
  } else {
    w_.chkShowLineBreaks->setEnabled(true);
  }
}

}  // namespace quillary
