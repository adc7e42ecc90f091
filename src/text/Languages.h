// The stop-word languages: their names, stop-word files and two-letter codes,
// and the texts of the language-selection window.
#pragma once

#include <string>
#include <vector>

namespace quillary {

// The table has room for eight languages; entries 0 to 6 are filled, the last
// of them being the combined list of all six.
inline constexpr int kLanguageTableSize = 8;
inline constexpr int kNumStopWordLanguages = 7;
inline constexpr int kAllLanguagesIndex = 6;

// The codes of entries 0 to 5, in table order, three characters apart.
inline constexpr const char* kLanguageCodes = "en_de_es_pt_it_fr";
inline constexpr const char* kDefaultLanguageCode = "en";
inline constexpr const char* kCombinedStopWordsFile = "stwds_en_de_es_pt_it_fr.txt";

// Name and stop-word file of table entry index; "" for an empty or
// out-of-range entry.
std::string LanguageName(int index);
std::string StopWordsFileName(int index);

// The full path of the stop-word file of entry index in the program's
// folder; "" when the entry has no file.
std::string StopWordsFilePath(const std::string& programFolder, int index);

// The table index (0 to 5) of a two-letter code such as "de", or -1 when the
// code is not one of kLanguageCodes. Only whole codes count: "n_" or "_d",
// which straddle two codes in the string, are not languages. Codes are
// compared as given; detection hands them over in lower case.
int LanguageIndexOfCode(const std::string& code);
inline bool IsLanguageCode(const std::string& code) {
  return LanguageIndexOfCode(code) >= 0;
}

// The language-selection window (frmLanguageSelection).
inline constexpr const char* kSelectLanguagePrompt = "Ignore stop words in which language?";
inline constexpr const char* kAcceptDesignCaption = "Load common words file for this language";
inline constexpr const char* kAcceptOneLanguageCaption = "Load stop words file for this language";
inline constexpr const char* kAcceptAllLanguagesCaption =
    "Load stop words file for these languages";
inline constexpr const char* kCancelCaption = "Cancel";

// The entries of cboCommonWordsFiles: the six language names, then
// "All six languages". The list index is the table index.
std::vector<std::string> LanguageSelectionEntries();

// The caption of cmdAccept once list entry listIndex is picked; the design
// caption while nothing is picked (listIndex -1 or out of range).
std::string AcceptButtonCaption(int listIndex);

}  // namespace quillary
