// The three passes every run makes over the sorted word table before the
// listing: which words are listed, how many, and their frequency order.
#pragma once

#include "engine/Engine.h"

namespace quillary {

// Create mode: hyphen and numeral options, the threshold, then stop words.
// Search mode: builds strKeywordHeads and includes the words matching a
// keyword; stop words and the other options play no part.
void MarkIncludedWords(Engine& engine);

// lngNumWordsIncluded, lngNumOccurrences and lngMaxFrequency over the
// included entries.
void CountIncludedWords(Engine& engine);

// Ranks the included entries by decreasing frequency (ties in table order) and
// chains them from lngFirstFreq through lngNextByFrequency; 0 ends the chain.
// Excluded entries get rank 0 and next 0.
void ChainByFrequency(Engine& engine);

}  // namespace quillary
