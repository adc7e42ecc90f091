// The place view: a context line of the output box taken back to the text
// with Enter or a double-click, the keyword selected, "Previous" / "Next"
// through a merged line's occurrences and then the word's, by keyboard, in
// both word orders; and what it says when the line is not the run's.
#include <QComboBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextBlock>
#include <QtTest>

#include "shell/FrmPlace.h"
#include "shell/ListingTools.h"
#include "support/ShellHarness.h"

using namespace quillary;
using quillary::testing::ShellHarness;

namespace {

// "cat" four times: three times in the same words (one merged line "(x3)"),
// once elsewhere.
const QByteArray kLine = "one two three four five cat six seven eight nine ten\r\n";
QByteArray Document() {
  return kLine + kLine + kLine + "the cat ran away quickly\r\n";
}

QTextBlock BlockStarting(QPlainTextEdit* box, const QString& start) {
  for (QTextBlock block = box->document()->begin(); block.isValid(); block = block.next())
    if (block.text().startsWith(start)) return block;
  return {};
}

// The n-th (0-based) "cat" of the prepared text as the view shows it.
int NthCat(const QString& text, int n) {
  int at = -1;
  for (int k = 0; k <= n; ++k) at = text.indexOf(QRegularExpression("\\bcat\\b"), at + 1);
  return at;
}

}  // namespace

class TestPlace : public QObject {
  Q_OBJECT

  ShellHarness* h_ = nullptr;

  void Run(ShellHarness& h, int wordOrder) {
    QVERIFY(h.Start());
    h.ChooseFile(kInputFile, h.WriteFile("cats.txt", Document()));
    h.w().cboWordOrder->setCurrentIndex(wordOrder);
    h.w().cmdListWords->click();
    h.window->show();
    QVERIFY(QTest::qWaitForWindowExposed(h.window.get()));
  }
  static FrmPlace* Place(ShellHarness& h) {
    return h.window->findChild<ListingTools*>("listingTools")->PlaceWindow();
  }
  static QString Occurrence(FrmPlace* place) {
    return place->findChild<QLabel*>("lblOccurrence")->text();
  }
  static QPlainTextEdit* Box(FrmPlace* place) {
    return place->findChild<QPlainTextEdit*>("txbPlace");
  }
  // Enter on the output box's line that starts with start.
  static void EnterOn(ShellHarness& h, const QString& start) {
    QTextBlock block = BlockStarting(h.w().txbOutput, start);
    QVERIFY2(block.isValid(), qPrintable(h.w().txbOutput->toPlainText()));
    h.w().txbOutput->setTextCursor(QTextCursor(block));
    h.w().txbOutput->setFocus();
    QTest::keyClick(h.w().txbOutput, Qt::Key_Return);
  }
  static void Press(FrmPlace* place, Qt::Key mnemonic) {
    place->activateWindow();
    QTRY_VERIFY(place->isActiveWindow());
    // Through the window, as the platform delivers keys: shortcuts come first.
    QTest::keyClick(place->windowHandle(), mnemonic, Qt::AltModifier);
    // A mnemonic presses its button for a moment before the click.
    for (QPushButton* button : place->findChildren<QPushButton*>()) QTRY_VERIFY(!button->isDown());
  }

 private slots:
  void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

  void stepsThroughAMergedLineThenTheWord_data() {
    QTest::addColumn<int>("wordOrder");
    QTest::newRow("alphabetical") << 0;
    QTest::newRow("by frequency") << 1;
  }
  void stepsThroughAMergedLineThenTheWord() {
    QFETCH(int, wordOrder);
    ShellHarness h;
    Run(h, wordOrder);
    const QString merged = QString::fromUtf8("... one two three four five «cat» six");
    EnterOn(h, merged);
    FrmPlace* place = Place(h);
    QVERIFY(place && place->isVisible());
    QVERIFY(BlockStarting(h.w().txbOutput, merged).text().endsWith("(x3)"));  // Enter added no line
    QPlainTextEdit* box = Box(place);
    QVERIFY(box->isReadOnly());
    QCOMPARE(box->font(), h.w().txbOutput->font());
    const QString text = box->toPlainText();
    QCOMPARE(text, QString("one two three four five cat six seven eight nine ten\n").repeated(3) +
                       "the cat ran away quickly");
    const struct {
      Qt::Key key;
      QString occurrence;
      int cat;
    } steps[] = {
        {Qt::Key_unknown, "occurrence 1 of 4 (this line: 1 of 3)", 0},
        {Qt::Key_N, "occurrence 2 of 4 (this line: 2 of 3)", 1},
        {Qt::Key_N, "occurrence 3 of 4 (this line: 3 of 3)", 2},
        {Qt::Key_N, "occurrence 4 of 4 (elsewhere in the text)", 3},
        {Qt::Key_N, "occurrence 4 of 4 (elsewhere in the text)", 3},  // the last stays
        {Qt::Key_P, "occurrence 3 of 4 (this line: 3 of 3)", 2},
    };
    for (const auto& step : steps) {
      if (step.key != Qt::Key_unknown) Press(place, step.key);
      QCOMPARE(Occurrence(place), step.occurrence);
      QCOMPARE(box->textCursor().selectedText(), QString("cat"));
      QCOMPARE(box->textCursor().selectionStart(), NthCat(box->toPlainText(), step.cat));
    }
    QTest::keyClick(place, Qt::Key_Escape);
    QVERIFY(!place->isVisible());
  }

