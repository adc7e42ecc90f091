// The plot window: marks at the columns of their positions (in light and dark
// palettes), the images it saves, and the Plot button and its shortcut on a
// run of the main window, in both modes, by keyboard.
#include <QAccessible>
#include <QComboBox>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSvgRenderer>
#include <QTextBlock>
#include <QtTest>

#include "output/PlotLayout.h"
#include "shell/FrmPlot.h"
#include "shell/ListingTools.h"
#include "shell/PlotStrip.h"
#include "support/ShellHarness.h"

using namespace quillary;
using quillary::testing::ScriptedDialogs;
using quillary::testing::ShellHarness;

namespace {

// A text of 1000 characters with occurrences at known places.
DispersionPlot Fixture() {
  DispersionPlot plot;
  plot.textLength = 1000;
  // Positions count from 1, so 1 and 1000 are the first and last characters of the text and test
  // both ends of the strip. The second row is empty on purpose.
  plot.rows.push_back({"alpha", {1, 250, 500, 1000}});
  plot.rows.push_back({"beta", {}});
  return plot;
}

// The pixel checks recognise a mark by the Text colour. Mid is a grey that differs from the text
// colour in both palettes used below, so it cannot be taken for a mark.
QPalette Palette(const QColor& base, const QColor& text, const QColor& window) {
  QPalette palette;
  palette.setColor(QPalette::Base, base);
  palette.setColor(QPalette::Text, text);
  palette.setColor(QPalette::Window, window);
  palette.setColor(QPalette::WindowText, text);
  palette.setColor(QPalette::Mid, QColor(128, 128, 128));
  return palette;
}

// The window of the main window's plot, with its rows' words and counts.
QStringList RowTexts(const FrmPlot& plot) {
  // Reads the rows through their accessible names, so the tests also check what a screen reader is
  // told, for instance "alpha: 4 occurrences".
  QStringList rows;
  for (const PlotStrip* strip : plot.Sheet()->findChildren<PlotStrip*>())
    rows << strip->accessibleName();
  return rows;
}

// The counts expected below come from these lines: fox and dog occur three times each, river
// twice, and zebra not at all. Changing a sentence means changing those numbers.
QByteArray Document() {
  return "The quick brown fox jumps over the lazy dog.\r\n"
         "A lazy afternoon: the fox sleeps, the dog watches the river.\r\n"
         "Every morning the brown fox crosses the river and greets the sleepy dog.\r\n";
}

// Moves the output box's caret to the first line starting with start.
bool PutCaretOn(QPlainTextEdit* box, const QString& start) {
  // The caret lands at the start of the line found. If no line matches, it stays where it was and
  // the result is false, which callers check with QVERIFY.
  for (QTextBlock block = box->document()->begin(); block.isValid(); block = block.next())
    if (block.text().startsWith(start)) {
      box->setTextCursor(QTextCursor(block));
      return true;
    }
  return false;
}

}  // namespace

