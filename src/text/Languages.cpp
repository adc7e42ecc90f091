// The language table and the texts of the language-selection window.
#include "text/Languages.h"

#include <array>
#include <cstring>

#include "platform/FileSystem.h"

namespace quillary {
namespace {

struct LanguageEntry {
  const char* name;
  const char* stopWordsFile;
};

// Entry 7 is room for one more language.
constexpr std::array<LanguageEntry, kLanguageTableSize> kLanguages{{
    {"English", "stwds_en.txt"},
    {"German", "stwds_de.txt"},
    {"Spanish", "stwds_es.txt"},
    {"Portuguese", "stwds_pt.txt"},
    {"Italian", "stwds_it.txt"},
    {"French", "stwds_fr.txt"},
    {"all six languages", kCombinedStopWordsFile},
    {"", ""},
}};

// Accepts the spare entry 7 as well; its empty strings give callers the same "" as an index
// outside the table.
bool InTable(int index) {
  return index >= 0 && index < kLanguageTableSize;
}

}  // namespace

std::string LanguageName(int index) {
  return InTable(index) ? kLanguages[index].name : "";
}

std::string StopWordsFileName(int index) {
  return InTable(index) ? kLanguages[index].stopWordsFile : "";
}

std::string StopWordsFilePath(const std::string& programFolder, int index) {
  std::string file = StopWordsFileName(index);
  // The check keeps an entry without a file from yielding a path made of the folder alone.
  return file.empty() ? "" : JoinPath(programFolder, file);
}

int LanguageIndexOfCode(const std::string& code) {
  if (code.size() != 2) return -1;
  // Each code takes three characters with its separator, except the last, which has none; the + 1
  // makes up for it: (17 + 1) / 3 = 6.
  const size_t count = (std::strlen(kLanguageCodes) + 1) / 3;
  for (size_t i = 0; i < count; ++i) {
    // Looks only at offsets 0, 3, 6 and so on, so "de" matches at offset 3 and returns 1.
    if (code.compare(0, 2, kLanguageCodes + 3 * i, 2) == 0) return static_cast<int>(i);
  }
  return -1;
}

std::vector<std::string> LanguageSelectionEntries() {
  std::vector<std::string> entries;
  for (int i = 0; i < kAllLanguagesIndex; ++i) entries.push_back(LanguageName(i));
  // Added last so that its position equals kAllLanguagesIndex; AcceptButtonCaption relies on list
  // and table indexes agreeing.
  entries.push_back("All six languages");
  return entries;
}

std::string AcceptButtonCaption(int listIndex) {
  if (listIndex == kAllLanguagesIndex) return kAcceptAllLanguagesCaption;
  if (listIndex >= 0 && listIndex < kAllLanguagesIndex) return kAcceptOneLanguageCaption;
  return kAcceptDesignCaption;
}

}  // namespace quillary
