// Help and the ways out of the window: the help file in the viewer beside the
// main window (also by F1), the screen too small for it, the View buttons and
// the program's icon. Runs on a wide offscreen screen of its own.
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

#include "platform/FileSystem.h"
#include "shell/FrmView.h"
#include "shell/HelpPlacement.h"
#include "shell/WindowLook.h"
#include "support/ShellHarness.h"

using namespace quillary;
using quillary::testing::ShellHarness;

namespace {

// Help opened through the window itself, not through the harness's hook.
void UseRealHelp(ShellHarness& h) {
  QVERIFY(h.Start());
  // With no hook the window opens its own viewer.
  h.window->SetHelpHook(nullptr);
  // The window starts well away from the left edge, so a later position of 300 twips shows that
  // Help moved it. At 900 pixels it leaves ample room on the wide screen.
  h.window->resize(900, 700);
  h.window->move(500, 40);
}

// Gives an empty array when the file cannot be opened, so callers must check for that before
// comparing.
QByteArray HelpFileBytes(ShellHarness& h) {
  QFile file(QString::fromStdString(JoinPath(h.engine().strProgramFolder, kHelpFileName)));
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

}  // namespace

// Opens the real help viewer from the main window and checks its text, its place and what happens
// when it cannot fit; the View buttons and the program icon are tested here too. The help tests
// first call UseRealHelp, then click or press F1 and fetch the viewer from the window. The viewer
// may fill after the click returns, so tests that need its text wait for blnFileDisplayed. The
// positions rely on the screen that main sets up before the application exists.
class TestHelp : public QObject {
  Q_OBJECT
 private slots:
  void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

  void helpShowsTheHelpFileBesideTheMainWindow() {
    ShellHarness h;
    UseRealHelp(h);
    // A distinct icon is set before Help is clicked: with no icon on either window both cache keys
    // would be 0 and the comparison below would prove nothing.
    QIcon icon;
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::red);
    icon.addPixmap(pixmap);
    h.window->setWindowIcon(icon);
    h.w().cmdHelp->click();
    FrmView* viewer = h.window->HelpViewer();
    QVERIFY(viewer);
    QTRY_VERIFY(viewer->blnFileDisplayed);
    QVERIFY(viewer->isVisible());
    QCOMPARE(viewer->windowTitle(), QString("Help for Quillary"));
    QCOMPARE(viewer->strFilename, JoinPath(h.engine().strProgramFolder, "xqv_help.txt"));
    const QByteArray help = HelpFileBytes(h);
    // Without this check, a missing help file and an empty viewer would compare as equal.
    QVERIFY(!help.isEmpty());
    QCOMPARE(QByteArray::fromStdString(viewer->DisplayedText()), help);
    QCOMPARE(viewer->windowIcon().cacheKey(), h.window->windowIcon().cacheKey());

    // Main window 300 twips from the left; the viewer right beside it, as high.
    const QRect main = h.window->frameGeometry();
    const QRect view = viewer->frameGeometry();
    // At 96 dpi a pixel is 15 twips, so 300 twips are 20 pixels. Frames aside, the main window
    // covers 20 to 920 and the viewer 920 to 2540, which leaves 20 free at the right. The small
    // tolerances allow for rounding between twips and pixels.
    QCOMPARE(main.left(), h.window->TwipsToPixels(300));
    QVERIFY(qAbs(view.left() - (main.left() + main.width())) <= 1);
    QCOMPARE(view.top(), main.top());
    QVERIFY(qAbs(view.height() - main.height()) <= 1);
    const int screenWidth = h.window->screen()->availableGeometry().width();
    QVERIFY(qAbs(screenWidth - (view.left() + view.width()) - h.window->TwipsToPixels(300)) <= 2);
    QVERIFY(h.messages.size() == 1);  // only "View Settings?"
    // Saving a picture does not create folders, so the folder is made first.
    QDir().mkpath(QUILLARY_SCREENSHOT_DIR);
    QVERIFY(viewer->grab().save(QUILLARY_SCREENSHOT_DIR "/help-viewer.png"));
  }

  void f1OnTheHelpButtonOpensTheViewer() {
    ShellHarness h;
    UseRealHelp(h);
    h.window->activateWindow();
    // Shortcuts and keyboard focus need an active window, and activation may take a few turns of
    // the event loop.
    QVERIFY(QTest::qWaitForWindowActive(h.window.get()));
    QTest::keyClick(h.w().cmdHelp, Qt::Key_F1);
    QVERIFY(h.window->HelpViewer());
    QTRY_VERIFY(h.window->HelpViewer()->blnFileDisplayed);
  }

