// The viewer window: loading on show, the capacity notes, read failures,
// layout and minimum size, Close.
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>
#include <cerrno>
#include <cstring>
#include <fstream>

#include "shell/FrmView.h"
#include "shell/Mnemonics.h"

using namespace quillary;

namespace {

// One message the viewer wanted to show, recorded by the callback that Script sets.
struct Prompt {
  std::string text, title;
};

// Binary mode keeps CR LF and single bytes as given. The stream is a temporary, so the file is
// closed, with its bytes written, before the path is returned. An existing file of that name is
// replaced, which the test of reloading depends on.
std::string Write(const QTemporaryDir& dir, const std::string& name, const std::string& bytes) {
  const std::string path = dir.path().toStdString() + "/" + name;
  std::ofstream(path, std::ios::binary) << bytes;
  return path;
}

const std::string kNoteA =
    "NOTE: This file is too large to display entirely in this textbox.\r\n"
    "To view the entire contents of the file load it into NotePad,\r\n"
    "WordPad or some other text editor.\r\n\r\n";
const std::string kNoteB = "NOTE: Entire contents of file have not been displayed.\r\n";

// Lines of 10 characters (8 letters, CR LF), as many as fit, then letters up to size.
std::string TextOfSize(size_t size) {
  // For 65529 this gives 6552 lines and nine times "z"; for 65530 it gives 6553 full lines and no
  // "z".
  std::string text;
  while (text.size() + 10 <= size) text += "abcdefgh\r\n";
  while (text.size() < size) text += 'z';
  return text;
}

int Px(const QWidget& w, int twips) {
  // A twip is 1/1440 of an inch, so the result depends on the screen's resolution. At 96 dpi 4000
  // twips are 266.67 pixels, rounded to 267.
  return static_cast<int>(std::lround(twips * w.logicalDpiY() / 1440.0));
}

}  // namespace

// Shows a FrmView on files written to a temporary folder and checks its text, its messages and its
// geometry. The file name is set first; then Activate() or Present() loads at once, whereas after
// show() the load comes later from the event loop and the tests wait with the QTRY macros.
// Messages go to prompts_ through the callback set by Script.
class TestView : public QObject {
  Q_OBJECT
 private:
  QTemporaryDir dir_;
  std::vector<Prompt> prompts_;

  void Script(FrmView& view) {
    // The callback keeps a pointer to the test object, which outlives the viewers created in its
    // tests. Recording the message also means that no window waits for an answer.
    view.SetPrompter([this](const std::string& text, const std::string& title) {
      prompts_.push_back({text, title});
    });
  }
  QPlainTextEdit* Box(FrmView& view) { return view.findChild<QPlainTextEdit*>("txbText1"); }

 private slots:
  void initTestCase() {
    QStandardPaths::setTestModeEnabled(true);
    QVERIFY(dir_.isValid());
  }
  // QtTest calls this before each test and each data row, so the counts of prompts start from
  // zero.
  void init() { prompts_.clear(); }

  void hasTheDesignLook() {
    FrmView view;
    QCOMPARE(view.objectName(), QString("frmView"));
    QCOMPARE(view.windowTitle(), QString("Viewing"));
    QCOMPARE(view.font().family(), QString("Arial"));
    QCOMPARE(view.font().pointSizeF(), 9.75);
    QVERIFY(Box(view));
    QCOMPARE(Box(view)->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    auto* close = view.findChild<QPushButton*>("cmdClose");
    QVERIFY(close);
    QCOMPARE(WithoutMnemonic(close->text()), QString("Close"));
    QVERIFY(!view.blnFileDisplayed);
  }

  void capacityCutsTheTextBetweenTheNotes_data() {
    QTest::addColumn<int>("size");
    QTest::addColumn<bool>("whole");
    // The limit itself is already too much: 65529 bytes are shown whole, 65530 are cut.
    QTest::newRow("one below capacity") << 65529 << true;
    QTest::newRow("at capacity") << 65530 << false;
    QTest::newRow("far above") << 300000 << false;
  }
  void capacityCutsTheTextBetweenTheNotes() {
    QFETCH(int, size);
    QFETCH(bool, whole);
    const std::string text = TextOfSize(static_cast<size_t>(size));
    FrmView view;
    Script(view);
    view.strFilename = Write(dir_, "big.txt", text);
    view.Activate();
    QVERIFY(view.blnFileDisplayed);
    QVERIFY(prompts_.empty());
    const std::string& shown = view.DisplayedText();
    if (whole) {
      QVERIFY(shown == text);
      return;
    }
    QCOMPARE(shown.size(), size_t{65534});
    // The two notes are taken out of the 65530, but the two line ends before the second note are
    // not. That adds 4 bytes and gives the 65534 checked above.
    const size_t head = 65530 - kNoteA.size() - kNoteB.size();
    QVERIFY(shown == kNoteA + text.substr(0, head) + "\r\n\r\n" + kNoteB);
  }

  void showsWindows1252TextWithItsLinesFromTheStart() {
    FrmView view;
    Script(view);
    // The content is Windows-1252: E9 is é, 80 the euro sign, 93 and 94 the curly quotes. The file
    // name is UTF-8, so the two encodings must not be mixed up.
    view.strFilename = Write(dir_, "caf\xC3\xA9.txt", "Caf\xE9 \x80 5\r\nsecond \x93line\x94\r\n");
    view.Activate();
    QVERIFY(view.blnFileDisplayed);
    // QPlainTextEdit gives its lines back with a bare line feed, whatever line ends the file has.
    QCOMPARE(Box(view)->toPlainText(), QString::fromUtf8("Café € 5\nsecond \u201Cline\u201D\n"));
    QCOMPARE(Box(view)->textCursor().position(), 0);
    QVERIFY(Box(view)->isReadOnly());
  }

  void readFailuresAreToldAndTheViewerHides_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("title");
    QTest::newRow("empty file") << "empty.txt"
                                << "File is empty!"
                                << "Error";
    QTest::newRow("missing file") << "missing.txt"
                                  << QString("Error %1.  %2").arg(ENOENT).arg(std::strerror(ENOENT))
                                  << "Error reading file";
    // With an empty name the path is the temporary folder itself. It exists but can't be read as a
    // file, which gives EISDIR instead of ENOENT.
    QTest::newRow("a folder") << ""
                              << QString("Error %1.  %2").arg(EISDIR).arg(std::strerror(EISDIR))
                              << "Error reading file";
  }
  void readFailuresAreToldAndTheViewerHides() {
    QFETCH(QString, name);
    QFETCH(QString, text);
    QFETCH(QString, title);
    Write(dir_, "empty.txt", "");
    FrmView view;
    Script(view);
    // A good file is loaded first, so that the box holds text which the failure then has to clear.
    view.strFilename = Write(dir_, "good.txt", "some text\r\n");
    view.Activate();
    QVERIFY(view.blnFileDisplayed);

    view.strFilename = dir_.path().toStdString() + "/" + name.toStdString();
    view.show();
    // Still visible here, because the load has not run yet. The next line runs the event loop
    // until the failed load hides the window.
    QVERIFY(view.isVisible());
    QTRY_VERIFY(!view.isVisible());
    QCOMPARE(prompts_.size(), size_t{1});
    QCOMPARE(QString::fromStdString(prompts_[0].text), text);
    QCOMPARE(QString::fromStdString(prompts_[0].title), title);
    QVERIFY(!view.blnFileDisplayed);
    QVERIFY(Box(view)->toPlainText().isEmpty());  // the old file is not left on show
  }

