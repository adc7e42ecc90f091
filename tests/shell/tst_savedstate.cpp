// The saved state and settings files through the real window: every line
// saved and restored, the mode rule of start-up, damaged files, the
// reinitialized settings, saving on quit and a quit followed by a restart.
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>
#include <cmath>

#include "output/StateFile.h"
#include "support/ShellHarness.h"
#include "text/ProgramText.h"

using namespace quillary;
using quillary::testing::ShellHarness;

namespace {

QByteArray Fixture() {
  return "The quick brown fox jumps over the lazy dog.\r\n"
         "A lazy afternoon: the fox sleeps, the dog watches the river.\r\n"
         "Every morning the brown fox crosses the river and greets the sleepy dog.\r\n";
}

// A file that cannot be opened gives the same empty result as an empty one, so tests that depend
// on the difference check for existence as well.
QByteArray ReadBytes(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return QByteArray();
  return file.readAll();
}

QList<QByteArray> Lines(const QString& path) {
  QList<QByteArray> lines = ReadBytes(path).split('\n');
  for (QByteArray& line : lines) line = line.trimmed();
  return lines;
}

// The 22 lines of a layout from values, for files written by hand.
QByteArray Layout(const SavedState& values) {
  return QByteArray::fromStdString(FormatStateFile(values));
}

// Each pass moves the end just behind the next line end. For "a\r\nb\r\n" and a count of 1, the
// line end is found at 1, the end becomes 3 and "a\r\n" is returned. The layout must have at least
// as many line ends as are asked for.
QByteArray FirstLines(const QByteArray& layout, int count) {
  qsizetype end = 0;
  for (int i = 0; i < count; ++i) end = layout.indexOf("\r\n", end) + 2;
  return layout.left(end);
}

// Every control away from its first-start value; the three file fields name
// files that exist, and the concordance field one that does not.
struct Chosen {
  // SetEveryControl fills these by position and all are strings, so a change of order here would
  // compile and quietly mix up the paths.
  QString input, results, keywords, concordance, stopWords;
};

// Works on the widgets, as a user would. ExpectedLayout states the same values as they stand in a
// file and VerifyEveryControl as they look after loading, so a control added or changed here has
// to be changed in those two as well.
Chosen SetEveryControl(ShellHarness& h) {
  Chosen c{h.WriteFile("in.txt", Fixture()), h.WriteFile("found.txt", "old results\r\n"),
           h.WriteFile("keys.txt", "fox\r\n"), h.Path("out.conc.txt"),
           h.WriteFile("stop.txt", "the\r\n")};
  const MainWidgets& w = h.w();
  w.txbFile[kInputFile]->setText(c.input);
  w.txbFile[kSearchResultsFile]->setText(c.results);
  w.txbFile[kKeywordsFile]->setText(c.keywords);
  w.txbFile[kConcordanceFile]->setText(c.concordance);
  // The quotes are there to show that the file format keeps a text that contains them.
  w.txbExtraKeywords->setText("\"quoted\" fox");
  w.chkWarnOnOverwrite->setChecked(true);
  w.chkSaveStateOnQuit->setChecked(true);
  w.chkFrequencies->setChecked(false);
  w.chkShowLineBreaks->setChecked(true);
  w.cboWordOrder->setCurrentIndex(1);
  w.cboContextSize->setCurrentIndex(2);
  w.chkCreateIndexFile->setChecked(true);
  w.chkDisable->setChecked(true);
  const ParamsWidgets& p = h.p();
  // Typed out of order and with a capital on purpose: the file keeps it as typed, but loading
  // turns it into "and the".
  p.txbExtraStopWords->setText("the And");
  p.cboThresholdFrequency->setCurrentIndex(3);
  p.chkIgnoreInfrequentWords->setChecked(true);
  p.chkIgnoreLists->setChecked(true);
  p.chkAllowWordsWithHyphens->setChecked(false);
  p.chkAllowWordsWithNumerals->setChecked(true);
  p.txbStopWordsFile->setText(c.stopWords);
  // Setting the text does not make the box lose focus, so the handler is called by hand, as if the
  // user had left the box.
  h.window->Params()->TxbStopWordsFileLostFocus();
  return c;
}

// The mode is not set here, because the defaults of SavedState already fit a window in create
// mode, which is where SetEveryControl leaves it.
SavedState ExpectedLayout(const Chosen& c) {
  SavedState s;
  s.files = {c.input.toStdString(), c.results.toStdString(), c.keywords.toStdString(),
             c.concordance.toStdString()};
  // Still as typed, since SetEveryControl never runs the focus loss of this box.
  s.extraStopWords = "the And";
  s.thresholdIndex = 3;
  s.ignoreInfrequent = s.ignoreLists = s.allowNumerals = 1;
  s.allowHyphens = 0;
  s.warnOnOverwrite = s.saveOnQuit = s.showLineBreaks = s.createIndex = s.disableOutput = 1;
  s.showFrequencies = 0;
  s.wordOrder = 1;
  s.contextSize = 2;
  s.stopWordsFile = c.stopWords.toStdString();
  s.extraKeywords = "\"quoted\" fox";
  return s;
}

// Expects the state after a load, which is not quite what SetEveryControl typed: the extra stop
// words come back in lower case and sorted. The engine is checked beside the widgets, because a
// value that reached only the screen would not affect a run.
void VerifyEveryControl(ShellHarness& h, const Chosen& c) {
  const MainWidgets& w = h.w();
  QCOMPARE(w.txbFile[kInputFile]->text(), c.input);
  QCOMPARE(w.txbFile[kSearchResultsFile]->text(), c.results);
  QCOMPARE(w.txbFile[kKeywordsFile]->text(), c.keywords);
  QCOMPARE(w.txbFile[kConcordanceFile]->text(), c.concordance);
  QCOMPARE(w.txbExtraKeywords->text(), QString("\"quoted\" fox"));
  QVERIFY(w.chkWarnOnOverwrite->isChecked() && w.chkSaveStateOnQuit->isChecked());
  QVERIFY(!w.chkFrequencies->isChecked() && w.chkShowLineBreaks->isChecked());
  QCOMPARE(w.cboWordOrder->currentIndex(), 1);
  QCOMPARE(w.cboContextSize->currentIndex(), 2);
  QVERIFY(w.chkCreateIndexFile->isChecked() && w.chkDisable->isChecked());
  const ParamsWidgets& p = h.p();
  // The restored extra stop words went through the box's own focus loss.
  QCOMPARE(p.txbExtraStopWords->text(), QString("and the"));
  // The engine's copy has a space at both ends, which the text in the box has not.
  QCOMPARE(h.engine().strExtraStopWords, std::string(" and the "));
  QCOMPARE(p.cboThresholdFrequency->currentIndex(), 3);
  QVERIFY(p.chkIgnoreInfrequentWords->isChecked() && p.chkIgnoreLists->isChecked());
  QVERIFY(!p.chkAllowWordsWithHyphens->isChecked() && p.chkAllowWordsWithNumerals->isChecked());
  QCOMPARE(p.txbStopWordsFile->text(), c.stopWords);
  QCOMPARE(QString::fromStdString(h.engine().strStopWordsFile), c.stopWords);
  // The controls the engine reads agree with the widgets.
  const Controls& k = h.engine().controls;
  QCOMPARE(k.cboContextSize, 2);
  QCOMPARE(k.chkAllowWordsWithNumerals, 1);
  QCOMPARE(k.txbExtraStopWords, std::string("and the"));
}

// The answer is queued before the press, because the dialog opens during the click and takes it
// from there. An empty path stands for a cancelled dialog. Button 1 loads and button 0 saves.
void LoadFromPanel(ShellHarness& h, const QString& path) {
  h.dialogs.answers.push_back(path);
  QVERIFY(h.Press(QString("cmdSaveLoadState%1").arg(1)));
}

void SaveFromPanel(ShellHarness& h, const QString& path) {
  h.dialogs.answers.push_back(path);
  QVERIFY(h.Press(QString("cmdSaveLoadState%1").arg(0)));
}

// Started, with a run on the fixture so that search mode is open.
void StartWithWords(ShellHarness& h, const QString& input) {
  QVERIFY(h.Start());
  h.ChooseFile(kInputFile, input);
  h.w().cmdListWords->click();
  // Search mode needs words to search, so a test that wants it cannot go on without them.
  QVERIFY(h.engine().blnWordsGot);
}

}  // namespace