// Tests the plot at two levels. The first three tests build an FrmPlot directly on the fixture,
// with scripted file dialogs, and look at pixels and saved files. The others run the main window
// on a small text and reach the plot through its ListingTools child, whose PlotWindow they read
// after the Plot button or shortcut has been used. Rows are compared by their texts, so those
// tests do not depend on drawing.
class TestPlot : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

  void marksLandAtTheColumnsOfTheirPositions_data() {
    QTest::addColumn<QPalette>("palette");
    QTest::newRow("light") << Palette(Qt::white, Qt::black, QColor(230, 230, 230));
    QTest::newRow("dark") << Palette(QColor(30, 30, 30), QColor(240, 240, 240), Qt::black);
  }
  void marksLandAtTheColumnsOfTheirPositions() {
    QFETCH(QPalette, palette);
    ScriptedDialogs dialogs;
    FrmPlot plot(nullptr, dialogs);
    plot.setPalette(palette);
    plot.ShowPlot(Fixture(), "alpha beta");
    plot.resize(700, 300);
    plot.show();
    QVERIFY(QTest::qWaitForWindowExposed(&plot));
    const QList<PlotStrip*> strips = plot.Sheet()->findChildren<PlotStrip*>();
    QCOMPARE(strips.size(), 2);
    PlotStrip* alpha = strips[0];
    const QImage image = alpha->grab().toImage();
    const QRect strip = alpha->StripRect();
    // One line of pixels through the middle of the strip is enough for the checks. The same y is
    // used on the empty strip further down, which relies on both strips having the same layout.
    const int y = strip.center().y();
    const QColor text = palette.color(QPalette::Text), base = palette.color(QPalette::Base);
    QVERIFY(strip.width() > 300);
    QSet<int> marked;
    for (int position : {1, 250, 500, 1000}) {
      // MarkColumn gives the column within the strip, so the strip's left edge is added. The
      // expected place comes from the same function the layout offers; what is tested here is that
      // the mark is drawn there.
      const int x = strip.left() + MarkColumn(position, 1000, strip.width());
      marked << x;
      QCOMPARE(image.pixelColor(x, y), text);
    }
    // Everything else on the strip is its ground or the ruler, never a mark.
    for (int x = strip.left(); x < strip.right(); ++x)
      if (!marked.contains(x))
        QVERIFY2(image.pixelColor(x, y) != text, qPrintable(QString::number(x)));
    // This column must show the plain ground colour, a stricter check than the loop's, which would
    // also accept the ruler.
    QVERIFY(image.pixelColor(strip.left() + 100, y) == base);
    // The empty row has no mark at all; both rows say what they hold.
    const QImage empty = strips[1]->grab().toImage();
    // Scans the full width of the widget, not just the strip, so nothing in the text colour may
    // cross this height in a row without occurrences.
    for (int x = 0; x < empty.width(); ++x) QVERIFY(empty.pixelColor(x, y) != text);
    QCOMPARE(RowTexts(plot), (QStringList{"alpha: 4 occurrences", "beta: 0 occurrences"}));
    // Checks the palettes themselves: text and ground must differ by more than 128 grey levels, or
    // the pixel comparisons would mean little. Light gives 255 and dark 240 - 30 = 210.
    QVERIFY(qGray(text.rgb()) - qGray(base.rgb()) > 128 ||
            qGray(base.rgb()) - qGray(text.rgb()) > 128);
  }

  void marksFollowTheWindowsWidth() {
    ScriptedDialogs dialogs;
    FrmPlot plot(nullptr, dialogs);
    plot.ShowPlot(Fixture(), "alpha");
    plot.resize(1000, 300);
    plot.show();
    QVERIFY(QTest::qWaitForWindowExposed(&plot));
    PlotStrip* strip = plot.Sheet()->findChildren<PlotStrip*>().front();
    const int wide = strip->width();
    plot.resize(600, 300);
    // The layout follows a resize only once events are processed, so the narrower width is waited
    // for rather than read at once.
    QTRY_VERIFY(strip->width() < wide);
    const QImage image = strip->grab().toImage();
    const QRect r = strip->StripRect();
    // The column is worked out again from the new width: position 500 of 1000 must have moved with
    // the strip, not kept its old pixel.
    QCOMPARE(image.pixelColor(r.left() + MarkColumn(500, 1000, r.width()), r.center().y()),
             strip->palette().color(QPalette::Text));
  }

  void savesPngAndSvgThatParse() {
    QTemporaryDir dir;
    ScriptedDialogs dialogs;
    FrmPlot plot(nullptr, dialogs);
    plot.ShowPlot(Fixture(), "alpha beta");
    plot.show();
    QVERIFY(QTest::qWaitForWindowExposed(&plot));
    // Each click on the save button takes the next answer, so the order here is the order of the
    // two saves below.
    dialogs.answers = {dir.filePath("plot"), dir.filePath("plot.svg")};
    plot.findChild<QPushButton*>("cmdSaveImage")->click();  // no suffix: PNG
    QImage png(dir.filePath("plot.png"));
    QVERIFY(!png.isNull());
    // The image has the size of the sheet, not of the window around it.
    QCOMPARE(png.size(), plot.Sheet()->size());
    QVERIFY(plot.Note().startsWith("Image saved: "));
    plot.findChild<QPushButton*>("cmdSaveImage")->click();
    QSvgRenderer svg(dir.filePath("plot.svg"));
    QVERIFY(svg.isValid());
    QFile svgFile(dir.filePath("plot.svg"));
    QVERIFY(svgFile.open(QIODevice::ReadOnly));
    const QByteArray svgText = svgFile.readAll();
    // Looks for the row's word and the ruler's end label as plain text in the file, which a
    // picture made of outlines alone would not contain.
    QVERIFY(svgText.contains("alpha") && svgText.contains("100%"));
    QCOMPARE(dialogs.requests.front().filter, QString("PNG image (*.png);;SVG image (*.svg)"));
    // The folder "missing" does not exist, so the save has to fail: the result is false and the
    // note says so.
    QVERIFY(!plot.SaveImage(dir.filePath("missing/plot.png")));
    QVERIFY(plot.Note().startsWith("The image could not be saved to "));
  }

  void plotButtonAndShortcutInCreateMode() {
    ShellHarness h;
    QVERIFY(h.Start());
    h.ChooseFile(kInputFile, h.WriteFile("sample.txt", Document()));
    h.w().cmdListWords->click();
    QVERIFY(h.w().txbOutput->toPlainText().contains("[fox 3]"));
    h.window->show();
    QVERIFY(QTest::qWaitForWindowExposed(h.window.get()));
    // The caret on one of fox's lines: that word is plotted.
    QVERIFY(PutCaretOn(h.w().txbOutput, "[fox 3]"));
    // One step down leaves the heading for a line below it, so the word must be found from the
    // entry the caret is in, not from the caret's own line.
    h.w().txbOutput->moveCursor(QTextCursor::Down);
    h.window->activateWindow();
    h.w().txbOutput->setFocus();
    QTest::keyClick(h.w().txbOutput, Qt::Key_P, Qt::ControlModifier | Qt::ShiftModifier);
    auto* tools = h.window->findChild<ListingTools*>("listingTools");
    QVERIFY(tools && tools->PlotWindow());
    FrmPlot& plot = *tools->PlotWindow();
    QTRY_VERIFY(plot.isVisible());
    QCOMPARE(RowTexts(plot), QStringList{"fox: 3 occurrences"});
    // Typed words, drawn with Enter.
    auto* words = plot.findChild<QLineEdit*>("txbPlotWords");
    words->setFocus();
    // A wildcard keeps its spelling as the row's label, RIVERS comes back as the listed word
    // river, and zebra still gets a row with a count of 0.
    words->setText("dog* RIVERS zebra");
    QTest::keyClick(words, Qt::Key_Return);
    QCOMPARE(RowTexts(plot),
             (QStringList{"dog*: 3 occurrences", "river: 2 occurrences", "zebra: 0 occurrences"}));
    // While a run reads a new text the table is not to be read.
    h.engine().blnReadingFile = true;
    plot.findChild<QPushButton*>("cmdDraw")->click();
    QVERIFY(RowTexts(plot).isEmpty());
    QVERIFY(plot.Note().startsWith("A run is under way"));
    // Must be reset here, or the plots that follow would be refused as well.
    h.engine().blnReadingFile = false;
    // No caret word: the most frequent listed words, the same as the CLI's.
    plot.close();
    // The reference to the window is still used after close(), so closing must only hide the
    // window, never delete it.
    QVERIFY(PutCaretOn(h.w().txbOutput, "[fox 3]"));
    h.w().txbOutput->moveCursor(QTextCursor::Up);  // the empty line between two words
    h.w().cmdPlot->click();
    const QStringList rows = RowTexts(plot);
    QVERIFY2(rows.size() >= 3, qPrintable(rows.join('|')));
    // Dog and fox both occur three times; the tie goes to dog, which must come first in the rows
    // and in the word box.
    QCOMPARE(rows.front(), QString("dog: 3 occurrences"));
    QCOMPARE(plot.findChild<QLineEdit*>("txbPlotWords")->text().section(' ', 0, 0), QString("dog"));
  }

  void withoutContextLinesTheCaretsLineIsTheWord() {
    ShellHarness h;
    QVERIFY(h.Start());
    h.ChooseFile(kInputFile, h.WriteFile("sample.txt", Document()));
    // With the first context size the listing has no context lines and its entries lose their
    // brackets, hence "fox 3" instead of "[fox 3]".
    h.w().cboContextSize->setCurrentIndex(0);
    h.w().cmdListWords->click();
    QVERIFY(PutCaretOn(h.w().txbOutput, "fox 3"));
    h.w().cmdPlot->click();
    FrmPlot& plot = *h.window->findChild<ListingTools*>("listingTools")->PlotWindow();
    QCOMPARE(RowTexts(plot), QStringList{"fox: 3 occurrences"});
  }

  void searchModePlotsEachKeyword() {
    ShellHarness h;
    QVERIFY(h.Start());
    h.ChooseFile(kInputFile, h.WriteFile("sample.txt", Document()));
    h.w().cmdListWords->click();
    h.w().optSearch->click();
    // Each keyword gets one row labelled as it was typed: "fo?" finds the three fox, "riv*" the
    // two river.
    h.w().txbExtraKeywords->setText("fo? riv*");
    h.w().cmdListWords->click();
    QVERIFY(h.w().txbOutput->toPlainText().contains("[fox"));
    h.w().cmdPlot->click();
    FrmPlot& plot = *h.window->findChild<ListingTools*>("listingTools")->PlotWindow();
    const QStringList rows = RowTexts(plot);
    QVERIFY2(rows == (QStringList{"fo?: 3 occurrences", "riv*: 2 occurrences"}),
             qPrintable(rows.join('|') + "\n" + h.w().txbOutput->toPlainText()));
  }

  void beforeARunThePlotSaysSo() {
    ShellHarness h;
    QVERIFY(h.Start());
    // The button opens the window even when nothing has been listed. It then shows a note and no
    // rows, and saving is disabled because there is no picture to save.
    h.w().cmdPlot->click();
    FrmPlot& plot = *h.window->findChild<ListingTools*>("listingTools")->PlotWindow();
    QVERIFY(plot.Note().startsWith("No words to plot yet"));
    QVERIFY(RowTexts(plot).isEmpty());
    QVERIFY(!plot.findChild<QPushButton*>("cmdSaveImage")->isEnabled());
  }

  void screenshot() {
    ShellHarness h;
    QVERIFY(h.Start());
    h.ChooseFile(kInputFile, h.WriteFile("sample.txt", Document()));
    h.w().cmdListWords->click();
    h.w().cmdPlot->click();
    FrmPlot& plot = *h.window->findChild<ListingTools*>("listingTools")->PlotWindow();
    plot.resize(820, 360);
    QVERIFY(QTest::qWaitForWindowExposed(&plot));
    // QPixmap::save does not create folders, so the target is made first. The macro has to be a
    // string literal, since the file name is joined to it by the compiler.
    QDir().mkpath(QUILLARY_SCREENSHOT_DIR);
    QVERIFY(plot.grab().save(QUILLARY_SCREENSHOT_DIR "/plot-window.png"));
  }
};

QTEST_MAIN(TestPlot)
#include "tst_plot.moc"
