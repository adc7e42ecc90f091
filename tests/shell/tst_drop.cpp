// Documents dropped on the main window: taken as the input file on the input
// row and the output box, as if chosen by the input file's dialog; refused
// elsewhere, in search mode, and with the dialog's checks for our own files.
#include <QCheckBox>
#include <QDropEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

#include "support/ShellHarness.h"

using namespace quillary;
using quillary::testing::ShellHarness;

namespace {

QByteArray Fixture() {
  return "The quick brown fox jumps over the lazy dog.\r\n"
         "A lazy afternoon: the fox sleeps, the dog watches the river.\r\n";
}

// Drops a local file at pos of receiver, as the desktop delivers it: to the
// widget under the cursor that takes drops (the window for buttons).
bool DropAt(QWidget* receiver, const QPoint& pos, const QString& path) {
  QMimeData mime;
  mime.setUrls({QUrl::fromLocalFile(path)});
  QDragEnterEvent enter(pos, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(receiver, &enter);
  QDropEvent drop(pos, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(receiver, &drop);
  return enter.isAccepted() && drop.isAccepted();
}

bool Drop(QWidget* widget, const QString& path) {
  return DropAt(widget, widget->rect().center(), path);
}

// A drop on a widget that leaves drops to its window.
bool DropOnWindowAt(QWidget* window, QWidget* widget, const QString& path) {
  return DropAt(window, widget->mapTo(window, widget->rect().center()), path);
}

}  // namespace

class TestDrop : public QObject {
  Q_OBJECT
 private slots:
  void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

  void aFileDroppedOnTheInputRowOrOutputBoxIsTheInput_data() {
    QTest::addColumn<QString>("target");
    QTest::addColumn<bool>("taken");
    QTest::newRow("input field") << "txbFile0" << true;
    QTest::newRow("output box") << "txbOutput" << true;
    QTest::newRow("input button") << "cmdFile0" << true;
    QTest::newRow("UTF-8 box") << "chkUTF8" << true;
    QTest::newRow("Quit button") << "cmdQuit" << false;
    QTest::newRow("keywords row") << "txbExtraKeywords" << false;
  }
  void aFileDroppedOnTheInputRowOrOutputBoxIsTheInput() {
    QFETCH(QString, target);
    QFETCH(bool, taken);
    ShellHarness h;
    QVERIFY(h.Start());
    h.window->resize(1100, 700);
    const QString input = h.WriteFile("dropped.txt", Fixture());
    const MainWidgets& w = h.w();
    QWidget* widget = h.window->findChild<QWidget*>(target);
    QVERIFY(widget);
    bool accepted = false;
    if (target == "txbFile0")
      accepted = Drop(widget, input);
    else if (target == "txbOutput")
      accepted = Drop(w.txbOutput->viewport(), input);
    else
      accepted = DropOnWindowAt(h.window.get(), widget, input);
    QCOMPARE(accepted, taken);
    QCOMPARE(w.txbFile[kInputFile]->text(), taken ? input : QString());
    if (!taken) return;
    // What choosing the file by dialog does: the derived concordance name and
    // the stop words of the document's language.
    QCOMPARE(w.txbFile[kConcordanceFile]->text(), h.Path("dropped.xqv.conc.txt"));
    QVERIFY(h.engine().strStopWordsFile.ends_with("stwds_en.txt"));
    QVERIFY(h.dialogs.requests.empty());
  }

  void droppingOurOwnConcordanceFileIsRefusedAsByTheDialog() {
    ShellHarness h;
    QVERIFY(h.Start());
    const QString own = h.WriteFile("old.xqv.conc.txt", Fixture());
    Drop(h.w().txbFile[kInputFile], own);
    QCOMPARE(h.messages.back().text, std::string("This is an XQV concordance file."));
    QCOMPARE(h.messages.back().title, std::string("Invalid input"));
    QVERIFY(h.w().txbFile[kInputFile]->text().isEmpty());
  }

  void noDropInSearchModeNorOfAFolder() {
    ShellHarness h;
    QVERIFY(h.Start());
    const QString first = h.WriteFile("first.txt", Fixture());
    h.ChooseFile(kInputFile, first);
    h.w().cmdListWords->click();
    h.w().optSearch->click();
    QVERIFY(h.w().optSearch->isChecked());
    QVERIFY(!Drop(h.w().txbFile[kInputFile], h.WriteFile("second.txt", Fixture())));
    QCOMPARE(h.w().txbFile[kInputFile]->text(), first);
    h.w().optCreate->click();
    Drop(h.w().txbOutput->viewport(), h.dir.path());  // a folder is no document
    QCOMPARE(h.w().txbFile[kInputFile]->text(), first);
  }
};

QTEST_MAIN(TestDrop)
#include "tst_drop.moc"