// Two routes lead to the same layout of 22 lines: the Save button and quitting write the state
// file, which is read at start-up, and the settings panel saves and loads files the user names.
// Tests drive both through the window and compare the bytes on disk or the widgets afterwards.
// Where a restart matters, MakeWindow puts a new window on the same harness, so the files of the
// first one are still there for the second.
class TestSavedState : public QObject {
  Q_OBJECT
 private slots:
  void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

  void stateFileLivesInTheUsersDataFolder() {
    ShellHarness h;
    QVERIFY(h.Start());
    QCOMPARE(QString::fromStdString(h.engine().strStateFile), h.StateFile());
    QVERIFY(QFileInfo(h.StateFile()).dir().exists());  // made at start-up
  }

  void everyLineRoundTripsThroughASettingsFile() {
    ShellHarness h;
    QVERIFY(h.Start());
    const Chosen chosen = SetEveryControl(h);
    const QString file = h.Path("mine.qst");
    SaveFromPanel(h, file);
    QVERIFY(h.messages.size() == 1);  // only "View Settings?"
    const FileDialogRequest& save = h.dialogs.requests.back();
    QCOMPARE(save.title, QString("Specify file to save settings to"));
    QCOMPARE(save.filter, QString("Settings files (*.qst)"));
    QVERIFY(save.save);
    // Compared byte for byte, so the order of the lines, the quoting and the line ends are all
    // covered.
    QCOMPARE(ReadBytes(file), Layout(ExpectedLayout(chosen)));

    // Puts the main window and the panel back to their first values, so that what is verified
    // after loading can only have come from the file.
    h.window->InitializeVariables(true);
    QVERIFY(h.w().txbFile[kInputFile]->text().isEmpty());
    LoadFromPanel(h, file);
    const FileDialogRequest& load = h.dialogs.requests.back();
    QCOMPARE(load.title, QString("Specify file to load settings from."));
    QCOMPARE(load.filter, QString("Settings files (*.qst)"));
    QVERIFY(load.mustExist && !load.save);
    // The count has not moved since start-up, so the load raised no message.
    QCOMPARE(h.messages.size(), size_t(1));
    VerifyEveryControl(h, chosen);
  }

