// The keyboard in the main window and the settings panel: Alt letters, the
// Tab order, an output box that Tab leaves, and F1 for help anywhere.
#pragma once

namespace quillary {

class FrmMain;
class FrmParams;

void SetUpMainWindowKeyboard(FrmMain& window);
void SetUpParamsKeyboard(FrmParams& panel, FrmMain& main);

}  // namespace quillary
