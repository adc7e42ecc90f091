// Text stays readable on the window's own green: normal text at least 4.5:1
// and disabled text at least 3:1 against what it is drawn on, read from the
// palettes the windows really use; the green itself stays.
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QtTest>

#include "shell/Contrast.h"
#include "shell/FrmLanguageSelection.h"
#include "shell/FrmParams.h"
#include "shell/WindowLook.h"
#include "support/ShellHarness.h"

using namespace quillary;
using quillary::testing::ShellHarness;

namespace {

struct Pair {
  QPalette::ColorRole text, background;
  const char* name;
};
constexpr Pair kPairs[] = {
    {QPalette::WindowText, QPalette::Window, "labels and boxes on the window"},
    {QPalette::ButtonText, QPalette::Button, "buttons and lists"},
    {QPalette::Text, QPalette::Base, "text boxes"},
    {QPalette::HighlightedText, QPalette::Highlight, "selected text"},
};

// Every text colour of the palette on its background, in each group.
void VerifyReadable(const QPalette& palette, const QString& where) {
  for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
    const double needed = group == QPalette::Disabled ? 3.0 : 4.5;
    for (const Pair& pair : kPairs) {
      const double ratio =
          ContrastRatio(palette.color(group, pair.text), palette.color(group, pair.background));
      QVERIFY2(
          ratio >= needed,
          qPrintable(QString("%1, %2%3: %4:1")
                         .arg(where, pair.name, group == QPalette::Disabled ? " (disabled)" : "")
                         .arg(ratio, 0, 'f', 2)));
    }
  }
}

}  // namespace

class TestContrast : public QObject {
  Q_OBJECT
 private slots:
  void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

  void ratiosAsWcagGivesThem_data() {
    QTest::addColumn<QColor>("a");
    QTest::addColumn<QColor>("b");
    QTest::addColumn<double>("ratio");
    QTest::newRow("black on white") << QColor(Qt::black) << QColor(Qt::white) << 21.0;
    QTest::newRow("equal colours") << kBackColor << kBackColor << 1.0;
    QTest::newRow("either order") << QColor(Qt::white) << QColor(Qt::black) << 21.0;
    // The grey that disabled text had on the green.
    QTest::newRow("grey on the green") << QColor(190, 190, 190) << kBackColor << 1.30;
    QTest::newRow("black on the green") << QColor(Qt::black) << kBackColor << 14.74;
  }
  void ratiosAsWcagGivesThem() {
    QFETCH(QColor, a);
    QFETCH(QColor, b);
    QFETCH(double, ratio);
    QVERIFY2(qAbs(ContrastRatio(a, b) - ratio) < 0.01,
             qPrintable(QString::number(ContrastRatio(a, b))));
  }

  void theWindowsPalettesAreReadable() {
    ShellHarness h;
    QVERIFY(h.Start(MsgAnswer::Yes));
    FrmLanguageSelection language(h.window->Params());
    const std::pair<QWidget*, const char*> windows[] = {
        {h.window.get(), "main window"},
        {h.window->Params(), "settings panel"},
        {&language, "language window"},
        // A disabled control reads the palette it inherits.
        {h.w().chkShowLineBreaks, "a disabled check box"},
        {h.w().cboWordOrder, "a list"},
        {h.p().Label2, "a panel label"},
    };
    for (const auto& [widget, where] : windows) {
      QCOMPARE(widget->palette().color(QPalette::Window), kBackColor);
      VerifyReadable(widget->palette(), where);
    }
    QVERIFY(!h.w().chkShowLineBreaks->isEnabled());
  }

  // A palette from a desktop with faint disabled text and a pale selection
  // gets darker text; colours that were readable stay as they were.
  void faintColoursAreDarkenedAndGoodOnesKept() {
    QPalette faint;
    faint.setColor(QPalette::Disabled, QPalette::WindowText, QColor(190, 190, 190));
    faint.setColor(QPalette::Disabled, QPalette::ButtonText, QColor(190, 190, 190));
    faint.setColor(QPalette::Disabled, QPalette::Text, QColor(190, 190, 190));
    faint.setColor(QPalette::Active, QPalette::WindowText, QColor(Qt::black));
    faint.setColor(QPalette::Active, QPalette::Highlight, QColor(48, 140, 198));
    faint.setColor(QPalette::Active, QPalette::HighlightedText, QColor(Qt::white));
    const QPalette readable = ReadablePalette(faint, kBackColor);
    VerifyReadable(readable, "faint palette");
    QCOMPARE(readable.color(QPalette::Active, QPalette::WindowText), QColor(Qt::black));
    QCOMPARE(readable.color(QPalette::Active, QPalette::HighlightedText), QColor(Qt::white));
    QCOMPARE(readable.color(QPalette::Disabled, QPalette::Window), kBackColor);
    // Still a grey: lighter than normal text, so it reads as disabled.
    const QColor disabled = readable.color(QPalette::Disabled, QPalette::WindowText);
    QVERIFY(disabled.lightness() > 60);
    QVERIFY(ContrastRatio(disabled, kBackColor) < 4.5);
  }
};

QTEST_MAIN(TestContrast)
#include "tst_contrast.moc"
