// The two modes and what each enables, the enabling around a run, the display
// options, the keywords box, F1, the housekeeping timer and the clock, and the
// copying between widgets and engine.controls.
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

#include "shell/Mnemonics.h"
#include "support/ShellHarness.h"
#include "text/ProgramText.h"

using namespace quillary;
using quillary::testing::ShellHarness;

// The tests act on the widgets or call the window's handlers directly, then compare the widgets
// with the engine's flags and with engine.controls, its copy of their values. Timer handlers are
// called by hand, so no test waits for a tick. Where a state such as "words got" is needed, the
// engine's flag is often set directly instead of making a run.
class TestModes : public QObject {
  Q_OBJECT

  // A started window with an existing input file named.
  static void WithInput(ShellHarness& h) {
    // If the start fails, this returns from the helper alone: no input is chosen, the test is
    // marked as failed, and its body still goes on.
    QVERIFY(h.Start());
    h.ChooseFile(kInputFile, h.WriteFile("book.txt", "Some words of a book.\r\n"));
  }

 private slots:
  void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

  void searchNeedsAnInputFile() {
    ShellHarness h;
    QVERIFY(h.Start());
    // A click is used rather than setChecked, as a user would switch modes.
    h.w().optSearch->click();
    const MessageRequest& box = h.messages.back();
    QCOMPARE(box.text, std::string("Input file not specified."));
    QCOMPARE(box.title, ProgramText(34));
    QCOMPARE(box.icon, MsgIcon::Exclamation);
    // A refused switch has to be undone in full: the create option is checked again and the run
    // button has its create caption.
    QVERIFY(h.w().optCreate->isChecked());
    QCOMPARE(WithoutMnemonic(h.w().cmdListWords->text()), QString::fromStdString(ProgramText(3)));
  }

  void searchNeedsWords() {
    ShellHarness h;
    WithInput(h);
    // An input is named but has not been run, so this passes the check for a file and stops at the
    // one for words.
    h.w().optSearch->click();
    const MessageRequest& box = h.messages.back();
    // Its "^" is a line end, never shown as it stands.
    QCOMPARE(box.text, ProgramTextFormat(5));
    QVERIFY(box.text.find('^') == std::string::npos && box.text.find("\r\n") != std::string::npos);
    QCOMPARE(box.title, std::string("Search"));
    QCOMPARE(box.icon, MsgIcon::Information);
    QVERIFY(h.w().optCreate->isChecked());
    // The engine's copy of the option must go back too, or engine and window would disagree about
    // the mode.
    QVERIFY(h.engine().controls.optCreate);
    QCOMPARE(WithoutMnemonic(h.w().cmdListWords->text()), QString::fromStdString(ProgramText(3)));
  }

  void searchModeEnablesItsRows() {
    ShellHarness h;
    WithInput(h);
    // Setting the flag by hand stands in for a finished run, which is all the switch to search
    // mode asks for here.
    h.engine().blnWordsGot = true;
    h.w().optSearch->click();
    const MainWidgets& w = h.w();
    QVERIFY(w.optSearch->isChecked());
    QVERIFY(!h.engine().controls.optCreate);
    QCOMPARE(WithoutMnemonic(w.cmdListWords->text()), QString::fromStdString(ProgramText(4)));
    QCOMPARE(h.engine().strListButtonCaption, ProgramText(4));
    // The rows change places: input and concordance are locked, keywords and results open up. The
    // buttons of locked rows are checked as disabled, their boxes as read-only.
    QVERIFY(!w.cmdFile[kInputFile]->isEnabled() && !w.cmdFile[kConcordanceFile]->isEnabled());
    QVERIFY(w.cmdFile[kSearchResultsFile]->isEnabled() && w.cmdFile[kKeywordsFile]->isEnabled());
    QVERIFY(w.txbFile[kInputFile]->isReadOnly() && w.txbFile[kConcordanceFile]->isReadOnly());
    QVERIFY(w.txbFile[kKeywordsFile]->isEnabled() && !w.txbFile[kKeywordsFile]->isReadOnly());
    QVERIFY(w.txbExtraKeywords->isEnabled() && w.lblExtraKeywords->isEnabled());
    // These two check boxes are tested only after the housekeeping timer's handler, which brings
    // their enabling up to date.
    h.window->Timer1Timer();
    QVERIFY(!w.chkCreateIndexFile->isEnabled());
    QVERIFY(!w.chkDisable->isEnabled());

    // The way back must reverse the change, the extra keywords included.
    w.optCreate->click();
    QCOMPARE(WithoutMnemonic(w.cmdListWords->text()), QString::fromStdString(ProgramText(3)));
    QVERIFY(w.cmdFile[kInputFile]->isEnabled() && !w.cmdFile[kKeywordsFile]->isEnabled());
    QVERIFY(!w.txbExtraKeywords->isEnabled());
    h.window->Timer1Timer();
    QVERIFY(w.chkCreateIndexFile->isEnabled());
    QVERIFY(w.chkDisable->isEnabled());
  }

