// The values of the window's controls that the engine reads and writes, named
// after the controls. The shell keeps this struct in step with its widgets;
// the CLI fills it from its options. Check boxes hold 0 or 1, drop-down lists
// their list index (-1 for none). Texts are Windows-1252 bytes.
#pragma once

#include <array>
#include <string>

namespace quillary {

enum FileField { kInputFile = 0, kSearchResultsFile = 1, kKeywordsFile = 2, kConcordanceFile = 3 };

struct Controls {
  // Main window.
  std::array<std::string, 4> txbFile{};  // see FileField
  std::string txbExtraKeywords;
  // The first character typed into txbExtraKeywords / txbExtraStopWords that
  // Windows-1252 lacks, in UTF-8, "" when none: the 1252 text holds "?" in
  // its place, which must not pass for the one-letter wildcard. Set where
  // the typed text is converted (the shell's boxes, the CLI's arguments).
  std::string txbExtraKeywordsLacking;
  std::string txbExtraStopWordsLacking;
  bool optCreate = true;  // optSearch is !optCreate
  int chkUTF8 = 0;
  int cboWordOrder = 0;    // 0 alphabetical, 1 by frequency
  int cboContextSize = 5;  // 0..9
  int cboSortLines = 0;    // 0 position in the document; 1-3 left, 4-6 right words
  int chkFrequencies = 1;
  int chkShowLineBreaks = 0;
  int chkDisable = 0;
  int chkCreateIndexFile = 0;
  int chkWarnOnOverwrite = 0;
  int chkSaveStateOnQuit = 0;

  // Settings panel (frmParams).
  int chkAllowWordsWithHyphens = 0;
  int chkAllowWordsWithNumerals = 0;
  int chkIgnoreInfrequentWords = 0;
  int cboThresholdFrequency = 0;  // list index; the threshold is index + 2
  int chkIgnoreLists = 0;
  std::string txbStopWordsFile;
  std::string txbExtraStopWords;

  bool optSearch() const { return !optCreate; }
};

}  // namespace quillary
