// The Help button's geometry: main window at 300 twips, viewer to its right,
// and the message when the screen is too narrow.
#include <QStandardPaths>
#include <QtTest>

#include "platform/FileSystem.h"
#include "shell/HelpPlacement.h"
#include "text/ProgramText.h"

using namespace quillary;

// Checks the arithmetic that places the help viewer, with plain numbers in twips and no window at
// all. PlaceHelpViewer gets the screen width and the main window's top, width and height, and
// gives both positions or says that they do not fit. The program's texts are loaded first because
// the message test builds its expected text from them.
class TestHelpPlacement : public QObject {
  Q_OBJECT
 private slots:
  void initTestCase() {
    QStandardPaths::setTestModeEnabled(true);
    QVERIFY(LoadProgramText(JoinPath(FindProgramFolder(), "xqv.dat")) > 0);
  }

  void placesTheViewerBesideTheMainWindow_data() {
    QTest::addColumn<int>("screenWidth");
    QTest::addColumn<int>("top");
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::addColumn<int>("viewerLeft");
    QTest::addColumn<int>("viewerWidth");
    // 1920 pixels at 96 dpi.
    QTest::newRow("wide screen") << 28800 << 450 << 12000 << 9600 << 12300 << 16200;
    QTest::newRow("just room for a viewer") << 17000 << 0 << 12000 << 9000 << 12300 << 4400;
    // The limit itself: 12000 plus two margins of 300 uses up the screen, and that still counts as
    // fitting.
    QTest::newRow("zero width is still a width") << 12600 << 0 << 12000 << 9000 << 12300 << 0;
  }
  void placesTheViewerBesideTheMainWindow() {
    QFETCH(int, screenWidth);
    QFETCH(int, top);
    QFETCH(int, width);
    QFETCH(int, height);
    const HelpPlacement place = PlaceHelpViewer(screenWidth, top, width, height);
    QVERIFY(place.fits);
    QCOMPARE(place.mainWindowLeft, 300);
    QTEST(place.viewerLeft, "viewerLeft");
    QTEST(place.viewerWidth, "viewerWidth");
    QCOMPARE(place.viewerTop, top);
    QCOMPARE(place.viewerHeight, height);
    // The pair of windows leaves 300 twips free at the right screen edge.
    QCOMPARE(screenWidth - (place.viewerLeft + place.viewerWidth), 300);
  }

  void aScreenNarrowerThanTheMainWindowPlus600DoesNotFit() {
    // One twip less than the 12600 that just fit above.
    const HelpPlacement place = PlaceHelpViewer(12599, 450, 12000, 9600);
    QVERIFY(!place.fits);
    QCOMPARE(place.mainWindowLeft, 0);
    // Here the screen is narrower than the main window alone, so the width left over would be
    // negative.
    QVERIFY(!PlaceHelpViewer(8000, 0, 12000, 9600).fits);
  }

  void theMessageNamesTheOnlineManual() {
    const std::string expected =
        "Error: Probably the screen resolution is\r\n"
        "too small to display the help file.\r\n"
        "\r\n" +
        ProgramText(122) + "\r\n" + ProgramText(15) + "\r\n" +
        "You can click on the link at lower left.";
    QCOMPARE(HelpDoesNotFitMessage(), expected);
    // Texts that failed to load would be empty on both sides of the comparison above and go
    // unnoticed.
    QVERIFY(!ProgramText(122).empty());
    QVERIFY(!ProgramText(15).empty());
  }
};

QTEST_GUILESS_MAIN(TestHelpPlacement)
#include "tst_helpplacement.moc"
