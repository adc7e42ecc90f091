// The window's line sort and exports: the combo box under the context size
// (its levels above the context size disabled, re-listing, saved with the
// state and reset by Reinitialize), and the Export... button with its
// dialog choices, its files, a failed export and the Stop of the run button.
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTimer>
#include <QtTest>

#include "shell/Mnemonics.h"
#include "support/ShellHarness.h"
#include "text/ProgramText.h"

using namespace quillary;
using quillary::testing::ShellHarness;

namespace {

// "keeper" twice, the second time between words that sort first.
QByteArray Fixture() {
  // The words next to "keeper" decide the sort tests. On its left stand "young" then "old", on its
  // right "rang" then "lit", so a sort by either neighbour reverses the document's order. Change
  // these words only together with the expectations in aSortReListsAndIsSavedAndReset.
  return "A young keeper rang the bell, \"twice\", at dawn.\r\n"
         "The old keeper lit the lamp at dusk.\r\n";
}

// Many distinct words, so that an export takes a while.
QByteArray LongText(int lines) {
  QByteArray text;
  for (int i = 0; i < lines; ++i) {
    for (int k = 0; k < 6; ++k) {
      QByteArray word = "w";
      // Writes the word's number in base 26, lowest digit first, so different numbers give
      // different words. Number 0 skips the loop and stays "w", 1 gives "wb" and 27 gives "wbb".
      for (int n = i * 6 + k; n > 0; n /= 26) word += char('a' + n % 26);
      // The "an" joins the word before it, so number 1 ends up as "wban". The shared ending keeps
      // the words distinct, while "the" recurs six times a line.
      text += word + "an the ";
    }
    text += "\r\n";
  }
  return text;
}

// A file that can't be opened reads as empty, the same as an empty file. The export test still
// notices a missing file, since the start it expects is not empty.
QByteArray ReadAll(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

}  // namespace

// Drives the real window through a ShellHarness of its own in each test: it starts the window,
// chooses an input file, clicks the run button and then looks at the widgets, the engine's copy of
// the controls and the files on disk. Answers for the file dialog are queued before the click that
// opens it. Clicks are expected to finish their work before they return, so the checks follow them
// directly with no waiting.
class TestSortExport : public QObject {
  Q_OBJECT

  static void RunOnFixture(ShellHarness& h) {
    QVERIFY(h.Start());
    h.ChooseFile(kInputFile, h.WriteFile("keeper.txt", Fixture()));
    h.w().cmdListWords->click();
  }

 private slots:
  // QtTest calls this once before the tests. Test mode turns QStandardPaths to separate test
  // locations, so the user's own settings are not read or overwritten.
  void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

  void theComboBoxUnderTheContextSize() {
    ShellHarness h;
    QVERIFY(h.Start());
    const MainWidgets& w = h.w();
    QCOMPARE(WithoutMnemonic(w.lblSortLines->text()), QString("Sort lines:"));
    QCOMPARE(w.lblSortLines->buddy(), w.cboSortLines);
    QVERIFY(!w.cboSortLines->accessibleName().isEmpty());
    QCOMPARE(w.cboSortLines->count(), 7);
    QCOMPARE(w.cboSortLines->itemText(0), QString("position in the document"));
    QCOMPARE(w.cboSortLines->itemText(6), QString("3rd word to the right"));
    QCOMPARE(w.cboSortLines->currentIndex(), 0);
    // The focus chain is the Tab order: context size, then line sort, then the frequencies box.
    QCOMPARE(w.cboContextSize->nextInFocusChain(), w.cboSortLines);
    QCOMPARE(w.cboSortLines->nextInFocusChain(), w.chkFrequencies);
    // A combo box has no call to disable a single entry. The entries' flags are in its item model,
    // which must be a QStandardItemModel for item(i) to work.
    auto* model = qobject_cast<QStandardItemModel*>(w.cboSortLines->model());
    QVERIFY(model);
    // Entries 1 to 3 sort by a word to the left and 4 to 6 by a word to the right. With two words
    // of context the third on each side is not shown, so just entries 3 and 6 are disabled.
    w.cboContextSize->setCurrentIndex(2);
    for (int i = 0; i < 7; ++i)
      QCOMPARE(model->item(i)->isEnabled(), i != 3 && i != 6);  // the 3rd words
    // With no context words there is no neighbour to sort by, so the loop expects entries 1 to 6
    // disabled.
    w.cboContextSize->setCurrentIndex(0);
    for (int i = 1; i < 7; ++i) QVERIFY(!model->item(i)->isEnabled());
    w.cboContextSize->setCurrentIndex(5);
    for (int i = 0; i < 7; ++i) QVERIFY(model->item(i)->isEnabled());
  }