  void cancellingASettingsDialogDoesNothing() {
    ShellHarness h;
    QVERIFY(h.Start());
    h.w().cboWordOrder->setCurrentIndex(1);
    SaveFromPanel(h, "");
    LoadFromPanel(h, "");
    QCOMPARE(h.w().cboWordOrder->currentIndex(), 1);
    QCOMPARE(h.messages.size(), size_t(1));
    // The cancelled save must not have left a file behind.
    QVERIFY(QDir(h.dir.path()).entryList({"*.qst"}).isEmpty());
  }

  void saveButtonWritesTheStateFileAndShowsThePopUp() {
    ShellHarness h;
    QVERIFY(h.Start());
    h.w().cboContextSize->setCurrentIndex(7);
    h.w().cmdSaveState->click();
    QCOMPARE(Lines(h.StateFile()).value(17), QByteArray("7"));
    QCOMPARE(h.popUps.size(), size_t(1));
    const PopUpRequest& popUp = h.popUps[0];
    QCOMPARE(popUp.message, QString::fromStdString(ProgramText(50)));
    QCOMPARE(popUp.intervalMs, 2000);
    // The width is stated in twips and turned back into pixels for the pop-up. The test makes the
    // same round trip, so that rounding cannot set the two apart.
    const int widthTwips = h.window->PixelsToTwips(h.w().cmdSetParameters->width());
    QCOMPARE(popUp.geometry.size(),
             QSize(h.window->TwipsToPixels(widthTwips), h.window->TwipsToPixels(300)));
  }