  void enableControlsAroundARun() {
    ShellHarness h;
    WithInput(h);
    const MainWidgets& w = h.w();
    // This is the state during a run: the output stays readable, and the run button and Quit stay
    // within reach.
    h.window->EnableControls(false);
    QVERIFY(w.txbOutput->isEnabled() && w.cmdListWords->isEnabled() && w.cmdQuit->isEnabled());
    for (QWidget* off : std::initializer_list<QWidget*>{
             w.cmdFile[0], w.txbFile[0], w.cmdClearFile[0], w.chkUTF8, w.optSearch, w.cboWordOrder,
             w.cboContextSize, w.chkFrequencies, w.cmdSetParameters, w.cmdHelp, w.txbExtraKeywords})
      QVERIFY2(!off->isEnabled(), qPrintable(off->objectName()));
    // Enabling again does not mean enabling everything. The mode still decides, so in create mode
    // the keywords row and the extra keywords stay off.
    h.window->EnableControls(true);
    QVERIFY(w.cmdFile[kInputFile]->isEnabled() && w.cmdClearFile[kInputFile]->isEnabled());
    QVERIFY(!w.cmdFile[kKeywordsFile]->isEnabled() && !w.cmdClearFile[kKeywordsFile]->isEnabled());
    QVERIFY(w.txbFile[kKeywordsFile]->isReadOnly());
    QVERIFY(w.cboWordOrder->isEnabled() && w.chkShowLineBreaks->isEnabled());
    QVERIFY(!w.txbExtraKeywords->isEnabled());
  }

  void contextSizeZeroDisablesLineBreaks() {
    ShellHarness h;
    WithInput(h);
    // List index 0 is also context size 0 in the engine. Going to index 3 must give the line-break
    // box back.
    h.w().cboContextSize->setCurrentIndex(0);
    QVERIFY(!h.w().chkShowLineBreaks->isEnabled());
    QCOMPARE(h.engine().intContextSize, 0);
    h.w().cboContextSize->setCurrentIndex(3);
    QVERIFY(h.w().chkShowLineBreaks->isEnabled());
    QCOMPARE(h.engine().controls.cboContextSize, 3);
  }

  void disableTooltip() {
    ShellHarness h;
    WithInput(h);
    // setChecked sends no clicked signal, so the tooltip has to follow the box's state and not
    // just the mouse.
    h.w().chkDisable->setChecked(true);
    QCOMPARE(h.w().chkDisable->toolTip(), QString("Output to file is disabled."));
    h.w().chkDisable->setChecked(false);
    QVERIFY(h.w().chkDisable->toolTip().isEmpty());
  }

