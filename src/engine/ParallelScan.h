// The word scan of a large text on worker threads: each scans one part of
// strLine, cut at a space, into a table of its own, and the tables are merged
// into the word table, which is then the one the scan on one thread makes.
#pragma once

#include "engine/Engine.h"

namespace quillary {

// Scans strLine (double hyphens already blanked) into the reset word table on
// worker threads while the window is served, as GetWords does, and finishes
// the table. False, with nothing done, when the text is too small for the
// threads to pay or intWorkerThreads asks for none.
bool ScanWordsOnWorkers(Engine& engine);

}  // namespace quillary
