// Runs from the window: a concordance of a small document shown and written,
// a search, re-listing by the display options and by switching modes without
// reading again, the stop button during a long read, and the screenshots.
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QtTest>

#include "output/ListingSink.h"
#include "shell/Mnemonics.h"
#include "support/ShellHarness.h"
#include "text/ProgramText.h"

using namespace quillary;
using quillary::testing::ShellHarness;

namespace {

// A small document: dog 4 times, fox and river 3 times, and English stop words.
QByteArray Fixture() {
  return "The quick brown fox jumps over the lazy dog.\r\n"
         "A lazy afternoon: the fox sleeps, the dog watches the river.\r\n"
         "Foxes and dogs are old friends in this valley; the river knows them all.\r\n"
         "Every morning the brown fox crosses the river and greets the sleepy dog.\r\n";
}

// Many distinct words, so that reading and listing take a while.
QByteArray LongText(int lines) {
  QByteArray text;
  // Room for the longest line used here: at 400000 lines a word has at most five letters from its
  // number, so six words take 54 bytes and the line end two more.
  text.reserve(lines * 64);
  for (int i = 0; i < lines; ++i) {
    for (int k = 0; k < 6; ++k) {
      // Each word has its own number, written in base 26 with the lowest digit first, between a
      // fixed beginning and ending. Number 27 gives the digits 1 and 1 and so "wbban"; number 0
      // skips the loop and gives "wan". No two numbers give the same word.
      int n = i * 6 + k;
      QByteArray word = "w";
      for (; n > 0; n /= 26) word += char('a' + n % 26);
      text += word + "an ";
    }
    text += "\r\n";
  }
  return text;
}

// Messages with other icons do not count, so the question asked at start-up does not make a good
// run look failed.
bool HasComplaint(const ShellHarness& h) {
  for (const MessageRequest& m : h.messages)
    if (m.icon == MsgIcon::Exclamation || m.icon == MsgIcon::Critical) return true;
  return false;
}

}  // namespace

// Each test builds its own harness, presses the real controls and then reads the widgets and the
// engine. A click on the run button returns only when the run has ended, so checks can follow it
// directly. To act during a run, a test needs a timer, whose timeouts arrive whenever the run
// yields to the event loop. Once a run has got its words, later listings start from those and
// leave the input file alone.
class TestRun : public QObject {
  Q_OBJECT

  // Started, with the fixture chosen as input and the run pressed.
  static void RunOnFixture(ShellHarness& h) {
    QVERIFY(h.Start());
    h.ChooseFile(kInputFile, h.WriteFile("sample.txt", Fixture()));
    h.w().cmdListWords->click();
  }

 private slots:
  void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

  void concordanceShownAndWritten() {
    ShellHarness h;
    RunOnFixture(h);
    QVERIFY(!HasComplaint(h));
    const MainWidgets& w = h.w();
    const QString shown = w.txbOutput->toPlainText();
    QVERIFY2(shown.contains("[fox 3]"), qPrintable(shown.left(300)));
    QVERIFY(shown.contains(QString::fromUtf8("«fox»")));
    QVERIFY(!shown.contains("[the "));  // an English stop word
    // The test never sets this name; it is derived from the input, sample.txt.
    const QString concordance = h.Path("sample.xqv.conc.txt");
    QCOMPARE(w.txbFile[kConcordanceFile]->text(), concordance);
    QFile written(concordance);
    QVERIFY(written.open(QIODevice::ReadOnly));
    const QByteArray bytes = written.readAll();
    QVERIFY(bytes.contains("[fox 3]"));
    // The file is opened without text translation, so the line ends are seen as they are on disk.
    QVERIFY(bytes.contains("\r\n"));
    QVERIFY(h.engine().blnConcordanceFileWritten);
    QCOMPARE(h.popUps.size(), size_t(1));
    QCOMPARE(h.popUps[0].message, QString("Concordance file written"));
    // Asks whether the label would show if the window did, so the result does not depend on the
    // window being on screen.
    QVERIFY(w.lblNumberOfWords->isVisibleTo(h.window.get()));
    QVERIFY(w.lblNumberOfWords->text().startsWith("Number of keywords found: "));
    QVERIFY(w.lblNumOccurrences->text().startsWith(QString::fromStdString(ProgramText(92))));
    QVERIFY(w.lblConcordanceFilesize->text().startsWith("Concordance filesize: "));
    QVERIFY(w.lblTimeElapsed->text().isEmpty());  // a run under three seconds
    QVERIFY(w.cmdViewFile[0]->isEnabled());
    // The caption carries a shortcut mark, which has to come off before it can be compared with
    // the program's text. Text 3 is the caption in create mode, 4 the one in search mode and 74
    // the one that offers to stop.
    QCOMPARE(WithoutMnemonic(w.cmdListWords->text()), QString::fromStdString(ProgramText(3)));
    QVERIFY(w.cmdListWords->isEnabled() && w.cmdFile[kInputFile]->isEnabled());
    QVERIFY(h.engine().blnWordsGot);
  }

