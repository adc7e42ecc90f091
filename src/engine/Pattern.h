// The keyword patterns: "*" any run of characters (possibly none), "?" any one
// character, "#" any one digit 0-9; every other character stands for itself.
// Case-sensitive, by character code.
#pragma once

#include <string_view>

namespace quillary {

bool MatchesPattern(std::string_view text, std::string_view pattern);

}  // namespace quillary
