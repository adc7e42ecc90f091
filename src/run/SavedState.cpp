// Saving and restoring the settings through the state-file layout. The bytes
// are the codec's (output/StateFile.h); this applies them to the engine.
#include "run/SavedState.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstring>

#include "engine/WordLists.h"
#include "input/TextOps.h"
#include "output/StateFile.h"
#include "platform/FileSystem.h"

namespace quillary {
namespace {

// A different input makes the words and the index file held for the old one
// stale: listing them under the new name would write a wrong concordance.
void ForgetWordsOfOtherInput(Engine& engine, const std::string& restoredInput) {
  if (TrimSpaces(restoredInput) == TrimSpaces(engine.controls.txbFile[kInputFile])) return;
  engine.blnWordsGot = false;
  if (!engine.blnIndexFileInUse) return;
  engine.blnIndexFileInUse = false;
  engine.ui->ShowIndexFileMode(false);
}

void ApplyMode(Engine& engine, const SavedState& s) {
  if (!engine.blnStartUpCompleted) {
    engine.controls.optCreate = true;
    return;
  }
  if (s.optSearch == 1)
    engine.controls.optCreate = false;
  else if (s.optCreate == 1)
    engine.controls.optCreate = true;
}

// Puts the value of one line (1 to 22) where it belongs.
void ApplyLine(Engine& engine, const SavedState& s, int line) {
  Controls& c = engine.controls;
  switch (line) {
    case 1:
      ForgetWordsOfOtherInput(engine, s.files[0]);
      c.txbFile[0] = s.files[0];
      engine.strInputFileExtension = GetExtension(s.files[0], true);
      break;
    case 2:
    case 3:
    case 4:
      c.txbFile[line - 1] = s.files[line - 1];
      break;
    case 5:
      break;  // taken together with line 6
    case 6:
      ApplyMode(engine, s);
      break;
    case 7:
      c.txbExtraStopWords = s.extraStopWords;
      break;
    case 8:
      c.cboThresholdFrequency = s.thresholdIndex;
      break;
    case 9:
      c.chkIgnoreInfrequentWords = s.ignoreInfrequent;
      break;
    case 10:
      c.chkIgnoreLists = s.ignoreLists;
      break;
    case 11:
      c.chkAllowWordsWithHyphens = s.allowHyphens;
      break;
    case 12:
      c.chkAllowWordsWithNumerals = s.allowNumerals;
      break;
    case 13:
      c.chkWarnOnOverwrite = s.warnOnOverwrite;
      break;
    case 14:
      c.chkSaveStateOnQuit = s.saveOnQuit;
      break;
    case 15:
      c.chkFrequencies = s.showFrequencies;
      break;
    case 16:
      c.chkShowLineBreaks = s.showLineBreaks;
      break;
    case 17:
      c.cboWordOrder = s.wordOrder;
      break;
    case 18:
      c.cboContextSize = s.contextSize;
      break;
    case 19:
      // Another list than the one loaded must be read by the next run.
      if (s.stopWordsFile != engine.strStopWordsFile) engine.blnStopWordsLoaded = false;
      engine.strStopWordsFile = s.stopWordsFile;
      c.txbStopWordsFile = s.stopWordsFile;
      break;
    case 20:
      c.txbExtraKeywords = s.extraKeywords;
      break;
    case 21:
      c.chkCreateIndexFile = s.createIndex;
      break;
    case 22:
      c.chkDisable = s.disableOutput;
      break;
  }
}

// Names of files that are gone are dropped; the concordance name is an
// output and stays.
void DropMissingFiles(Engine& engine) {
  for (int i : {kInputFile, kSearchResultsFile, kKeywordsFile}) {
    std::string& field = engine.controls.txbFile[i];
    field = TrimSpaces(field);
    if (!FileExists(field)) field.clear();
  }
  engine.ui->ControlsChanged();
}

// A file without write permission. The atomic write would replace it
// regardless, so it is refused as an ordinary write to it would be.
bool IsReadOnlyFile(const std::string& path) {
  struct stat st;
  return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && (st.st_mode & 0222) == 0;
}

}  // namespace

std::string SaveState(Engine& engine, const std::string& file) {
  const std::string& path = file.empty() ? engine.strStateFile : file;
  if (IsReadOnlyFile(path))
    return std::string("Error when attempting to save settings: ") + std::strerror(EACCES);
  std::string error;
  WriteStateFile(path, SavedStateFromControls(engine.controls, engine.strStopWordsFile), error);
  return error;
}

std::string RestoreSavedState(Engine& engine, const std::string& file) {
  const std::string& path = file.empty() ? engine.strStateFile : file;
  SavedState values;
  int linesRead = 0;
  std::string error;
  bool ok = ReadStateFile(path, values, linesRead, error);
  for (int line = 1; line <= linesRead; ++line) {
    ApplyLine(engine, values, line);
    engine.ui->ControlsChanged();
    if (line == 7) TxbExtraStopWordsLostFocus(engine);
  }
  if (!ok) return error;
  // The line sort's line comes after the 22 and is never partly applied.
  engine.controls.cboSortLines = values.sortLines;
  engine.ui->ControlsChanged();
  if (!HasValidComboIndexes(values)) error = "Invalid combo box index";
  DropMissingFiles(engine);
  return error;
}

std::string ApplySettingsFile(Engine& engine, const std::string& file) {
  SavedState values;
  int linesRead = 0;
  std::string error;
  if (!ReadStateFile(file, values, linesRead, error)) return error;
  if (!HasValidComboIndexes(values)) return "Invalid combo box index";
  CopySavedStateToControls(values, engine.controls, true);
  engine.strStopWordsFile = values.stopWordsFile;
  engine.controls.txbStopWordsFile = values.stopWordsFile;
  return "";
}

}  // namespace quillary
