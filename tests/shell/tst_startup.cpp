// Start-up of the desktop program with no saved state: caption, the settings
// question, the first-start values and every control under its own name.
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QtTest>

#include "platform/Version.h"
#include "shell/Mnemonics.h"
#include "support/ShellHarness.h"
#include "text/ProgramText.h"

using namespace quillary;
using quillary::testing::ShellHarness;

// Starts the window afresh for each test and data row and compares what a user would first see
// with fixed expectations: caption, question, values, names, fonts and positions. Widgets are
// reached in two ways, through the harness's widget structs and by object name, so renaming an
// object breaks the tests that look it up. The checks on position need the window to be exposed
// first, since its layout is settled only then.
class TestStartup : public QObject {
  Q_OBJECT
 private slots:
  void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

  void showsProgramNameAndVersionInTheCaption() {
    ShellHarness h;
    QVERIFY(h.Start());
    QVERIFY(QTest::qWaitForWindowExposed(h.window.get()));
    // The digit 6 is appended to the minor number as text, not added to it: major 3 and minor 1
    // would give "3.16". The window title and the engine's strVersion must both carry this string.
    const QString version = QString::number(QUILLARY_VERSION_MAJOR) + "." +
                            QString::number(QUILLARY_VERSION_MINOR) + "6";
    QCOMPARE(h.window->windowTitle(), "Quillary " + version);
    QCOMPARE(h.window->objectName(), QString("frmMain"));
    QCOMPARE(QString::fromStdString(h.engine().strVersion), version);
  }

  void asksToViewSettings_data() {
    QTest::addColumn<bool>("answerYes");
    QTest::newRow("yes opens the panel") << true;
    QTest::newRow("no leaves it closed") << false;
  }
  void asksToViewSettings() {
    QFETCH(bool, answerYes);
    ShellHarness h;
    // The answer is handed to Start because the question comes up during start-up.
    QVERIFY(h.Start(answerYes ? MsgAnswer::Yes : MsgAnswer::No));
    // Exactly one message is allowed, so any further question at start-up makes this fail.
    QCOMPARE(h.messages.size(), size_t(1));
    QCOMPARE(h.messages[0].text, std::string("View Settings?"));
    QCOMPARE(h.messages[0].title, std::string("Settings?"));
    QCOMPARE(h.messages[0].buttons, MsgButtons::YesNo);
    // HasParams() is asked first, and the && then keeps Params() from being called when there is
    // no panel. With the answer No, both a missing panel and a hidden one are accepted.
    QCOMPARE(h.window->HasParams() && h.window->Params()->isVisible(), answerYes);
  }

  void firstStartValues() {
    ShellHarness h;
    QVERIFY(h.Start());
    const MainWidgets& w = h.w();
    QVERIFY(w.optCreate->isChecked());
    // The entry's text has a leading blank, while the engine's copy, checked below, holds the
    // plain number 5.
    QCOMPARE(w.cboContextSize->currentText(), QString(" 5"));
    QCOMPARE(w.cboContextSize->count(), 10);
    QCOMPARE(w.cboWordOrder->currentText(), QString("alphabetical"));
    QVERIFY(w.chkFrequencies->isChecked());
    QVERIFY(!w.chkShowLineBreaks->isChecked());
    for (QLineEdit* box : w.txbFile) QVERIFY(box->text().isEmpty());
    QCOMPARE(WithoutMnemonic(w.cmdListWords->text()), QString::fromStdString(ProgramText(3)));
    QVERIFY(w.Timer1->isActive() && w.Timer2->isActive());
    QVERIFY(h.engine().blnStartUpCompleted);
    // The controls mirror the widgets, and the panel starts all unchecked.
    const Controls& c = h.engine().controls;
    // The engine works from this copy of the controls, so it has to agree with the widgets before
    // the user has touched anything. A ticked check box is held as the number 1, an option button
    // as a bool.
    QCOMPARE(c.cboContextSize, 5);
    QCOMPARE(c.chkFrequencies, 1);
    QVERIFY(c.optCreate);
    const ParamsWidgets& p = h.p();
    for (QCheckBox* box : {p.chkAllowWordsWithHyphens, p.chkAllowWordsWithNumerals,
                           p.chkIgnoreInfrequentWords, p.chkIgnoreLists})
      QVERIFY(!box->isChecked());
    QCOMPARE(p.cboThresholdFrequency->currentText(), QString("2"));
    QCOMPARE(p.cboThresholdFrequency->count(), 19);
  }

