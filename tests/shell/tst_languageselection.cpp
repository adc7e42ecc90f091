// The language-selection window: its look and list, enabling and captions of
// cmdAccept, the result of Accept and Cancel, and its place.
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include "shell/FrmLanguageSelection.h"
#include "shell/Mnemonics.h"

using namespace quillary;

namespace {

// These helpers find the controls by object name, so a renamed control gives a null pointer, which
// the tests use without a check.
QComboBox* List(QWidget& w) {
  return w.findChild<QComboBox*>("cboCommonWordsFiles");
}
QPushButton* Accept(QWidget& w) {
  return w.findChild<QPushButton*>("cmdAccept");
}
QPushButton* Cancel(QWidget& w) {
  return w.findChild<QPushButton*>("cmdCancel");
}

}  // namespace

// The window is tested in two ways. With show() the test keeps control and can look at the
// controls between steps; with Select() it waits until the window closes, so the user's actions
// are put on a timer beforehand.
class TestLanguageSelection : public QObject {
  Q_OBJECT
 private:
  QTemporaryDir dir_;

 private slots:
  void initTestCase() {
    QStandardPaths::setTestModeEnabled(true);
    QVERIFY(dir_.isValid());
  }

  void hasTheDesignLookAndList() {
    FrmLanguageSelection window;
    QCOMPARE(window.objectName(), QString("frmLanguageSelection"));
    QCOMPARE(window.windowTitle(), QString("Select file of stop words in some language"));
    auto* label = window.findChild<QLabel*>("lblSelectLanguageOfStopWords");
    QVERIFY(label);
    // Captions are compared without their Alt letter marks, so moving a letter does not break
    // these checks.
    QCOMPARE(WithoutMnemonic(label->text()), QString("Ignore stop words in which language?"));
    QCOMPARE(window.palette().color(QPalette::Window), QColor(156, 232, 195));
    QCOMPARE(label->palette().color(QPalette::Window), QColor(156, 232, 195));
    QCOMPARE(window.font().family(), QString("Arial"));
    QCOMPARE(WithoutMnemonic(Cancel(window)->text()), QString("Cancel"));

    // The order matters as much as the names, because the position is the result: German gives 1
    // and the last entry, all six, gives 6.
    const QStringList expected{"English", "German", "Spanish",          "Portuguese",
                               "Italian", "French", "All six languages"};
    QStringList entries;
    for (int i = 0; i < List(window)->count(); ++i) entries << List(window)->itemText(i);
    QCOMPARE(entries, expected);
    QVERIFY(window.isModal());
  }

  void showingStartsWithNothingPicked() {
    FrmLanguageSelection window;
    window.show();
    // -1 stands for no choice, in the window's result as in the list.
    QCOMPARE(window.intLanguageSelected, -1);
    QCOMPARE(List(window)->currentIndex(), -1);
    QVERIFY(!Accept(window)->isEnabled());
    QCOMPARE(WithoutMnemonic(Accept(window)->text()),
             QString("Load common words file for this language"));
    // Accept is disabled at this point and could not hold the focus.
    QCOMPARE(window.focusWidget(), Cancel(window));
    window.reject();
  }

  void pickingEnablesAcceptWithItsCaption_data() {
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("caption");
    // Entries 0 to 5 are single languages and share one caption; only entry 6 has the plural.
    for (int i = 0; i < 6; ++i)
      QTest::addRow("entry %d", i) << i << "Load stop words file for this language";
    QTest::newRow("all six") << 6 << "Load stop words file for these languages";
  }
  void pickingEnablesAcceptWithItsCaption() {
    QFETCH(int, index);
    QFETCH(QString, caption);
    FrmLanguageSelection window;
    window.show();
    // The pick comes after show(), because showing the window clears an earlier choice.
    List(window)->setCurrentIndex(index);
    QVERIFY(Accept(window)->isEnabled());
    QCOMPARE(WithoutMnemonic(Accept(window)->text()), caption);
    QCOMPARE(window.focusWidget(), Accept(window));
    // One picture is enough, so only the first case saves it. The directory is a string literal
    // set by the build and is joined to the file name at compile time.
    if (index == 0) {
      QDir().mkpath(QUILLARY_SCREENSHOT_DIR);
      QVERIFY(window.grab().save(QUILLARY_SCREENSHOT_DIR "/language-selection.png"));
    }
    window.reject();
  }

