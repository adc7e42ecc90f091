// What a screen reader is told: the windows are windows, and every control a
// person can reach has a role and a name that says what it is for (a list by
// the label it carries, as Linux reads it).
#include <QAccessible>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QtTest>

#include "shell/FrmLanguageSelection.h"
#include "shell/FrmParams.h"
#include "shell/FrmView.h"
#include "shell/LinkLabel.h"
#include "support/ShellHarness.h"
#include "text/ProgramText.h"

using namespace quillary;
using quillary::testing::ShellHarness;

namespace {

// Qt owns the interface and keeps it in its cache, so callers must not delete it.
QAccessibleInterface* Interface(QObject* object) {
  return QAccessible::queryAccessibleInterface(object);
}

// The name a screen reader speaks: a list's comes from its label.
QString SpokenName(QWidget* widget) {
  // For a combo box the name is read through its label relation, as with cboThresholdFrequency,
  // which is spoken as "occurrences". A combo box with no label gives an empty string instead of
  // its own text, so a missing label shows up as a failure.
  QAccessibleInterface* iface = Interface(widget);
  if (qobject_cast<QComboBox*>(widget)) {
    const auto labels = iface->relations(QAccessible::Label);
    return labels.isEmpty() ? QString() : labels.first().first->text(QAccessible::Name);
  }
  return iface->text(QAccessible::Name);
}

// Looks in the main window first, then in the settings window. findChild searches descendants and
// not the object itself, so "frmMain" cannot be found here and rolesAndNames handles it. Params()
// is used without a check: callers first start the harness with Yes to the question about viewing
// settings.
QWidget* Control(ShellHarness& h, const QString& name) {
  if (QWidget* own = h.window->findChild<QWidget*>(name)) return own;
  return h.window->Params()->findChild<QWidget*>(name);
}

}  // namespace

// Qt Test calls each private slot as a test, with initTestCase before the others and a slot ending
// in _data as the source of rows for its namesake. Because Q_OBJECT stands in a .cpp file, the
// .moc include at the end is required.
class TestAccessibility : public QObject {
  Q_OBJECT
 private slots:
  // Set before any window exists, so that Qt's standard paths lead to test locations and not to
  // the user's own folders.
  void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

  void rolesAndNames_data() {
    // Names and types of these columns must agree with the QFETCH lines in rolesAndNames, and each
    // row has to be filled in this order. The role travels as an int and is compared as one.
    QTest::addColumn<QString>("control");
    QTest::addColumn<int>("role");
    QTest::addColumn<QString>("name");
    const int button = QAccessible::Button, text = QAccessible::EditableText,
              combo = QAccessible::ComboBox;
    // The main window's name is the program's with its version.
    const std::tuple<const char*, int, const char*> rows[] = {
        {"frmMain", QAccessible::Window, "Quillary %1"},
        {"frmParams", QAccessible::Window, "Settings"},
        {"txbFile0", text, "Input file name"},
        {"txbFile3", text, "Concordance file name"},
        {"txbFile2", text, "Keywords file name"},
        {"txbFile1", text, "Search results file name"},
        {"txbExtraKeywords", text, "Search keywords"},
        {"txbOutput", text, "Listing and messages"},
        {"txbStopWordsFile", text, "Stop words file name"},
        {"txbExtraStopWords", text, "Extra stop words"},
        {"cmdClearFile0", button, "Clear input file"},
        {"cmdClearFile3", button, "Clear concordance file"},
        {"cmdClearExtraKeywords", button, "Clear search keywords"},
        {"cmdClearFile2", button, "Clear keywords file"},
        {"cmdClearFile1", button, "Clear search results file"},
        {"cmdViewFile2", button, "View keywords file"},
        {"cmdViewFile1", button, "View search results file"},
        {"cmdClearStopWordsFile", button, "Clear stop words file"},
        {"cmdClearExtraStopWords", button, "Clear extra stop words"},
        {"cmdListStopWords", button, "List stop words"},
        {"cboWordOrder", combo, "Word order:"},
        {"cboContextSize", combo, "Context size:"},
        {"cboThresholdFrequency", combo, "occurrences"},
        {"lblPublisher", QAccessible::Link, "Quillary Press"},
        {"optCreate", QAccessible::RadioButton, "Create KWIC concordance from input file"},
        {"chkFrequencies", QAccessible::CheckBox, "Show frequencies"},
        {"cmdListWords", button, "Create concordance"},
    };
    // The control's name is also the row's name, so a failure says which control it was and that
    // row can be run alone.
    for (const auto& [control, role, name] : rows)
      QTest::newRow(control) << control << role << name;
  }
  // Runs once for each row with a new harness, so every control is examined in a freshly started
  // program.
  void rolesAndNames() {
    QFETCH(QString, control);
    QFETCH(int, role);
    ShellHarness h;
    QVERIFY(h.Start(MsgAnswer::Yes));
    QWidget* widget = control == "frmMain" ? h.window.get() : Control(h, control);
    QVERIFY2(widget, qPrintable(control));
    QCOMPARE(int(Interface(widget)->role()), role);
    QFETCH(QString, name);
    // The version is filled in only where there is a %1, as QString::arg warns when the text has
    // no place for its argument.
    QCOMPARE(SpokenName(widget), name.contains("%1") ? name.arg(h.window->Version()) : name);
  }

