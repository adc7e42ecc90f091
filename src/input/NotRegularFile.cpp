// The kind of a non-regular file, from stat.
#include "input/NotRegularFile.h"

#include <sys/stat.h>

namespace quillary {

// Since stat follows links, a link to a folder counts as a folder. An empty path, a failed stat
// and a regular file all yield "", so that result alone doesn't prove the file exists.
std::string NonRegularFileKind(const std::string& path) {
  struct stat st;
  if (path.empty() || ::stat(path.c_str(), &st) != 0) return "";
  if (S_ISDIR(st.st_mode)) return "a folder";
  if (S_ISFIFO(st.st_mode)) return "a named pipe (FIFO)";
  if (S_ISCHR(st.st_mode) || S_ISBLK(st.st_mode)) return "a device";
  if (S_ISSOCK(st.st_mode)) return "a socket";
  return "";
}

std::string NotRegularFileText(const std::string& what, const std::string& kind) {
  return what + " is not a regular file (it is " + kind + ").";
}

}  // namespace quillary
