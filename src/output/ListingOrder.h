// The entries of the word table a listing lists, in its order.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/Engine.h"

namespace quillary {

// The included entries in table (alphabetical) order.
std::vector<int32_t> AlphabeticalOrder(const Engine& engine);
// The included entries along the frequency chain.
std::vector<int32_t> FrequencyOrder(const Engine& engine);
// The order of cboWordOrder.
std::vector<int32_t> ListingOrder(const Engine& engine);

}  // namespace quillary