  void saveFailuresAreReported() {
    ShellHarness h;
    QVERIFY(h.Start());
    // A read-only file is refused, not replaced.
    const QString locked = h.WriteFile("locked.qst", "keep\r\n");
    QFile::setPermissions(locked, QFile::ReadOwner);
    SaveFromPanel(h, locked);
    QCOMPARE(h.messages.back().title, std::string("Save settings"));
    QCOMPARE(h.messages.back().icon, MsgIcon::Exclamation);
    QCOMPARE(h.messages.back().text,
             std::string("Error when attempting to save settings: Permission denied"));
    // The refusal must come before anything is written, so the old content is intact.
    QCOMPARE(ReadBytes(locked), QByteArray("keep\r\n"));
    // The Save button says so under the program's name and shows no pop-up.
    h.engine().strStateFile = h.Path("no/such/folder/xqv.usr").toStdString();
    h.w().cmdSaveState->click();
    QCOMPARE(h.messages.back().title, ProgramText(34));
    QVERIFY(h.messages.back().text.starts_with("Error when attempting to save settings: "));
    QVERIFY(h.popUps.empty());
  }

  void searchModeReturnsOnlyFromASettingsFile() {
    ShellHarness h;
    const QString input = h.WriteFile("in.txt", Fixture());
    StartWithWords(h, input);
    h.w().optSearch->click();
    QVERIFY(h.w().optSearch->isChecked());
    h.w().cmdSaveState->click();
    const QList<QByteArray> lines = Lines(h.StateFile());
    QCOMPARE(lines.value(4), QByteArray("0"));
    QCOMPARE(lines.value(5), QByteArray("1"));
    QFile::copy(h.StateFile(), h.Path("search.qst"));  // a state file is a settings file

    // At start-up the mode lines are not applied.
    h.MakeWindow();
    // The harness outlives the window it replaces. Without this, the search for a message below
    // could find one from the first window.
    h.messages.clear();
    QVERIFY(h.Start());
    QVERIFY(h.w().optCreate->isChecked());
    // The rest of the file is applied, so only the mode lines were passed over.
    QCOMPARE(h.w().txbFile[kInputFile]->text(), input);
    QVERIFY(!h.FindMessage(ProgramText(5)));  // create mode was never left

    // Later, with the words of that input at hand, the file restores search mode.
    h.w().cmdListWords->click();
    LoadFromPanel(h, h.Path("search.qst"));
    QVERIFY(h.w().optSearch->isChecked());
    QVERIFY(h.engine().blnWordsGot);
    QVERIFY(!h.FindMessage(ProgramText(5)));
  }

  void settingsNamingAnotherInputDropTheWordsHeld() {
    ShellHarness h;
    StartWithWords(h, h.WriteFile("in.txt", Fixture()));
    SavedState other;
    // All other lines keep their defaults, so the changed input alone has to make the engine drop
    // its words.
    other.files[kInputFile] = h.WriteFile("other.txt", "Zebras graze.\r\n").toStdString();
    const QString file = h.WriteFile("other.qst", Layout(other));
    LoadFromPanel(h, file);
    QVERIFY(!h.engine().blnWordsGot);  // the next run reads the other file
    QCOMPARE(h.engine().strInputFileExtension, std::string("txt"));
  }

