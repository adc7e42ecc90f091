// Colours, fonts and enabling by kind of control.
#include "shell/WindowLook.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QWidget>

#include "shell/Contrast.h"

namespace quillary {
namespace {

// Both kinds are needed, as QLineEdit and QPlainTextEdit share no base class narrower than
// QWidget.
bool IsTextBox(QWidget* widget) {
  return qobject_cast<QLineEdit*>(widget) || qobject_cast<QPlainTextEdit*>(widget);
}

// A frame in the window's sense: a group of controls, not a label or text box.
bool IsFrame(QWidget* widget) {
  // QLabel and QPlainTextEdit derive from QFrame, so the cast alone would let them through. The
  // exact class name also keeps out other classes built on QFrame, such as scroll areas.
  return qobject_cast<QFrame*>(widget) && !qobject_cast<QLabel*>(widget) && !IsTextBox(widget) &&
         !qobject_cast<QAbstractButton*>(widget) &&
         widget->metaObject()->className() == QStringLiteral("QFrame");
}

// Children of the window itself, not of the windows it owns.
QList<QWidget*> OwnControls(QWidget* window) {
  QList<QWidget*> own;
  // The search goes through all levels, so controls inside frames are found. It also finds the
  // controls of dialogs whose parent is this window; their window() is the dialog, which leaves
  // them out.
  for (QWidget* child : window->findChildren<QWidget*>()) {
    if (child->window() == window) own.append(child);
  }
  return own;
}

}  // namespace

void SetWindowBackColor(QWidget* window, const QColor& colour) {
  // Text on it, enabled or not, stays readable on the colour.
  window->setPalette(ReadablePalette(window->palette(), colour));
  window->setAutoFillBackground(true);
}

void SetWindowFontName(QWidget* window, const QString& family) {
  // Copied with its size and weight, so that only the family and the style hint change.
  QFont font = window->font();
  font.setFamily(family);
  font.setStyleHint(QFont::SansSerif);
  for (QWidget* child : OwnControls(window)) {
    // Text boxes, lists and scroll bars get no font set on them here; one without a font of its
    // own still inherits the window's.
    if (IsTextBox(child) || child->inherits("QAbstractItemView") || child->inherits("QScrollBar"))
      continue;
    // Starts from the child's own font, so a bold 12 point label stays bold and 12 point in the
    // new family.
    QFont own = child->font();
    own.setFamily(family);
    own.setStyleHint(QFont::SansSerif);
    child->setFont(own);
  }
  window->setFont(font);
}

QFont FixedPitchFont(const QFont& base) {
  QFont fixed("Courier New");
  // If Courier New is not installed, the hint leads Qt to another monospaced font.
  fixed.setStyleHint(QFont::Monospace);
  fixed.setFixedPitch(true);
  // pointSizeF is -1 for a font sized in pixels, and 10 points serve then.
  fixed.setPointSizeF(base.pointSizeF() > 0 ? base.pointSizeF() : 10);
  return fixed;
}

void SetControlsEnabled(QWidget* window, bool enabled, bool frames, bool textBoxes, bool labels,
                        bool checkBoxes) {
  for (QWidget* child : OwnControls(window)) {
    // Buttons and combo boxes need no flag. No earlier state is remembered, so enabling also
    // enables a control that was disabled for a reason of its own, and the caller must disable
    // that one again afterwards.
    if (qobject_cast<QAbstractButton*>(child) || qobject_cast<QComboBox*>(child))
      child->setEnabled(enabled);
    else if (frames && IsFrame(child))
      child->setEnabled(enabled);
    else if (textBoxes && IsTextBox(child))
      child->setEnabled(enabled);
    else if (labels && qobject_cast<QLabel*>(child))
      child->setEnabled(enabled);
    if (checkBoxes && qobject_cast<QCheckBox*>(child)) child->setEnabled(enabled);
  }
  window->update();
}

bool TrySetFocus(QWidget* control) {
  // isVisible is false while any parent is hidden, so before the window is shown this returns
  // false and the caller can try another control. A null control is allowed.
  if (!control || !control->isVisible() || !control->isEnabled()) return false;
  control->setFocus();
  return true;
}

QIcon ProgramIcon() {
  QIcon builtIn;
  for (int size : {16, 32, 48, 64, 128, 256})
    builtIn.addFile(QString(":/icons/quillary-%1.png").arg(size), QSize(size, size));
  // The desktop theme's icon comes first; the built-in one, with a file for each size such as
  // ":/icons/quillary-16.png", serves when the theme has none.
  return QIcon::fromTheme("quillary", builtIn);
}

}  // namespace quillary
