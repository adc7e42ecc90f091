// The keyboard alone: Tab and Shift+Tab walk every enabled control in reading
// order with no field holding the focus, Alt letters are unique per window
// and reach their controls, the output box is read-only and Tab leaves it.
#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

#include "shell/FrmLanguageSelection.h"
#include "shell/FrmParams.h"
#include "shell/FrmView.h"
#include "shell/Mnemonics.h"
#include "support/ShellHarness.h"

using namespace quillary;
using quillary::testing::ShellHarness;

namespace {

bool Activate(QWidget* window) {
  window->show();
  window->activateWindow();
  return QTest::qWaitForWindowActive(window);
}

// The object names the focus visits, Tab after Tab, until it is back where it began.
QStringList FocusSteps(QWidget* window, Qt::KeyboardModifiers modifiers) {
  QStringList steps;
  QWidget* start = window->focusWidget();
  for (int i = 0; i < 60; ++i) {
    QWidget* focus = window->focusWidget();
    steps << (focus ? focus->objectName() : QString("(none)"));
    QTest::keyClick(focus ? focus : window, Qt::Key_Tab, modifiers);
    if (window->focusWidget() == start) break;
  }
  return steps;
}

QStringList Reversed(QStringList steps) {
  std::reverse(steps.begin() + 1, steps.end());
  return steps;
}

// The Alt letter of a caption, or a null character.
QChar Mnemonic(const QString& caption) {
  for (qsizetype i = 0; i + 1 < caption.size(); ++i) {
    if (caption[i] != '&') continue;
    if (caption[i + 1] != '&') return caption[i + 1].toLower();
    ++i;
  }
  return QChar();
}

QString CaptionOf(QWidget* widget) {
  if (auto* button = qobject_cast<QAbstractButton*>(widget)) return button->text();
  if (auto* label = qobject_cast<QLabel*>(widget))
    return label->buddy() ? label->text() : QString();
  return QString();
}

}  // namespace

class TestKeyboard : public QObject {
  Q_OBJECT
 private slots:
  void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

  // From the first control, Tab visits these and comes back; Shift+Tab visits
  // them backwards. A file row's box no longer sends the focus back to its
  // button when it is left (it did, so that Tab went round the two of them).
  void tabWalksEveryEnabledControlInReadingOrder_data() {
    QTest::addColumn<bool>("search");
    QTest::addColumn<QStringList>("steps");
    const QStringList leftColumnToEnd = {"cmdListWords",
                                         "chkCreateIndexFile",
                                         "cmdViewFile0",
                                         "cmdExport",
                                         "cmdPlot",
                                         "cmdSetParameters",
                                         "cmdSaveState",
                                         "cboWordOrder",
                                         "cboContextSize",
                                         "cboSortLines",
                                         "chkFrequencies",
                                         "chkShowLineBreaks",
                                         "chkWarnOnOverwrite",
                                         "chkSaveStateOnQuit",
                                         "lblPublisher",
                                         "txbOutput",
                                         "cmdOnlineUserManual",
                                         "cmdHelp",
                                         "cmdQuit"};
    QTest::newRow("create mode after a run")
        << false
        << QStringList{"optCreate",    "cmdFile0", "txbFile0",      "cmdClearFile0", "chkUTF8",
                       "cmdFile3",     "txbFile3", "cmdClearFile3", "chkDisable",    "txbFile2",
                       "cmdViewFile2", "txbFile1", "cmdViewFile1"} +
               leftColumnToEnd;
    // Housekeeping has run: the UTF-8 and Disable boxes and the index box
    // belong to create mode, and the results file does not exist yet.
    QTest::newRow("search mode") << true
                                 << (QStringList{"optSearch", "txbFile0", "txbFile3",
                                                 "txbExtraKeywords", "cmdClearExtraKeywords",
                                                 "cmdFile2", "txbFile2", "cmdClearFile2",
                                                 "cmdViewFile2", "cmdFile1", "txbFile1",
                                                 "cmdClearFile1", "cmdListWords", "cmdViewFile0"} +
                                     leftColumnToEnd.mid(3));
  }
  void tabWalksEveryEnabledControlInReadingOrder() {
    QFETCH(bool, search);
    QFETCH(QStringList, steps);
    ShellHarness h;
    QVERIFY(h.Start());
    h.ChooseFile(kInputFile, h.WriteFile("fox.txt", "The quick brown fox jumps.\r\n"));
    h.ChooseFile(kKeywordsFile, h.WriteFile("words.txt", "fox\r\n"));
    h.ChooseFile(kSearchResultsFile, h.Path("results.txt"));
    h.w().cmdListWords->click();
    if (search) {
      h.w().optSearch->setChecked(true);
      h.w().txbExtraKeywords->setText("quick");
      h.window->Timer1Timer();  // the enabling that follows typed keywords
    }
    QVERIFY(Activate(h.window.get()));
    h.window->findChild<QWidget*>(steps.first())->setFocus();
    QCOMPARE(FocusSteps(h.window.get(), Qt::NoModifier), steps);
    QCOMPARE(FocusSteps(h.window.get(), Qt::ShiftModifier), Reversed(steps));
    // Passing through the read-only input row of search mode keeps the words.
    if (search) QVERIFY(h.window->engine().blnWordsGot);
  }