  void aSortReListsAndIsSavedAndReset() {
    ShellHarness h;
    RunOnFixture(h);
    const MainWidgets& w = h.w();
    w.cboContextSize->setCurrentIndex(1);
    QString shown = w.txbOutput->toPlainText();
    QVERIFY2(shown.indexOf("old «keeper»") > shown.indexOf("young «keeper»"), qPrintable(shown));
    // Changing the entry is enough to list again; the run button is not clicked a second time.
    w.cboSortLines->setCurrentIndex(1);  // the 1st word to the left: "old" before "young"
    shown = w.txbOutput->toPlainText();
    QVERIFY2(shown.indexOf("old «keeper»") < shown.indexOf("young «keeper»"), qPrintable(shown));
    w.cboSortLines->setCurrentIndex(4);  // the 1st word to the right: "lit" before "rang"
    shown = w.txbOutput->toPlainText();
    QVERIFY2(shown.indexOf("«keeper» lit") < shown.indexOf("«keeper» rang"), qPrintable(shown));
    QCOMPARE(h.engine().controls.cboSortLines, 4);
    // Saved as the 23rd line; Reinitialize puts it back to the document's order.
    w.cmdSaveState->click();
    // Splitting at the line feed leaves the carriage return on each line, hence "4\r" below.
    QList<QByteArray> lines = ReadAll(h.StateFile()).split('\n');
    QCOMPARE(lines.size(), 24);  // 23 lines and the empty rest
    QCOMPARE(lines[22], QByteArray("4\r"));
    h.window->Params()->CmdInitializeClick();
    QCOMPARE(w.cboSortLines->currentIndex(), 0);
    QCOMPARE(h.engine().controls.cboSortLines, 0);
    w.cmdSaveState->click();
    // One line fewer than before: with the sort back at entry 0 the 23rd line is not written at
    // all, so the file has 22 line ends.
    QCOMPARE(ReadAll(h.StateFile()).count('\n'), 22);
  }

  void theSortComesBackWithTheState() {
    ShellHarness h;
    QVERIFY(h.Start());
    h.w().cboSortLines->setCurrentIndex(5);
    h.w().cmdSaveState->click();
    // A second window has to find the sort in the saved state. The widgets are fetched again
    // through h.w() afterwards, as those of the first window must not be used any more.
    h.MakeWindow();
    QVERIFY(h.Start());
    QCOMPARE(h.w().cboSortLines->currentIndex(), 5);
  }

  void exportButtonWaitsForAListing() {
    ShellHarness h;
    QVERIFY(h.Start());
    QCOMPARE(WithoutMnemonic(h.w().cmdExport->text()), QString("Export..."));
    QVERIFY(!h.w().cmdExport->isEnabled());
    h.ChooseFile(kInputFile, h.WriteFile("keeper.txt", Fixture()));
    // Choosing an input file is not enough: the button is enabled by a finished listing.
    QVERIFY(!h.w().cmdExport->isEnabled());
    h.w().cmdListWords->click();
    QVERIFY(h.w().cmdExport->isEnabled());
  }

