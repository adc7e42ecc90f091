// Reading a settings file for the command line.
#include "cli/Settings.h"

#include <cstdio>

#include "output/StateFile.h"
#include "cli/TerminalText.h"

namespace quillary::cli {

// Reads into a local SavedState and checks its combo box indexes before copying anything, so a
// failed load leaves the engine's controls and stop-word file name as they were.
bool ApplySettingsFile(Engine& engine, const std::string& path) {
  SavedState values;
  int linesRead = 0;
  std::string error;
  if (!ReadStateFile(path, values, linesRead, error)) {
    std::fprintf(stderr, "Load settings: %s\n", TerminalText(error).c_str());
    return false;
  }
  if (!HasValidComboIndexes(values)) {
    std::fprintf(stderr, "Load settings: Invalid combo box index\n");
    return false;
  }
  CopySavedStateToControls(values, engine.controls, true);
  // The engine and its control each hold this name, so both are set together.
  engine.strStopWordsFile = values.stopWordsFile;
  engine.controls.txbStopWordsFile = values.stopWordsFile;
  return true;
}

}  // namespace quillary::cli
