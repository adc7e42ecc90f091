// Lists the words of a run, shows the listing in txbOutput and decides and
// writes its concordance or search-results file.
#pragma once

#include "engine/Engine.h"

namespace quillary {

// Lists the included words in the order of cboWordOrder, shows the listing
// and has its file written. With no included word it only empties txbOutput.
// Asked for while a listing is being made (during its yields), it does nothing.
void ListWords(Engine& engine);
// Shows the listing in txbOutput (cut to the textbox capacity) and has the
// output file written, with the messages that go with it.
void ShowListing(Engine& engine);
// Whether a listing is being made (it yields to the window after each word).
bool ListingUnderWay(const Engine& engine);

}  // namespace quillary
