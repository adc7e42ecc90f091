// The keyword-in-context listing of the word table: a heading per listed word
// and its distinct context lines with the word marked, streamed into the
// listing's sink (run/ShowListing.h shows it and has its file written).
#pragma once

#include <cstdint>
#include <string>

#include "engine/Engine.h"
#include "output/ListingSink.h"

namespace quillary {

// A listing yields to the window after each word; a listing asked for
// meanwhile (a display option changed) is ignored rather than let it replace
// the one being made.
bool ListingInProgress(const Engine& engine);
// The two walks over the table; each starts a new listing in engine.listing.
// Asked for while a listing is being made (during its yields), they do nothing.
void ListAlphabetically(Engine& engine);
void ListByFrequency(Engine& engine);

}  // namespace quillary
