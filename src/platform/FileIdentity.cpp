// File identity by device and inode, or by canonical path.
#include "platform/FileIdentity.h"

#include <sys/stat.h>

#include <filesystem>
#include <system_error>

namespace quillary {

std::string CanonicalPath(const std::string& path) {
  if (path.empty()) return "";
  std::error_code ec;
  // weakly_canonical resolves the part that exists and normalises the rest.
  std::filesystem::path resolved = std::filesystem::weakly_canonical(path, ec);
  if (ec) resolved = std::filesystem::absolute(path, ec).lexically_normal();
  return ec ? path : resolved.string();
}

bool SameFile(const std::string& a, const std::string& b) {
  if (a.empty() || b.empty()) return false;
  struct stat sa, sb;
  if (::stat(a.c_str(), &sa) == 0 && ::stat(b.c_str(), &sb) == 0)
    return sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
  return CanonicalPath(a) == CanonicalPath(b);
}

}  // namespace quillary
