// Colours, fonts and enabling shared by the windows: the green background,
// Arial for captions, a fixed-pitch font for file names, and setting the
// enabled state of a window's controls by kind.
#pragma once

#include <QColor>
#include <QFont>
#include <QIcon>

class QWidget;

namespace quillary {

inline const QColor kBackColor{156, 232, 195};
inline constexpr const char* kPublisherName = "Quillary Press";

// The window and its labels, frames, check boxes and options get the colour;
// the palette's text colours are made readable on it (ReadablePalette).
void SetWindowBackColor(QWidget* window, const QColor& colour);
// Buttons, labels, frames, check boxes, options and lists get the family, at
// the size of the system font; text boxes keep theirs.
void SetWindowFontName(QWidget* window, const QString& family);
// The fixed-pitch font of file fields, at the size of base.
QFont FixedPitchFont(const QFont& base);

// Buttons, check boxes, options and lists get enabled; then, each only when
// its flag is set, frames, text boxes, labels and check boxes (again).
void SetControlsEnabled(QWidget* window, bool enabled, bool frames, bool textBoxes, bool labels,
                        bool checkBoxes);

// The program's icon: the desktop theme's "quillary" when installed, else the
// PNGs built into the program.
QIcon ProgramIcon();

// Focus to the control when it is visible and enabled; false otherwise.
bool TrySetFocus(QWidget* control);

}  // namespace quillary
