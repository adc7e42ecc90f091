// The settings panel: its controls in three groups, its placement beside the
// main window, and its handlers.
#include "shell/FrmParams.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>
#include <cmath>

#include "run/SavedState.h"
#include "run/WordListFiles.h"
#include "shell/Accessibility.h"
#include "shell/ControlSync.h"
#include "shell/FrmMain.h"
#include "shell/Keyboard.h"
#include "shell/MakeWidget.h"
#include "shell/Mnemonics.h"
#include "shell/TabOrder.h"
#include "shell/WindowLook.h"
#include "shell/WindowPlacement.h"
#include "text/Languages.h"

namespace quillary {
namespace {}  // namespace

// A window owned by the main window, as a dialog is: it stays above it and
// goes with it. Not Qt::Tool: Qt lets the owner's Alt letters act while a
// tool window is active, and they would clash with the panel's own.
FrmParams::FrmParams(FrmMain& main) : QWidget(&main, Qt::Dialog), main_(main) {
  setObjectName("frmParams");
  // The order of the calls from here on matters: the widgets must exist before the texts, fonts
  // and values are set, and the handlers are connected only once the values are loaded, as a check
  // box also signals changes made by code.
  BuildWidgets();
  // The caption of the main window's button gives the title, so the main window's widgets must be
  // built before the panel is.
  setWindowTitle(WithoutMnemonic(main_.widgets().cmdSetParameters->text()));
  w_.cmdSelectStopWordsFile[0]->setToolTip(
      "This is for a file containing stop words (words which should be ignored).");
  w_.cmdSelectStopWordsFile[1]->setToolTip(
      "This is for a file containing words in some language which are to be ignored.");
  w_.txbExtraStopWords->setToolTip(
      "Add additional stop words here.  Words must be separated by spaces, not commas.");
  SetWindowFontName(this, "Arial");
  SetWindowBackColor(this, kBackColor);
  // The panel starts from the values the controls hold, which are its storage
  // until now; the stop-words box shows the main window's file.
  Controls& controls = main_.engine().controls;
  controls.txbStopWordsFile = main_.engine().strStopWordsFile;
  // This takes the place of the mirror in ControlsToWidgets. The check boxes hold 0 or 1 and the
  // list an index from 0 up, so -1 matches none of them.
  Controls blank;
  blank.txbStopWordsFile = "\x01";  // differs from every real value: all are pushed
  blank.txbExtraStopWords = "\x01";
  blank.chkAllowWordsWithHyphens = blank.chkAllowWordsWithNumerals = -1;
  blank.chkIgnoreInfrequentWords = blank.chkIgnoreLists = blank.cboThresholdFrequency = -1;
  Handlers quiet;
  ControlsToWidgets(controls, blank, quiet);  // loading runs no handlers
  ConnectHandlers();
  SetUpParamsKeyboard(*this, main_);
  NameParamsControls(w_);
  // Sized last, once the font is set, because the size the layouts ask for depends on it.
  adjustSize();
}

// Creates the controls inside their three frames and lays them out, without loading values or
// connecting signals. The widgets belong to Qt's parent tree, which deletes them with the panel;
// the pointers in w_ own nothing.
void FrmParams::BuildWidgets() {
  auto* root = new QVBoxLayout(this);
  w_.Frame1 = Make<QGroupBox>(this, "Frame1");
  w_.Frame3 = Make<QGroupBox>(this, "Frame3");
  w_.Frame5 = Make<QGroupBox>(this, "Frame5");

  auto* rules = new QGridLayout(w_.Frame1);
  w_.lblAllowWordsWith = Make<QLabel>(w_.Frame1, "lblAllowWordsWith", "Allow 'words' with:");
  w_.chkAllowWordsWithHyphens = Make<QCheckBox>(w_.Frame1, "chkAllowWordsWithHyphens", "hyphens -");
  w_.chkAllowWordsWithNumerals =
      Make<QCheckBox>(w_.Frame1, "chkAllowWordsWithNumerals", "numerals");
  w_.Label2 = Make<QLabel>(w_.Frame1, "Label2", "Numbers are not regarded as words.");
  w_.chkIgnoreInfrequentWords =
      Make<QCheckBox>(w_.Frame1, "chkIgnoreInfrequentWords", "Ignore words with fewer than");
  w_.cboThresholdFrequency = Make<QComboBox>(w_.Frame1, "cboThresholdFrequency");
  // The entry at index i reads i + 2: index 0 is "2", index 3 is "5", index 18 is "20".
  // WidgetsToControls stores the index and not the number, so another first entry would change
  // what a stored value means.
  for (int i = 2; i <= 20; ++i) w_.cboThresholdFrequency->addItem(QString::number(i));
  w_.lblOccurrences = Make<QLabel>(w_.Frame1, "lblOccurrences", "occurrences");
  w_.chkIgnoreLists = Make<QCheckBox>(w_.Frame1, "chkIgnoreLists", "Skip lists in HTML files");
  rules->addWidget(w_.lblAllowWordsWith, 0, 0);
  rules->addWidget(w_.chkAllowWordsWithHyphens, 0, 1);
  rules->addWidget(w_.chkAllowWordsWithNumerals, 0, 2);
  rules->addWidget(w_.Label2, 0, 3);
  // Box, list and label read as one sentence, "Ignore words with fewer than 5 occurrences". The
  // stretch at the end takes the spare width and so keeps the three together.
  auto* infrequent = new QHBoxLayout;
  infrequent->addWidget(w_.chkIgnoreInfrequentWords);
  infrequent->addWidget(w_.cboThresholdFrequency);
  infrequent->addWidget(w_.lblOccurrences);
  infrequent->addStretch(1);
  rules->addLayout(infrequent, 1, 0, 1, 4);
  rules->addWidget(w_.chkIgnoreLists, 2, 0, 1, 4);

  auto* stop = new QGridLayout(w_.Frame3);
  w_.Label1 = Make<QLabel>(w_.Frame3, "Label1", "Stop words file:");
  w_.txbStopWordsFile = Make<QLineEdit>(w_.Frame3, "txbStopWordsFile");
  // Set before the minimum width is measured further down, since that measure uses the font of
  // this box.
  w_.txbStopWordsFile->setFont(FixedPitchFont(font()));
  w_.cmdClearStopWordsFile = Make<QPushButton>(w_.Frame3, "cmdClearStopWordsFile", "Clear");
  // Index 1 chooses by language and index 0 takes any file; CmdSelectStopWordsFileClick tells them
  // apart by this index. On the screen 1 stands to the left of 0.
  w_.cmdSelectStopWordsFile[1] = Make<QPushButton>(w_.Frame3, "cmdSelectStopWordsFile1",
                                                   "Select file of stop words in some language");
  w_.cmdSelectStopWordsFile[0] =
      Make<QPushButton>(w_.Frame3, "cmdSelectStopWordsFile0", "Select some other stop words file");
  w_.cmdListStopWords = Make<QPushButton>(w_.Frame3, "cmdListStopWords", "List");
  w_.lblIgnoreTheseWords = Make<QLabel>(w_.Frame3, "lblIgnoreTheseWords", "Extra stop words:");
  w_.txbExtraStopWords = Make<QLineEdit>(w_.Frame3, "txbExtraStopWords");
  w_.cmdClearExtraStopWords = Make<QPushButton>(w_.Frame3, "cmdClearExtraStopWords", "Clear");
  stop->addWidget(w_.Label1, 0, 0);
  stop->addWidget(w_.txbStopWordsFile, 0, 1);
  stop->addWidget(w_.cmdClearStopWordsFile, 0, 2);
  auto* choose = new QHBoxLayout;
  choose->addWidget(w_.cmdSelectStopWordsFile[1]);
  choose->addWidget(w_.cmdSelectStopWordsFile[0]);
  stop->addLayout(choose, 1, 1);
  stop->addWidget(w_.cmdListStopWords, 1, 2);
  stop->addWidget(w_.lblIgnoreTheseWords, 2, 0);
  stop->addWidget(w_.txbExtraStopWords, 2, 1);
  stop->addWidget(w_.cmdClearExtraStopWords, 2, 2);
  // The column of the text boxes takes the extra width when the panel is widened; labels and
  // buttons keep theirs.
  stop->setColumnStretch(1, 1);
  // Room for about 48 characters. Longer paths scroll inside the box, and Housekeeping adds a
  // tooltip with the whole path from 58 characters on.
  w_.txbStopWordsFile->setMinimumWidth(
      w_.txbStopWordsFile->fontMetrics().horizontalAdvance(QString(48, 'x')));

  auto* buttons = new QGridLayout(w_.Frame5);
  // Index 0 saves and index 1 loads; CmdSaveLoadStateClick relies on it.
  w_.cmdSaveLoadState[0] =
      Make<QPushButton>(w_.Frame5, "cmdSaveLoadState0", "Save settings to file");
  w_.cmdSaveLoadState[1] =
      Make<QPushButton>(w_.Frame5, "cmdSaveLoadState1", "Load settings from file");
  w_.cmdInitialize = Make<QPushButton>(w_.Frame5, "cmdInitialize", "Reinitialize settings");
  w_.cmdClose = Make<QPushButton>(w_.Frame5, "cmdClose", "Close panel");
  w_.cmdQuit = Make<QPushButton>(w_.Frame5, "cmdQuit", "Quit program");
  buttons->addWidget(w_.cmdSaveLoadState[0], 0, 0);
  buttons->addWidget(w_.cmdSaveLoadState[1], 0, 1);
  buttons->addWidget(w_.cmdInitialize, 0, 2);
  buttons->addWidget(w_.cmdClose, 1, 1);
  buttons->addWidget(w_.cmdQuit, 1, 2);

  root->addWidget(w_.Frame1);
  root->addWidget(w_.Frame3);
  root->addWidget(w_.Frame5);
}

// To be called once: a second call would connect the signals again and run each handler twice. The
// handlers of the boxes and the list must agree with those that ControlsToWidgets passes on, or a
// change made by the engine would act differently from a click.
void FrmParams::ConnectHandlers() {
  auto focusClose = [this] { FocusCloseWhenLost(); };
  connect(w_.chkAllowWordsWithHyphens, &QCheckBox::toggled, this, focusClose);
  connect(w_.chkAllowWordsWithNumerals, &QCheckBox::toggled, this, focusClose);
  connect(w_.chkIgnoreLists, &QCheckBox::toggled, this, &FrmParams::ChkIgnoreListsClick);
  connect(w_.chkIgnoreInfrequentWords, &QCheckBox::toggled, this,
          &FrmParams::FocusCloseAfterStartUp);
  connect(w_.cboThresholdFrequency, &QComboBox::currentIndexChanged, this,
          &FrmParams::FocusCloseAfterStartUp);
  connect(w_.cmdClearStopWordsFile, &QPushButton::clicked, this,
          &FrmParams::CmdClearStopWordsFileClick);
  connect(w_.cmdListStopWords, &QPushButton::clicked, this, &FrmParams::CmdListStopWordsClick);
  // The index is captured by value, so each button keeps its own 0 or 1 after the loop has ended.
  for (int i = 0; i < 2; ++i) {
    connect(w_.cmdSelectStopWordsFile[i], &QPushButton::clicked, this,
            [this, i] { CmdSelectStopWordsFileClick(i); });
    connect(w_.cmdSaveLoadState[i], &QPushButton::clicked, this,
            [this, i] { CmdSaveLoadStateClick(i); });
  }
  // Return does not take the focus away, so it is connected by itself to accept the path. Leaving
  // the box afterwards runs the same handler again.
  connect(w_.txbStopWordsFile, &QLineEdit::returnPressed, this,
          &FrmParams::TxbStopWordsFileLostFocus);
  // QLineEdit has no signal for the loss of focus alone (editingFinished comes with Return too),
  // so eventFilter watches both boxes.
  w_.txbStopWordsFile->installEventFilter(this);
  w_.txbExtraStopWords->installEventFilter(this);
  connect(w_.cmdClearExtraStopWords, &QPushButton::clicked, this,
          &FrmParams::CmdClearExtraStopWordsClick);
  connect(w_.cmdInitialize, &QPushButton::clicked, this, &FrmParams::CmdInitializeClick);
  connect(w_.cmdClose, &QPushButton::clicked, this, &FrmParams::CmdCloseClick);
  connect(w_.cmdQuit, &QPushButton::clicked, this, &FrmParams::CmdQuitClick);
}

// Reads the state of the panel without changing a widget. The threshold is stored as its list
// index, and the two texts are stored in different encodings: the path as UTF-8, the extra words
// as Windows-1252.
void FrmParams::WidgetsToControls(Controls& c) const {
  c.chkAllowWordsWithHyphens = w_.chkAllowWordsWithHyphens->isChecked() ? 1 : 0;
  c.chkAllowWordsWithNumerals = w_.chkAllowWordsWithNumerals->isChecked() ? 1 : 0;
  c.chkIgnoreInfrequentWords = w_.chkIgnoreInfrequentWords->isChecked() ? 1 : 0;
  c.cboThresholdFrequency = w_.cboThresholdFrequency->currentIndex();
  c.chkIgnoreLists = w_.chkIgnoreLists->isChecked() ? 1 : 0;
  c.txbStopWordsFile = Utf8Bytes(w_.txbStopWordsFile->text());
  c.txbExtraStopWords = Cp1252Bytes(w_.txbExtraStopWords->text());
  // Derived from the same text as the line above; the two must be refreshed together.
  c.txbExtraStopWordsLacking = LackingIn1252(w_.txbExtraStopWords->text());
}

// Each merge gets the widget, the control's value and the mirror's value, and for boxes and the
// list also the handler a click would run. Those handlers are collected in the list passed in, so
// the caller decides whether they run; the constructor drops them.
void FrmParams::ControlsToWidgets(Controls& c, const Controls& m, Handlers& handlers) {
  auto focusClose = [this] { FocusCloseWhenLost(); };
  auto afterStartUp = [this] { FocusCloseAfterStartUp(); };
  MergeCheck(w_.chkAllowWordsWithHyphens, c.chkAllowWordsWithHyphens, m.chkAllowWordsWithHyphens,
             handlers, focusClose);
  MergeCheck(w_.chkAllowWordsWithNumerals, c.chkAllowWordsWithNumerals, m.chkAllowWordsWithNumerals,
             handlers, focusClose);
  MergeCheck(w_.chkIgnoreInfrequentWords, c.chkIgnoreInfrequentWords, m.chkIgnoreInfrequentWords,
             handlers, afterStartUp);
  MergeCombo(w_.cboThresholdFrequency, c.cboThresholdFrequency, m.cboThresholdFrequency, handlers,
             afterStartUp);
  MergeCheck(w_.chkIgnoreLists, c.chkIgnoreLists, m.chkIgnoreLists, handlers,
             [this] { ChkIgnoreListsClick(); });
  // The text boxes pass no handler, because theirs belong to leaving the box and not to a change
  // of text. The last two arguments are a pair of opposite conversions, widget text to bytes and
  // back, and must use the same encoding.
  MergeText(w_.txbStopWordsFile, c.txbStopWordsFile, m.txbStopWordsFile, Utf8Bytes, FromUtf8Bytes);
  MergeText(w_.txbExtraStopWords, c.txbExtraStopWords, m.txbExtraStopWords, Cp1252Bytes,
            FromCp1252Bytes);
  // Taken after the merge, so that it matches the text the box ends up with.
  c.txbExtraStopWordsLacking = LackingIn1252(w_.txbExtraStopWords->text());
}

// The search goes through the whole tree of children, and the panel is itself a child of the main
// window, so its own controls turn up as well. The test on window() drops them; without it the
// panel would try to keep clear of itself.
std::vector<QRect> FrmParams::MainWindowControlAreas() const {
  std::vector<QRect> areas;
  for (QWidget* control : main_.findChildren<QWidget*>()) {
    // The bit is set in TabFocus, StrongFocus and WheelFocus but not in NoFocus or ClickFocus.
    // Labels and frames normally fail the test, so they may be covered.
    const bool reachable = control->focusPolicy() & Qt::TabFocus;
    if (control->window() != &main_ || !control->isVisible() || !reachable) continue;
    if (control == main_.widgets().txbOutput) continue;  // the listing may be covered
    // In screen coordinates, as the candidate places are, so that the two can be compared.
    areas.emplace_back(control->mapToGlobal(QPoint(0, 0)), control->size());
  }
  return areas;
}

// Lists five places in order of preference and moves to the one FirstClearPlace picks, given the
// screen area and the controls to keep clear of.
void FrmParams::PlaceBesideMainWindow() {
  const QRect main = main_.frameGeometry();
  // size() leaves out the title bar and borders, while frameGeometry() includes them and move()
  // sets the corner of the frame; the extra makes the sizes comparable.
  const QSize size = this->size() + FrameExtra(this);
  const QWidget* output = main_.widgets().txbOutput;
  const QRect box(output->mapToGlobal(QPoint(0, 0)), output->size());
  // Keeps the last candidate inside the output box. With the box ending at (999, 799), a panel of
  // 400 by 300 and a gap of 7, its corner is (593, 493) and its last pixel (992, 792), 7 short of
  // the box on both sides. The added (1, 1) is needed because QRect's right and bottom are the
  // last pixels inside.
  const int gap = main_.TwipsToPixels(100);
  // Beside the main window where the screen has room, else over its output
  // box at the lower right: never over its buttons when it can be helped.
  const std::vector<QRect> candidates = {
      QRect(QPoint(main.right() + 1, main.top()), size),
      QRect(QPoint(main.left() - size.width(), main.top()), size),
      QRect(QPoint(main.left(), main.bottom() + 1), size),
      QRect(QPoint(main.left(), main.top() - size.height()), size),
      QRect(box.bottomRight() - QPoint(size.width() + gap, size.height() + gap) + QPoint(1, 1),
            size),
  };
  // Asked for at the centre, so that a main window lying across two screens counts with the one
  // holding its middle.
  const QRect area = AvailableAreaAt(main.center(), &main_);
  move(FirstClearPlace(candidates, area, MainWindowControlAreas()).topLeft());
}

void FrmParams::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // Done each time the panel is shown, so a position it was dragged to is not kept after closing.
  PlaceBesideMainWindow();
  if (w_.cmdClose->isEnabled() && w_.cmdClose->isVisible()) TrySetFocus(w_.cmdClose);
}

