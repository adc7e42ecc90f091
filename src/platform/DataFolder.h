// The program's data folder under the user's data folder, where the state
// file lives (for example ~/.local/share/Quillary/xqv.usr).
#pragma once

#include <string>

namespace quillary {

// The full path of fileName in folderName inside the user's data folder
// (UserDataFolder: $XDG_DATA_HOME or ~/.local/share), creating the folder
// when it is missing. Only that one folder is made: a folderName such as
// "a/b" whose "a" is missing gives the path but no folder. The user's data
// folder itself is created when missing, as the XDG base directories ask of
// programs that write there. When no user folder is known the path is
// relative to the current folder. The path is returned even when a folder
// cannot be made; writing the file then reports the reason.
std::string GetDataFilePath(const std::string& fileName, const std::string& folderName);

}  // namespace quillary
