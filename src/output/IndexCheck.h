// Whether a loaded index table is the table a scan of the prepared text
// would give. An index stores no settings: one made with other settings
// (list skipping, the encoding) has the right digest but describes another
// prepared text.
#pragma once

#include <string>

#include "engine/Engine.h"

namespace quillary {

// True when the loaded table (Words 1..lngNumWords) holds exactly the
// occurrences a scan of strLine1 finds: the same number of (word, position)
// pairs with the same sum of a 64-bit hash of each pair (so each word stands
// where the table says, but for a chance of 2^-64), every word's positions
// in text order. The text is tokenized once, without building a table, on
// worker threads for a large text while the window is served.
bool IndexFitsPreparedText(Engine& engine);

// With the fingerprint an index file carries (one this build knows), the
// prepared text's own is compared with it instead, one memory pass, and the
// positions are only checked to lie in the text; without, as above.
bool IndexFitsPreparedText(Engine& engine, const std::string& fingerprint);

}  // namespace quillary
