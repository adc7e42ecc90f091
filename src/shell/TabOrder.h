// The order in which Tab walks a window's controls: the order a person reads
// them in, and where the focus may rest.
#pragma once

#include <vector>

class QWidget;

namespace quillary {

struct MainWidgets;
struct ParamsWidgets;

// The main window as it reads: the mode options, the five file rows left to
// right, the left column from the run button down to the publisher's link,
// the output box, then the bottom strip.
std::vector<QWidget*> MainWindowReadingOrder(const MainWidgets& w);
// The settings panel: its three groups top to bottom, each left to right.
std::vector<QWidget*> ParamsReadingOrder(const ParamsWidgets& w);

// Tab goes from each control to the next of the list, Shift+Tab back; Qt
// passes over the disabled and hidden ones.
void SetTabChain(const std::vector<QWidget*>& controls);

// The window's focus is on one of its own controls that is shown and enabled:
// then no handler needs to put it anywhere.
bool FocusIsUsable(const QWidget* window);

}  // namespace quillary
