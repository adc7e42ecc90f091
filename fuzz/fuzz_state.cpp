// The state and settings file reader on any bytes; a file it reads whole must
// come back the same after it is written out and read again.
#include <cstdint>
#include <cstdlib>

#include "output/StateFile.h"
#include "support/FuzzFiles.h"

using namespace quillary;
using namespace quillary::fuzzing;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzFolder& folder = Folder();
  std::string path = folder.Write("settings.qst", data, size);
  SavedState values;
  int linesRead = -1;
  std::string error;
  bool ok = ReadStateFile(path, values, linesRead, error);
  if (linesRead < 0 || linesRead > kStateFileLines) std::abort();
  if (ok != error.empty()) std::abort();
  if (!ok) return 0;
  HasValidComboIndexes(values);
  Controls controls;
  CopySavedStateToControls(values, controls, true);
  ReinitializedState(values);

  std::string again = folder.Write("again.qst", FormatStateFile(values));
  SavedState reread;
  if (!ReadStateFile(again, reread, linesRead, error) || !(reread == values)) std::abort();
  return 0;
}
