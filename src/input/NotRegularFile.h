// Telling a path that names something other than a regular file (a folder, a
// pipe, a device) from one that names nothing, for the refusals of inputs and
// word lists: only regular files are read.
#pragma once

#include <string>

namespace quillary {

// "a folder", "a named pipe (FIFO)", "a device", "a socket" when the path
// (followed through links) is one of them; "" when it is a regular file or
// when nothing can be found there.
std::string NonRegularFileKind(const std::string& path);

// The refusal of such a file, named as what (e.g. "Input file", "The stop
// words file"): "<what> is not a regular file (it is a folder)."
std::string NotRegularFileText(const std::string& what, const std::string& kind);

}  // namespace quillary
