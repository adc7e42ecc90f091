// The scanner and the listing on any prepared text: preparation (plain or
// HTML), GetWords, the sort and the three passes, then the listing for the
// context size, order and display options taken from the input, in create
// mode or in search mode with typed keywords, streamed to /dev/null; on one
// thread or on workers.
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "engine/Engine.h"
#include "engine/Passes.h"
#include "engine/WordLists.h"
#include "engine/WordScanner.h"
#include "engine/WordTable.h"
#include "run/ReadInput.h"
#include "run/ShowListing.h"
#include "support/FuzzFiles.h"
#include "support/FuzzUi.h"

using namespace quillary;
using namespace quillary::fuzzing;

namespace {

void CheckTable(const Engine& engine) {
  const int64_t length = static_cast<int64_t>(engine.strLine1.size());
  for (int32_t i = 1; i <= engine.lngNumWords; ++i) {
    const WordEntry& e = engine.Words[i];
    if (e.positions.size() != static_cast<size_t>(e.lngFrequency)) std::abort();
    for (int32_t p : e.positions)
      if (p < 1 || p > length) std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Options take(data, size);
  uint8_t flags = take.Byte();
  uint8_t more = take.Byte();
  FuzzUi ui;
  Engine engine(ui);
  engine.intYieldInterval = 64;
  Controls& c = engine.controls;
  c.cboContextSize = flags % 10;
  c.cboWordOrder = (flags >> 4) & 1;
  c.chkFrequencies = (flags >> 5) & 1;
  c.chkShowLineBreaks = (flags >> 6) & 1;
  c.optCreate = ((flags >> 7) & 1) == 0;
  c.chkAllowWordsWithHyphens = more & 1;
  c.chkAllowWordsWithNumerals = (more >> 1) & 1;
  c.chkIgnoreLists = (more >> 2) & 1;
  c.chkIgnoreInfrequentWords = (more >> 3) & 1;
  c.cboThresholdFrequency = (more >> 4) & 3;
  engine.intThresholdFrequency = c.cboThresholdFrequency + 2;
  c.txbFile[kInputFile] = (more & 64) ? "input.htm" : "input.txt";
  engine.lngTextboxCapacity = (more & 128) ? 200 : 65000;
  // A third of the inputs are scanned and listed on worker threads, so that
  // the parts of a tiny text and the hand-over of its batches are tried too.
  engine.intWorkerThreads = size % 3 == 0 ? 3 : -1;

  if (c.optSearch()) {
    size_t keywordLength = std::min<size_t>(take.Byte() % 40, size);
    c.txbExtraKeywords = AsString(data, keywordLength);
    data += keywordLength;
    size -= keywordLength;
    if (!GetExtraKeywords(engine)) return 0;
  }

  engine.strLine = AsString(data, size);
  if (!PrepareInputText(engine)) return 0;
  // The lower-case text is left unmade when the workers lower-case it as they scan.
  if (!engine.strLine.empty() && engine.strLine.size() != engine.strLine1.size()) std::abort();
  ResetWordTable(engine);
  if (!engine.strLine1.empty()) GetWords(engine);
  CheckTable(engine);
  SortWordTable(engine, 1, engine.lngNumWords);
  MarkIncludedWords(engine);
  CountIncludedWords(engine);
  ChainByFrequency(engine);

  static std::FILE* sink = std::fopen("/dev/null", "wb");
  engine.listingOutputStream = sink;
  ListWords(engine);
  return 0;
}