  void tabWalksTheSettingsPanel() {
    ShellHarness h;
    QVERIFY(h.Start(MsgAnswer::Yes));
    h.window->Timer1Timer();  // no stop words yet: their Clear and List are off
    FrmParams* panel = h.window->Params();
    QVERIFY(Activate(panel));
    const QStringList steps = {"chkAllowWordsWithHyphens",
                               "chkAllowWordsWithNumerals",
                               "chkIgnoreInfrequentWords",
                               "cboThresholdFrequency",
                               "chkIgnoreLists",
                               "txbStopWordsFile",
                               "cmdSelectStopWordsFile1",
                               "cmdSelectStopWordsFile0",
                               "txbExtraStopWords",
                               "cmdSaveLoadState0",
                               "cmdSaveLoadState1",
                               "cmdInitialize",
                               "cmdClose",
                               "cmdQuit"};
    panel->widgets().chkAllowWordsWithHyphens->setFocus();
    QCOMPARE(FocusSteps(panel, Qt::NoModifier), steps);
    QCOMPARE(FocusSteps(panel, Qt::ShiftModifier), Reversed(steps));
  }

  // Ticking a box or choosing from a list with the keyboard leaves the focus
  // on it, so that the next key goes on from there.
  void choosingByKeyboardKeepsTheFocus_data() {
    QTest::addColumn<QString>("control");
    QTest::addColumn<int>("key");
    QTest::newRow("check box") << "chkFrequencies" << int(Qt::Key_Space);
    QTest::newRow("list") << "cboWordOrder" << int(Qt::Key_Down);
    QTest::newRow("panel check box") << "chkAllowWordsWithNumerals" << int(Qt::Key_Space);
    QTest::newRow("panel list") << "cboThresholdFrequency" << int(Qt::Key_Down);
  }
  void choosingByKeyboardKeepsTheFocus() {
    QFETCH(QString, control);
    QFETCH(int, key);
    ShellHarness h;
    QVERIFY(h.Start(MsgAnswer::Yes));
    QWidget* widget = h.window->findChild<QWidget*>(control);
    QVERIFY(Activate(widget->window()));
    widget->setFocus();
    QTest::keyClick(widget, Qt::Key(key));
    QCOMPARE(widget->window()->focusWidget(), widget);
  }