  void laterRunsAndModeSwitchesReuseTheWords() {
    ShellHarness h;
    RunOnFixture(h);
    const QString first = h.w().txbOutput->toPlainText();
    // Words added to the file now are not seen: the words got are listed again.
    h.WriteFile("sample.txt", Fixture() + "Zebras zebras zebras.\r\n");
    h.w().cmdListWords->click();
    QCOMPARE(h.w().txbOutput->toPlainText(), first);
    h.w().optSearch->click();
    QVERIFY(h.w().optSearch->isChecked());
    // Emptied first, so that the text compared next must come from the switch back to create mode
    // and cannot be left over from the earlier listing.
    h.window->ui().SetOutputText("");
    h.w().optCreate->click();  // lists the concordance at once
    QCOMPARE(h.w().txbOutput->toPlainText(), first);
    QVERIFY(!h.w().txbOutput->toPlainText().contains("zebra"));
  }

  void displayOptionsRelist_data() {
    QTest::addColumn<QString>("option");
    QTest::addColumn<QString>("expected");
    // The 4 includes "dogs" in the third line of the fixture, whereas "Foxes" is not among the 3
    // counted for fox.
    QTest::newRow("by frequency") << "cboWordOrder"
                                  << "[dog 4]";
    // With no context the heading stands as a plain line, without brackets.
    QTest::newRow("context 0") << "cboContextSize"
                               << "fox 3\n";
    QTest::newRow("frequencies hidden") << "chkFrequencies"
                                        << "[fox]";
  }
  void displayOptionsRelist() {
    QFETCH(QString, option);
    QFETCH(QString, expected);
    ShellHarness h;
    RunOnFixture(h);
    h.WriteFile("sample.txt", "Zebras only.\r\n");  // proves there is no second reading
    // The run button is not pressed again: changing the control must bring the new listing by
    // itself.
    if (option == "cboWordOrder") h.w().cboWordOrder->setCurrentIndex(1);
    if (option == "cboContextSize") h.w().cboContextSize->setCurrentIndex(0);
    if (option == "chkFrequencies") h.w().chkFrequencies->setChecked(false);
    const QString shown = h.w().txbOutput->toPlainText();
    QVERIFY2(shown.contains(expected), qPrintable(shown.left(300)));
    QVERIFY(!shown.contains("zebra", Qt::CaseInsensitive));
    // Dog is the most frequent keyword, so the order by frequency puts it at the very top.
    if (option == "cboWordOrder") QVERIFY(shown.startsWith("[dog 4]"));
  }

  void searchWithTypedKeywords() {
    ShellHarness h;
    RunOnFixture(h);
    h.w().optSearch->click();
    // The star stands for any ending, so the three uses of river are found under their full word.
    h.w().txbExtraKeywords->setText("riv*");
    h.w().txbFile[kSearchResultsFile]->setText(h.Path("results.txt"));
    h.w().cmdListWords->click();
    QVERIFY(!HasComplaint(h));
    const QString shown = h.w().txbOutput->toPlainText();
    QVERIFY2(shown.contains("[river 3]"), qPrintable(shown));
    QVERIFY(!shown.contains("[fox"));
    QVERIFY(QFile::exists(h.Path("results.txt")));
    QCOMPARE(WithoutMnemonic(h.w().cmdListWords->text()), QString::fromStdString(ProgramText(4)));
  }

  void searchWithoutKeywordsIsRefused() {
    ShellHarness h;
    RunOnFixture(h);
    h.w().optSearch->click();
    h.w().cmdListWords->click();
    const MessageRequest& box = h.messages.back();
    QCOMPARE(box.title, std::string("Search"));
    // The refusal is two program texts joined by a line end, and it is the last message because
    // nothing runs after it.
    QCOMPARE(box.text, ProgramText(21) + "\r\n" + ProgramText(22));
  }