// Receives the events of the two text boxes before they do. It acts on the loss of focus and lets
// the event go on, since the box needs it for its own work, such as hiding the caret.
bool FrmParams::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::FocusOut) {
    auto reason = static_cast<QFocusEvent*>(event)->reason();
    // Going to another window or opening the context menu is not leaving the box, because the
    // focus comes back to it. Without this test a half-typed path would be taken over at that
    // moment.
    if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) {
      if (watched == w_.txbStopWordsFile) TxbStopWordsFileLostFocus();
      if (watched == w_.txbExtraStopWords) TxbExtraStopWordsLostFocus();
    }
  }
  return QWidget::eventFilter(watched, event);
}

// Does nothing until start-up is complete, so that settings changed during start-up do not move
// the focus.
void FrmParams::FocusCloseAfterStartUp() {
  if (main_.engine().blnStartUpCompleted) FocusCloseWhenLost();
}

void FrmParams::FocusCloseWhenLost() {
  // A box ticked or a list entry chosen keeps the focus where it is, so that
  // the keyboard goes on from there.
  if (!FocusIsUsable(this)) TrySetFocus(w_.cmdClose);
}

// The flag is cleared even during start-up; only the focus step waits for its end.
void FrmParams::ChkIgnoreListsClick() {
  main_.engine().blnWordsGot = false;  // the text must be extracted again
  FocusCloseAfterStartUp();
}