  // Every button, option and check box has an Alt letter, and so has every
  // label that names a box or list, none twice in a window; only the rows'
  // Clear and View buttons go without.
  void altLettersAreUniquePerWindow() {
    ShellHarness h;
    QVERIFY(h.Start(MsgAnswer::Yes));
    FrmLanguageSelection language(h.window->Params());
    FrmView viewer(h.window.get());
    for (QWidget* window :
         std::initializer_list<QWidget*>{h.window.get(), h.window->Params(), &language, &viewer}) {
      QHash<QChar, QString> owners;
      for (QWidget* widget : window->findChildren<QWidget*>()) {
        if (widget->window() != window) continue;
        const QString caption = CaptionOf(widget);
        if (caption.isEmpty()) continue;
        const QString name = widget->objectName();
        const QChar letter = Mnemonic(caption);
        const bool rowButton =
            WithoutMnemonic(caption) == "Clear" || WithoutMnemonic(caption) == "View";
        // The main window has more captions than the alphabet has letters for
        // them: the export button and the line-sort list are reached by Tab.
        const bool beyondTheAlphabet = name == "cmdExport" || name == "lblSortLines";
        QVERIFY2(!letter.isNull() || rowButton || beyondTheAlphabet,
                 qPrintable(name + " has no letter"));
        if (letter.isNull()) continue;
        QVERIFY2(!owners.contains(letter),
                 qPrintable(name + " and " + owners.value(letter) + " share Alt+" + letter));
        owners.insert(letter, name);
      }
    }
  }

  void f1InTheSettingsPanelOpensHelp() {
    ShellHarness h;
    QVERIFY(h.Start(MsgAnswer::Yes));
    FrmParams* panel = h.window->Params();
    QVERIFY(Activate(panel));
    panel->widgets().txbExtraStopWords->setFocus();
    QTest::keyClick(panel->widgets().txbExtraStopWords, Qt::Key_F1);
    QCOMPARE(h.helpShown, 1);
  }

  // A letter moves the focus to a box or list through its label, and
  // presses a button or ticks a box as a click does; in the settings panel
  // its own letters act, not the main window's.
  void altLettersReachTheirControls_data() {
    QTest::addColumn<bool>("panel");
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("control");
    QTest::newRow("check box") << false << int(Qt::Key_F) << "chkFrequencies";
    QTest::newRow("list by its label") << false << int(Qt::Key_W) << "cboWordOrder";
    QTest::newRow("file button") << false << int(Qt::Key_I) << "cmdFile0";
    QTest::newRow("settings button") << false << int(Qt::Key_T) << "cmdSetParameters";
    QTest::newRow("panel button") << true << int(Qt::Key_C) << "cmdClose";
    QTest::newRow("panel check box") << true << int(Qt::Key_N) << "chkAllowWordsWithNumerals";
    QTest::newRow("panel box by its label") << true << int(Qt::Key_E) << "txbExtraStopWords";
  }
  void altLettersReachTheirControls() {
    QFETCH(bool, panel);
    QFETCH(int, key);
    QFETCH(QString, control);
    ShellHarness h;
    QVERIFY(h.Start(MsgAnswer::Yes));
    QWidget* window = panel ? static_cast<QWidget*>(h.window->Params()) : h.window.get();
    QVERIFY(Activate(window));
    auto* widget = window->findChild<QWidget*>(control);
    auto* button = qobject_cast<QAbstractButton*>(widget);
    QSignalSpy clicks(button ? button : widget,
                      button ? SIGNAL(clicked(bool)) : SIGNAL(destroyed()));
    QWidget* start = panel ? static_cast<QWidget*>(h.p().cmdQuit) : h.w().cmdQuit;
    start->setFocus();
    QTest::keyClick(start, Qt::Key(key), Qt::AltModifier);
    if (button)
      QTRY_COMPARE(clicks.count(), 1);
    else
      QCOMPARE(window->focusWidget(), widget);
  }

