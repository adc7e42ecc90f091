// The main window's controls, their arrangement, colours and fonts, and the
// wiring of their events to the handlers.
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QVBoxLayout>

#include "shell/FrmMain.h"
#include "shell/LinkLabel.h"
#include "shell/ListingTools.h"
#include "shell/MakeWidget.h"
#include "shell/WindowLook.h"

namespace quillary {
namespace {

QLabel* SizeLabel(QWidget* parent, const char* name) {
  QLabel* label = Make<QLabel>(parent, name);
  // Measured on the longest of the four captions with a wide number, so the column does not shift
  // when a size appears or changes.
  label->setMinimumWidth(
      label->fontMetrics().horizontalAdvance("Search results filesize: 999.99 Mb"));
  // A label hidden during a run keeps its row: the run button stays where it
  // was pressed.
  QSizePolicy policy = label->sizePolicy();
  policy.setRetainSizeWhenHidden(true);
  label->setSizePolicy(policy);
  return label;
}

}  // namespace

// The widgets are made in the order of the window's focus chain, row by row.
void FrmMain::BuildWidgets() {
  auto* root = new QVBoxLayout(this);
  BuildModeRow(root);
  // The file rows come before the left column, which places the cmdViewFile[0] button made there.
  BuildFileRows(root);
  auto* body = new QHBoxLayout;
  body->addLayout(BuildLeftColumn());
  // The stretch gives spare width to the output column; the left column keeps the width its
  // controls ask for. The stretch below does the same for height, so the mode and file rows stay
  // compact.
  body->addLayout(BuildOutputColumn(), 1);
  root->addLayout(body, 1);
  BuildTimers();
}

void FrmMain::BuildModeRow(QVBoxLayout* root) {
  MainWidgets& w = w_;
  auto* modes = new QHBoxLayout;
  w.Label3 = Make<QLabel>(this, "Label3", "Select:");
  // Both options have the window as parent, so Qt makes them exclusive: checking one unchecks the
  // other, and both send toggled.
  w.optCreate = Make<QRadioButton>(this, "optCreate", "Create KWIC concordance from input file");
  w.optSearch = Make<QRadioButton>(this, "optSearch", "Search for one or more keywords");
  w.lblUsingIndexFile = Make<QLabel>(this, "lblUsingIndexFile", "using the index file");
  // Hidden until ShowIndexFileMode(true) shows it; the stretch before it keeps it at the right
  // edge.
  w.lblUsingIndexFile->setVisible(false);
  modes->addWidget(w.Label3);
  modes->addSpacing(12);
  modes->addWidget(w.optCreate);
  modes->addSpacing(24);
  modes->addWidget(w.optSearch);
  modes->addStretch(1);
  modes->addWidget(w.lblUsingIndexFile);
  root->addLayout(modes);
}

void FrmMain::BuildFileRows(QVBoxLayout* root) {
  MainWidgets& w = w_;
  // The five file rows: button, text box, "Clear", extra control.
  static const char* const kFileButtons[4] = {"Input file", "Search results file", "Keywords file",
                                              "Concordance file"};
  // The loop index is the file index that the click and focus handlers receive, so the captions
  // above must stay in that order. It is not the order of the rows on the screen.
  for (int i = 0; i < 4; ++i) {
    w.cmdFile[i] =
        Make<QPushButton>(this, qPrintable(QString("cmdFile%1").arg(i)), kFileButtons[i]);
    w.txbFile[i] = Make<QLineEdit>(this, qPrintable(QString("txbFile%1").arg(i)));
    w.cmdClearFile[i] =
        Make<QPushButton>(this, qPrintable(QString("cmdClearFile%1").arg(i)), "Clear");
  }
  // View buttons have a numbering of their own: 0 stands for the concordance file, which
  // CmdViewFileClick() translates, while 1 and 2 are the file indexes themselves. The input row
  // has none.
  w.cmdViewFile[0] = Make<QPushButton>(this, "cmdViewFile0", "View concordance file");
  w.cmdViewFile[1] = Make<QPushButton>(this, "cmdViewFile1", "View");
  w.cmdViewFile[2] = Make<QPushButton>(this, "cmdViewFile2", "View");
  w.chkUTF8 = Make<QCheckBox>(this, "chkUTF8", "UTF-8");
  w.lblIndexFile = Make<QLabel>(this, "lblIndexFile", "Index file:");
  w.lblIndexFile->setVisible(false);
  w.chkDisable = Make<QCheckBox>(this, "chkDisable", "Disable");
  w.lblExtraKeywords = Make<QLabel>(this, "lblExtraKeywords", "Search keywords:");
  w.txbExtraKeywords = Make<QLineEdit>(this, "txbExtraKeywords");
  w.cmdClearExtraKeywords = Make<QPushButton>(this, "cmdClearExtraKeywords", "Clear");

  auto* rows = new QGridLayout;
  // The text boxes take all spare width, as paths are the longest content of a row.
  rows->setColumnStretch(1, 1);
  // Takes the row on the screen, which differs from the file index: file 3 is shown in row 1, file
  // 2 in row 3 and file 1 in row 4. A null extra leaves the last column empty.
  auto addRow = [&](int row, QWidget* head, QWidget* box, QWidget* clear, QWidget* extra) {
    rows->addWidget(head, row, 0);
    rows->addWidget(box, row, 1);
    rows->addWidget(clear, row, 2);
    if (extra) rows->addWidget(extra, row, 3);
  };
  addRow(0, w.cmdFile[0], w.txbFile[0], w.cmdClearFile[0], w.chkUTF8);
  addRow(1, w.cmdFile[3], w.txbFile[3], w.cmdClearFile[3], w.chkDisable);
  rows->addWidget(w.lblIndexFile, 1, 0);  // takes the button's place while the index is in use
  addRow(2, w.lblExtraKeywords, w.txbExtraKeywords, w.cmdClearExtraKeywords, nullptr);
  addRow(3, w.cmdFile[2], w.txbFile[2], w.cmdClearFile[2], w.cmdViewFile[2]);
  addRow(4, w.cmdFile[1], w.txbFile[1], w.cmdClearFile[1], w.cmdViewFile[1]);
  root->addLayout(rows);
}

// The size labels, the run button and the options beside the output.
QVBoxLayout* FrmMain::BuildLeftColumn() {
  MainWidgets& w = w_;
  auto* left = new QVBoxLayout;
  w.lblInputFilesize = SizeLabel(this, "lblInputFilesize");
  w.lblConcordanceFilesize = SizeLabel(this, "lblConcordanceFilesize");
  w.lblIndexFilesize = SizeLabel(this, "lblIndexFilesize");
  w.lblSearchResultsFilesize = SizeLabel(this, "lblSearchResultsFilesize");
  for (QLabel* label : {w.lblInputFilesize, w.lblConcordanceFilesize, w.lblIndexFilesize,
                        w.lblSearchResultsFilesize})
    left->addWidget(label);
  // Made without a caption, because the text changes with what a press does: ExportTo(), for one,
  // turns it into the Stop button.
  w.cmdListWords = Make<QPushButton>(this, "cmdListWords");
  // Half as high again as its normal size, in whole pixels: a hint of 25 gives 37.
  w.cmdListWords->setMinimumHeight(w.cmdListWords->sizeHint().height() * 3 / 2);
  w.chkCreateIndexFile =
      Make<QCheckBox>(this, "chkCreateIndexFile", "and index file (for current settings)");
  left->addSpacing(6);
  left->addWidget(w.cmdListWords);
  left->addWidget(w.chkCreateIndexFile);
  w.cmdExport = Make<QPushButton>(this, "cmdExport", "Export...");
  w.cmdExport->setAccessibleDescription(
      "Export the concordance lines or the word list as CSV, TSV or JSON Lines");
  auto* viewRow = new QHBoxLayout;
  // This button was made with the file rows but stands here, beside Export.
  viewRow->addWidget(w.cmdViewFile[0], 1);
  viewRow->addWidget(w.cmdExport);
  left->addLayout(viewRow);
  w.cmdPlot = Make<QPushButton>(this, "cmdPlot", "&Plot");
  left->addWidget(w.cmdPlot);
  w.cmdSetParameters = Make<QPushButton>(this, "cmdSetParameters", "Settings");
  w.cmdSaveState = Make<QPushButton>(this, "cmdSaveState", "Save");
  auto* settingsRow = new QHBoxLayout;
  settingsRow->addWidget(w.cmdSetParameters, 2);
  settingsRow->addWidget(w.cmdSaveState, 1);
  left->addLayout(settingsRow);

  left->addWidget(BuildDisplayOptions());
  w.chkWarnOnOverwrite =
      Make<QCheckBox>(this, "chkWarnOnOverwrite", "Warn before overwriting output file");
  w.chkSaveStateOnQuit = Make<QCheckBox>(this, "chkSaveStateOnQuit", "Save settings on quit");
  left->addWidget(w.chkWarnOnOverwrite);
  left->addWidget(w.chkSaveStateOnQuit);
  // Takes the spare height, so the publisher's link sits at the bottom of the column.
  left->addStretch(1);
  // Must stay a LinkLabel: ConnectHandlers() casts lblPublisher back to that type, unchecked, to
  // reach its followed signal.
  auto* publisher = Make<LinkLabel>(this, "lblPublisher");
  publisher->setText(kPublisherName);
  w.lblPublisher = publisher;
  left->addWidget(w.lblPublisher);
  return left;
}

QFrame* FrmMain::BuildDisplayOptions() {
  MainWidgets& w = w_;
  w.Frame4 = Make<QFrame>(this, "Frame4");
  auto* display = new QGridLayout(w.Frame4);
  // No side margins, so the options line up with the buttons and check boxes above and below the
  // frame.
  display->setContentsMargins(0, 4, 0, 4);
  w.lblWordOrder = Make<QLabel>(w.Frame4, "lblWordOrder", "Word order:");
  w.cboWordOrder = Make<QComboBox>(w.Frame4, "cboWordOrder");
  w.lblContextSize = Make<QLabel>(w.Frame4, "lblContextSize", "Context size:");
  w.cboContextSize = Make<QComboBox>(w.Frame4, "cboContextSize");
  w.chkFrequencies = Make<QCheckBox>(w.Frame4, "chkFrequencies", "Show frequencies");
  w.chkShowLineBreaks = Make<QCheckBox>(w.Frame4, "chkShowLineBreaks", "Show line breaks");
  display->addWidget(w.lblWordOrder, 0, 0);
  display->addWidget(w.cboWordOrder, 0, 1);
  display->addWidget(w.lblContextSize, 1, 0);
  display->addWidget(w.cboContextSize, 1, 1);
  // Made after the two check boxes, so by order of creation Tab would reach it last; the
  // setTabOrder() calls below move it to its place on the screen.
  w.lblSortLines = Make<QLabel>(w.Frame4, "lblSortLines", "Sort lines:");
  w.cboSortLines = Make<QComboBox>(w.Frame4, "cboSortLines");
  w.lblSortLines->setBuddy(w.cboSortLines);
  w.cboSortLines->setAccessibleName("Sort lines");
  display->addWidget(w.lblSortLines, 2, 0);
  display->addWidget(w.cboSortLines, 2, 1);
  display->addWidget(w.chkFrequencies, 3, 0, 1, 2);
  display->addWidget(w.chkShowLineBreaks, 4, 0, 1, 2);
  // Tab goes down the column as it is shown.
  setTabOrder(w.cboContextSize, w.cboSortLines);
  setTabOrder(w.cboSortLines, w.chkFrequencies);
  return w.Frame4;
}

// The output box over the bottom strip.
QVBoxLayout* FrmMain::BuildOutputColumn() {
  MainWidgets& w = w_;
  auto* right = new QVBoxLayout;
  w.txbOutput = Make<QPlainTextEdit>(this, "txbOutput");
  // Always shown, so the width for the text stays the same when a listing grows past the height of
  // the box.
  w.txbOutput->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  right->addWidget(w.txbOutput, 1);
  auto* strip = new QHBoxLayout;
  strip->addWidget(BuildCountLabels(), 1);
  auto* manual = new QVBoxLayout;
  w.cmdOnlineUserManual = Make<QPushButton>(this, "cmdOnlineUserManual", "Online user manual");
  w.lblTimeElapsed = Make<QLabel>(this, "lblTimeElapsed");
  // Room for a long run's time, so the strip does not shift while the caption changes.
  w.lblTimeElapsed->setMinimumWidth(
      w.lblTimeElapsed->fontMetrics().horizontalAdvance("Time elapsed: 99h 59m 59s"));
  manual->addWidget(w.cmdOnlineUserManual);
  manual->addWidget(w.lblTimeElapsed);
  strip->addLayout(manual);
  auto* quit = new QVBoxLayout;
  w.cmdHelp = Make<QPushButton>(this, "cmdHelp", "Help");
  w.cmdQuit = Make<QPushButton>(this, "cmdQuit", "Quit");
  quit->addWidget(w.cmdHelp);
  quit->addWidget(w.cmdQuit);
  strip->addLayout(quit);
  right->addLayout(strip);
  return right;
}

QFrame* FrmMain::BuildCountLabels() {
  MainWidgets& w = w_;
  w.Frame2 = Make<QFrame>(this, "Frame2");
  auto* counts = new QGridLayout(w.Frame2);
  counts->setContentsMargins(0, 0, 0, 0);
  w.lblTwirler = Make<QLabel>(w.Frame2, "lblTwirler", " ");
  w.lblNumberOfWords = Make<QLabel>(w.Frame2, "lblNumberOfWords");
  w.lblNumOccurrences = Make<QLabel>(w.Frame2, "lblNumOccurrences");
  w.lblTotalNumOccurrences = Make<QLabel>(w.Frame2, "lblTotalNumOccurrences");
  counts->addWidget(w.lblTwirler, 0, 0);
  counts->addWidget(w.lblNumberOfWords, 0, 1);
  counts->addWidget(w.lblNumOccurrences, 1, 1);
  // Spans both columns, so its text starts at the left edge of the frame and has the full width.
  counts->addWidget(w.lblTotalNumOccurrences, 2, 0, 1, 2);
  counts->setColumnStretch(1, 1);
  return w.Frame2;
}

void FrmMain::BuildTimers() {
  MainWidgets& w = w_;
  // The timers are only made here, not started, and belong to the window, which deletes them. Each
  // fires once a second while it runs.
  w.Timer1 = new QTimer(this);
  w.Timer1->setObjectName("Timer1");
  w.Timer1->setInterval(1000);
  w.Timer2 = new QTimer(this);
  w.Timer2->setObjectName("Timer2");
  w.Timer2->setInterval(1000);
}

void FrmMain::ApplyAppearance() {
  SetWindowBackColor(this, kBackColor);
  // The window's font comes first: the fonts below are copied from the widgets and changed in one
  // property, so they must already start from it.
  SetWindowFontName(this, "Arial");
  QFont fixed = FixedPitchFont(font());
  for (QLineEdit* box : w_.txbFile) box->setFont(fixed);
  for (QRadioButton* option : {w_.optCreate, w_.optSearch}) {
    QFont big = option->font();
    big.setPointSize(12);
    option->setFont(big);
  }
  for (QPushButton* button : {w_.cmdListWords, w_.cmdSetParameters}) {
    QFont bold = button->font();
    bold.setBold(true);
    button->setFont(bold);
  }
  QFont symbol("Symbol");
  w_.lblTwirler->setFont(symbol);
  // The progress bar needs its 42 characters in the fixed font.
  QFont bar("Courier New");
  bar.setStyleHint(QFont::Monospace);
  bar.setPointSize(10);
  bar.setBold(true);
  // One character more than the bar needs, 43 for 42, as a margin. The font made above serves just
  // for this measurement and must match the one the bar is drawn in.
  w_.Frame2->setMinimumWidth(QFontMetrics(bar).horizontalAdvance(QString(43, 'X')));
}

void FrmMain::FillComboBoxes() {
  {
    // The blocker lives to the end of these braces, so clearing and filling do not run the handler
    // of the list.
    QSignalBlocker block(w_.cboWordOrder);
    w_.cboWordOrder->clear();
    w_.cboWordOrder->addItems({"alphabetical", "by frequency"});
  }
  {
    QSignalBlocker block(w_.cboContextSize);
    w_.cboContextSize->clear();
    // Sizes go in by order from 0, which makes the index of an entry equal to its context size;
    // EnableSortLevels() depends on that.
    for (int i = 0; i <= 9; ++i) w_.cboContextSize->addItem(QString::number(i).rightJustified(2));
  }
  // The blocker is gone by now, so a handler already connected hears of the move from 0 to 5. The
  // engine is given the same size directly and does not depend on that.
  w_.cboContextSize->setCurrentIndex(5);
  engine_.intContextSize = 5;
  // Must follow the context size: it enables the sort levels up to the size now selected, here 5.
  FillSortLinesCombo();
}

void FrmMain::ConnectHandlers() {
  MainWidgets& w = w_;
  // A change of mode toggles both options, one off and one on; the test lets just the newly chosen
  // mode act. Since toggled is used and not clicked, a change made by the program counts too.
  connect(w.optCreate, &QRadioButton::toggled, this, [this](bool on) {
    if (on) OptCreateClick();
  });
  connect(w.optSearch, &QRadioButton::toggled, this, [this](bool on) {
    if (on) OptSearchClick();
  });
  for (int i = 0; i < 4; ++i) {
    // The index is captured by value, because the loop variable is gone when the button is
    // pressed.
    connect(w.cmdFile[i], &QPushButton::clicked, this, [this, i] { CmdFileClick(i); });
    connect(w.cmdClearFile[i], &QPushButton::clicked, this, [this, i] { CmdClearFileClick(i); });
    // eventFilter() of the window sees the events of these widgets before they do, which is how it
    // can notice focus and drops there.
    w.txbFile[i]->installEventFilter(this);
    w.cmdFile[i]->installEventFilter(this);
    // Enter confirms a typed path as leaving its box does.
    connect(w.txbFile[i], &QLineEdit::returnPressed, this, [this, i] { TxbFileLostFocus(i); });
  }
  for (int i = 0; i < 3; ++i)
    connect(w.cmdViewFile[i], &QPushButton::clicked, this, [this, i] { CmdViewFileClick(i); });
  connect(w.txbExtraKeywords, &QLineEdit::returnPressed, this, &FrmMain::TxbExtraKeywordsLostFocus);
  w.txbExtraKeywords->installEventFilter(this);
  connect(w.cmdClearExtraKeywords, &QPushButton::clicked, this,
          &FrmMain::CmdClearExtraKeywordsClick);
  connect(w.cmdListWords, &QPushButton::clicked, this, &FrmMain::CmdListWordsClick);
  w.cmdListWords->installEventFilter(this);
  w.cmdHelp->installEventFilter(this);
  // A change of these boxes has no immediate effect on the listing; it just hands the focus back.
  for (QCheckBox* box : {w.chkCreateIndexFile, w.chkSaveStateOnQuit, w.chkWarnOnOverwrite})
    connect(box, &QCheckBox::toggled, this, [this] { SetTheFocus(); });
  connect(w.chkDisable, &QCheckBox::toggled, this, &FrmMain::ChkDisableClick);
  // Word order, frequencies, line breaks and line sort share one handler, while the context size
  // has its own.
  connect(w.cboWordOrder, &QComboBox::currentIndexChanged, this, &FrmMain::DisplayOptionChanged);
  connect(w.chkFrequencies, &QCheckBox::toggled, this, &FrmMain::DisplayOptionChanged);
  connect(w.chkShowLineBreaks, &QCheckBox::toggled, this, &FrmMain::DisplayOptionChanged);
  connect(w.cboContextSize, &QComboBox::currentIndexChanged, this, &FrmMain::CboContextSizeClick);
  connect(w.cboSortLines, &QComboBox::currentIndexChanged, this, &FrmMain::DisplayOptionChanged);
  connect(w.cmdExport, &QPushButton::clicked, this, &FrmMain::CmdExportClick);
  connect(w.cmdSetParameters, &QPushButton::clicked, this, &FrmMain::CmdSetParametersClick);
  connect(w.cmdSaveState, &QPushButton::clicked, this, &FrmMain::CmdSaveStateClick);
  connect(w.cmdHelp, &QPushButton::clicked, this, &FrmMain::CmdHelpClick);
  // The argument is the number of the program text that is passed on as the page to open, here and
  // for the publisher's link.
  connect(w.cmdOnlineUserManual, &QPushButton::clicked, this, [this] { LaunchWebPage(15); });
  connect(static_cast<LinkLabel*>(w.lblPublisher), &LinkLabel::followed, this,
          [this] { LaunchWebPage(14); });
  setAcceptDrops(true);  // documents dropped on the input row or the output box
  // In a scrolling text box the viewport receives the mouse and drop events, so a filter on the
  // box itself would miss dropped files.
  w.txbOutput->viewport()->installEventFilter(this);
  connect(w.cmdQuit, &QPushButton::clicked, this, &FrmMain::CmdQuitClick);
  new ListingTools(*this);  // the plot and place windows; a child of this window
  connect(w.Timer1, &QTimer::timeout, this, &FrmMain::Timer1Timer);
  connect(w.Timer2, &QTimer::timeout, this, &FrmMain::Timer2Timer);
  // The signal also comes when the program writes to the box, so changes made during a flush are
  // not reported as the user's edits.
  connect(w.txbOutput, &QPlainTextEdit::textChanged, this, [this] {
    if (!ui_.FlushingOutput()) ui_.OutputEditedByUser();
  });
}

}  // namespace quillary
