// Small POSIX file-system helpers the engine needs: existence, sizes, whole-file
// reads, the program's and the user's folders, and atomic replacement of files.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

#include "platform/Yield.h"

namespace quillary {

bool FileExists(const std::string& path);  // a file (not a folder); "" gives false
bool FolderExists(const std::string& path);
// Length in bytes; -1 when the file cannot be examined.
int64_t FileLength(const std::string& path);

// Reads a whole file into bytes. On failure returns false and sets errorText to
// the system's description and errorNumber to errno.
bool ReadWholeFile(const std::string& path, std::string& bytes, std::string& errorText,
                   int& errorNumber);

// The folder part of a path ("" when it has none) and the name part.
std::string FolderOf(const std::string& path);
std::string JoinPath(const std::string& folder, const std::string& name);

// The folder holding this program's data files (xqv.dat, stop words, help): the
// executable's own folder when xqv.dat lies there (a build tree), otherwise
// ../share/quillary beside it (an installed tree).
std::string FindProgramFolder();

// The per-user data folder of the XDG base directories: $XDG_DATA_HOME, or
// ~/.local/share when it is unset or not absolute. "" when neither is known.
std::string UserDataFolder();

// Writes a file so that the target is replaced only when everything was
// written: the bytes go to a temporary file in the target's folder, which
// Commit() renames over the target. Destroying an uncommitted AtomicFile
// removes the temporary file, leaving any old target whole; so does a
// SIGTERM, SIGINT or SIGHUP (Cleanup.h), and a later write of the same
// target removes the temporary files of writes that were killed. A target
// that is a device or a pipe (/dev/null, a FIFO) is written into directly
// instead; a link is written through as OutputTarget.h says. The new file
// keeps the old one's permissions, never its set-user-ID, set-group-ID or
// sticky bits.
class AtomicFile {
 public:
  // regularOnly: only a regular file may stand at the target (an index file).
  explicit AtomicFile(std::string targetPath, bool regularOnly = false);
  ~AtomicFile();
  AtomicFile(const AtomicFile&) = delete;
  AtomicFile& operator=(const AtomicFile&) = delete;

  // Creates the temporary file. False with Error() set when it cannot.
  bool Open();
  bool Write(const char* data, size_t size);
  bool Write(const std::string& bytes) { return Write(bytes.data(), bytes.size()); }
  // Flushes, closes and renames over the target. False with Error() set on
  // failure. With a yield, the wait for the disk (the sync of a large file
  // takes a while) is made on a worker thread while the caller yields.
  bool Commit(const YieldFunction& yield = {});
  // Removes the temporary file without touching the target.
  void Discard();

  FILE* Stream() { return file_; }
  // The target is written into directly (a device or a pipe): nothing can
  // be rewritten in place, and nothing is kept back on failure.
  bool Direct() const { return direct_; }
  // The temporary file's name in the target's folder; "" when there is none.
  const std::string& TempName() const { return tempName_; }
  // The system's description of the first failure, and its errno.
  const std::string& Error() const { return error_; }
  int ErrorNumber() const { return errorNumber_; }

 private:
  void Fail();
  bool OpenDirect();
  bool OpenTemporary(const std::string& replaced);
  void Release();
  void StartWriteback();
  static constexpr size_t kWritebackStep = size_t{8} << 20;
  size_t unsynced_ = 0;  // bytes written since the disk was last asked to start
  std::string target_;
  bool regularOnly_;
  // The folder of the file replaced, open: the temporary file is made,
  // renamed and removed relative to it, even if the folder is renamed.
  int folderFd_ = -1;
  std::string name_;  // the replaced file's name in that folder
  std::string tempName_;
  int lockFd_ = -1;  // holds the temporary file's lock until it is gone
  int cleanupTicket_ = -1;
  FILE* file_ = nullptr;
  bool direct_ = false;
  std::string error_;
  int errorNumber_ = 0;
};

// Writes bytes to path atomically; on failure returns false with the error.
bool WriteFileAtomically(const std::string& path, const std::string& bytes, std::string& errorText,
                         int& errorNumber);

}  // namespace quillary