  void helpBringsAMinimisedViewerBack() {
    ShellHarness h;
    UseRealHelp(h);
    h.w().cmdHelp->click();
    FrmView* viewer = h.window->HelpViewer();
    QTRY_VERIFY(viewer->blnFileDisplayed);
    viewer->showMinimized();
    h.w().cmdHelp->click();
    // This is the check that matters: Qt counts a minimised window as visible too. The pointer
    // from the first click is used again, so the viewer has to be the same one.
    QVERIFY(!viewer->isMinimized());
    QVERIFY(viewer->isVisible());
  }

  void aScreenTooSmallGetsTheMessageInstead() {
    ShellHarness h;
    UseRealHelp(h);
    const int screenWidth = h.window->screen()->availableGeometry().width();
    // Ten pixels wider than the screen leaves no room for the margins, let alone a viewer.
    h.window->resize(screenWidth + 10, 700);
    h.w().cmdHelp->click();
    const MessageRequest& message = h.messages.back();
    QCOMPARE(message.text, HelpDoesNotFitMessage());
    QCOMPARE(message.title, std::string("Help file"));
    QCOMPARE(message.icon, MsgIcon::None);
    // When Help does not fit, the main window goes to the very edge, not to the 300 twips margin.
    QCOMPARE(h.window->frameGeometry().left(), 0);
    // Both outcomes are accepted: a viewer never made, or one that is hidden.
    QVERIFY(!h.window->HelpViewer() || !h.window->HelpViewer()->isVisible());
  }

  // Three buttons serve four fields, as the input row has none here, so a button's number cannot
  // be used as a field index.
  void viewButtonsHandTheirFieldToTheOpener_data() {
    QTest::addColumn<int>("button");
    QTest::addColumn<int>("field");
    QTest::newRow("View concordance file") << 0 << int(kConcordanceFile);
    QTest::newRow("View search results") << 1 << int(kSearchResultsFile);
    QTest::newRow("View keywords") << 2 << int(kKeywordsFile);
  }
  void viewButtonsHandTheirFieldToTheOpener() {
    QFETCH(int, button);
    QFETCH(int, field);
    ShellHarness h;
    QVERIFY(h.Start());
    // Each field gets a different path, so a button that reads the wrong one is caught.
    for (int i = 0; i < 4; ++i) h.w().txbFile[i]->setText(h.Path(QString("field%1.txt").arg(i)));
    const QString path = h.w().txbFile[field]->text();
    h.window->CmdViewFileClick(button);
    QCOMPARE(h.opened.size(), size_t(1));
    QCOMPARE(h.opened.back(), QUrl::fromLocalFile(path));
    // A failure names the file, without the line about associations.
    h.openSucceeds = false;
    h.window->CmdViewFileClick(button);
    QCOMPARE(h.messages.back().text, "Error when opening file " + path.toStdString() + ".");
    QCOMPARE(h.messages.back().icon, MsgIcon::Exclamation);
  }

  void programIconHasEverySize() {
    const QIcon icon = ProgramIcon();
    QVERIFY(!icon.isNull());
    for (int size : {16, 32, 48, 64, 128, 256})
      QVERIFY2(!icon.pixmap(size, size).isNull(), qPrintable(QString::number(size)));
    QVERIFY(!QPixmap(":/icons/quillary-48.png").isNull());  // built into the program
  }
};

// The default offscreen screen (800 pixels) is narrower than the main window
// and a viewer together: give this test a wide one.
int main(int argc, char* argv[]) {
  // Declared before the application, so the folder and the screen description outlast it and are
  // removed at the end.
  QTemporaryDir dir;
  const QString config = dir.filePath("screens.json");
  QFile file(config);
  if (!file.open(QIODevice::WriteOnly)) return 2;
  file.write(R"({"screens": [{"name": "wide", "x": 0, "y": 0, "width": 2560, "height": 1440,)"
             R"( "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})");
  // Closing writes the buffered text to disk before the platform plugin reads it.
  file.close();
  // Qt picks its platform plugin while QApplication is constructed, so the variable must be set
  // before that. This is why the test has its own main and not QTEST_MAIN.
  qputenv("QT_QPA_PLATFORM", ("offscreen:configfile=" + config).toUtf8());
  QApplication app(argc, argv);
  TestHelp test;
  return QTest::qExec(&test, argc, argv);
}

#include "tst_help.moc"
