// Choosing the stop-words file that fits the language of the input document.
#pragma once

#include "engine/Engine.h"

namespace quillary {

// Called after the input file has been taken and screened: detects the
// document's language (a DOCX document's from the text of its first
// paragraphs) and loads its stop words, keeping the combined list when that
// is in use. A stop-words file that no longer exists leaves no stop words,
// silently.
void ChooseStopWordsForDocument(Engine& engine);

}  // namespace quillary
