// A new input, however it comes, takes nothing of the old one along: its
// index, its word table and its derived concordance name go; a concordance
// name the user gave stays.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

#include "support/ShellHarness.h"

using namespace quillary;
using quillary::testing::ShellHarness;

namespace {

QByteArray Text(const char* words) {
  return QByteArray(words) + " river valley mountain river valley mountain.\r\n";
}

// The old input with its index file in use, as after choosing it again and
// answering Yes to the index file's question.
void UseIndexOf(ShellHarness& h, const QString& input) {
  // The box is ticked only for the first listing, so that this run writes the index file the
  // second choice will find.
  h.w().chkCreateIndexFile->setChecked(true);
  h.ChooseFile(kInputFile, input);
  h.w().cmdListWords->click();
  h.w().chkCreateIndexFile->setChecked(false);
  // The answer is queued before the choice, because the question comes up while ChooseFile is at
  // work. Nothing is verified here, so callers check blnIndexFileInUse themselves before they rely
  // on it.
  h.answers.push_back(MsgAnswer::Yes);
  h.ChooseFile(kInputFile, input);
}

// Hands the window an input in one of three ways, so that one test body serves them all. A way
// that is neither "typed" nor "chosen" is taken as a drop.
void Take(ShellHarness& h, const QString& way, const QString& input) {
  if (way == "typed") {
    h.w().txbFile[kInputFile]->setText(input);
    // Setting the text moves no focus, so the handler for leaving the box is called by hand.
    h.window->TxbFileLostFocus(kInputFile);
  } else if (way == "chosen") {
    h.ChooseFile(kInputFile, input);
  } else {
    // A failure here marks the test as failed but returns only from this helper; the caller goes
    // on to its own checks.
    QVERIFY(h.window->TakeDroppedFile(input));
  }
}

}  // namespace

// The tests bring a window into a known state, change the input or its row, and then compare two
// sides: what the engine holds (blnWordsGot, blnIndexFileInUse, strConcordanceFile) and what the
// concordance row shows. Each test starts a ShellHarness of its own.
class TestInputChange : public QObject {
  Q_OBJECT
 private slots:
  // In test mode QStandardPaths gives separate directories, so what is stored through it stays
  // apart from the user's own settings.
  void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

  void newInputTakesNothingOfTheOld_data() {
    QTest::addColumn<QString>("way");
    QTest::addColumn<QString>("row");  // what the concordance row held before
    QTest::addColumn<bool>("rowKept");
    // Three ways times four states of the row make twelve cases. Only a name the user typed
    // survives; an emptied row is filled again with the name derived from the new input.
    for (const char* way : {"typed", "chosen", "dropped"}) {
      const QString w(way);
      QTest::newRow(qPrintable(w + ", derived name")) << w << "derived" << false;
      QTest::newRow(qPrintable(w + ", own name")) << w << "own" << true;
      QTest::newRow(qPrintable(w + ", empty row")) << w << "empty" << false;
      QTest::newRow(qPrintable(w + ", index in use")) << w << "index" << false;
    }
  }
  void newInputTakesNothingOfTheOld() {
    QFETCH(QString, way);
    QFETCH(QString, row);
    QFETCH(bool, rowKept);
    ShellHarness h;
    QVERIFY(h.Start());
    const QString oldInput = h.WriteFile("old.txt", Text("alpha"));
    const QString newInput = h.WriteFile("new.txt", Text("omega"));
    const QString own = h.Path("mine.txt");
    QLineEdit* concordance = h.w().txbFile[kConcordanceFile];
    if (row == "index") {
      UseIndexOf(h, oldInput);
      QVERIFY(h.engine().blnIndexFileInUse);
    } else {
      h.ChooseFile(kInputFile, oldInput);
      h.w().cmdListWords->click();
      // The "derived" case has no branch: choosing the input has already filled the row, and it is
      // left as it is.
      if (row == "own") {
        concordance->setText(own);
        h.window->TxbFileLostFocus(kConcordanceFile);
      } else if (row == "empty") {
        h.window->CmdClearFileClick(kConcordanceFile);
      }
    }
    // Without words from the old input, the check below that they are gone would prove nothing.
    QVERIFY(h.engine().blnWordsGot);

    Take(h, way, newInput);
    // The derived name replaces the input's extension: new.txt gives new.xqv.conc.txt in the same
    // directory.
    const QString expected = rowKept ? own : h.Path("new.xqv.conc.txt");
    QCOMPARE(concordance->text(), expected);
    // The engine's copy is compared only for a derived name; for the user's own name the box alone
    // is checked.
    if (!rowKept) QCOMPARE(QString::fromStdString(h.engine().strConcordanceFile), expected);
    QVERIFY(!h.engine().blnWordsGot);
    QVERIFY(!h.engine().blnIndexFileInUse);
    QVERIFY(!concordance->isReadOnly());
    // isVisibleTo asks whether the widget would show if the window did, so the answer does not
    // depend on the window being on screen.
    QVERIFY(!h.w().lblUsingIndexFile->isVisibleTo(h.window.get()));
    QVERIFY(h.w().cmdFile[kConcordanceFile]->isVisibleTo(h.window.get()));
  }

