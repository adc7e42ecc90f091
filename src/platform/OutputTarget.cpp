// Output paths: links are resolved here, by hand, so that each one can be
// checked before it is followed.
#include "platform/OutputTarget.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

#include "platform/FileIdentity.h"
#include "platform/FileSystem.h"

namespace quillary {
namespace {

constexpr int kMaxLinks = 40;  // as the kernel's own limit

OutputTarget Refused(int errorNumber, const std::string& text = "") {
  OutputTarget target;
  target.kind = OutputTarget::Kind::Refused;
  target.errorNumber = errorNumber;
  target.error = text.empty() ? std::strerror(errorNumber) : text;
  return target;
}

OutputTarget Named(OutputTarget::Kind kind, const std::string& path) {
  OutputTarget target;
  target.kind = kind;
  target.path = path;
  return target;
}

// Links of the user or of the system; another user's link in a shared
// folder may have been planted there.
bool MayFollow(const struct stat& link) {
  return link.st_uid == ::geteuid() || link.st_uid == 0;
}

// The end of the chain of links from path: a file that is no link, or a name
// that does not exist.
OutputTarget FollowLinks(std::string path) {
  for (int hops = 0; hops <= kMaxLinks; ++hops) {
    struct stat st;
    if (::lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode))
      return Named(OutputTarget::Kind::Replace, path);
    if (!MayFollow(st))
      return Refused(EPERM, "The file is a link that belongs to another user: it is not followed.");
    std::vector<char> buffer(4096);
    ssize_t n = ::readlink(path.c_str(), buffer.data(), buffer.size());
    if (n <= 0 || static_cast<size_t>(n) >= buffer.size()) return Refused(ENAMETOOLONG);
    std::string next(buffer.data(), static_cast<size_t>(n));
    path = next[0] == '/' ? next : JoinPath(FolderOf(path), next);
  }
  return Refused(ELOOP);
}

// The system's own names of devices and pipes (/dev/stdout, /dev/fd/N,
// /proc/self/fd/N): the user names the device with them.
bool IsSystemName(const std::string& named, const struct stat& link) {
  if (!MayFollow(link)) return false;
  std::string folder = CanonicalPath(FolderOf(named).empty() ? "." : FolderOf(named));
  for (const char* system : {"/dev", "/proc"}) {
    const size_t n = std::strlen(system);
    if (folder.compare(0, n, system) == 0 && (folder.size() == n || folder[n] == '/')) return true;
  }
  return false;
}

bool IsSpecial(const struct stat& st) {
  return !S_ISREG(st.st_mode) && !S_ISDIR(st.st_mode);
}

}  // namespace

OutputTarget ResolveOutputTarget(const std::string& named, bool regularOnly) {
  struct stat link;
  if (::lstat(named.c_str(), &link) != 0) return Named(OutputTarget::Kind::Replace, named);
  if (!S_ISLNK(link.st_mode)) {
    // A folder fails as it did, when the file is put in place.
    if (!IsSpecial(link)) return Named(OutputTarget::Kind::Replace, named);
    if (regularOnly) return Refused(EINVAL, "An index file can only be a regular file.");
    return Named(OutputTarget::Kind::Direct, named);
  }
  struct stat target;
  if (::stat(named.c_str(), &target) == 0) {
    if (S_ISDIR(target.st_mode)) return Refused(EISDIR);
    if (IsSpecial(target)) {
      if (!regularOnly && IsSystemName(named, link))
        return Named(OutputTarget::Kind::Direct, named);
      return Refused(EPERM, "The file is a link to a device or pipe: it is not written through.");
    }
  }
  return FollowLinks(named);
}

}  // namespace quillary
