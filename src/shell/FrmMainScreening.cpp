// The screening of a new input, with the window served meanwhile: the
// whole-file UTF-8 check of a large file takes longer than a person waits for
// a window to answer, so it yields, with every control that could start
// something else disabled until it ends.
#include <QPushButton>

#include "run/TakeInputFile.h"
#include "shell/FrmMain.h"
#include "shell/FrmParams.h"

namespace quillary {

bool FrmMain::ScreenServingWindow(const std::string& path, bool& utf8) {
  engine_.strInputFileExtension = LowerCaseExtension(path);  // what enabling reads
  FrmParams* panel = params_;
  const bool panelEnabled = panel && panel->isEnabled();
  bool readable = false;
  // Disabled from within the engine call: the focus leaving a disabled box
  // is then no typed path to take.
  CallEngine([&](Engine& e) {
    EnableControls(false);
    w_.cmdListWords->setEnabled(false);  // no run while its input is screened
    if (panel) panel->setEnabled(false);
    readable = ScreenInputFile(
        e, path, [&e] { e.YieldNow(); }, utf8);
  });
  if (panel) panel->setEnabled(panelEnabled);
  EnableControls(true);
  return readable;
}

}  // namespace quillary
