// The text-run collection of WordprocessingML on any text, from any start
// position, with and without a pending stop request.
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "input/Docx.h"
#include "support/FuzzFiles.h"
#include "support/FuzzUi.h"

using namespace quillary;
using namespace quillary::fuzzing;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Options take(data, size);
  uint8_t flags = take.Byte();
  // Byte() has moved data and size past the flag byte, so the text begins at the second input
  // byte.
  const std::string xml = AsString(data, size);

  FuzzUi ui;
  ui.answer = (flags & 1) ? MsgAnswer::Yes : MsgAnswer::No;
  bool stop = (flags & 2) != 0;
  int64_t seconds = (flags & 4) ? 20 : 0;
  DocxContext context(ui, stop, seconds);
  context.showProgressBar = [](const std::string&) {};
  std::vector<std::string> runs;
  // Starts at -1 so that a length left unset fails the sum check even with no runs, where the
  // total is 0.
  int64_t length = -1;
  // Ranges from 1 to 16 (flags 0x35 gives 4), so it can lie beyond the end of a short text.
  int64_t start = 1 + (flags >> 4);
  int count = CollectTextRuns(context, xml, start, runs, length);
  if (count < 0 || static_cast<size_t>(count) != runs.size()) std::abort();
  int64_t total = 0;
  for (const auto& run : runs) total += static_cast<int64_t>(run.size());
  if (total != length) std::abort();
  // The added 1 keeps the second argument above zero for empty text.
  DocxProgressBarText(start, static_cast<int64_t>(xml.size()) + 1);
  return 0;
}
