// Wildcard matching with one backtrack point per "*": linear for patterns
// with a single star, never exponential.
#include "engine/Pattern.h"

namespace quillary {

namespace {
bool MatchesOne(char p, char c) {
  if (p == '?') return true;
  if (p == '#') return c >= '0' && c <= '9';
  return p == c;
}
}  // namespace

bool MatchesPattern(std::string_view text, std::string_view pattern) {
  size_t t = 0, p = 0;
  size_t starP = std::string_view::npos, starT = 0;
  while (t < text.size()) {
    if (p < pattern.size() && pattern[p] == '*') {
      starP = p++;
      starT = t;
    } else if (p < pattern.size() && MatchesOne(pattern[p], text[t])) {
      ++p;
      ++t;
    } else if (starP != std::string_view::npos) {
      p = starP + 1;
      t = ++starT;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == '*') ++p;
  return p == pattern.size();
}

}  // namespace quillary
