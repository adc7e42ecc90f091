// Finding the keyword in its context line. The line was cut from the text
// around the keyword, so of the places where the keyword's characters stand
// in the line, the right one is where the line agrees with the text on both
// sides.
#include "output/LineParts.h"

#include <algorithm>

#include "output/ContextLine.h"

namespace quillary {

namespace {

// A line-break mark " / " of the text at index slash, which a line without
// line breaks shown holds as one space.
bool IsMarkSlash(std::string_view text, size_t slash) {
  return slash >= 1 && slash + 1 < text.size() && text[slash] == '/' && text[slash - 1] == ' ' &&
         text[slash + 1] == ' ';
}

// The part of the line before at ends as the text ends before end.
bool LeftAgrees(std::string_view line, size_t at, std::string_view text, size_t end,
                bool showLineBreaks) {
  size_t l = at, t = end;
  while (l > 0) {
    if (t == 0) return false;
    if (line[l - 1] == text[t - 1]) {
      --l;
      --t;
    } else if (!showLineBreaks && IsMarkSlash(text, t - 1)) {
      t -= 2;  // the slash and the space before it; the space after it matched
    } else {
      return false;
    }
  }
  return true;
}

// The part of the line from at on starts as the text starts from start.
bool RightAgrees(std::string_view line, size_t at, std::string_view text, size_t start,
                 bool showLineBreaks) {
  size_t l = at, t = start;
  while (l < line.size()) {
    if (t >= text.size()) return false;
    if (line[l] == text[t]) {
      ++l;
      ++t;
    } else if (!showLineBreaks && IsMarkSlash(text, t)) {
      t += 2;  // the slash and the space after it; the space before it matched
    } else {
      return false;
    }
  }
  return true;
}

// Words of a left context: pieces between spaces, line-break marks left out.
int WordsIn(std::string_view left) {
  int words = 0;
  size_t i = 0;
  while (i < left.size()) {
    while (i < left.size() && left[i] == ' ') ++i;
    size_t start = i;
    while (i < left.size() && left[i] != ' ') ++i;
    std::string_view piece = left.substr(start, i - start);
    if (!piece.empty() && piece != "/") ++words;
  }
  return words;
}

bool IsWordCharacter(char c) {
  return IsTableLetter(c) || (c >= '0' && c <= '9');
}

// The keyword at at with the letters and digits joined to it on either side:
// a plural's "s" (which the listing marks with the word) and the rest of a
// word longer than the table keeps.
LineParts WholeWordAt(std::string_view line, size_t at, size_t wordLength) {
  size_t end = at + wordLength;
  while (at > 0 && IsWordCharacter(line[at - 1])) --at;
  while (end < line.size() && IsWordCharacter(line[end])) ++end;
  return {line.substr(0, at), line.substr(at, end - at), line.substr(end)};
}

}  // namespace

LineParts SplitContextLine(std::string_view line, std::string_view text, int64_t position,
                           size_t wordLength, int contextSize, bool showLineBreaks) {
  LineParts parts{line, {}, {}};
  if (position < 1 || static_cast<size_t>(position - 1) + wordLength > text.size() ||
      wordLength == 0)
    return parts;
  const size_t start = static_cast<size_t>(position - 1);
  const std::string_view keyword = text.substr(start, wordLength);
  bool found = false;
  for (size_t at = line.find(keyword); at != std::string_view::npos;
       at = line.find(keyword, at + 1)) {
    if (!LeftAgrees(line, at, text, start, showLineBreaks) ||
        !RightAgrees(line, at + wordLength, text, start + wordLength, showLineBreaks))
      continue;
    if (found && WordsIn(line.substr(0, at)) > contextSize) break;
    parts = WholeWordAt(line, at, wordLength);
    found = true;
  }
  return parts;
}

}  // namespace quillary
