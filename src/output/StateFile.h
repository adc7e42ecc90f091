// The state file (xqv.usr) and settings files (*.qst): 22 lines, one value
// each, ending in CR LF, Windows-1252 bytes, and a 23rd when the lines are
// sorted (older builds read 22 lines and ignore the rest). This is the codec between that
// layout and a plain struct; the window applies the values to its controls.
#pragma once

#include <array>
#include <string>

#include "platform/Controls.h"

namespace quillary {

inline constexpr int kStateFileLines = 22;

// One value per line of the layout, in line order. Check boxes and the two
// option buttons hold 0 or 1, lists their index (-1 for no entry).
struct SavedState {
  std::array<std::string, 4> files;  // lines 1-4: txbFile(0) to txbFile(3)
  int optCreate = 1;                 // 5
  int optSearch = 0;                 // 6
  std::string extraStopWords;        // 7: txbExtraStopWords
  int thresholdIndex = 0;            // 8: cboThresholdFrequency
  int ignoreInfrequent = 0;          // 9
  int ignoreLists = 0;               // 10
  int allowHyphens = 0;              // 11
  int allowNumerals = 0;             // 12
  int warnOnOverwrite = 0;           // 13
  int saveOnQuit = 0;                // 14
  int showFrequencies = 1;           // 15
  int showLineBreaks = 0;            // 16
  int wordOrder = 0;                 // 17: cboWordOrder
  int contextSize = 5;               // 18: cboContextSize
  std::string stopWordsFile;         // 19: strStopWordsFile
  std::string extraKeywords;         // 20: txbExtraKeywords
  int createIndex = 0;               // 21
  int disableOutput = 0;             // 22
  int sortLines = 0;                 // 23: cboSortLines; the line only when not 0

  bool operator==(const SavedState&) const = default;
};

// The 22 lines: texts between double quotes exactly as they stand, numbers in
// decimal. A line break inside a text is written as a space, since each value
// must stay on its own line.
std::string FormatStateFile(const SavedState& values);

// Writes the layout atomically: a failed write leaves an old file whole. On
// failure error = "Error when attempting to save settings: " + the reason.
bool WriteStateFile(const std::string& path, const SavedState& values, std::string& error);

// Reads the layout into values, line by line; lines end at CR LF, CR or LF.
//  - A text line holds everything between its first and its last double
//    quote, so a text containing quotes survives; a line with fewer than two
//    quotes holds itself, trimmed of spaces.
//  - Check-box and option lines are read as text and their decimal value taken
//    as Basic's Val does: leading blanks skipped, an optional sign, the digits
//    up to the first other character; no digits give 0. A value other than 0
//    or 1 fails with "Invalid property value".
//  - List-index lines must be a decimal number (an optional sign, digits,
//    blanks around), else "Type mismatch"; one outside the list (-1 to its
//    last index) fails with "Invalid property value".
//  - Fewer than 22 lines fail with "Input past end of file". A 23rd line is
//    the line sort, read as a list index; when it is missing or cannot be
//    read the sort is by position. Lines after it are ignored.
// On failure returns false with error = "Error when attempting to restore
// settings: " + the reason; the first linesRead values are set, the others
// are left as they were, so the caller keeps what was read.
bool ReadStateFile(const std::string& path, SavedState& values, int& linesRead, std::string& error);

// False when the word order, context size or line sort names no entry of its list
// (the caller's "Invalid combo box index").
bool HasValidComboIndexes(const SavedState& values);

// The values with no state file, and those of "Reinitialize settings": the
// first-start values except that hyphens are allowed, keeping the current
// warn-on-overwrite, save-on-quit and index-file boxes.
SavedState FirstStartState();
SavedState ReinitializedState(const SavedState& current);

// The values as the controls hold them now; line 19 is strStopWordsFile.
SavedState SavedStateFromControls(const Controls& controls, const std::string& stopWordsFile);

// Copies values into the controls (txbStopWordsFile shows the stop-words
// file). The mode lines are applied only with applyMode (not during start-up):
// search mode when line 6 is 1, else create mode when line 5 is 1, else the
// mode stays. A plain copy: the window applies values so that handlers run.
void CopySavedStateToControls(const SavedState& values, Controls& controls, bool applyMode);

}  // namespace quillary
