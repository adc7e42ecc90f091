// Whether two paths name one file, whatever their spelling: "./in.txt" and
// "in.txt", a symbolic link and its target, two hard links.
#pragma once

#include <string>

namespace quillary {

// The absolute path with ".", ".." and links of its folders resolved; for a
// name that does not exist, its folder resolved as far as it exists and the
// rest normalised. "" for "".
std::string CanonicalPath(const std::string& path);

// True when both name the same file: device and inode when both exist,
// otherwise the canonical paths. False when either is "".
bool SameFile(const std::string& a, const std::string& b);

}  // namespace quillary
