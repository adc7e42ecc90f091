// One pass over the prepared text: tokens are views into strLine, and only a
// new distinct word costs an allocation (in the word table).
#include "engine/WordScanner.h"

#include "engine/ParallelScan.h"
#include "engine/Pattern.h"
#include "engine/Progress.h"
#include "engine/StringLists.h"
#include "engine/WordTable.h"
#include "engine/WordTokens.h"
#include "input/TextOps.h"

namespace quillary {

std::string_view WithoutPluralS(std::string_view word) {
  return tokens::TakesPluralCut(word) ? word.substr(0, word.size() - 1) : word;
}

void RemovePluralS(std::string& word) {
  word.resize(WithoutPluralS(word).size());
}

// lp is 1-based and moves only if it stands on a word character; otherwise the result is "" and a
// looping caller must advance lp itself. A rejected token also gives "", but lp has then moved
// past it.
std::string_view ScanWord(std::string_view text, int64_t& lp) {
  if (lp < 1 || lp > static_cast<int64_t>(text.size()) || !IsScannerWordChar(text[lp - 1]))
    return {};
  size_t i = static_cast<size_t>(lp - 1);
  std::string_view word = tokens::CutWord(text, i);
  lp = static_cast<int64_t>(i) + 1;
  return word;
}

std::string GetWord(Engine& engine) {
  return std::string(ScanWord(engine.strLine, engine.lngLP));
}

void GetWords(Engine& engine) {
  const bool yields = engine.blnStartUpCompleted;
  // A true result skips all that follows, FinishScanning included, so the table must be complete
  // by then.
  if (ScanWordsOnWorkers(engine)) return;
  // The text was prepared for a scan on workers that cannot be had.
  if (engine.strLine.empty()) AssignLowerCaseAccented(engine.strLine, engine.strLine1);
  BlankDoubleHyphens(engine.strLine, [&engine, yields] {
    if (yields) engine.YieldNow();
  });
  // Taken only after the steps that may rewrite strLine, since a change to the string could leave
  // the view dangling.
  const std::string_view text = engine.strLine;
  const auto length = static_cast<int64_t>(text.size());
  size_t end = tokens::ScanTokens(
      text, 0, text.size(), engine.intMaxPermittedWordLength,
      [&engine, yields] {
        if (yields) engine.DoEvents();
      },
      [&engine, yields, length](std::string_view word, int64_t lp) {
        // Must precede AddWordToList, which derives the position from it: in "the cat sat", lp is
        // 8 after "cat", and 8 - 3 gives 5, its 1-based start.
        engine.lngLP = lp;
        AddWordToList(engine, word);
        UpdateProgressBar(engine, engine.lngLP, length, 10240);
        if (yields) engine.DoEvents();
        // Read after DoEvents, so that a stop set during that call ends the scan at this word.
        return !engine.blnStop;
      });
  // May pass the end of the text, as the walk also steps over the character after a token: "the
  // cat" leaves 9.
  engine.lngLP = static_cast<int64_t>(end) + 1;
  FinishScanning(engine);
}

bool IsStopWord(const Engine& engine, std::string_view word) {
  return IsStopWord(engine, word, ExtraStopWordSet(engine.strExtraStopWords));
}

bool IsStopWord(const Engine& engine, std::string_view word, const ExtraStopWordSet& extra) {
  if (engine.controls.txbStopWordsFile.empty() && engine.strExtraStopWords.empty()) return false;
  // The extra words are kept in lower case, hence the folded copy, made only when there are any.
  if (!extra.Empty() && extra.Contains(LowerCaseAccented(word))) return true;
  int32_t index = 0;
  return engine.lngNumStopWords >= 1 &&
         BinarySearchStrings(word, engine.strStopWords, engine.lngNumStopWords, index);
}

bool IsSearchWord(const Engine& engine, std::string_view word) {
  if (engine.intNumKeywords == 0 && engine.lngNumFileKeywords == 0) return false;
  std::string lower = LowerCaseAccented(word);
  // Patterns have no usable sort order, so the heads are tried one by one, from index 1.
  for (int j = 1; j <= engine.intNumKeywords; ++j)
    if (j < static_cast<int>(engine.strKeywordHeads.size()) &&
        MatchesPattern(lower, engine.strKeywordHeads[j]))
      return true;
  int32_t index = 0;
  return engine.lngNumFileKeywords >= 1 &&
         BinarySearchStrings(lower, engine.strFileKeywords, engine.lngNumFileKeywords, index);
}

}  // namespace quillary