// Takes over a typed path: blanks at both ends go, those inside stay. The file is not read here.
// The loaded flag is cleared instead, even when the path is the same as before, whereas
// SetStopWordsFile reads at once.
void FrmParams::TxbStopWordsFileLostFocus() {
  w_.txbStopWordsFile->setText(w_.txbStopWordsFile->text().trimmed());
  main_.engine().strStopWordsFile = Utf8Bytes(w_.txbStopWordsFile->text());
  main_.engine().blnStopWordsLoaded = false;
}

// The common end of both ways to choose a file. The path must reach the engine before
// AttemptToReadStopWords runs.
void FrmParams::SetStopWordsFile(const QString& path) {
  // Paths keep their case: file names on this system are case-sensitive.
  main_.engine().strStopWordsFile = Utf8Bytes(path);
  w_.txbStopWordsFile->setText(path);
  main_.CallEngine([](Engine& e) { AttemptToReadStopWords(e); });
  main_.ConcealNumWords(true);
}

void FrmParams::CmdSelectStopWordsFileClick(int index) {
  if (index == 1) {
    const int language = main_.SelectLanguage();
    if (language < 0) return;  // cancelled: the file stays as it was
    SetStopWordsFile(FromUtf8Bytes(StopWordsFilePath(main_.engine().strProgramFolder, language)));
    show();  // in front again
    raise();
    return;
  }
  FileDialogRequest request;
  request.title = "Specify file of stop words (words to ignore)";
  request.filter = "Any file containing only text (*)";
  request.startFolder = main_.DialogFolder();
  request.mustExist = true;
  const QString chosen = main_.Dialogs().GetFileName(this, request);
  // An empty answer means the dialog was cancelled, and the file stays. The focus and the panel
  // are restored either way.
  if (!chosen.isEmpty()) SetStopWordsFile(chosen);
  TrySetFocus(w_.cmdClose);
  show();
}