  void stopWhileReading() {
    ShellHarness h;
    QVERIFY(h.Start());
    // A short interval makes the run yield often, which gives the timer below its chance to press.
    h.engine().intYieldInterval = 1;
    // 400000 lines of six words are 2.4 million different words, enough to keep the reading busy
    // until the press.
    h.ChooseFile(kInputFile, h.WriteFile("long.txt", LongText(400000)));
    const QString stopCaption = QString::fromStdString(ProgramText(74));
    bool pressed = false;
    QTimer presser;
    QObject::connect(&presser, &QTimer::timeout, [&] {
      // The same button starts and stops a run, so the press waits until the caption offers the
      // stop and the button is enabled. The flag is set before the click, so a timeout arriving
      // while the click is handled cannot press a second time.
      if (!pressed && WithoutMnemonic(h.w().cmdListWords->text()) == stopCaption &&
          h.w().cmdListWords->isEnabled()) {
        pressed = true;
        h.w().cmdListWords->click();
      }
    });
    presser.start(1);
    QElapsedTimer clock;
    clock.start();
    h.w().cmdListWords->click();
    presser.stop();
    QVERIFY(pressed);
    const std::string shown = h.Output();
    // The stop may be noticed during the reading or a little later, and either message is right.
    // The rfind from position 0 tests for a beginning.
    QVERIFY2(shown == "Stopped when reading file." || shown.rfind("Stopped with", 0) == 0,
             shown.substr(0, 200).c_str());
    // A stopped reading leaves no words to list, so the next run must read again. The stop flag is
    // also back down, or it would end that run too.
    QVERIFY(!h.engine().blnWordsGot);
    QVERIFY(!h.engine().blnStop);
    QCOMPARE(WithoutMnemonic(h.w().cmdListWords->text()), QString::fromStdString(ProgramText(3)));
    QVERIFY(h.w().cmdFile[kInputFile]->isEnabled());
  }

  // The listing of a large document is cut on worker threads. Quitting
  // meanwhile (the run button is disabled while the words are listed) sets
  // the stop, which ends the listing after a whole word at its next yield.
  void stopWhileListing() {
    ShellHarness h;
    QVERIFY(h.Start());
    h.engine().intWorkerThreads = 4;
    h.ChooseFile(kInputFile, h.WriteFile("long.txt", LongText(40000)));
    bool stopped = false;
    QTimer stopper;
    QObject::connect(&stopper, &QTimer::timeout, [&] {
      const auto& listing = h.engine().listing;
      // There is no listing object until the listing begins, so the pointer is tested before its
      // walking flag.
      if (!stopped && listing && listing->walking) {
        stopped = true;
        h.engine().blnStop = true;  // what quitting does first
      }
    });
    stopper.start(1);
    h.w().cmdListWords->click();
    stopper.stop();
    QVERIFY(stopped);
    const std::string shown = h.Output();
    // The message comes after the part already listed, hence a search through the whole text, and
    // on failure the last 200 characters are printed.
    QVERIFY2(shown.find("Listing stopped.") != std::string::npos,
             shown.substr(shown.size() > 200 ? shown.size() - 200 : 0).c_str());
    QVERIFY(!HasComplaint(h));
    // Unlike a stopped reading, a stopped listing keeps the words, since they had all been got
    // before it began.
    QVERIFY(h.engine().blnWordsGot);
    QCOMPARE(WithoutMnemonic(h.w().cmdListWords->text()), QString::fromStdString(ProgramText(3)));
  }

  void runButtonAndFileRowsWaitForADisplayOptionListing() {
    ShellHarness h;
    QVERIFY(h.Start());
    h.ChooseFile(kInputFile, h.WriteFile("long.txt", LongText(40000)));
    h.w().cmdListWords->click();
    QVERIFY(h.engine().blnWordsGot);
    // Lowered only after the first run, so that just the second listing yields often enough for
    // the presses to land in it.
    h.engine().intYieldInterval = 1;
    int pressesDuringListing = 0;
    QTimer presser;
    QObject::connect(&presser, &QTimer::timeout, [&] {
      ++pressesDuringListing;
      h.w().cmdListWords->click();         // ignored until the listing has ended
      h.w().cmdFile[kInputFile]->click();  // so is a new input
    });
    presser.start(1);
    // Returns when the new listing has ended, so every press counted came before or during it.
    h.w().cboWordOrder->setCurrentIndex(1);
    presser.stop();
    QVERIFY(pressesDuringListing > 0);
    // A click on the file button that got through would have asked for a second dialog.
    QVERIFY(h.dialogs.requests.size() == 1);  // only the first choice of the input
    QVERIFY(h.engine().blnWordsGot);
    QVERIFY(!HasComplaint(h));
  }

  void screenshots() {
    ShellHarness h;
    RunOnFixture(h);
    h.window->resize(1180, 740);
    h.window->ShowSettingsPanel();
    // The window must be on screen before its picture is taken.
    QVERIFY(QTest::qWaitForWindowExposed(h.window.get()));
    // Called directly instead of waiting for the timer to fire.
    h.window->Timer1Timer();  // the enabled states a second after the run
    QDir().mkpath(QUILLARY_SCREENSHOT_DIR);
    QVERIFY(h.window->grab().save(QUILLARY_SCREENSHOT_DIR "/main-window.png"));
    QVERIFY(h.window->Params()->grab().save(QUILLARY_SCREENSHOT_DIR "/settings-panel.png"));
  }
};

QTEST_MAIN(TestRun)
#include "tst_run.moc"
