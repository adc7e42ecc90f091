// The keyword-in-context listing of the word table: a heading per listed word
// and its distinct context lines with the word marked, shown in txbOutput and
// streamed into the concordance or search-results file.
#pragma once

#include <cstdint>
#include <string>

#include "engine/Engine.h"
#include "output/ListingSink.h"

namespace quillary {

// Lists the included words in the order of cboWordOrder, shows the listing
// and has its file written. With no included word it only empties txbOutput.
// Asked for while a listing is being made (during its yields), it does nothing.
void ListWords(Engine& engine);
// The two walks over the table; each starts a new listing in engine.listing.
void ListAlphabetically(Engine& engine);
void ListByFrequency(Engine& engine);
// Shows the listing in txbOutput (cut to the textbox capacity) and has the
// output file written, with the messages that go with it.
void ShowListing(Engine& engine);

}  // namespace quillary
