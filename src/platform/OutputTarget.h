// What an output path names, and so how it is written: a regular file (or a
// new one) is replaced atomically; a device or pipe the user named is written
// into (also by the system's names for one, /dev/stdout); a link is followed
// to a regular file only when it belongs to the user running the program (or
// to the system), never to a device, pipe or folder.
#pragma once

#include <string>

namespace quillary {

struct OutputTarget {
  enum class Kind { Replace, Direct, Refused };
  Kind kind = Kind::Replace;
  // Replace: the file to put in place (a link's final target); Direct: the
  // path as named.
  std::string path;
  // Refused: errno and the description shown.
  int errorNumber = 0;
  std::string error;
};

// regularOnly: the file must be a regular one (an index file): a device or a
// pipe is refused even when named directly.
OutputTarget ResolveOutputTarget(const std::string& named, bool regularOnly);

}  // namespace quillary