// Empties the box, has the engine erase the words, and then tidies the output box, whose text is
// read only after the engine call so that anything written there is included.
void FrmParams::CmdClearStopWordsFileClick() {
  w_.txbStopWordsFile->clear();
  main_.CallEngine([](Engine& e) { EraseStopWords(e); });
  QtUserInterface& ui = main_.ui();
  const std::string text = ui.OutputText();
  // The text kept is the range from first up to but not including last. Bytes up to 32 (blanks,
  // tabs, line ends) are cut at both ends: two blanks, "ab" and a line end of two bytes give first
  // 2 and last 4. The casts keep accented letters, negative where char is signed, from being cut
  // as well.
  size_t first = 0, last = text.size();
  while (first < last && static_cast<unsigned char>(text[first]) <= 32) ++first;
  while (last > first && static_cast<unsigned char>(text[last - 1]) <= 32) --last;
  // A text of 60 bytes containing "stop" is removed, while a listing of 5000 bytes containing it
  // is only trimmed. The search is case-sensitive, so "Stop" alone does not count. A text with
  // nothing to trim is not set again.
  const std::string trimmed = text.substr(first, last - first);
  // A short text about stop words was only the report of the words now gone.
  if (trimmed.size() < 100 && trimmed.find("stop") != std::string::npos)
    ui.SetOutputText("");
  else if (trimmed.size() != text.size())
    ui.SetOutputText(trimmed);
  ui.FlushOutput();
}

