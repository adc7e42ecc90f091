// The largest prepared text the word table can hold: positions are 32-bit
// (half the memory of wider ones), so a longer text is refused before its
// scan rather than listed with positions that wrapped.
#pragma once

#include <cstdint>

#include "engine/Engine.h"

namespace quillary {

// Positions are 1-based and the scan position runs one past the text's end:
// both must stay within int32_t.
constexpr int64_t kMaxPreparedTextLength = INT32_MAX - 1;

// True when a prepared text of length characters can be scanned and listed.
constexpr bool PreparedLengthFits(int64_t length) {
  return length >= 0 && length <= kMaxPreparedTextLength;
}

// The refusal's text, with the limit grouped in thousands.
std::string TextTooLargeMessage();

// Checks the prepared text (strLine1): when it is too long, says so, frees
// both texts and returns false, before anything was scanned or written.
bool CheckPreparedTextLength(Engine& engine);

}  // namespace quillary
