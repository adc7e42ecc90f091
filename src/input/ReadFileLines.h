// Reading a text file line by line into one joined string, with the optional
// UTF-8 repair of each line. A line ends at CR, CR LF or LF.
#pragma once

#include <cstdint>
#include <string>

#include "platform/Yield.h"

namespace quillary {

struct ReadLinesOptions {
  bool skipEmptyLines = true;
  int maxLines = 0;                 // stop after this many counted lines; 0 = the whole file
  bool decodeUtf8 = false;          // DecodeUtf8Latin1 on each line; drops a leading BOM
  bool replacePunctuation = false;  // with decodeUtf8: ReplaceUtf8Punctuation too
  bool joinWithSpace = false;       // separator " "
  bool joinWithSlash = false;       // separator " / " (when not joinWithSpace); else CR LF
  YieldFunction yield;              // called before each block is read; may be empty
};

// Returns the counted lines joined by the separator; lineCount is the number
// of lines counted (empty ones skipped are not). On a failure to open or read,
// returns "" with errorText the system's description and errorNumber its errno;
// on success both are empty / 0.
std::string ReadFileLines(const std::string& path, std::string& errorText, int& errorNumber,
                          int64_t& lineCount, const ReadLinesOptions& options);

}  // namespace quillary