  // Nothing Tab can reach in any window goes without a name or a role.
  void everyReachableControlIsNamed() {
    ShellHarness h;
    QVERIFY(h.Start(MsgAnswer::Yes));
    // Both windows live on the stack but have parents that would delete them. Being declared after
    // h, they are destroyed before it and leave their parents in time; declared the other way
    // round, they would be deleted twice.
    FrmLanguageSelection language(h.window->Params());
    FrmView viewer(h.window.get());
    for (QWidget* window :
         std::initializer_list<QWidget*>{h.window.get(), h.window->Params(), &language, &viewer}) {
      QVERIFY(Interface(window)->role() == QAccessible::Window ||
              Interface(window)->role() == QAccessible::Dialog);
      // findChildren goes down through all levels and also enters child windows. Comparing
      // window() leaves those widgets to the turn of their own window. The focus policy is a set
      // of bits: StrongFocus contains TabFocus and passes, while ClickFocus does not. Hidden and
      // disabled controls are not left out.
      for (QWidget* widget : window->findChildren<QWidget*>()) {
        if (widget->window() != window || !(widget->focusPolicy() & Qt::TabFocus)) continue;
        // Compared by class name, which covers derived classes as well and needs no further
        // headers.
        if (widget->inherits("QAbstractItemView") || widget->inherits("QScrollBar")) continue;
        const QString name = widget->objectName();
        QAccessibleInterface* iface = Interface(widget);
        // Client is the role Qt gives a plain widget that has none of its own, so for a control it
        // is as uninformative as NoRole.
        QVERIFY2(iface->role() != QAccessible::Client && iface->role() != QAccessible::NoRole,
                 qPrintable(name));
        // At least three characters are required, so an empty name or a lone symbol fails. A combo
        // box without a label arrives here as an empty string.
        QVERIFY2(SpokenName(widget).size() > 2, qPrintable(name + " has no name"));
      }
    }
  }

  // Follows the link in two ways, through the accessibility action and with the Return key, and
  // each must open it once, hence two entries. An object without actions has a null action
  // interface, so that is checked before it is used.
  void theLinkIsFollowedByAPress() {
    ShellHarness h;
    QVERIFY(h.Start());
    QAccessibleActionInterface* actions = Interface(h.w().lblPublisher)->actionInterface();
    QVERIFY(actions);
    actions->doAction(QAccessibleActionInterface::pressAction());
    QTest::keyClick(h.w().lblPublisher, Qt::Key_Return);
    QCOMPARE(h.opened.size(), size_t(2));
    QCOMPARE(h.opened.front().toString().toStdString(), ProgramText(14));
  }
};

// Supplies main with the application object that must exist before any widget is created.
QTEST_MAIN(TestAccessibility)
#include "tst_accessibility.moc"