  void failedLoadsReportAndResetTheWindow_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("message");
    SavedState minusOne;
    // The three values differ from those of a first start, so the test can tell what was reset
    // from what was kept. The box for numerals is set by the load before the bad index is met, and
    // it stays set.
    minusOne.contextSize = -1;
    minusOne.wordOrder = 1;
    minusOne.allowNumerals = 1;  // kept: the reset leaves the panel alone
    QTest::newRow("context size -1") << Layout(minusOne) << "Invalid combo box index";
    // Ten of the 22 lines are present, so the reader runs out of file halfway.
    QTest::newRow("truncated") << FirstLines(Layout(minusOne), 10)
                               << "Error when attempting to restore settings: Input past end "
                                  "of file";
  }
  void failedLoadsReportAndResetTheWindow() {
    QFETCH(QByteArray, bytes);
    QFETCH(QString, message);
    ShellHarness h;
    QVERIFY(h.Start());
    // Moved away from their first values beforehand, or a load that reset nothing would pass
    // unnoticed.
    h.w().chkFrequencies->setChecked(false);
    h.w().cboContextSize->setCurrentIndex(8);
    LoadFromPanel(h, h.WriteFile("bad.qst", bytes));
    QCOMPARE(h.messages.back().text, message.toStdString());
    QCOMPARE(h.messages.back().title, std::string("Load settings"));
    QCOMPARE(h.messages.back().icon, MsgIcon::Exclamation);
    // InitializeVariables(False): the main window's first-start values.
    const MainWidgets& w = h.w();
    QCOMPARE(w.cboContextSize->currentIndex(), 5);
    QCOMPARE(w.cboWordOrder->currentIndex(), 0);
    QVERIFY(w.chkFrequencies->isChecked());
    QVERIFY(w.optCreate->isChecked());
    // Asked only of the row that has all 22 lines; the other one ends early.
    if (message == "Invalid combo box index") QVERIFY(h.p().chkAllowWordsWithNumerals->isChecked());
  }

  void damagedStateFileAtStartUpResetsSilently_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("empty") << QByteArray();
    // One line short of complete, the smallest cut that leaves whole lines.
    QTest::newRow("truncated") << FirstLines(Layout(SavedState{}), 21);
    // The length is given because the first byte is zero, where a plain C string would end.
    QTest::newRow("garbage") << QByteArray("\x00\xff\x01garbage\"\"\"\r\n\x7f", 15);
    SavedState badBox;
    badBox.ignoreLists = 7;
    QTest::newRow("check box 7") << Layout(badBox);
    SavedState badIndex;
    badIndex.wordOrder = -1;
    QTest::newRow("word order -1") << Layout(badIndex);
    // The lone 5 becomes a word, so text stands where a number is expected.
    QTest::newRow("number as text") << Layout(SavedState{}).replace("\r\n5\r\n", "\r\nfive\r\n");
  }
  void damagedStateFileAtStartUpResetsSilently() {
    QFETCH(QByteArray, bytes);
    ShellHarness h;
    // The folder is normally made at start-up, but this file has to be in place before that,
    // because Start reads it.
    QDir().mkpath(QFileInfo(h.StateFile()).path());
    QFile file(h.StateFile());
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    file.close();
    QVERIFY(h.Start());
    // A damaged state file must add no message of its own, unlike a settings file that the user
    // chose to load.
    QCOMPARE(h.messages.size(), size_t(1));  // only "View Settings?"
    const MainWidgets& w = h.w();
    QVERIFY(w.optCreate->isChecked());
    QCOMPARE(w.cboContextSize->currentIndex(), 5);
    QCOMPARE(w.cboWordOrder->currentIndex(), 0);
    QVERIFY(w.chkFrequencies->isChecked());
    for (QLineEdit* box : w.txbFile) QVERIFY(box->text().isEmpty());
  }

  void reinitializeKeepsTheThreeBoxesOfTheMainWindow() {
    ShellHarness h;
    // Yes to the question about viewing the settings opens the panel, whose button is pressed
    // below.
    QVERIFY(h.Start(MsgAnswer::Yes));
    SetEveryControl(h);
    const ParamsWidgets& p = h.p();
    p.cmdInitialize->click();
    QCOMPARE(h.popUps.size(), size_t(1));
    QCOMPARE(h.popUps[0].message, QString("Settings reinitialized"));
    // The pop-up is 1.3 times as wide as the button, worked out in twips. At 96 DPI a button of 80
    // pixels is 1200 twips, which gives 1560 twips or 104 pixels.
    const int width =
        static_cast<int>(std::lround(1.3 * h.window->PixelsToTwips(p.cmdInitialize->width())));
    QCOMPARE(h.popUps[0].geometry.width(), h.window->TwipsToPixels(width));
    QVERIFY(h.window->Params()->isVisible());
    QVERIFY(p.chkAllowWordsWithHyphens->isChecked());
    QVERIFY(h.engine().strExtraStopWords.empty());
    // Lines 13, 14 and 21 stay; the rest are the first-start values.
    h.w().cmdSaveState->click();
    // Saving after the reset and comparing the whole file covers every control at once, including
    // any that should have been reset and was not.
    SavedState expected = FirstStartState();
    // The reset checks the hyphen box again, which SetEveryControl had cleared.
    expected.allowHyphens = 1;
    expected.warnOnOverwrite = expected.saveOnQuit = expected.createIndex = 1;
    QCOMPARE(ReadBytes(h.StateFile()), Layout(expected));
  }

  void quitSavesOnlyWhenAsked_data() {
    QTest::addColumn<bool>("saveOnQuit");
    QTest::newRow("box checked") << true;
    QTest::newRow("box unchecked") << false;
  }
  void quitSavesOnlyWhenAsked() {
    QFETCH(bool, saveOnQuit);
    ShellHarness h;
    QVERIFY(h.Start());
    h.w().chkSaveStateOnQuit->setChecked(saveOnQuit);
    h.w().cboWordOrder->setCurrentIndex(1);
    h.w().cmdQuit->click();
    // Nothing else in this test writes the state file, so its existence shows whether quitting
    // saved.
    QCOMPARE(QFile::exists(h.StateFile()), saveOnQuit);
    QCOMPARE(h.popUps.size(), size_t(saveOnQuit ? 1 : 0));
    if (saveOnQuit) QCOMPARE(Lines(h.StateFile()).value(16), QByteArray("1"));
  }

  void closingTheWindowSavesToo() {
    ShellHarness h;
    QVERIFY(h.Start());
    h.w().chkSaveStateOnQuit->setChecked(true);
    // Goes through the closing of the window instead of the quit button, and must save just the
    // same.
    h.window->close();
    QVERIFY(QFile::exists(h.StateFile()));
  }

  void settingsSurviveAQuitAndRestart() {
    ShellHarness h;
    QVERIFY(h.Start());
    Chosen chosen = SetEveryControl(h);
    // No input, so start-up derives no concordance name and picks no language.
    h.w().txbFile[kInputFile]->clear();
    chosen.input.clear();
    // Saves because SetEveryControl checked the box for saving on quit.
    h.w().cmdQuit->click();
    QFile::remove(chosen.results);  // gone by the next start: dropped
    chosen.results.clear();

    // The second window shares only the files on disk with the first, so whatever it shows was
    // read from the state file.
    h.MakeWindow();
    QVERIFY(h.Start());
    // The removed results file is expected as an empty field, while the concordance name comes
    // back although no such file exists.
    VerifyEveryControl(h, chosen);
    QVERIFY(h.w().optCreate->isChecked());
  }
};

QTEST_MAIN(TestSavedState)
#include "tst_savedstate.moc"
