// Temporary files and folders that a run holds locked while it lives, so that
// a later run can tell the leftovers of runs that are gone (killed, the
// machine stopped) from the work of runs still going, and remove them.
#pragma once

#include <sys/types.h>

#include <string>

namespace quillary {

// Creates prefix + six random characters in the open folder folderFd,
// exclusively and owner-only, and locks it. The descriptor (read-write) or
// -1 with errno set; name gets the name made.
int CreateLockedTempFile(int folderFd, const std::string& prefix, std::string& name);

// Removes the files prefix + six characters in folderFd that belong to this
// user and that no process holds locked.
void ReclaimLeftoverTempFiles(int folderFd, const std::string& prefix);

// A folder made by this run: locked while the descriptor is open.
struct LockedFolder {
  int fd = -1;
  dev_t device = 0;
  ino_t inode = 0;
};

// Locks the folder just made at path; false (nothing held) when the name no
// longer holds it (a reclaiming run took it in between).
bool LockNewFolder(const std::string& path, LockedFolder& folder);

// Whether path still names the locked folder (never through a link).
bool StillNames(const std::string& path, const LockedFolder& folder);

// Closes the descriptor, and so the lock.
void ReleaseFolder(LockedFolder& folder);

// When path is a folder of this user that no process holds locked (a
// leftover), removes it with everything in it. True when it was removed.
bool ReclaimLeftoverFolder(const std::string& path);

}  // namespace quillary