  void enterInTheKeywordsBoxValidates() {
    ShellHarness h;
    WithInput(h);
    h.engine().blnWordsGot = true;
    h.w().optSearch->click();
    QLineEdit* box = h.w().txbExtraKeywords;
    box->setText("  cats  ");
    // Return tidies the text as well as taking it: "  cats  " becomes "cats".
    QTest::keyClick(box, Qt::Key_Return);
    QCOMPARE(box->text(), QString("cats"));
    // A count left from earlier keywords is set up by hand; leaving the emptied box must bring it
    // back to 0.
    h.engine().intNumKeywords = 2;
    box->clear();
    h.window->TxbExtraKeywordsLostFocus();
    QCOMPARE(h.engine().intNumKeywords, 0);
  }

  // F1 opens the help from wherever the focus is in the window, once a press.
  void f1OpensHelp_data() {
    // The controls are of different kinds on purpose, since text boxes and lists handle many keys
    // themselves and could keep F1 from the window.
    QTest::addColumn<QString>("control");
    QTest::newRow("Help") << "cmdHelp";
    QTest::newRow("run button") << "cmdListWords";
    QTest::newRow("input file button") << "cmdFile0";
    QTest::newRow("keywords file button") << "cmdFile2";
    QTest::newRow("Quit") << "cmdQuit";
    QTest::newRow("input file box") << "txbFile0";
    QTest::newRow("output box") << "txbOutput";
    QTest::newRow("check box") << "chkFrequencies";
    QTest::newRow("list") << "cboContextSize";
  }
  void f1OpensHelp() {
    QFETCH(QString, control);
    ShellHarness h;
    QVERIFY(h.Start());
    h.window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(h.window.get()));
    auto* widget = h.window->findChild<QWidget*>(control);
    widget->setFocus();
    QTest::keyClick(widget, Qt::Key_F1);
    // Exactly one: a press handled both by the control and by the window would count twice.
    QCOMPARE(h.helpShown, 1);
  }

  void webLinks() {
    ShellHarness h;
    QVERIFY(h.Start());
    h.w().cmdOnlineUserManual->click();
    QCOMPARE(h.opened.back(), QUrl(QString::fromStdString(ProgramText(15))));
    // A label has no click() of its own, so a mouse event is sent to it.
    QTest::mouseClick(h.w().lblPublisher, Qt::LeftButton);
    QCOMPARE(h.opened.back(), QUrl(QString::fromStdString(ProgramText(14))));
    // From here on the harness reports that opening fails, and the same button must end in a
    // message.
    h.openSucceeds = false;
    h.w().cmdOnlineUserManual->click();
    QCOMPARE(h.messages.back().title, std::string("Cannot launch web browser"));
    // An address: no browser could be started (no file type to name).
    QCOMPARE(h.messages.back().text,
             "No web browser could be started to open\r\n" + ProgramText(15) + ".");
  }

  void timer1Tooltips_data() {
    QTest::addColumn<int>("length");
    QTest::addColumn<bool>("tooltip");
    // The limit lies between these two lengths: a path of 70 characters gets no tooltip, one of 71
    // does.
    QTest::newRow("71 characters") << 71 << true;
    QTest::newRow("70 characters") << 70 << false;
  }
  void timer1Tooltips() {
    QFETCH(int, length);
    QFETCH(bool, tooltip);
    ShellHarness h;
    QVERIFY(h.Start());
    // The slash counts too, so 71 is made of one slash and 70 letters.
    const QString path = "/" + QString(length - 1, 'x');
    h.w().txbFile[kInputFile]->setText(path);
    h.window->Timer1Timer();
    // One comparison serves both cases: whether the tooltip equals the path must match what the
    // row expects.
    QCOMPARE(h.w().txbFile[kInputFile]->toolTip() == path, tooltip);
  }

  void timer1EnablesByContent() {
    ShellHarness h;
    WithInput(h);
    const MainWidgets& w = h.w();
    h.window->Timer1Timer();
    QVERIFY(w.chkUTF8->isEnabled());
    QVERIFY(!w.cmdViewFile[0]->isEnabled());  // nothing written yet
    QVERIFY(!w.cmdViewFile[2]->isEnabled());
    QVERIFY(!w.cmdClearExtraKeywords->isEnabled());
    w.txbExtraKeywords->setText("cat");
    // Changing the text alone is not relied on; the Clear button is checked after the next
    // housekeeping step.
    h.window->Timer1Timer();
    QVERIFY(w.cmdClearExtraKeywords->isEnabled());
    // The flag stands in for a written concordance, which is what View number 0 waits for.
    h.engine().blnConcordanceFileWritten = true;
    h.window->Timer1Timer();
    QVERIFY(w.cmdViewFile[0]->isEnabled());
  }

  void timer2ShowsTheClockFromTheThirdSecond() {
    ShellHarness h;
    QVERIFY(h.Start());
    h.engine().blnElapsedTimeRunning = true;
    h.engine().lngNumWords = 12345;
    // Each call counts one second. After two calls the label is still empty, and the third shows
    // 3s at once, not 1s.
    h.window->Timer2Timer();
    h.window->Timer2Timer();
    QVERIFY(h.w().lblTimeElapsed->text().isEmpty());
    h.window->Timer2Timer();
    QCOMPARE(h.w().lblTimeElapsed->text(), QString("Time elapsed: 3s"));
    // The number of words is shown with its thousands grouped: 12345 becomes 12,345.
    QCOMPARE(h.w().lblNumberOfWords->text(), QString::fromStdString(ProgramText(6)) + " 12,345");
  }

  void engineChangesReachTheWidgetsAndRunTheirHandlers() {
    ShellHarness h;
    WithInput(h);
    // The window changed a box the engine did not touch: that value stays.
    h.w().chkWarnOnOverwrite->setChecked(true);
    // These two values are changed on the engine's side only, and no widget knows of them until
    // ControlsToWidgets is called.
    Controls& c = h.engine().controls;
    c.cboContextSize = 0;
    c.txbFile[kSearchResultsFile] = "/out/results.txt";
    h.window->ControlsToWidgets();
    QCOMPARE(h.w().cboContextSize->currentIndex(), 0);
    QVERIFY(!h.w().chkShowLineBreaks->isEnabled());  // the list's handler ran
    QCOMPARE(h.w().txbFile[kSearchResultsFile]->text(), QString("/out/results.txt"));
    QVERIFY(h.w().chkWarnOnOverwrite->isChecked());
    // The value the user set is kept on both sides: the engine's copy holds 1 and was not used to
    // untick the box.
    QCOMPARE(c.chkWarnOnOverwrite, 1);
  }

  void panelValuesChangedBeforeThePanelExists() {
    ShellHarness h;
    WithInput(h);
    // The settings panel is made on demand and does not exist yet. A change to one of its values
    // must still drop the words, and the panel's box must show the value once it is asked for.
    QVERIFY(!h.window->HasParams());
    h.engine().blnWordsGot = true;
    h.engine().controls.chkIgnoreLists = 1;
    h.window->ControlsToWidgets();
    QVERIFY(!h.engine().blnWordsGot);  // as the box's own handler does
    QVERIFY(h.p().chkIgnoreLists->isChecked());
  }

  void htmlInputSkipsLists() {
    ShellHarness h;
    QVERIFY(h.Start());
    // Choosing the page is enough: the box for ignoring lists is ticked in the panel and in the
    // engine's copy, and line breaks are no longer offered.
    h.ChooseFile(kInputFile, h.WriteFile("page.html", "<p>Some words</p>"));
    QVERIFY(h.p().chkIgnoreLists->isChecked());
    QCOMPARE(h.engine().controls.chkIgnoreLists, 1);
    QVERIFY(!h.w().chkShowLineBreaks->isEnabled());
  }
};

QTEST_MAIN(TestModes)
#include "tst_modes.moc"