  void loadsTheFileAfreshEachTimeItIsShown() {
    FrmView view;
    Script(view);
    view.strFilename = Write(dir_, "changing.txt", "first\r\n");
    view.show();
    QTRY_VERIFY(view.blnFileDisplayed);
    QCOMPARE(Box(view)->toPlainText(), QString("first\n"));

    view.findChild<QPushButton*>("cmdClose")->click();
    QVERIFY(!view.isVisible());
    Write(dir_, "changing.txt", "second\r\n");
    view.show();
    QTRY_COMPARE(Box(view)->toPlainText(), QString("second\n"));

    // Presenting a viewer that is already shown loads it again at once.
    Write(dir_, "changing.txt", "third\r\n");
    // No waiting follows, since Present() must have loaded the new text by the time it returns.
    view.Present();
    QCOMPARE(Box(view)->toPlainText(), QString("third\n"));
    QVERIFY(view.isVisible());
    QVERIFY(prompts_.empty());
  }

  void closeHidesWithoutDestroying() {
    auto* view = new FrmView;
    // QPointer turns null when its object is deleted, so it can be asked after the close without
    // touching a deleted viewer.
    QPointer<FrmView> guard(view);
    Script(*view);
    view->strFilename = Write(dir_, "close.txt", "x\r\n");
    view->show();
    QTRY_VERIFY(view->blnFileDisplayed);
    QTest::mouseClick(view->findChild<QPushButton*>("cmdClose"), Qt::LeftButton);
    QVERIFY(!view->isVisible());
    QCoreApplication::processEvents();
    QVERIFY(guard);
    // Closing only hides the viewer, so the test still owns it and has to delete it.
    delete view;
  }

  void keepsItsMinimumSizeAndLaysOutTheBoxAndButton() {
    FrmView view;
    Script(view);
    view.strFilename = Write(dir_, "layout.txt", "x\r\n");
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    const QSize minimum(Px(view, 4000), Px(view, 3000));
    // Far below the minimum on purpose: Qt raises the size to the minimum instead of applying it.
    view.resize(10, 10);
    QCOMPARE(view.size(), minimum);

    view.resize(700, 520);
    QCOMPARE(view.size(), QSize(700, 520));
    const QRect box = Box(view)->geometry();
    // At 96 dpi the margins of 320 twips come to 21 pixels, which leaves a box 679 wide; 1200
    // twips are 80 pixels, which leaves a height of 440.
    QCOMPARE(box.width(), 700 - Px(view, 320));
    QCOMPARE(box.height(), 520 - Px(view, 1200));
    const QRect close = view.findChild<QPushButton*>("cmdClose")->geometry();
    // QRect::bottom() is the last row inside the box, so 1 is added to reach the first row below
    // it before the gap.
    QCOMPARE(close.top(), box.bottom() + 1 + Px(view, 100));
    // An odd remaining width can't be halved exactly, so the centre may be one pixel off.
    QVERIFY(std::abs(close.center().x() - 350) <= 1);
  }

  void aMinimisedViewerIsRestored() {
    FrmView view;
    Script(view);
    view.strFilename = Write(dir_, "min.txt", "x\r\n");
    view.show();
    view.setWindowState(Qt::WindowMinimized);
    QVERIFY(view.isMinimized());
    view.RestoreNormal();
    QVERIFY(!view.isMinimized());
    view.Present();
    QVERIFY(view.isVisible());
    QTRY_VERIFY(view.blnFileDisplayed);
  }
};

QTEST_MAIN(TestView)
#include "tst_view.moc"
