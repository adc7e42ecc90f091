// The stop-words file for the document's language.
#include "run/StopWordChoice.h"

#include "engine/WordLists.h"
#include "input/DocxLanguage.h"
#include "input/LanguageDetection.h"
#include "input/Screening.h"
#include "input/TextOps.h"
#include "platform/FileSystem.h"
#include "text/Languages.h"

namespace quillary {
namespace {

std::string FileNameOf(const std::string& path) {
  size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

void ChooseStopWordsForDocument(Engine& engine) {
  Controls& c = engine.controls;
  // Paths keep their case on Linux; only blanks are trimmed.
  engine.strStopWordsFile = TrimSpaces(engine.strStopWordsFile);
  c.txbFile[kInputFile] = TrimSpaces(c.txbFile[kInputFile]);
  const std::string& input = c.txbFile[kInputFile];
  if (!input.empty()) {
    std::string code =
        IsDocxFile(input)
            ? DetectDocxLanguage(input, *engine.ui, kDefaultLanguageCode)
            : DetectDocumentLanguage(input, kLanguageCodes, kDefaultLanguageCode, c.chkUTF8 == 1);
    int index = LanguageIndexOfCode(code);
    if (index >= 0) engine.strStopWordsFile = StopWordsFilePath(engine.strProgramFolder, index);
  }
  if (!FileExists(engine.strStopWordsFile)) {
    engine.strStopWordsFile.clear();
    c.txbStopWordsFile.clear();
    engine.lngNumStopWords = 0;
    engine.ui->ControlsChanged();
    return;
  }
  if (engine.blnStopWordsLoaded) {
    // The combined list stays in use whatever the document's language; the
    // file name in effect then stays the one shown.
    if (LowerCaseAccented(FileNameOf(c.txbStopWordsFile)) == kCombinedStopWordsFile) {
      engine.strStopWordsFile = c.txbStopWordsFile;
      return;
    }
    if (c.txbStopWordsFile == engine.strStopWordsFile) return;
  }
  AttemptToReadStopWords(engine);
}

}  // namespace quillary
