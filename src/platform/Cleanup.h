// What a run makes and must not leave behind (temporary files and folders):
// when SIGTERM, SIGINT or SIGHUP ends the program, the registered names are
// removed and the signal then ends the program as it would have. The
// handlers are installed with the first registration, for the signals that
// still have their default action (an ignored SIGHUP stays ignored).
#pragma once

#include <string>

namespace quillary {

// Registers a file or an empty-once-its-files-are-gone folder, name relative
// to the open folder folderFd (AT_FDCWD for a name relative to the working
// folder or absolute). Files are removed first, then folders, innermost
// first. Returns a ticket for UnregisterCleanup; -1 when the registry is full
// (the name is then only reclaimed by a later run).
int RegisterCleanup(int folderFd, const std::string& name, bool isFolder);

// The name is gone or kept on purpose: a signal no longer removes it.
void UnregisterCleanup(int ticket);

}  // namespace quillary
