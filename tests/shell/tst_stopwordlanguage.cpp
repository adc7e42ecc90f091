// The settings panel's "Select file of stop words in some language": the
// language window's choice sets and loads the stop-words file; a cancelled
// choice changes nothing; the real window is modal and placed below optCreate.
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QtTest>
#include <optional>

#include "platform/FileSystem.h"
#include "shell/FrmLanguageSelection.h"
#include "support/ShellHarness.h"
#include "text/Languages.h"

using namespace quillary;
using quillary::testing::ShellHarness;

namespace {

// Answers the modal language window once it is up: picks entry index and
// accepts it (-1 cancels), noting where it was. Polls, since the window opens
// inside the click.
void AnswerLanguageWindow(int index, std::optional<QPoint>* placedAt) {
  auto* poll = new QTimer;
  poll->setInterval(10);
  QObject::connect(poll, &QTimer::timeout, [poll, index, placedAt] {
    auto* window = qobject_cast<FrmLanguageSelection*>(QApplication::activeModalWidget());
    if (!window) return;
    *placedAt = window->pos();
    poll->stop();
    poll->deleteLater();
    if (index < 0) {
      window->findChild<QPushButton*>("cmdCancel")->click();
      return;
    }
    window->findChild<QComboBox*>("cboCommonWordsFiles")->setCurrentIndex(index);
    window->findChild<QPushButton*>("cmdAccept")->click();
  });
  poll->start();
}

}  // namespace

class TestStopWordLanguage : public QObject {
  Q_OBJECT
 private slots:
  void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

  void aChosenLanguageSetsAndLoadsItsStopWords_data() {
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("file");
    QTest::newRow("German") << 1 << "stwds_de.txt";
    QTest::newRow("all six") << 6 << "stwds_en_de_es_pt_it_fr.txt";
  }
  void aChosenLanguageSetsAndLoadsItsStopWords() {
    QFETCH(int, index);
    QFETCH(QString, file);
    ShellHarness h;
    QVERIFY(h.Start(MsgAnswer::Yes));
    int asked = 0;
    h.window->SetLanguageChooser([&] {
      ++asked;
      return index;
    });
    const ParamsWidgets& p = h.p();
    QVERIFY(p.cmdSelectStopWordsFile[1]->isEnabled());
    p.cmdSelectStopWordsFile[1]->click();
    QCOMPARE(asked, 1);
    const std::string expected = JoinPath(h.engine().strProgramFolder, file.toStdString());
    QCOMPARE(h.engine().strStopWordsFile, expected);
    QCOMPARE(p.txbStopWordsFile->text(), QString::fromStdString(expected));
    QVERIFY(h.engine().blnStopWordsLoaded);
    QVERIFY(h.engine().lngNumStopWords > 0);
    QVERIFY(h.window->Params()->isVisible());
  }

  void aCancelledChoiceChangesNothing() {
    ShellHarness h;
    QVERIFY(h.Start(MsgAnswer::Yes));
    const ParamsWidgets& p = h.p();
    p.txbStopWordsFile->setText(h.WriteFile("mine.txt", "zebra\r\n"));
    h.window->Params()->TxbStopWordsFileLostFocus();
    const std::string before = h.engine().strStopWordsFile;
    h.window->SetLanguageChooser([] { return -1; });
    p.cmdSelectStopWordsFile[1]->click();
    QCOMPARE(h.engine().strStopWordsFile, before);
    QCOMPARE(p.txbStopWordsFile->text(), QString::fromStdString(before));
    QVERIFY(!h.engine().blnStopWordsLoaded);
  }

  void theRealWindowIsModalAndPlacedBelowTheCreateOption() {
    ShellHarness h;
    QVERIFY(h.Start(MsgAnswer::Yes));
    std::optional<QPoint> placedAt;
    AnswerLanguageWindow(2, &placedAt);
    h.p().cmdSelectStopWordsFile[1]->click();  // returns once the window is answered
    QVERIFY(placedAt);
    QCOMPARE(h.engine().strStopWordsFile,
             JoinPath(h.engine().strProgramFolder, StopWordsFileName(2)));
    const QPoint expected = FrmLanguageSelection::PlacementOf(
        h.window->frameGeometry().topLeft(), h.w().optCreate->mapTo(h.window.get(), QPoint(0, 0)),
        QPoint(0, 0), h.window->logicalDpiY());
    QCOMPARE(*placedAt, expected);
  }
};

QTEST_MAIN(TestStopWordLanguage)
#include "tst_stopwordlanguage.moc"
