// Saving the window's settings to the state file (xqv.usr) or a settings file
// (*.qst), and restoring them into the controls.
#pragma once

#include <string>

#include "engine/Engine.h"

namespace quillary {

// Writes the 22 lines from engine.controls (line 19 is strStopWordsFile) to
// file, or to engine.strStateFile when file is empty; atomically, so a failed
// write leaves an old file whole. Returns "" on success, otherwise
// "Error when attempting to save settings: " + the reason.
std::string SaveState(Engine& engine, const std::string& file);

// Reads file (or engine.strStateFile when empty) and sets the controls line by
// line, telling the window after each line (ui->ControlsChanged) so that the
// handler of a changed control runs as a user's change would, in line order.
// The mode lines apply only once start-up has finished; during start-up create
// mode is kept. After the last line the input, search results and keywords
// fields are trimmed and emptied when no such file exists.
// Returns "" on success; "Invalid combo box index" when the word order or
// context size names no entry; "Error when attempting to restore settings: "
// + the reason when the file cannot be read or a line is damaged, in which
// case the lines before the damaged one stay applied.
std::string RestoreSavedState(Engine& engine, const std::string& file);

// Reads a settings (.qst) or state file into the controls at once, the mode
// lines included, as quillary-cli starts from one; the stop-words file it
// names becomes strStopWordsFile. Returns "" on success, otherwise the reason
// the file cannot be read, or "Invalid combo box index".
std::string ApplySettingsFile(Engine& engine, const std::string& file);

}  // namespace quillary
