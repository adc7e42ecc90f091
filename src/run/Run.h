// A concordance or search run, from the press of the run button to the
// finished listing: validation, reading, sorting, the passes, the listing and
// the index file. The same press is the stop request while a run reads.
#pragma once

#include "engine/Engine.h"
// The run's progress labels and the run button's caption, which the front
// ends set too.
#include "engine/Progress.h"
#include "engine/RunButton.h"

namespace quillary {

// cmdListWords_Click: checks the fields and options, then runs ExecuteRun; or,
// while the button shows the stop caption, sets blnStop (after confirmation
// when the input is not being read).
void CmdListWordsClick(Engine& engine);

// The pipeline of a run.
void ExecuteRun(Engine& engine);

// The result counts after the passes.
void ShowWordCounts(Engine& engine);

}  // namespace quillary
