// File identity by device and inode, or by canonical path.
#include "platform/FileIdentity.h"

#include <sys/stat.h>

#include <filesystem>
#include <system_error>

namespace quillary {

namespace {

// A link to a name that does not exist yet stands for that name: writing
// through it makes that file.
std::string FollowDanglingLinks(std::string path) {
  for (int hops = 0; hops < 40; ++hops) {
    struct stat st;
    if (::lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode) || ::stat(path.c_str(), &st) == 0)
      break;
    std::error_code ec;
    std::filesystem::path target = std::filesystem::read_symlink(path, ec);
    if (ec) break;
    path = (std::filesystem::path(path).parent_path() / target).string();
  }
  return path;
}

}  // namespace

std::string CanonicalPath(const std::string& path) {
  if (path.empty()) return "";
  std::error_code ec;
  // weakly_canonical resolves the part that exists and normalises the rest.
  std::filesystem::path resolved = std::filesystem::weakly_canonical(FollowDanglingLinks(path), ec);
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