void FrmParams::CmdListStopWordsClick() {
  main_.CallEngine([](Engine& e) { ListStopWords(e); });
}

void FrmParams::TxbExtraStopWordsLostFocus() {
  // The qualified name reaches the engine's free function. Unqualified, it would find this member,
  // which takes no argument, and would not compile.
  main_.CallEngine([](Engine& e) { quillary::TxbExtraStopWordsLostFocus(e); });
}

// Clearing by code causes no loss of focus, so the engine's copy is cleared here as well. The
// focus moves on because Housekeeping disables this button once the box is empty.
void FrmParams::CmdClearExtraStopWordsClick() {
  w_.txbExtraStopWords->clear();
  main_.engine().strExtraStopWords.clear();
  TrySetFocus(w_.cmdClose);
}

void FrmParams::CmdInitializeClick() {
  main_.InitializeVariables(true);
  // The width is converted to twips and scaled before rounding: 150 pixels at 15 twips each make
  // 2250, and 1.3 times that is 2925.
  main_.ui().PopUp(
      "Settings reinitialized", PopUpAnchor::InitializeButton,
      static_cast<int>(std::lround(1.3 * main_.PixelsToTwips(w_.cmdInitialize->width()))), 300,
      2000);
  show();  // in front again, after the pop-up
  raise();
  activateWindow();
}

