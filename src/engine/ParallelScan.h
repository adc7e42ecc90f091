// The word scan of a large text on worker threads: each scans one part of
// the text, cut at a space, into a table of its own, and the tables are merged
// into the word table, which is then the one the scan on one thread makes.
#pragma once

#include "engine/Engine.h"

namespace quillary {

// Scans strLine, or strLine1 when strLine is empty, into the reset word table
// on worker threads while the window is served, as GetWords does, and
// finishes the table; each part is lower-cased and its double hyphens
// blanked as it is scanned. False, with nothing done, when the text is too
// small for the threads to pay or intWorkerThreads asks for none.
bool ScanWordsOnWorkers(Engine& engine);

// Whether a text of length characters is scanned on worker threads; then the
// lower-case copy strLine is not needed.
bool ScanRunsOnWorkers(const Engine& engine, int64_t length);

}  // namespace quillary
