// The settings panel: made once and kept, its placement, the extra stop words,
// the stop-words file, the settings buttons and its share of the timer.
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QtTest>

#include "shell/Mnemonics.h"
#include "support/ShellHarness.h"

using namespace quillary;
using quillary::testing::ShellHarness;

// Drives the panel through its own widgets, then compares what the panel shows with what the
// engine holds. Each test builds and starts its own ShellHarness, so no state passes from one to
// the next. Most starts are given the answer Yes, after which the panel is already open and one
// message is on record; message counts below start from that one. Where a test checks that a flag
// or value gets cleared, it sets it by hand first.
class TestParams : public QObject {
  Q_OBJECT
 private slots:
  // Runs once before the tests and points QStandardPaths at test locations, so the user's own
  // settings folders stay out of reach.
  void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

  void controlsAndTooltips_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("caption");
    // The first column is the object name that findChild looks up, the second the caption without
    // its mnemonic mark. "Clear" occurs twice, so a caption alone would not tell the widgets
    // apart.
    const std::pair<const char*, const char*> rows[] = {
        {"lblAllowWordsWith", "Allow 'words' with:"},
        {"chkAllowWordsWithHyphens", "hyphens -"},
        {"chkAllowWordsWithNumerals", "numerals"},
        {"Label2", "Numbers are not regarded as words."},
        {"chkIgnoreInfrequentWords", "Ignore words with fewer than"},
        {"lblOccurrences", "occurrences"},
        {"chkIgnoreLists", "Skip lists in HTML files"},
        {"Label1", "Stop words file:"},
        {"cmdClearStopWordsFile", "Clear"},
        {"cmdSelectStopWordsFile1", "Select file of stop words in some language"},
        {"cmdSelectStopWordsFile0", "Select some other stop words file"},
        {"cmdListStopWords", "List"},
        {"lblIgnoreTheseWords", "Extra stop words:"},
        {"cmdClearExtraStopWords", "Clear"},
        {"cmdSaveLoadState0", "Save settings to file"},
        {"cmdSaveLoadState1", "Load settings from file"},
        {"cmdInitialize", "Reinitialize settings"},
        {"cmdClose", "Close panel"},
        {"cmdQuit", "Quit program"},
    };
    // The object name doubles as the row name, so a failure says which widget it concerns. Qt Test
    // turns the const char* values into the QString that the columns declare.
    for (const auto& [name, caption] : rows) QTest::newRow(name) << name << caption;
  }
  void controlsAndTooltips() {
    QFETCH(QString, name);
    QFETCH(QString, caption);
    ShellHarness h;
    QVERIFY(h.Start(MsgAnswer::Yes));
    FrmParams* panel = h.window->Params();
    QWidget* widget = panel->findChild<QWidget*>(name);
    QVERIFY2(widget, qPrintable(name));
    // Check boxes and push buttons both derive from QAbstractButton. A row that is no button must
    // name a QLabel, since the other branch uses the cast pointer directly.
    if (auto* button = qobject_cast<QAbstractButton*>(widget))
      QCOMPARE(WithoutMnemonic(button->text()), caption);
    else
      QCOMPARE(WithoutMnemonic(qobject_cast<QLabel*>(widget)->text()), caption);
  }

  void panelLook() {
    ShellHarness h;
    QVERIFY(h.Start(MsgAnswer::Yes));
    FrmParams* panel = h.window->Params();
    QCOMPARE(panel->windowTitle(), QString("Settings"));
    QCOMPARE(panel->findChildren<QGroupBox*>().size(), 3);
    QCOMPARE(panel->palette().color(QPalette::Window), QColor(156, 232, 195));
    const ParamsWidgets& p = panel->widgets();
    QCOMPARE(p.cmdSelectStopWordsFile[0]->toolTip(),
             QString("This is for a file containing stop words (words which should be ignored)."));
    QCOMPARE(
        p.cmdSelectStopWordsFile[1]->toolTip(),
        QString("This is for a file containing words in some language which are to be ignored."));
    QVERIFY(p.cmdSelectStopWordsFile[1]->isEnabled());
    QCOMPARE(
        p.txbExtraStopWords->toolTip(),
        QString("Add additional stop words here.  Words must be separated by spaces, not commas."));
    QVERIFY(panel->isVisible());
    QVERIFY(!panel->isModal());
  }

  // The same pointer before and after closing shows that the panel is hidden and shown again
  // rather than rebuilt. The ticked box shows that its widgets keep their state meanwhile.
  void madeOnceAndKeptWhileHidden() {
    ShellHarness h;
    QVERIFY(h.Start(MsgAnswer::Yes));
    FrmParams* panel = h.window->Params();
    panel->widgets().chkAllowWordsWithNumerals->setChecked(true);
    panel->widgets().cmdClose->click();
    QVERIFY(!panel->isVisible());
    h.w().cmdSetParameters->click();
    QCOMPARE(h.window->Params(), panel);
    QVERIFY(panel->isVisible());
    QVERIFY(panel->widgets().chkAllowWordsWithNumerals->isChecked());
    // The engine's controls are compared only after this call has carried the widgets' state over;
    // a ticked box arrives there as 1.
    h.window->WidgetsToControls();
    QCOMPARE(h.engine().controls.chkAllowWordsWithNumerals, 1);
  }

  // Wherever the main window is, the panel lies wholly on the screen, and it
  // is a window of the main window's own, which it stays above. Where it goes
  // on laptop-sized screens: tst_windowplacement.
  void anOwnedWindowWhollyOnTheScreen_data() {
    QTest::addColumn<int>("mainTop");
    QTest::newRow("main window high up") << 0;
    // At 5000 the main window's top lies below any screen less than 5000 pixels high, so a panel
    // that merely followed it would be out of sight.
    QTest::newRow("main window far down") << 5000;
  }
  void anOwnedWindowWhollyOnTheScreen() {
    QFETCH(int, mainTop);
    ShellHarness h;
    QVERIFY(h.Start());
    const QRect screen = h.window->screen()->availableGeometry();
    // The move comes before the panel is shown, so the placement is judged with the main window
    // already at mainTop.
    h.window->move(20, mainTop);
    FrmParams* panel = h.window->Params();
    h.window->ShowSettingsPanel();
    // frameGeometry includes the title bar and borders, which geometry() would leave out. A
    // failure prints the frame as left,top widthxheight.
    QVERIFY2(screen.contains(panel->frameGeometry()),
             qPrintable(QString("%1,%2 %3x%4")
                            .arg(panel->frameGeometry().left())
                            .arg(panel->frameGeometry().top())
                            .arg(panel->frameGeometry().width())
                            .arg(panel->frameGeometry().height())));
    QCOMPARE(panel->windowType(), Qt::Dialog);
    QVERIFY(!panel->isModal());
    QCOMPARE(panel->parentWidget(), h.window.get());
  }

  void extraStopWordsAreNormalised_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("box");
    QTest::addColumn<std::string>("field");
    // Shows all the steps at once: commas count as separators, capitals are folded, repeats
    // dropped and the rest sorted. "The, the  AND and" leaves "and the" in the box, while the
    // engine's string also has a space at each end.
    QTest::newRow("case, commas, doubles") << "The, the  AND and"
                                           << "and the" << std::string(" and the ");
    // With no word left the engine's string is empty, not a lone space.
    QTest::newRow("only commas and spaces") << " , ,,  "
                                            << "" << std::string();
    QTest::newRow("sorted") << "zebra apple mango"
                            << "apple mango zebra" << std::string(" apple mango zebra ");
    // Folding must reach accented letters too, so both spellings become one word. The box holds
    // Unicode, the engine's string one byte per character, with é as E9.
    QTest::newRow("accented capitals")
        << QString::fromUtf8("ÉTÉ été") << QString::fromUtf8("été") << std::string(" \xE9t\xE9 ");
  }
  void extraStopWordsAreNormalised() {
    QFETCH(QString, typed);
    QFETCH(QString, box);
    QFETCH(std::string, field);
    ShellHarness h;
    QVERIFY(h.Start(MsgAnswer::Yes));
    QLineEdit* words = h.p().txbExtraStopWords;
    words->setText(typed);
    // Calls the handler directly, so these rows do not depend on window focus;
    // leavingTheBoxNormalises covers the real change of focus.
    h.window->Params()->TxbExtraStopWordsLostFocus();
    QCOMPARE(words->text(), box);
    QCOMPARE(h.engine().strExtraStopWords, field);
    // The one message is from the start, so normalising raised no box of its own.
    QCOMPARE(h.messages.size(), size_t(1));
  }

  void leavingTheBoxNormalises() {
    ShellHarness h;
    QVERIFY(h.Start(MsgAnswer::Yes));
    FrmParams* panel = h.window->Params();
    panel->activateWindow();
    // Focus events reach a widget only in an active window. Without this wait the setFocus calls
    // below might not make the box lose focus, and nothing would be normalised.
    QVERIFY(QTest::qWaitForWindowActive(panel));
    QLineEdit* words = panel->widgets().txbExtraStopWords;
    words->setFocus();
    QTest::keyClicks(words, "B a");
    panel->widgets().txbStopWordsFile->setFocus();
    QCOMPARE(words->text(), QString("a b"));
  }

  void characterNotAllowed_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("numerals");
    QTest::addColumn<std::string>("refused");
    // Numerals are on here, so the digits of "50%" pass and the percent sign is what gets refused.
    // In the next two rows the same word, "route66", is refused or accepted by the numerals
    // setting alone.
    QTest::newRow("percent") << "fifty 50%" << true << std::string("%");
    QTest::newRow("digit without numerals") << "route66" << false << std::string("6");
    QTest::newRow("digit with numerals") << "route66" << true << std::string();
    QTest::newRow("hyphen without hyphens") << "e-mail" << false << std::string("-");
  }
  void characterNotAllowed() {
    QFETCH(QString, typed);
    QFETCH(bool, numerals);
    QFETCH(std::string, refused);
    ShellHarness h;
    QVERIFY(h.Start(MsgAnswer::Yes));
    // Set before the handler runs, because the words are judged by the characters allowed at that
    // moment.
    h.p().chkAllowWordsWithNumerals->setChecked(numerals);
    h.p().txbExtraStopWords->setText(typed);
    h.window->Params()->TxbExtraStopWordsLostFocus();
    // An empty refused marks a row whose text is accepted: the count stays at the start's one
    // message. A refusal adds a second, checked below.
    if (refused.empty()) {
      QCOMPARE(h.messages.size(), size_t(1));
      return;
    }
    QCOMPARE(h.messages.size(), size_t(2));
    const MessageRequest& box = h.messages.back();
    QCOMPARE(box.title, std::string("Character not allowed"));
    QCOMPARE(box.icon, MsgIcon::Exclamation);
    QCOMPARE(box.text, "The character " + refused +
                           " occurs in some stop word\r\nbut is not currently set as a character "
                           "allowed in a word.");
  }

  void stopWordsFileByDialogKeepsItsCase() {
    ShellHarness h;
    QVERIFY(h.Start(MsgAnswer::Yes));
    // The mixed case in the name and suffix is the point: the engine and the box must both get the
    // path back exactly as chosen.
    const QString file = h.WriteFile("My Stop Words.TXT", "the and of\r\n");
    // One answer is queued for two clicks. The first click uses it up, so the second finds none
    // and counts as cancelled.
    h.dialogs.answers.push_back(file);
    h.p().cmdSelectStopWordsFile[0]->click();
    const FileDialogRequest& request = h.dialogs.requests.back();
    QCOMPARE(request.title, QString("Specify file of stop words (words to ignore)"));
    QVERIFY(request.mustExist);
    QCOMPARE(QString::fromStdString(h.engine().strStopWordsFile), file);
    QCOMPARE(h.p().txbStopWordsFile->text(), file);
    // A cancelled dialog leaves the file as it was.
    h.p().cmdSelectStopWordsFile[0]->click();
    QCOMPARE(QString::fromStdString(h.engine().strStopWordsFile), file);
  }

  void enterInTheStopWordsBoxAppliesThePath() {
    ShellHarness h;
    QVERIFY(h.Start(MsgAnswer::Yes));
    // Set by hand so that the last check proves something: a new path must mark the stop words as
    // not loaded. The spaces around the typed path must go as well.
    h.engine().blnStopWordsLoaded = true;
    QLineEdit* box = h.p().txbStopWordsFile;
    box->setText("  /data/Stop.txt ");
    QTest::keyClick(box, Qt::Key_Return);
    QCOMPARE(box->text(), QString("/data/Stop.txt"));
    QCOMPARE(h.engine().strStopWordsFile, std::string("/data/Stop.txt"));
    QVERIFY(!h.engine().blnStopWordsLoaded);
  }

  void clearingTheStopWordsFile_data() {
    QTest::addColumn<QString>("output");
    QTest::addColumn<bool>("emptied");
    // The output is emptied only when it is both short and about stop words. The listing has
    // "stop" in it but runs to 205 characters, and "No result" is short but lacks the word, so
    // both stay.
    QTest::newRow("short stop-word report") << "  Fifty stop words loaded from /x.txt \r\n" << true;
    QTest::newRow("a listing") << QString(200, 'w') + " stop" << false;
    QTest::newRow("short, about something else") << "No result" << false;
  }
  void clearingTheStopWordsFile() {
    QFETCH(QString, output);
    QFETCH(bool, emptied);
    ShellHarness h;
    QVERIFY(h.Start(MsgAnswer::Yes));
    h.p().txbStopWordsFile->setText("/x.txt");
    // Path, box and count are filled as if a file of 50 words had been loaded, so the click has
    // all three to reset.
    h.engine().strStopWordsFile = "/x.txt";
    h.engine().lngNumStopWords = 50;
    h.window->ui().SetOutputText(output.toStdString());
    h.p().cmdClearStopWordsFile->click();
    QVERIFY(h.p().txbStopWordsFile->text().isEmpty());
    QVERIFY(h.engine().strStopWordsFile.empty());
    QCOMPARE(h.engine().lngNumStopWords, 0);
    QCOMPARE(h.Output().empty(), emptied);
  }

  void skipListsForcesANewReading() {
    ShellHarness h;
    QVERIFY(h.Start(MsgAnswer::Yes));
    // Pretends the words have been read. Skipping lists changes which parts of an HTML file count,
    // so words already got no longer fit and the flag must drop.
    h.engine().blnWordsGot = true;
    h.p().chkIgnoreLists->click();
    QVERIFY(!h.engine().blnWordsGot);
  }

  void reinitialize() {
    ShellHarness h;
    QVERIFY(h.Start(MsgAnswer::Yes));
    const ParamsWidgets& p = h.p();
    // Moves settings off their initial values, on the main window as well as the panel, so that
    // the checks after the click cannot pass by chance.
    p.chkAllowWordsWithNumerals->setChecked(true);
    p.chkIgnoreInfrequentWords->setChecked(true);
    p.cboThresholdFrequency->setCurrentIndex(4);
    p.txbExtraStopWords->setText("abc");
    h.w().chkFrequencies->setChecked(false);
    p.cmdInitialize->click();
    QVERIFY(p.chkAllowWordsWithHyphens->isChecked());
    QVERIFY(!p.chkAllowWordsWithNumerals->isChecked());
    QVERIFY(!p.chkIgnoreInfrequentWords->isChecked());
    QCOMPARE(p.cboThresholdFrequency->currentText(), QString("2"));
    QVERIFY(p.txbExtraStopWords->text().isEmpty());
    QVERIFY(h.engine().strExtraStopWords.empty());
    QVERIFY(h.w().chkFrequencies->isChecked());
    // The reset must reach the engine's controls too, not just the widgets; no WidgetsToControls
    // call is made here.
    QCOMPARE(h.engine().controls.chkAllowWordsWithHyphens, 1);
    QCOMPARE(h.popUps.size(), size_t(1));
    QCOMPARE(h.popUps[0].message, QString("Settings reinitialized"));
    QCOMPARE(h.popUps[0].intervalMs, 2000);
    // The expected height is given in twips and converted by the window itself, so the check holds
    // at other screen resolutions.
    QCOMPARE(h.popUps[0].geometry.height(), h.window->TwipsToPixels(300));
    QVERIFY(h.window->Params()->isVisible());
  }

  void quitAnsweredNoChangesNothing() {
    ShellHarness h;
    QVERIFY(h.Start(MsgAnswer::Yes));
    // Each answer is queued just before the click that asks for it. After No both windows stay
    // open; after Yes both are hidden.
    h.answers.push_back(MsgAnswer::No);
    h.p().cmdQuit->click();
    QCOMPARE(h.messages.back().text, std::string("Really quit?"));
    QCOMPARE(h.messages.back().title, std::string("Quit"));
    QVERIFY(h.window->isVisible());
    QVERIFY(h.window->Params()->isVisible());
    h.answers.push_back(MsgAnswer::Yes);
    h.p().cmdQuit->click();
    QVERIFY(!h.window->isVisible());
    QVERIFY(!h.window->Params()->isVisible());
  }

  void housekeeping_data() {
    QTest::addColumn<int>("length");
    QTest::addColumn<bool>("tooltip");
    // The two rows sit on either side of the limit: a path of 58 characters is repeated as the
    // box's tooltip, one of 57 is not.
    QTest::newRow("58 characters") << 58 << true;
    QTest::newRow("57 characters") << 57 << false;
  }
  void housekeeping() {
    QFETCH(int, length);
    QFETCH(bool, tooltip);
    ShellHarness h;
    QVERIFY(h.Start(MsgAnswer::Yes));
    const ParamsWidgets& p = h.p();
    // Calls the timer's handler directly instead of waiting for a tick. The first call sees empty
    // boxes and must leave the three buttons disabled, the second sees filled ones and must enable
    // them.
    h.window->Timer1Timer();
    QVERIFY(!p.cmdListStopWords->isEnabled() && !p.cmdClearStopWordsFile->isEnabled());
    QVERIFY(!p.cmdClearExtraStopWords->isEnabled());
    // The slash counts towards the length: for 58 it is followed by 57 letters.
    const QString path = "/" + QString(length - 1, 's');
    p.txbStopWordsFile->setText(path);
    p.txbExtraStopWords->setText("a");
    h.window->Timer1Timer();
    QVERIFY(p.cmdListStopWords->isEnabled() && p.cmdClearStopWordsFile->isEnabled());
    QVERIFY(p.cmdClearExtraStopWords->isEnabled());
    // Compares two truths, not two texts: for the shorter path any tooltip will do as long as it
    // is not the path.
    QCOMPARE(p.txbStopWordsFile->toolTip() == path, tooltip);
  }
};

// Supplies a main() that creates the QApplication and runs the private slots. The .moc file is
// included after it because a Q_OBJECT class defined in a .cpp file needs its generated code in
// the same unit.
QTEST_MAIN(TestParams)
#include "tst_params.moc"