  void aDoubleClickOpensItsOwnLine() {
    ShellHarness h;
    Run(h, 0);
    QTextBlock block = BlockStarting(h.w().txbOutput, "... seven eight nine ten the ");
    QVERIFY(block.isValid());
    QPlainTextEdit* output = h.w().txbOutput;
    QTextCursor cursor(block);
    cursor.movePosition(QTextCursor::EndOfWord);
    const QPoint at = output->cursorRect(cursor).center();
    QTest::mouseDClick(output->viewport(), Qt::LeftButton, Qt::NoModifier, at);
    FrmPlace* place = Place(h);
    QVERIFY(place && place->isVisible());
    QCOMPARE(Occurrence(place), QString("occurrence 1 of 4 (this line)"));
    QCOMPARE(Box(place)->textCursor().selectionStart(), NthCat(Box(place)->toPlainText(), 3));
    QVERIFY(!place->findChild<QPushButton*>("cmdPrevious")->isEnabled());
  }

  void headingsAreNoPlacesAndALineNotOfTheRunIsSaid() {
    ShellHarness h;
    Run(h, 0);
    EnterOn(h, "[cat 4]");
    QVERIFY(!Place(h));
    // An edited line is no line of the run.
    QTextBlock block = BlockStarting(h.w().txbOutput, "... seven eight nine ten the ");
    QTextCursor cursor(block);
    cursor.movePosition(QTextCursor::EndOfBlock);
    cursor.insertText("edited");
    EnterOn(h, "... seven eight nine ten the ");
    QVERIFY(Place(h) && Place(h)->isVisible());
    QVERIFY(Box(Place(h))->toPlainText().startsWith("This line is not one of the last listing's"));
    QVERIFY(Occurrence(Place(h)).isEmpty());
    // Once the text is given up, the view says so instead of showing a wrong place.
    h.engine().strLine1.clear();
    EnterOn(h, QString::fromUtf8("... one two three four five «cat» six"));
    QVERIFY(
        Box(Place(h))->toPlainText().startsWith("The text of this listing is no longer at hand"));
    QVERIFY(!Place(h)->findChild<QPushButton*>("cmdNext")->isEnabled());
  }

  void aNewListingEndsTheSteps() {
    ShellHarness h;
    Run(h, 0);
    EnterOn(h, QString::fromUtf8("... one two three four five «cat» six"));
    FrmPlace* place = Place(h);
    QVERIFY(place->findChild<QPushButton*>("cmdNext")->isEnabled());
    h.w().cboWordOrder->setCurrentIndex(1);  // lists again
    QVERIFY(!place->findChild<QPushButton*>("cmdNext")->isEnabled());
    QVERIFY(Occurrence(place).endsWith("the listing has changed since"));
  }

  void aRunUnderWayEndsTheSteps() {
    ShellHarness h;
    Run(h, 0);
    EnterOn(h, QString::fromUtf8("... one two three four five «cat» six"));
    FrmPlace* place = Place(h);
    h.engine().blnReadingFile = true;  // as while a run reads a new text
    place->findChild<QPushButton*>("cmdNext")->click();
    QVERIFY(Occurrence(place).startsWith("occurrence 1 of 4"));
    QVERIFY(Occurrence(place).endsWith("the listing has changed since"));
    QVERIFY(!place->findChild<QPushButton*>("cmdNext")->isEnabled());
  }

  void screenshot() {
    ShellHarness h;
    Run(h, 0);
    EnterOn(h, QString::fromUtf8("... one two three four five «cat» six"));
    FrmPlace* place = Place(h);
    place->resize(640, 300);
    QVERIFY(QTest::qWaitForWindowExposed(place));
    QDir().mkpath(QUILLARY_SCREENSHOT_DIR);
    QVERIFY(place->grab().save(QUILLARY_SCREENSHOT_DIR "/place-view.png"));
  }
};

QTEST_MAIN(TestPlace)
#include "tst_place.moc"