  // A run disables the rows and the left column, and Qt sends the focus on
  // to the next enabled control; when the run ends it is back where it was.
  void theFocusComesBackAfterARun_data() {
    QTest::addColumn<QString>("control");
    QTest::newRow("a row's Clear button") << "cmdClearFile0";
    QTest::newRow("a check box") << "chkWarnOnOverwrite";
    QTest::newRow("the run button") << "cmdListWords";
  }
  void theFocusComesBackAfterARun() {
    QFETCH(QString, control);
    ShellHarness h;
    QVERIFY(h.Start());
    h.ChooseFile(kInputFile, h.WriteFile("fox.txt", "The quick brown fox jumps.\r\n"));
    QVERIFY(Activate(h.window.get()));
    QWidget* widget = h.window->findChild<QWidget*>(control);
    widget->setFocus();
    h.w().cmdListWords->click();
    QVERIFY(h.Output().find("fox") != std::string::npos);
    QCOMPARE(h.window->focusWidget()->objectName(), control);
  }

  // A path typed into the input box and the run button pressed at once, by
  // mouse or by Tab and Space: the box's own check must not disable the
  // button under the press, which then came to nothing.
  void aTypedPathRunsAtTheFirstPress_data() {
    QTest::addColumn<int>("press");
    QTest::newRow("mouse") << 0;
    QTest::newRow("keyboard") << 1;
    QTest::newRow("screen reader's press, the focus left in the box") << 2;
  }
  void aTypedPathRunsAtTheFirstPress() {
    QFETCH(int, press);
    ShellHarness h;
    QVERIFY(h.Start());
    const QString input =
        h.WriteFile("fox.txt", "The quick brown fox jumps over the lazy dog.\r\n");
    QVERIFY(Activate(h.window.get()));
    QLineEdit* box = h.w().txbFile[kInputFile];
    box->setFocus();
    QTest::keyClicks(box, input);
    if (press == 0) {
      QTest::mouseClick(h.w().cmdListWords, Qt::LeftButton);
    } else if (press == 1) {
      h.w().cmdListWords->setFocus(Qt::TabFocusReason);
      QTest::keyClick(h.w().cmdListWords, Qt::Key_Space);
    } else {
      h.w().cmdListWords->click();
    }
    QVERIFY(h.window->engine().blnWordsGot);
    QVERIFY(QFile::exists(h.Path("fox.xqv.conc.txt")));
  }

  // Enter in the input box takes the typed path as leaving the box does: the
  // concordance row gets its derived name.
  void enterConfirmsATypedInputPath() {
    ShellHarness h;
    QVERIFY(h.Start());
    const QString input =
        h.WriteFile("fox.txt", "The quick brown fox jumps over the lazy dog.\r\n");
    QVERIFY(Activate(h.window.get()));
    QLineEdit* box = h.w().txbFile[kInputFile];
    box->setFocus();
    QTest::keyClicks(box, input);
    QTest::keyClick(box, Qt::Key_Return);
    QCOMPARE(h.w().txbFile[kConcordanceFile]->text(), h.Path("fox.xqv.conc.txt"));
  }

  void theOutputBoxIsReadOnly() {
    ShellHarness h;
    QVERIFY(h.Start());
    QPlainTextEdit* box = h.w().txbOutput;
    QVERIFY(Activate(h.window.get()));
    box->setFocus();
    QTest::keyClicks(box, "typed");
    QVERIFY(box->toPlainText().isEmpty());
    QVERIFY(box->isReadOnly());
  }

  // The run button's letter is in each of its captions.
  void theRunButtonKeepsALetterInEveryCaption_data() {
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("marked");
    QTest::newRow("create") << "Create concordance"
                            << "Create c&oncordance";
    QTest::newRow("search") << "Search"
                            << "S&earch";
    QTest::newRow("stop") << "Stop"
                          << "St&op";
    QTest::newRow("an ampersand shows as one") << "Save & stop"
                                               << "Save && st&op";
    QTest::newRow("no letter of the list") << "Quit"
                                           << "Quit";
  }
  void theRunButtonKeepsALetterInEveryCaption() {
    QFETCH(QString, caption);
    QFETCH(QString, marked);
    QCOMPARE(WithMnemonic(caption, kListButtonLetters), marked);
    QCOMPARE(WithoutMnemonic(marked), caption);
  }
};

QTEST_MAIN(TestKeyboard)
#include "tst_keyboard.moc"
