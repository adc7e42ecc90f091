// A context line taken apart for an export: the left context, the keyword as
// it stands in the document and the right context, which together give the
// line again.
#pragma once

#include <cstdint>
#include <string_view>

namespace quillary {

struct LineParts {
  std::string_view left, keyword, right;  // views into the line
};

// Splits line, cut around the keyword at 1-based position (wordLength
// characters) of text, where that keyword stands in it: the one with the text
// before it and after it in the line as in the document (line-break marks
// " / " read as one space unless they are shown), and of those the one with
// most left context within contextSize words. Letters and digits joined to it
// are part of the keyword (a plural's "s", as the listing marks it). A line that holds no such
// keyword (it cannot be told apart) is all left context.
LineParts SplitContextLine(std::string_view line, std::string_view text, int64_t position,
                           size_t wordLength, int contextSize, bool showLineBreaks);

}  // namespace quillary
