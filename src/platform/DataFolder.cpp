// Locating and creating the program's data folder.
#include "platform/DataFolder.h"

#include <sys/stat.h>

#include "platform/FileSystem.h"

namespace quillary {
namespace {

// Private to the user, as the XDG base directories recommend.
constexpr mode_t kFolderMode = 0700;

// Makes every missing folder of an absolute path.
void MakeFolders(const std::string& path) {
  for (size_t slash = path.find('/', 1);; slash = path.find('/', slash + 1)) {
    std::string part = path.substr(0, slash);
    if (!FolderExists(part)) ::mkdir(part.c_str(), kFolderMode);
    if (slash == std::string::npos) return;
  }
}

}  // namespace

std::string GetDataFilePath(const std::string& fileName, const std::string& folderName) {
  std::string base = UserDataFolder();
  if (!base.empty() && !FolderExists(base)) MakeFolders(base);
  std::string folder = JoinPath(base, folderName);
  if (!folderName.empty() && !FolderExists(folder)) ::mkdir(folder.c_str(), kFolderMode);
  return JoinPath(folder, fileName);
}

}  // namespace quillary
