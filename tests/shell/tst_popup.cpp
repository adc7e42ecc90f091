// The pop-up: modal, closed by its timer or by a click on the message, and
// placed where its callers say (twips converted with the screen's DPI).
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

#include "shell/FrmPopUp.h"
#include "support/ShellHarness.h"
#include "text/ProgramText.h"

using namespace quillary;
using quillary::testing::ShellHarness;

// Exercises the pop-up three ways: on its own, by the rectangles the main window works out for it,
// and through the window's interface. PopUp returns only once the pop-up has closed, so a test
// arms a single-shot timer beforehand to look or click while it is open, and then measures how
// long the call took.
class TestPopUp : public QObject {
  Q_OBJECT
 private slots:
  void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

  void closesWhenItsTimeIsUp() {
    QTemporaryDir dir;
    FrmPopUp popUp;
    bool shownModal = false;
    QRect shownAt;
    // Fires inside the event loop of the pop-up, well before its 200 ms are up. The lambda only
    // records, and the checks follow once PopUp has returned.
    QTimer::singleShot(20, [&] {
      shownModal = popUp.isVisible() && popUp.isModal();
      shownAt = popUp.geometry();
    });
    QElapsedTimer clock;
    clock.start();
    popUp.PopUp("Concordance file written", QRect(100, 120, 233, 20), 200);
    // The lower bound sits under 200 ms because Qt's default timers may fire a little early.
    QVERIFY(clock.elapsed() >= 150);
    QVERIFY(clock.elapsed() < 5000);
    QVERIFY(shownModal);
    QCOMPARE(shownAt.topLeft(), QPoint(100, 120));
    QCOMPARE(popUp.lblMessage()->text(), QString("Concordance file written"));
    QVERIFY(!popUp.isVisible());
    QVERIFY(!popUp.Timer1()->isActive());
  }

  void closesOnAClick() {
    QTemporaryDir dir;
    FrmPopUp popUp;
    // With an interval of 60000 ms, a return within ten seconds can only come from this click.
    QTimer::singleShot(30, [&] { QTest::mouseClick(popUp.lblMessage(), Qt::LeftButton); });
    QElapsedTimer clock;
    clock.start();
    popUp.PopUp("Settings reinitialized", QRect(0, 0, 200, 20), 60000);
    QVERIFY(clock.elapsed() < 10000);
    QVERIFY(!popUp.isVisible());
    QVERIFY(!popUp.Timer1()->isActive());
  }

  void placedAsItsCallersSay() {
    ShellHarness h;
    QVERIFY(h.Start());
    FrmMain& window = *h.window;
    const QRect frame = window.frameGeometry();
    auto tw = [&](int twips) { return window.TwipsToPixels(twips); };
    // An inch is 1440 twips, so at 96 DPI a pixel is 15 twips and a height of 300 twips is 20
    // pixels.
    QCOMPARE(tw(1440), window.logicalDpiY());

    QWidget* field = h.w().txbFile[kConcordanceFile];
    QRect written = window.PopUpGeometry(PopUpAnchor::ConcordanceFileField, 3500, 300);
    QCOMPARE(written.size(), QSize(tw(3500), tw(300)));
    QCOMPARE(written.top(), frame.top() + field->mapTo(&window, QPoint()).y() + tw(400));
    // The left edge is reckoned from the width of the field, not from its position.
    QCOMPARE(written.left(), frame.left() + field->width() - tw(1300));

    QWidget* settings = h.w().cmdSetParameters;
    QRect saved = window.PopUpGeometry(PopUpAnchor::SettingsButton, 1500, 300);
    QCOMPARE(saved.top(), frame.top() + settings->mapTo(&window, QPoint()).y() + tw(730));
    QCOMPARE(saved.left(), frame.left() + settings->mapTo(&window, QPoint()).x() + tw(30));

    FrmParams* panel = window.Params();
    QWidget* initialize = panel->widgets().cmdInitialize;
    QRect reset = window.PopUpGeometry(PopUpAnchor::InitializeButton, 2000, 300);
    // Measured from the frame of the settings panel, since the button lies there and not in the
    // main window.
    QCOMPARE(reset.top(),
             panel->frameGeometry().top() + initialize->mapTo(panel, QPoint()).y() + tw(730));
  }

  void windowInterfaceShowsTheRealPopUp() {
    ShellHarness h;
    QVERIFY(h.Start());
    // Without the hook nothing stands in for the pop-up, so the call must last about its 100 ms.
    h.window->ui().SetPopUpHook(nullptr);
    QElapsedTimer clock;
    clock.start();
    h.window->ui().PopUp("Concordance file written", PopUpAnchor::ConcordanceFileField, 3500, 300,
                         100);
    QVERIFY(clock.elapsed() >= 50);
    QVERIFY(clock.elapsed() < 5000);
  }
};

QTEST_MAIN(TestPopUp)
#include "tst_popup.moc"