  void typedPathIsTakenWhenTheFocusLeavesItsBox() {
    ShellHarness h;
    QVERIFY(h.Start());
    // Only an active window can give a widget the keyboard focus, and it may arrive late, hence
    // the wait below.
    QApplication::setActiveWindow(h.window.get());
    QLineEdit* input = h.w().txbFile[kInputFile];
    input->setFocus(Qt::MouseFocusReason);
    QVERIFY(QTest::qWaitFor([&] { return input->hasFocus(); }));
    const QString path = h.WriteFile("typed.txt", Text("omega"));
    QTest::keyClicks(input, path);
    // The real Tab key takes the focus away here, so this covers the link from the focus event to
    // the handler, which the "typed" cases above bypass.
    QTest::keyClick(input, Qt::Key_Tab);
    QVERIFY(!input->hasFocus());
    QCOMPARE(h.w().txbFile[kConcordanceFile]->text(), h.Path("typed.xqv.conc.txt"));
    QVERIFY(h.w().cmdClearFile[kConcordanceFile]->isEnabled());
  }

  void typedPathIsTakenByTheRunButtonToo() {
    // Typed and run at once, without leaving the box.
    ShellHarness h;
    QVERIFY(h.Start());
    h.ChooseFile(kInputFile, h.WriteFile("old.txt", Text("alpha")));
    h.w().cmdListWords->click();
    const QString newInput = h.WriteFile("new.txt", Text("omega"));
    // The leading blank must be dropped from the path, or the derived name expected below would
    // not come out.
    h.w().txbFile[kInputFile]->setText(" " + newInput);
    // The handler is called directly and no focus event comes first, so the run itself has to take
    // the typed path before it lists.
    h.window->CmdListWordsClick();
    QCOMPARE(h.w().txbFile[kConcordanceFile]->text(), h.Path("new.xqv.conc.txt"));
    QFile written(h.Path("new.xqv.conc.txt"));
    QVERIFY(written.open(QIODevice::ReadOnly));
    // The file name alone could be right with the wrong text in it; the two marker words show
    // which input was really read.
    const QByteArray listing = written.readAll();
    QVERIFY(listing.contains("omega") && !listing.contains("alpha"));
  }

  void displayOptionAfterANewInputNeverListsTheOldWords() {
    ShellHarness h;
    QVERIFY(h.Start());
    const QString oldInput = h.WriteFile("old.txt", Text("alpha"));
    h.ChooseFile(kInputFile, oldInput);
    h.w().cmdListWords->click();
    h.ChooseFile(kInputFile, h.WriteFile("new.txt", Text("omega")));
    // With no words yet for the new input, the changed option has nothing to list: no concordance
    // may be written, and the first run's "alpha" must be gone from the output as well.
    h.w().cboContextSize->setCurrentIndex(3);
    QVERIFY(!QFile::exists(h.Path("new.xqv.conc.txt")));
    QVERIFY(h.Output().find("alpha") == std::string::npos);
  }

  void aSettingsFileBringsItsOwnRows() {
    ShellHarness h;
    QVERIFY(h.Start());
    const QString saved = h.WriteFile("saved.txt", Text("omega"));
    h.ChooseFile(kInputFile, saved);
    h.w().txbFile[kConcordanceFile]->setText(h.Path("saved-list.txt"));
    // The file dialog takes its answer from this queue, so the path is pushed before each click.
    // Index 0 saves the settings and index 1 loads them.
    h.dialogs.answers.push_back(h.Path("s.qst"));
    h.window->Params()->CmdSaveLoadStateClick(0);
    // Between saving and loading, the window is given another input with its index in use, so that
    // the loading has both an index and words to drop.
    UseIndexOf(h, h.WriteFile("old.txt", Text("alpha")));
    QVERIFY(h.engine().blnIndexFileInUse && h.engine().blnWordsGot);
    h.dialogs.answers.push_back(h.Path("s.qst"));
    h.window->Params()->CmdSaveLoadStateClick(1);
    QCOMPARE(h.w().txbFile[kInputFile]->text(), saved);
    QCOMPARE(h.w().txbFile[kConcordanceFile]->text(), h.Path("saved-list.txt"));
    QVERIFY(!h.engine().blnIndexFileInUse);
    QVERIFY(!h.engine().blnWordsGot);
    QVERIFY(!h.w().txbFile[kConcordanceFile]->isReadOnly());
  }

  void clearingTheInputDropsItsWords() {
    ShellHarness h;
    QVERIFY(h.Start());
    h.ChooseFile(kInputFile, h.WriteFile("old.txt", Text("alpha")));
    h.w().cmdListWords->click();
    h.window->CmdClearFileClick(kInputFile);
    QVERIFY(!h.engine().blnWordsGot);
  }

  void theIndexRowShowsTheIndexAndIsLocked() {
    ShellHarness h;
    QVERIFY(h.Start());
    const QString input = h.WriteFile("book.txt", Text("alpha"));
    UseIndexOf(h, input);
    QVERIFY(h.engine().blnIndexFileInUse);
    const MainWidgets& w = h.w();
    QCOMPARE(w.txbFile[kConcordanceFile]->text(), h.Path("book.xqv.ndx"));
    QVERIFY(w.txbFile[kConcordanceFile]->isReadOnly());
    QVERIFY(!w.cmdClearFile[kConcordanceFile]->isEnabled());
    QVERIFY(w.lblIndexFile->isVisibleTo(h.window.get()));
    QVERIFY(!w.cmdFile[kConcordanceFile]->isVisibleTo(h.window.get()));
    // The concordance of a run on the index still goes to the derived name.
    h.w().cmdListWords->click();
    QVERIFY(QFile::exists(h.Path("book.xqv.conc.txt")));
    // The run has switched controls off and on again; that must neither put the concordance's name
    // into the row nor unlock it.
    QCOMPARE(w.txbFile[kConcordanceFile]->text(), h.Path("book.xqv.ndx"));
    QVERIFY(!w.cmdClearFile[kConcordanceFile]->isEnabled());
  }
};

QTEST_MAIN(TestInputChange)
#include "tst_inputchange.moc"
