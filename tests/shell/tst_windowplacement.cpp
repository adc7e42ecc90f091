// Every window the program places lies wholly on the available screen area,
// on laptop screens (1280x800, 1366x768) and a desktop one (1920x1080); the
// settings panel covers none of the main window's controls where there is
// room. Runs on three offscreen screens of its own, side by side.
#include <QAbstractButton>
#include <QFile>
#include <QLabel>
#include <QLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include "shell/FrmLanguageSelection.h"
#include "shell/FrmParams.h"
#include "shell/FrmPopUp.h"
#include "shell/FrmView.h"
#include "shell/WindowPlacement.h"
#include "support/ShellHarness.h"

using namespace quillary;
using quillary::testing::ShellHarness;

namespace {

const QRect kScreens[] = {{0, 0, 1280, 800}, {1280, 0, 1366, 768}, {2646, 0, 1920, 1080}};

QString Describe(const QRect& r) {
  return QString("%1,%2 %3x%4").arg(r.left()).arg(r.top()).arg(r.width()).arg(r.height());
}

#define VERIFY_ON_SCREEN(frame, area) \
  QVERIFY2((area).contains(frame),    \
           qPrintable(QString(#frame " %1 leaves %2").arg(Describe(frame), Describe(area))))

// The main window where a window manager puts a new one: in the middle.
void CentreOn(QWidget* window, const QRect& area) {
  QRect frame = window->frameGeometry();
  frame.moveCenter(area.center());
  window->move(FittedInto(frame, area).topLeft());
}

QRect ScreenArea(const QWidget* control) {
  return QRect(control->mapToGlobal(QPoint(0, 0)), control->size());
}

}  // namespace

class TestWindowPlacement : public QObject {
  Q_OBJECT
 private slots:
  void initTestCase() {
    QStandardPaths::setTestModeEnabled(true);
    QCOMPARE(QGuiApplication::screens().size(), qsizetype(3));
  }

  void screens_data() {
    QTest::addColumn<QRect>("area");
    for (const QRect& screen : kScreens)
      QTest::newRow(qPrintable(QString("%1x%2").arg(screen.width()).arg(screen.height())))
          << screen;
  }

  void theMainWindowFits_data() { screens_data(); }
  void theMainWindowFits() {
    QFETCH(QRect, area);
    ShellHarness h;
    QVERIFY(h.Start());
    CentreOn(h.window.get(), area);
    VERIFY_ON_SCREEN(h.window->frameGeometry(), area);
  }

  // A run hides the size labels it will fill again; the run button under the
  // pointer must not move up meanwhile.
  void theRunButtonStaysWhileSizeLabelsAreHidden() {
    ShellHarness h;
    QVERIFY(h.Start());
    h.window->show();
    h.window->layout()->activate();
    const int top = h.w().cmdListWords->y();
    for (QLabel* label : {h.w().lblInputFilesize, h.w().lblConcordanceFilesize,
                          h.w().lblIndexFilesize, h.w().lblSearchResultsFilesize})
      label->hide();
    h.window->layout()->activate();
    QCOMPARE(h.w().cmdListWords->y(), top);
  }

  // The panel stays clear of Quit, Help, the online manual and every other
  // control, beside the window or over its output box.
  void theSettingsPanelCoversNoControl_data() { screens_data(); }
  void theSettingsPanelCoversNoControl() {
    QFETCH(QRect, area);
    ShellHarness h;
    QVERIFY(h.Start());
    CentreOn(h.window.get(), area);
    h.window->ShowSettingsPanel();
    const QRect panel = h.window->Params()->frameGeometry();
    VERIFY_ON_SCREEN(panel, area);
    for (QWidget* control : h.window->findChildren<QWidget*>()) {
      if (control->window() != h.window.get() || !control->isVisible()) continue;
      if (!(control->focusPolicy() & Qt::TabFocus)) continue;
      if (control == h.w().txbOutput) continue;
      QVERIFY2(!panel.intersects(ScreenArea(control)), qPrintable(control->objectName()));
    }
  }

  // Whole, its Close button included; the main window stays whole beside it.
  void theHelpViewerIsWhollyOnTheScreen_data() { screens_data(); }
  void theHelpViewerIsWhollyOnTheScreen() {
    QFETCH(QRect, area);
    ShellHarness h;
    QVERIFY(h.Start());
    h.window->SetHelpHook(nullptr);
    CentreOn(h.window.get(), area);
    h.w().cmdHelp->click();
    FrmView* viewer = h.window->HelpViewer();
    QVERIFY(viewer && viewer->isVisible());
    QTRY_VERIFY(viewer->blnFileDisplayed);
    VERIFY_ON_SCREEN(viewer->frameGeometry(), area);
    VERIFY_ON_SCREEN(ScreenArea(viewer->findChild<QPushButton*>("cmdClose")), area);
    VERIFY_ON_SCREEN(h.window->frameGeometry(), area);
    QVERIFY(viewer->width() >= viewer->minimumWidth());
    QVERIFY(h.messages.size() == 1);  // only "View Settings?", not the too-small screen
  }

  // A pop-up asked for at the screen's lower right corner is moved onto it.
  void aPopUpIsMovedOntoTheScreen_data() { screens_data(); }
  void aPopUpIsMovedOntoTheScreen() {
    QFETCH(QRect, area);
    FrmPopUp popUp;
    QRect shown;
    QTimer::singleShot(20, [&] { shown = popUp.frameGeometry(); });
    popUp.PopUp("Settings saved", QRect(area.bottomRight() - QPoint(100, 5), QSize(233, 20)), 60);
    VERIFY_ON_SCREEN(shown, area);
  }

  // The language window below the create-mode option, the main window low on
  // the screen: moved up onto it.
  void theLanguageWindowIsMovedOntoTheScreen_data() { screens_data(); }
  void theLanguageWindowIsMovedOntoTheScreen() {
    QFETCH(QRect, area);
    FrmLanguageSelection window;
    window.SetPlacement(area.bottomLeft() - QPoint(0, 40), QPoint(60, 20), QPoint(0, 0));
    window.show();
    VERIFY_ON_SCREEN(window.frameGeometry(), area);
    window.reject();
  }

  void fitting_data() {
    QTest::addColumn<QRect>("frame");
    QTest::addColumn<QRect>("fitted");
    const QRect area(1280, 0, 1366, 768);
    QTest::newRow("inside stays") << QRect(1300, 10, 200, 100) << QRect(1300, 10, 200, 100);
    QTest::newRow("off the right") << QRect(2600, 10, 200, 100) << QRect(2446, 10, 200, 100);
    QTest::newRow("off the top left") << QRect(1000, -50, 200, 100) << QRect(1280, 0, 200, 100);
    QTest::newRow("taller than the screen")
        << QRect(1300, 100, 200, 900) << QRect(1300, 0, 200, 768);
  }
  void fitting() {
    QFETCH(QRect, frame);
    QTEST(FittedInto(frame, QRect(1280, 0, 1366, 768)), "fitted");
  }

  // The viewer keeps its least width: the main window gets narrower, down to
  // its own least width, then the viewer goes over it.
  void sideBySide_data() {
    QTest::addColumn<QRect>("main");
    QTest::addColumn<QRect>("viewer");
    QTest::addColumn<int>("mainMinWidth");
    QTest::addColumn<QRect>("fittedMain");
    QTest::addColumn<QRect>("fittedViewer");
    const QRect wide(20, 10, 900, 700), laptop(20, 10, 1180, 700);
    QTest::newRow("room for both")
        << wide << QRect(920, 10, 340, 700) << 800 << wide << QRect(920, 10, 340, 700);
    QTest::newRow("main window narrower") << laptop << QRect(1200, 10, 40, 700) << 900
                                          << QRect(20, 10, 993, 700) << QRect(1013, 10, 267, 700);
    QTest::newRow("viewer over the main window")
        << laptop << QRect(1200, 10, 40, 700) << 1100 << QRect(20, 10, 1100, 700)
        << QRect(1013, 10, 267, 700);
  }
  void sideBySide() {
    QFETCH(QRect, main);
    QFETCH(QRect, viewer);
    QFETCH(int, mainMinWidth);
    const SideBySide fitted =
        FitSideBySide(main, viewer, mainMinWidth, 267, QRect(0, 0, 1280, 800));
    QTEST(fitted.left, "fittedMain");
    QTEST(fitted.right, "fittedViewer");
  }
};

int main(int argc, char* argv[]) {
  QTemporaryDir dir;
  const QString config = dir.filePath("screens.json");
  QFile file(config);
  if (!file.open(QIODevice::WriteOnly)) return 2;
  QByteArray screens;
  for (const QRect& s : kScreens)
    screens += QString(R"(%1{"name": "s%2", "x": %3, "y": %4, "width": %5, "height": %6,)"
                       R"( "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1})")
                   .arg(screens.isEmpty() ? "" : ",")
                   .arg(s.left())
                   .arg(s.left())
                   .arg(s.top())
                   .arg(s.width())
                   .arg(s.height())
                   .toUtf8();
  file.write(R"({"screens": [)" + screens + "]}");
  file.close();
  qputenv("QT_QPA_PLATFORM", ("offscreen:configfile=" + config).toUtf8());
  QApplication app(argc, argv);
  TestWindowPlacement test;
  return QTest::qExec(&test, argc, argv);
}

#include "tst_windowplacement.moc"
