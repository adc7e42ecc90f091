// The two orders of the listing's words.
#include "output/ListingOrder.h"

namespace quillary {

namespace {

// Entries count from 1, so index 0 is refused; the second bound keeps a count larger than the
// table from reading past its end.
bool ValidEntry(const Engine& engine, int64_t i) {
  return i >= 1 && i <= engine.lngNumWords && i < static_cast<int64_t>(engine.Words.size());
}

}  // namespace

std::vector<int32_t> AlphabeticalOrder(const Engine& engine) {
  std::vector<int32_t> order;
  for (int32_t i = 1; i <= engine.lngNumWords && ValidEntry(engine, i); ++i)
    if (engine.Words[i].blnIncluded) order.push_back(i);
  return order;
}

std::vector<int32_t> FrequencyOrder(const Engine& engine) {
  std::vector<int32_t> order;
  int64_t i = engine.lngFirstFreq;
  // The chain ends at an index outside the table, and k bounds the walk even if the links form a
  // loop. Unlike the alphabetical walk, it doesn't test blnIncluded.
  for (int32_t k = 1; k <= engine.lngNumWordsIncluded && ValidEntry(engine, i); ++k) {
    order.push_back(static_cast<int32_t>(i));
    i = engine.Words[i].lngNextByFrequency;
  }
  return order;
}

std::vector<int32_t> ListingOrder(const Engine& engine) {
  return engine.controls.cboWordOrder == 0 ? AlphabeticalOrder(engine) : FrequencyOrder(engine);
}

}  // namespace quillary