  // Gives each control's object name and its caption without the mnemonic. A control added to the
  // window gets its check by adding a pair here.
  void controlsCarryTheirNamesAndCaptions_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("caption");
    const std::pair<const char*, const char*> rows[] = {
        {"Label3", "Select:"},
        {"optCreate", "Create KWIC concordance from input file"},
        {"optSearch", "Search for one or more keywords"},
        {"lblUsingIndexFile", "using the index file"},
        {"cmdFile0", "Input file"},
        {"cmdFile1", "Search results file"},
        {"cmdFile2", "Keywords file"},
        {"cmdFile3", "Concordance file"},
        {"cmdClearFile0", "Clear"},
        {"cmdClearFile1", "Clear"},
        {"cmdClearFile2", "Clear"},
        {"cmdClearFile3", "Clear"},
        {"chkUTF8", "UTF-8"},
        {"lblIndexFile", "Index file:"},
        {"chkDisable", "Disable"},
        {"lblExtraKeywords", "Search keywords:"},
        {"cmdClearExtraKeywords", "Clear"},
        {"cmdViewFile0", "View concordance file"},
        {"cmdViewFile1", "View"},
        {"cmdViewFile2", "View"},
        {"chkCreateIndexFile", "and index file (for current settings)"},
        {"cmdSetParameters", "Settings"},
        {"cmdSaveState", "Save"},
        {"lblWordOrder", "Word order:"},
        {"lblContextSize", "Context size:"},
        {"chkFrequencies", "Show frequencies"},
        {"chkShowLineBreaks", "Show line breaks"},
        {"chkWarnOnOverwrite", "Warn before overwriting output file"},
        {"chkSaveStateOnQuit", "Save settings on quit"},
        {"cmdOnlineUserManual", "Online user manual"},
        {"cmdHelp", "Help"},
        {"cmdQuit", "Quit"},
    };
    // The name serves twice, as the row's tag in the test report and as its first column. The tags
    // are distinct because the object names are.
    for (const auto& [name, caption] : rows) QTest::newRow(name) << name << caption;
  }
  void controlsCarryTheirNamesAndCaptions() {
    QFETCH(QString, name);
    QFETCH(QString, caption);
    ShellHarness h;
    QVERIFY(h.Start());
    // findChild searches the whole tree below the window by object name, so the test does not
    // depend on which frame holds the control.
    QWidget* widget = h.window->findChild<QWidget*>(name);
    QVERIFY2(widget, qPrintable(name));
    // QAbstractButton covers push buttons, check boxes and option buttons alike. Any control that
    // is neither a button nor a label fails the test, so text boxes are checked in
    // otherControlsExist instead.
    if (auto* button = qobject_cast<QAbstractButton*>(widget))
      QCOMPARE(WithoutMnemonic(button->text()), caption);
    else if (auto* label = qobject_cast<QLabel*>(widget))
      QCOMPARE(WithoutMnemonic(label->text()), caption);
    else
      QFAIL("not a captioned control");
  }

  void otherControlsExist() {
    ShellHarness h;
    QVERIFY(h.Start());
    // The name is also passed as the failure message, so the report says which control of the loop
    // is lacking.
    for (const char* name : {"txbFile0", "txbFile1", "txbFile2", "txbFile3", "txbExtraKeywords"})
      QVERIFY2(h.Find<QLineEdit>(name), name);
    QVERIFY(h.Find<QPlainTextEdit>("txbOutput"));
    for (const char* name : {"cboWordOrder", "cboContextSize"})
      QVERIFY2(h.Find<QComboBox>(name), name);
    for (const char* name :
         {"lblInputFilesize", "lblConcordanceFilesize", "lblIndexFilesize",
          "lblSearchResultsFilesize", "lblPublisher", "lblTwirler", "lblNumberOfWords",
          "lblNumOccurrences", "lblTotalNumOccurrences", "lblTimeElapsed"})
      QVERIFY2(h.Find<QLabel>(name), name);
    for (const char* name : {"Frame2", "Frame4"}) QVERIFY2(h.Find<QFrame>(name), name);
    // Timers are objects but not widgets, so they are looked up directly among the window's
    // children. They need an object name like the controls.
    for (const char* name : {"Timer1", "Timer2"})
      QVERIFY2(h.window->findChild<QTimer*>(name), name);
  }

  void appearance() {
    ShellHarness h;
    QVERIFY(h.Start());
    const MainWidgets& w = h.w();
    // Read from the palette, so a background painted by other means, such as a style sheet, would
    // not satisfy this check.
    QCOMPARE(h.window->palette().color(QPalette::Window), QColor(156, 232, 195));
    QCOMPARE(w.cmdListWords->font().family(), QString("Arial"));
    QVERIFY(w.cmdListWords->font().bold());
    QVERIFY(w.cmdSetParameters->font().bold());
    QCOMPARE(w.optCreate->font().pointSize(), 12);
    // font() returns the font that was asked for, QFontInfo the one the system really uses. The
    // check is on the latter, so a fixed-pitch font that is not installed and is replaced by a
    // proportional one fails.
    QVERIFY(QFontInfo(w.txbFile[0]->font()).fixedPitch());
    // Arial resolves to an installed face with the same metrics.
    QVERIFY(QFontInfo(w.Label3->font()).family().contains("Liberation Sans") ||
            QFontInfo(w.Label3->font()).family() == "Arial");
  }

  // Checks the order of the parts rather than exact positions, so spacing and fonts may change
  // without breaking the test.
  void arrangement() {
    ShellHarness h;
    QVERIFY(h.Start());
    h.window->resize(1280, 800);
    // Geometry read before the window is exposed could still be that from before the layout ran.
    QVERIFY(QTest::qWaitForWindowExposed(h.window.get()));
    const MainWidgets& w = h.w();
    // The widgets may sit in different frames, where y() is relative to the parent. Mapping the
    // top left corner to the window makes the positions comparable.
    auto top = [&](QWidget* widget) { return widget->mapTo(h.window.get(), QPoint(0, 0)).y(); };
    auto left = [&](QWidget* widget) { return widget->mapTo(h.window.get(), QPoint(0, 0)).x(); };
    // Rows in order: input, concordance, keywords typed, keywords file, results file.
    QVERIFY(top(w.txbFile[0]) < top(w.txbFile[3]));
    // The numbers of the file boxes are not their order on screen: from the top they run 0, 3, the
    // typed keywords, 2, 1.
    QVERIFY(top(w.txbFile[3]) < top(w.txbExtraKeywords));
    QVERIFY(top(w.txbExtraKeywords) < top(w.txbFile[2]));
    QVERIFY(top(w.txbFile[2]) < top(w.txbFile[1]));
    QVERIFY(top(w.txbFile[1]) < top(w.txbOutput));
    // The output box is on the right of the left column, the strip below it.
    QVERIFY(left(w.txbOutput) > left(w.cmdListWords) + w.cmdListWords->width() - 1);
    // Top plus height minus 1 is the last pixel row of the output box, so a button starting
    // directly below it passes. With a top of 100 and a height of 300 that row is 399, and 400 is
    // accepted.
    QVERIFY(top(w.cmdQuit) > top(w.txbOutput) + w.txbOutput->height() - 1);
    QVERIFY(top(w.cmdHelp) < top(w.cmdQuit));
    QVERIFY(left(w.cmdQuit) > left(w.cmdOnlineUserManual));
    // The layout must be able to shrink to 1280 by 800. Wider captions or added rows can push the
    // minimum past that.
    QVERIFY(h.window->minimumSizeHint().width() <= 1280);
    QVERIFY(h.window->minimumSizeHint().height() <= 800);
  }
};

QTEST_MAIN(TestStartup)
#include "tst_startup.moc"
