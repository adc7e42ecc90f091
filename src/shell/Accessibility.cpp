// Accessible roles of the program's windows and link labels, and the names
// of the controls whose captions are not enough.
#include "shell/Accessibility.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include "shell/FrmMainWidgets.h"
#include "shell/FrmParams.h"
#include "shell/LinkLabel.h"
#include "shell/Mnemonics.h"

namespace quillary {
namespace {

// A link: named by its text, pressed as a click follows it.
class AccessibleLink : public QAccessibleWidget {
 public:
  explicit AccessibleLink(LinkLabel* label) : QAccessibleWidget(label, QAccessible::Link) {}

  // An accessible name set on the label wins. Without one the link is named by its caption with
  // the mnemonic marker taken out, so a screen reader does not speak it. The other kinds of text
  // come from the base class.
  QString text(QAccessible::Text t) const override {
    if (t == QAccessible::Name && widget()->accessibleName().isEmpty())
      return WithoutMnemonic(static_cast<LinkLabel*>(widget())->text());
    return QAccessibleWidget::text(t);
  }
  // The press action is listed ahead of whatever the base class offers. Each name added here needs
  // its branch in doAction, which passes names it does not know to the base class.
  QStringList actionNames() const override {
    return QStringList{pressAction()} + QAccessibleWidget::actionNames();
  }
  // Pressing calls Follow directly, so no mouse event has to be made up and the link needs no
  // pointer over it.
  void doAction(const QString& action) override {
    if (action == pressAction())
      static_cast<LinkLabel*>(widget())->Follow();
    else
      QAccessibleWidget::doAction(action);
  }
};

// Top-level QWidgets are "clients" to Qt; these are the program's windows.
bool IsOwnWindowClass(const QString& className) {
  // These are the full names that Qt's meta-objects report, namespace included. Renaming a class
  // or the namespace still compiles, but the comparison then fails and the window quietly falls
  // back to Qt's own role.
  return className == QLatin1String("quillary::FrmMain") ||
         className == QLatin1String("quillary::FrmParams") ||
         className == QLatin1String("quillary::FrmView");
}

// Qt calls this with a class name and the object that needs an interface. A null result means "not
// mine", and Qt goes on to its other choices. The interface returned with new belongs to Qt from
// then on.
QAccessibleInterface* Factory(const QString& className, QObject* object) {
  // The cast below is valid only for widgets, so null and other objects are turned away first.
  if (!object || !object->isWidgetType()) return nullptr;
  auto* widget = static_cast<QWidget*>(object);
  if (IsOwnWindowClass(className)) return new QAccessibleWidget(widget, QAccessible::Window);
  if (className == QLatin1String("quillary::LinkLabel"))
    return new AccessibleLink(static_cast<LinkLabel*>(widget));
  return nullptr;
}

}  // namespace

// The flag is plain and unlocked, so this is meant for the GUI thread, where FrmMain's constructor
// calls it.
void InstallAccessibleRoles() {
  static bool installed = false;
  if (installed) return;
  installed = true;
  QAccessible::installFactory(Factory);
}

void NameMainWindowControls(const MainWidgets& w) {
  // The order is that of the file rows: entry i names the controls with index i in w.
  static const char* const kRows[4] = {"input file", "search results file", "keywords file",
                                       "concordance file"};
  for (int i = 0; i < 4; ++i) {
    const QString row = QString::fromLatin1(kRows[i]);
    // "input file" gives the box the name "Input file name" and its button "Clear input file".
    w.txbFile[i]->setAccessibleName(row.left(1).toUpper() + row.mid(1) + " name");
    w.cmdClearFile[i]->setAccessibleName("Clear " + row);
  }
  w.cmdViewFile[1]->setAccessibleName("View search results file");
  w.cmdViewFile[2]->setAccessibleName("View keywords file");
  w.txbExtraKeywords->setAccessibleName("Search keywords");
  w.cmdClearExtraKeywords->setAccessibleName("Clear search keywords");
  w.txbOutput->setAccessibleName("Listing and messages");
  // A description and not a name, so the label keeps its own text as its name.
  w.lblPublisher->setAccessibleDescription("Opens the publisher's home page");
}

void NameParamsControls(const ParamsWidgets& w) {
  w.txbStopWordsFile->setAccessibleName("Stop words file name");
  w.cmdClearStopWordsFile->setAccessibleName("Clear stop words file");
  w.cmdListStopWords->setAccessibleName("List stop words");
  w.txbExtraStopWords->setAccessibleName("Extra stop words");
  w.cmdClearExtraStopWords->setAccessibleName("Clear extra stop words");
}

}  // namespace quillary
