// Locks are flock(2) locks: the kernel drops them with the last descriptor,
// however the process ended. A name is created first and locked after: the
// creator checks, once it holds the lock, that its name still names its file,
// so a reclaiming run that came in between costs only a retry.
#include "platform/TempFiles.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <system_error>

namespace quillary {
namespace {

constexpr int kSuffixLength = 6;
constexpr int kAttempts = 100;

std::string RandomSuffix() {
  static const char kChars[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  unsigned char bytes[kSuffixLength];
  if (::getrandom(bytes, sizeof bytes, 0) != static_cast<ssize_t>(sizeof bytes))
    for (auto& b : bytes) b = static_cast<unsigned char>(std::rand());
  std::string suffix;
  for (unsigned char b : bytes) suffix += kChars[b % (sizeof kChars - 1)];
  return suffix;
}

bool SameInode(const struct stat& a, const struct stat& b) {
  return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// The name in folderFd still names the file open as fd.
bool NameHoldsFile(int folderFd, const char* name, int fd) {
  struct stat byName, byFd;
  return ::fstatat(folderFd, name, &byName, AT_SYMLINK_NOFOLLOW) == 0 && ::fstat(fd, &byFd) == 0 &&
         SameInode(byName, byFd);
}

bool IsLeftoverName(const char* entry, const std::string& prefix) {
  return std::strncmp(entry, prefix.c_str(), prefix.size()) == 0 &&
         std::strlen(entry) == prefix.size() + kSuffixLength;
}

// An open file of this user that nobody holds: the lock is taken and kept
// until fd is closed.
bool TakeUnheld(int fd, bool folder) {
  struct stat st;
  return ::fstat(fd, &st) == 0 && st.st_uid == ::geteuid() &&
         (folder ? S_ISDIR(st.st_mode) : S_ISREG(st.st_mode)) &&
         ::flock(fd, LOCK_EX | LOCK_NB) == 0;
}

}  // namespace

int CreateLockedTempFile(int folderFd, const std::string& prefix, std::string& name) {
  for (int attempt = 0; attempt < kAttempts; ++attempt) {
    name = prefix + RandomSuffix();
    int fd =
        ::openat(folderFd, name.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) {
      if (errno == EEXIST) continue;
      return -1;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0 && NameHoldsFile(folderFd, name.c_str(), fd)) return fd;
    ::close(fd);  // reclaimed in between: another name
  }
  errno = EEXIST;
  return -1;
}

void ReclaimLeftoverTempFiles(int folderFd, const std::string& prefix) {
  int listFd = ::dup(folderFd);
  DIR* folder = listFd < 0 ? nullptr : ::fdopendir(listFd);
  if (!folder) {
    if (listFd >= 0) ::close(listFd);
    return;
  }
  ::rewinddir(folder);
  while (const dirent* entry = ::readdir(folder)) {
    if (!IsLeftoverName(entry->d_name, prefix)) continue;
    int fd = ::openat(folderFd, entry->d_name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) continue;
    if (TakeUnheld(fd, false) && NameHoldsFile(folderFd, entry->d_name, fd))
      ::unlinkat(folderFd, entry->d_name, 0);
    ::close(fd);
  }
  ::closedir(folder);
}

bool LockNewFolder(const std::string& path, LockedFolder& folder) {
  int fd = ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  struct stat st;
  if (fd < 0) return false;
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0 || ::fstat(fd, &st) != 0) {
    ::close(fd);
    return false;
  }
  folder = {fd, st.st_dev, st.st_ino};
  if (StillNames(path, folder)) return true;
  ReleaseFolder(folder);
  return false;
}

bool StillNames(const std::string& path, const LockedFolder& folder) {
  struct stat st;
  return folder.fd >= 0 && ::lstat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode) &&
         st.st_dev == folder.device && st.st_ino == folder.inode;
}

void ReleaseFolder(LockedFolder& folder) {
  if (folder.fd >= 0) ::close(folder.fd);
  folder = {};
}

bool ReclaimLeftoverFolder(const std::string& path) {
  int fd = ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return false;
  bool removed = false;
  struct stat st;
  if (TakeUnheld(fd, true) && ::fstat(fd, &st) == 0 &&
      StillNames(path, LockedFolder{fd, st.st_dev, st.st_ino})) {
    std::error_code ec;
    std::filesystem::remove_all(path, ec);  // the path itself: a link inside is not followed
    removed = !ec;
  }
  ::close(fd);
  return removed;
}

}  // namespace quillary
