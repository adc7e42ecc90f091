// The text of the index file, before compression: the input's digest, the
// creation stamp, three header numbers written " N ", then one line
// "word*rank*frequency*next*positions" per table entry, the positions in the
// fixed-width form (intPositionWidth digits each, no separator). CR LF lines.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "engine/Engine.h"
#include "platform/Yield.h"

namespace quillary {

// The exact length of the text, or -1 when the table cannot be written (a
// width outside 1..10, a position that does not fit it, a frequency that is
// not the number of positions, a word holding "*" or a line end).
int64_t IndexTextSize(const Engine& engine, const std::string& digest, const std::string& stamp);

// Hands the text to write in pieces of about a megabyte (a long entry line
// is split); stops with false when write does. Call only after
// IndexTextSize accepted the table. yield runs after each entry.
bool ProduceIndexText(const Engine& engine, const std::string& digest, const std::string& stamp,
                      const std::function<bool(std::string_view)>& write,
                      const std::function<void()>& yield);

// " 123 " -> 123: a decimal number with spaces around it, 0 to 2147483647.
bool ParseHeaderNumber(std::string_view text, int64_t& value);

// What an entry line may hold.
struct IndexLimits {
  int32_t numWords = 0;     // ranks and links lie in 0..numWords
  int width = 0;            // digits per position
  int64_t maxPosition = 0;  // positions lie in 1..maxPosition
  size_t maxWordLength = 30;
};

// Parses one entry line into entry (blnIncluded set, strSortKey empty);
// yield is called between pieces of kYieldBytes of a long positions field.
bool ParseEntryLine(std::string_view line, const IndexLimits& limits, WordEntry& entry,
                    const YieldFunction& yield = {});

}  // namespace quillary