  void acceptGivesTheIndexAndCancelGivesMinusOne_data() {
    QTest::addColumn<int>("pick");
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("result");
    QTest::newRow("accept German") << 1 << "cmdAccept" << 1;
    QTest::newRow("accept all six") << 6 << "cmdAccept" << 6;
    // The entry picked before Cancel must not leak into the result: 4 was chosen, yet -1 is
    // returned.
    QTest::newRow("cancel after a pick") << 4 << "cmdCancel" << -1;
  }
  void acceptGivesTheIndexAndCancelGivesMinusOne() {
    QFETCH(int, pick);
    QFETCH(QString, button);
    QFETCH(int, result);
    FrmLanguageSelection window;
    // Select() does not return until the window is closed. The zero timer fires once its event
    // loop runs, which is after the window has been shown and its choice reset.
    QTimer::singleShot(0, &window, [&] {
      List(window)->setCurrentIndex(pick);
      QTest::mouseClick(window.findChild<QPushButton*>(button), Qt::LeftButton);
    });
    QCOMPARE(window.Select(), result);
    QCOMPARE(window.intLanguageSelected, result);
    QVERIFY(!window.isVisible());
  }

  void escapeCancels() {
    FrmLanguageSelection window;
    QTimer::singleShot(0, &window, [&] {
      // An entry is picked first, so that the -1 comes from Escape and not from an untouched list.
      List(window)->setCurrentIndex(2);
      QTest::keyClick(&window, Qt::Key_Escape);
    });
    QCOMPARE(window.Select(), -1);
  }

  void aSecondShowForgetsTheFirstChoice() {
    FrmLanguageSelection window;
    QTimer::singleShot(0, &window, [&] {
      List(window)->setCurrentIndex(3);
      Accept(window)->click();
    });
    QCOMPARE(window.Select(), 3);
    // The same object is shown again, still holding 3 from the first round; all three parts of the
    // choice must be back at their start.
    window.show();
    QCOMPARE(window.intLanguageSelected, -1);
    QCOMPARE(List(window)->currentIndex(), -1);
    QVERIFY(!Accept(window)->isEnabled());
    window.reject();
  }

  void isPlacedBelowTheCreateModeOption() {
    // The three pairs are added up and the drop goes onto y: 100 + 120 + 240 = 460, and 50 + 40 +
    // 600 + 20 = 710.
    QCOMPARE(FrmLanguageSelection::PlacementOf({100, 50}, {120, 40}, {240, 600}, 96),
             QPoint(460, 710));  // 300 twips are 20 pixels at 96 dpi
    // The drop grows with the resolution: 300 twips at 144 dpi are 300 * 144 / 1440 = 30 pixels,
    // so y is 10 + 30 = 40.
    QCOMPARE(FrmLanguageSelection::PlacementOf({0, 0}, {10, 10}, {0, 0}, 144), QPoint(10, 40));

    FrmLanguageSelection window;
    // A place on the screen (one below it is fitted onto it: tst_windowplacement).
    window.SetPlacement({100, 50}, {120, 40}, {40, 60});
    window.show();
    // The screen's resolution is not known beforehand, so the drop is worked out from the window's
    // own. The rest is fixed: x is 100 + 120 + 40 = 260 and y is 50 + 40 + 60 = 150.
    const int drop = static_cast<int>(std::lround(300 * window.logicalDpiY() / 1440.0));
    QCOMPARE(window.pos(), QPoint(260, 150 + drop));
    window.reject();
  }
};

QTEST_MAIN(TestLanguageSelection)
#include "tst_languageselection.moc"
