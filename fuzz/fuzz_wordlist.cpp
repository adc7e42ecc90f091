// Word lists: ReadWordListFile on any file (ANSI and UTF-8), the stop-words
// and keywords readers of the engine on it, the typed-keyword parser and the
// extra stop words on any text.
#include <cstdint>
#include <cstdlib>

#include "engine/Engine.h"
#include "engine/WordLists.h"
#include "support/FuzzFiles.h"
#include "support/FuzzUi.h"

using namespace quillary;
using namespace quillary::fuzzing;

namespace {

void CheckSortedUnique(const std::vector<std::string>& items, int64_t count) {
  if (count < 0 || static_cast<size_t>(count) + 1 > items.size()) std::abort();
  for (int64_t i = 2; i <= count; ++i)
    if (!(items[i - 1] < items[i])) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Options take(data, size);
  uint8_t flags = take.Byte();
  std::string path = Folder().Write("words.txt", data, size);

  std::vector<std::string> lines;
  int64_t lineCount = -1;
  std::string errorText;
  int errorNumber = 0;
  bool whole = ReadWordListFile(path, lines, (flags & 1) != 0, lineCount, errorText, errorNumber);
  if (!whole || lineCount != static_cast<int64_t>(lines.size())) std::abort();
  for (const auto& line : lines)
    if (line.empty() || static_cast<unsigned char>(line.front()) <= 32 ||
        static_cast<unsigned char>(line.back()) <= 32)
      std::abort();

  FuzzUi ui;
  Engine engine(ui);
  engine.intYieldInterval = 1;
  engine.blnStartUpCompleted = true;
  engine.controls.chkAllowWordsWithHyphens = (flags >> 1) & 1;
  engine.controls.chkAllowWordsWithNumerals = (flags >> 2) & 1;
  if (flags & 8) {
    engine.strStopWordsFile = path;
    if (ReadStopWordsFile(engine)) CheckSortedUnique(engine.strStopWords, engine.lngNumStopWords);
  } else {
    engine.strSearchWordsFile = path;
    if (ReadKeywordsFile(engine))
      CheckSortedUnique(engine.strFileKeywords, engine.lngNumFileKeywords);
  }

  // The same bytes typed as keywords and as extra stop words.
  engine.controls.txbExtraKeywords = AsString(data, size);
  if (GetExtraKeywords(engine)) {
    if (engine.intNumKeywords < 0 ||
        static_cast<size_t>(engine.intNumKeywords) + 1 > engine.strKeywords.size())
      std::abort();
  }
  engine.controls.txbExtraStopWords = AsString(data, size);
  TxbExtraStopWordsLostFocus(engine);
  CheckAllowedExtraChars(engine);
  return 0;
}
