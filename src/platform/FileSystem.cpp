// POSIX implementation of the file-system helpers.
#include "platform/FileSystem.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <system_error>
#include <vector>

#include "platform/Cleanup.h"
#include "platform/OutputTarget.h"
#include "platform/TempFiles.h"

namespace quillary {

namespace {

// fsync; with a yield, on a worker thread while the caller yields. False
// with errno set on failure.
bool Sync(int fd, const YieldFunction& yield) {
  if (!yield) return ::fsync(fd) == 0;
  std::future<int> error;
  try {
    error = std::async(std::launch::async, [fd] { return ::fsync(fd) == 0 ? 0 : errno; });
  } catch (const std::system_error&) {
    return ::fsync(fd) == 0;  // no thread to be had
  }
  const int number = WaitYielding(error, yield);
  if (number != 0) errno = number;
  return number == 0;
}

}  // namespace

bool FileExists(const std::string& path) {
  struct stat st;
  return !path.empty() && ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool FolderExists(const std::string& path) {
  struct stat st;
  return !path.empty() && ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

int64_t FileLength(const std::string& path) {
  struct stat st;
  if (path.empty() || ::stat(path.c_str(), &st) != 0) return -1;
  return static_cast<int64_t>(st.st_size);
}

bool ReadWholeFile(const std::string& path, std::string& bytes, std::string& errorText,
                   int& errorNumber) {
  bytes.clear();
  errorText.clear();
  errorNumber = 0;
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    errorNumber = errno;
    errorText = std::strerror(errorNumber);
    return false;
  }
  struct stat st;
  if (::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode)) {
    ::close(fd);
    errorNumber = EISDIR;
    errorText = std::strerror(errorNumber);
    return false;
  }
  if (st.st_size > 0) bytes.reserve(static_cast<size_t>(st.st_size));
  std::vector<char> buffer(1 << 20);
  for (;;) {
    ssize_t n = ::read(fd, buffer.data(), buffer.size());
    if (n == 0) break;
    if (n < 0) {
      if (errno == EINTR) continue;
      errorNumber = errno;
      errorText = std::strerror(errorNumber);
      ::close(fd);
      bytes.clear();
      return false;
    }
    bytes.append(buffer.data(), static_cast<size_t>(n));
  }
  ::close(fd);
  return true;
}

std::string FolderOf(const std::string& path) {
  size_t slash = path.rfind('/');
  if (slash == std::string::npos) return "";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

std::string JoinPath(const std::string& folder, const std::string& name) {
  if (folder.empty()) return name;
  if (folder.back() == '/') return folder + name;
  return folder + "/" + name;
}

std::string FindProgramFolder() {
  std::vector<char> buffer(4096);
  ssize_t n = ::readlink("/proc/self/exe", buffer.data(), buffer.size() - 1);
  if (n <= 0) return ".";
  std::string exeFolder = FolderOf(std::string(buffer.data(), static_cast<size_t>(n)));
  if (FileExists(JoinPath(exeFolder, "xqv.dat"))) return exeFolder;
  std::string installed = JoinPath(FolderOf(exeFolder), "share/quillary");
  if (FolderExists(installed)) return installed;
  return exeFolder;
}

std::string UserDataFolder() {
  const char* xdg = std::getenv("XDG_DATA_HOME");
  if (xdg && xdg[0] == '/') return xdg;
  const char* home = std::getenv("HOME");
  if (home && home[0] == '/') return JoinPath(home, ".local/share");
  return "";
}

AtomicFile::AtomicFile(std::string targetPath, bool regularOnly)
    : target_(std::move(targetPath)), regularOnly_(regularOnly) {}

AtomicFile::~AtomicFile() {
  Discard();
}

void AtomicFile::Fail() {
  if (errorNumber_ == 0) {
    errorNumber_ = errno ? errno : EIO;
    error_ = std::strerror(errorNumber_);
  }
}

bool AtomicFile::Open() {
  OutputTarget target = ResolveOutputTarget(target_, regularOnly_);
  if (target.kind == OutputTarget::Kind::Refused) {
    errorNumber_ = target.errorNumber;
    error_ = target.error;
    return false;
  }
  // A device or a pipe (/dev/null, a FIFO) is written into as it is: a file
  // renamed over it would put an ordinary file in its place.
  if (target.kind == OutputTarget::Kind::Direct) return OpenDirect();
  return OpenTemporary(target.path);
}

bool AtomicFile::OpenTemporary(const std::string& replaced) {
  std::string folder = FolderOf(replaced);
  name_ = replaced.substr(folder.empty() ? 0 : replaced.rfind('/') + 1);
  const char* folderPath = folder.empty() ? "." : folder.c_str();
  folderFd_ = ::open(folderPath, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  // A folder that may be written but not listed: no leftovers can be found.
  if (folderFd_ < 0 && errno == EACCES)
    folderFd_ = ::open(folderPath, O_PATH | O_DIRECTORY | O_CLOEXEC);
  if (folderFd_ < 0) {
    Fail();
    return false;
  }
  const std::string prefix = "." + name_ + ".tmp-";
  ReclaimLeftoverTempFiles(folderFd_, prefix);
  int fd = CreateLockedTempFile(folderFd_, prefix, tempName_);
  if (fd < 0) {
    Fail();
    tempName_.clear();
    Release();
    return false;
  }
  cleanupTicket_ = RegisterCleanup(folderFd_, tempName_, false);
  lockFd_ = ::fcntl(fd, F_DUPFD_CLOEXEC, 0);
  // Keep the permissions an ordinary new file would get (the file is made
  // 0600), or the old file's, but no set-ID or sticky bit of it.
  mode_t mask = ::umask(0);
  ::umask(mask);
  struct stat st;
  ::fchmod(fd,
           ::fstatat(folderFd_, name_.c_str(), &st, 0) == 0 ? (st.st_mode & 0777) : (0666 & ~mask));
  file_ = ::fdopen(fd, "wb");
  if (!file_) {
    Fail();
    ::close(fd);
    Discard();
    return false;
  }
  return true;
}

// Lets go of the temporary file's name, its lock and the folder.
void AtomicFile::Release() {
  UnregisterCleanup(cleanupTicket_);
  cleanupTicket_ = -1;
  if (lockFd_ >= 0) ::close(lockFd_);
  lockFd_ = -1;
  if (folderFd_ >= 0) ::close(folderFd_);
  folderFd_ = -1;
  tempName_.clear();
}

bool AtomicFile::OpenDirect() {
  int fd = ::open(target_.c_str(), O_WRONLY | O_CLOEXEC);
  if (fd < 0 || !(file_ = ::fdopen(fd, "wb"))) {
    Fail();
    if (fd >= 0) ::close(fd);
    return false;
  }
  direct_ = true;
  return true;
}

bool AtomicFile::Write(const char* data, size_t size) {
  if (!file_) return false;
  if (size > 0 && std::fwrite(data, 1, size, file_) != size) {
    Fail();
    return false;
  }
  unsynced_ += size;
  if (unsynced_ >= kWritebackStep && !direct_) StartWriteback();
  return true;
}

// Has the disk start on what is written so far, so that the sync at commit
// finds little left to do: a large listing is then on disk almost as soon
// as it is made. Only a hint; a failure shows at the sync.
void AtomicFile::StartWriteback() {
  unsynced_ = 0;
  if (std::fflush(file_) != 0) return;
  ::sync_file_range(::fileno(file_), 0, 0, SYNC_FILE_RANGE_WRITE);
}

bool AtomicFile::Commit(const YieldFunction& yield) {
  if (!file_) {
    if (errorNumber_ == 0) {
      errorNumber_ = EBADF;
      error_ = std::strerror(EBADF);
    }
    return false;
  }
  bool ok = std::fflush(file_) == 0 && (direct_ || Sync(::fileno(file_), yield));
  if (!ok) Fail();
  if (std::fclose(file_) != 0 && ok) {
    Fail();
    ok = false;
  }
  file_ = nullptr;
  if (direct_) return ok;
  if (ok && ::renameat(folderFd_, tempName_.c_str(), folderFd_, name_.c_str()) != 0) {
    Fail();
    ok = false;
  }
  if (!ok) ::unlinkat(folderFd_, tempName_.c_str(), 0);
  Release();
  return ok;
}

void AtomicFile::Discard() {
  if (file_) {
    std::fclose(file_);
    file_ = nullptr;
  }
  if (!tempName_.empty()) ::unlinkat(folderFd_, tempName_.c_str(), 0);
  Release();
}

bool WriteFileAtomically(const std::string& path, const std::string& bytes, std::string& errorText,
                         int& errorNumber) {
  AtomicFile file(path);
  bool ok = file.Open() && file.Write(bytes) && file.Commit();
  errorText = ok ? "" : file.Error();
  errorNumber = ok ? 0 : file.ErrorNumber();
  return ok;
}

}  // namespace quillary