// One handler for both buttons: index 0 saves and index 1 loads. Only loading asks for a file that
// exists, and only saving sets a suffix. Cancelling changes nothing.
void FrmParams::CmdSaveLoadStateClick(int index) {
  FileDialogRequest request;
  request.filter = "Settings files (*.qst)";
  request.startFolder = main_.DialogFolder();
  request.save = index == 0;
  request.mustExist = index == 1;
  request.title =
      index == 0 ? "Specify file to save settings to" : "Specify file to load settings from.";
  if (request.save) request.defaultSuffix = "qst";
  QString chosen = main_.Dialogs().GetFileName(this, request);
  if (chosen.isEmpty()) return;
  // Saved under a name the load dialog lists, whatever the dialog made of it.
  if (request.save) chosen = WithSuffix(chosen, "qst");
  // Stays empty on success. The lambdas below fill it by reference, and it is read right after
  // CallEngine returns, so the call must have finished by then.
  std::string error;
  const std::string file = Utf8Bytes(chosen);
  if (index == 0) {
    main_.CallEngine([&](Engine& e) { error = SaveState(e, file); });
    if (!error.empty())
      main_.ui().MessageBox(error, "Save settings", MsgIcon::Exclamation, MsgButtons::Ok);
    return;
  }
  main_.CallEngine([&](Engine& e) { error = RestoreSavedState(e, file); });
  if (error.empty()) return;
  main_.ui().MessageBox(error, "Load settings", MsgIcon::Exclamation, MsgButtons::Ok);
  // Reached only when loading failed: after the message the variables are initialized, so the
  // result of a failed load is not kept as it is.
  main_.InitializeVariables(false);
}

void FrmParams::CmdCloseClick() {
  // Hidden and not deleted, so the widgets keep their values for the next time.
  hide();
  main_.SetTheFocus();
}

void FrmParams::CmdQuitClick() {
  // Anything but Yes keeps the program running.
  if (main_.ui().MessageBox("Really quit?", "Quit", MsgIcon::None, MsgButtons::YesNo) !=
      MsgAnswer::Yes)
    return;
  main_.CmdQuitClick();
}

void FrmParams::Housekeeping() {
  const QString file = w_.txbStopWordsFile->text();
  // A path of 57 characters gets an empty string, which means no tooltip; one of 58 gets the whole
  // path.
  w_.txbStopWordsFile->setToolTip(file.size() >= 58 ? file : QString());
  // The buttons follow whether their box holds text. Blanks alone count as text until leaving the
  // box trims them.
  w_.cmdListStopWords->setEnabled(!file.isEmpty());
  w_.cmdClearStopWordsFile->setEnabled(!file.isEmpty());
  w_.cmdClearExtraStopWords->setEnabled(!w_.txbExtraStopWords->text().isEmpty());
}

}  // namespace quillary
