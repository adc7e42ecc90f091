// What assistive technology is told about the windows: the program's own
// windows are windows, the publisher's link is a link, and every text box and
// every button whose caption alone does not say what it acts on has a name.
#pragma once

class QWidget;

namespace quillary {

struct MainWidgets;
struct ParamsWidgets;

// Roles for the main window, the settings panel, the viewer and link labels.
// Once per process; later calls do nothing.
void InstallAccessibleRoles();

// Names of the text boxes and of the rows' Clear and View buttons ("Clear
// input file"). Lists are named by the label before them (their buddy), as
// Linux reads a list's name from its label.
void NameMainWindowControls(const MainWidgets& w);
void NameParamsControls(const ParamsWidgets& w);

}  // namespace quillary
