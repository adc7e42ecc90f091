// The line sort and the exports of a run's listing and word list, as the
// front ends offer them: the window's choices and the export itself; the
// formats and sorts of output, which quillary-cli names in its options.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "output/Export.h"
#include "output/ExportFormat.h"
#include "output/LineSort.h"

namespace quillary {

// The entries of cboSortLines, in list order, and the level each sorts by
// (0 for position in the document).
std::vector<std::string> LineSortCaptions();
int LineSortLevelOf(int index);

// The save dialog's choices: what is exported and in which format.
struct ExportChoice {
  const char* filter;     // the dialog's filter text
  const char* extension;  // given to a name that has none of its own
  bool wordList;
  int format;  // 0 CSV, 1 TSV, 2 JSON Lines
};
const std::vector<ExportChoice>& ExportChoices();

struct ExportOutcome {
  bool written = false;
  bool stopped = false;
  int64_t records = 0;
  std::string error;  // "Error N: reason" when neither written nor stopped
};
// Writes the export of choice into path (from the run's word table, with the
// listing's settings). progress is called now and then; stop is asked too.
ExportOutcome RunExport(Engine& engine, const std::string& path, const ExportChoice& choice,
                        const std::function<void(int64_t, int64_t)>& progress,
                        const std::function<bool()>& stop);

}  // namespace quillary
