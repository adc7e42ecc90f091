// Screening of any file under the names that steer it (.txt, .xml, .htm,
// .docx, none): ProbeFileStart, ClassifyTextFile, ScreenTextFile in both modes,
// the ZIP signature and the streamed UTF-8 validation.
#include <cstdint>
#include <cstdlib>

#include "input/Screening.h"
#include "support/FuzzFiles.h"
#include "support/FuzzUi.h"

using namespace quillary;
using namespace quillary::fuzzing;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const char* const kNames[] = {"input.txt",  "input.xml", "input.htm",
                                       "input.docx", "input",     "input.md"};
  Options take(data, size);
  uint8_t flags = take.Byte();
  std::string path = Folder().Write(kNames[flags % 6], data, size);

  FuzzUi ui;
  ui.answer = (flags & 8) ? MsgAnswer::Yes : MsgAnswer::No;
  bool macShown = (flags & 16) != 0;
  ScreeningContext context{ui, macShown, [] {}};
  bool utf8 = false;
  int kind = 99;
  bool accepted = ScreenTextFile(context, path, (flags & 32) != 0, utf8, kind, (flags & 64) != 0);
  const int kinds[] = {0, 1, 2, 3, 6, 7, -1, -2, -3, -4, -5, -9};
  bool known = false;
  for (int k : kinds) known = known || k == kind;
  if (!known) std::abort();
  if (accepted && (kind < 1 || kind > 3)) std::abort();

  bool utf8Again = false;
  if (ClassifyTextFile(path, 16384, utf8Again, true) != kind) std::abort();
  ProbeFileStart(path, true);
  int zip = HasZipSignature(path);
  if (zip < -1 || zip > 1) std::abort();
  IsDocxFile(path);
  IsNonAsciiValidUtf8File(path);
  HasTextExtension(path);
  return 0;
}
