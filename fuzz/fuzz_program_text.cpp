// The program-text loader on any file, and the look-ups and placeholder
// filling on whatever table it loaded.
#include <cstdint>
#include <cstdlib>

#include "support/FuzzFiles.h"
#include "text/ProgramText.h"

using namespace quillary;
using namespace quillary::fuzzing;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string path = Folder().Write("xqv.dat", data, size);
  int code = LoadProgramText(path);
  ProgramTextLoadFailureMessage(code, path);
  for (int n = -1; n <= 400; n += 7) {
    ProgramText(n);
    ProgramTextFormat(n, "a", "b", "", "d", "e");
  }
  if (code <= 0)
    for (int n = 0; n <= 400; ++n)
      if (!ProgramText(n).empty()) std::abort();  // a failed load leaves the table empty
  return 0;
}