  // In each row, name is what the dialog returns, written is the file that must then exist, and
  // start is how its bytes begin. The TSV row returns "lines" and expects "lines.tsv", so the
  // extension comes from the chosen filter. The CSV headers end in CR LF, the TSV header in a bare
  // LF.
  void eachChoiceOfTheDialogWritesItsFile_data() {
    QTest::addColumn<QString>("filter");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("written");
    QTest::addColumn<QByteArray>("start");
    QTest::newRow("lines, CSV") << "Concordance lines, CSV (*.csv)"
                                << "lines.csv"
                                << "lines.csv"
                                << QByteArray(
                                       "word,frequency,count,left,keyword,right,percent,"
                                       "offset\r\n");
    QTest::newRow("lines, TSV, no extension typed")
        << "Concordance lines, TSV (*.tsv)"
        << "lines"
        << "lines.tsv"
        << QByteArray("word\tfrequency\tcount\tleft\tkeyword\tright\tpercent\toffset\n");
    QTest::newRow("lines, JSON Lines") << "Concordance lines, JSON Lines (*.jsonl)"
                                       << "lines.jsonl"
                                       << "lines.jsonl" << QByteArray("{\"word\":\"");
    QTest::newRow("word list, CSV")
        << "Word list, CSV (*.csv)"
        << "words.csv"
        << "words.csv" << QByteArray("word,frequency,rank,listed,reason\r\n");
    QTest::newRow("word list, JSON Lines") << "Word list, JSON Lines (*.jsonl)"
                                           << "words.jsonl"
                                           << "words.jsonl" << QByteArray("{\"word\":\"");
  }
  void eachChoiceOfTheDialogWritesItsFile() {
    QFETCH(QString, filter);
    QFETCH(QString, name);
    QFETCH(QString, written);
    QFETCH(QByteArray, start);
    ShellHarness h;
    RunOnFixture(h);
    // The listing may have left pop-ups of its own, so the check below is for one more than now.
    const size_t popUps = h.popUps.size();
    h.dialogs.answers.push_back(h.Path(name));
    h.dialogs.filters.push_back(filter);
    h.w().cmdExport->click();
    const FileDialogRequest& request = h.dialogs.requests.back();
    QVERIFY(request.save);
    // Qt separates the filters of a file dialog with ";;", so five separators mean six choices.
    QCOMPARE(request.filter.count(";;"), 5);  // six choices
    const QByteArray bytes = ReadAll(h.Path(written));
    QVERIFY2(bytes.startsWith(start), bytes.left(200).constData());
    QVERIFY(bytes.contains("keeper"));
    QCOMPARE(h.popUps.size(), popUps + 1);
    QVERIFY(h.popUps.back().message.contains("exported"));
    QVERIFY(h.w().cmdExport->isEnabled());
    QVERIFY(h.w().cmdListWords->isEnabled());
    // ProgramText(3) is the run button's idle caption. Its return shows that the button is no
    // longer a Stop button.
    QCOMPARE(WithoutMnemonic(h.w().cmdListWords->text()), QString::fromStdString(ProgramText(3)));
  }

  void aFailedExportSaysWhyAndACancelWritesNothing() {
    ShellHarness h;
    RunOnFixture(h);
    const size_t before = h.messages.size();
    // An empty path is how the dialog reports a cancel. No message may follow, so the count has to
    // stay the same.
    h.dialogs.answers.push_back("");  // cancelled
    h.w().cmdExport->click();
    QCOMPARE(h.messages.size(), before);
    // The folder "missing" was not created, so opening the file fails with error 2, no such file
    // or directory.
    h.dialogs.answers.push_back(h.Path("missing/lines.csv"));
    h.w().cmdExport->click();
    QVERIFY(h.messages.size() == before + 1);
    QCOMPARE(QString::fromStdString(h.messages.back().title), QString("Export error"));
    QVERIFY(QString::fromStdString(h.messages.back().text).startsWith("Error 2: "));
    QVERIFY(h.w().cmdExport->isEnabled());
  }

  void theRunButtonStopsAnExport() {
    ShellHarness h;
    QVERIFY(h.Start());
    h.ChooseFile(kInputFile, h.WriteFile("long.txt", LongText(30000)));
    h.w().cmdListWords->click();
    h.dialogs.answers.push_back(h.Path("lines.csv"));
    bool pressed = false;
    // The click on Export... below does not return until the export ends, so this callback can run
    // only if the export lets events through while it works. It then finds the run button under
    // its Stop caption and clicks it.
    QTimer::singleShot(0, [&] {
      pressed = true;
      QCOMPARE(WithoutMnemonic(h.w().cmdListWords->text()),
               QString::fromStdString(ProgramText(74)));
      QVERIFY(!h.w().cmdExport->isEnabled());
      h.w().cmdListWords->click();
    });
    // Taken before the export, to show afterwards that the stop left the listing alone.
    const QString shown = h.w().txbOutput->toPlainText();
    h.w().cmdExport->click();
    // Without this check the test could pass over an export that handled no events, as the
    // comparisons inside the callback would not have run.
    QVERIFY(pressed);
    // A stopped export must not leave a partly written file behind.
    QVERIFY(!QFile::exists(h.Path("lines.csv")));
    QCOMPARE(h.popUps.back().message, QString("Export stopped"));
    QCOMPARE(h.w().txbOutput->toPlainText(), shown);  // the listing stays
    QCOMPARE(WithoutMnemonic(h.w().cmdListWords->text()), QString::fromStdString(ProgramText(3)));
    // The stop request has to be cleared once it is obeyed, or it would still be standing when the
    // next run starts.
    QVERIFY(!h.engine().blnStop);
  }
};

// Q_OBJECT is used in a .cpp file here, so the moc output has to be included after the class.
// QTEST_MAIN supplies main(), which creates the application object and runs the private slots as
// tests.
QTEST_MAIN(TestSortExport)
#include "tst_sortexport.moc"
