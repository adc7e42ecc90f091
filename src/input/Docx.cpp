// Extraction of word/document.xml with libzip into the private temporary
// folder, the size and checksum questions, loading, and the clean-up.
#include "input/Docx.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zip.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "platform/Cleanup.h"
#include "platform/FileSystem.h"
#include "platform/TempFiles.h"
#include "text/ProgramText.h"

namespace quillary {

namespace {

const char* const kLineEnd = "\r\n";
const char* const kMemberName = "word/document.xml";

enum class Extraction { Ok, ChecksumFailure, Failed };

void ShowUnreadable(UserInterface& ui, const std::string& text) {
  ui.MessageBox(text, ProgramText(34), MsgIcon::Exclamation, MsgButtons::Ok);
}

std::string TempRoot(const DocxContext& context) {
  if (!context.strTempRoot.empty()) return context.strTempRoot;
  std::error_code ec;
  std::filesystem::path root = std::filesystem::temp_directory_path(ec);
  return ec ? "/tmp" : root.string();
}

// Copies the open member into the file, never more than limit bytes.
Extraction CopyMember(DocxContext& context, zip_file_t* member, int fd, int64_t limit,
                      const std::string& path) {
  std::vector<char> buffer(1 << 16);
  int64_t written = 0;
  for (int64_t sinceYield = 0;; sinceYield += static_cast<int64_t>(buffer.size())) {
    if (context.yield && sinceYield >= static_cast<int64_t>(kYieldBytes)) {
      context.yield();
      sinceYield = 0;
    }
    zip_int64_t got = zip_fread(member, buffer.data(), buffer.size());
    if (got == 0) return Extraction::Ok;
    if (got < 0) {
      zip_error_t* error = zip_file_get_error(member);
      int code = zip_error_code_zip(error);
      if (code == ZIP_ER_CRC || code == ZIP_ER_ZLIB) return Extraction::ChecksumFailure;
      ShowUnreadable(context.ui, "The document part of " + path + kLineEnd +
                                     "cannot be read: " + zip_error_strerror(error) + ".");
      return Extraction::Failed;
    }
    int64_t take = std::min<int64_t>(got, limit - written);
    if (::write(fd, buffer.data(), static_cast<size_t>(take)) != take) {
      ShowUnreadable(context.ui, "Unable to write the temporary file " +
                                     context.strDocumentXmlPath + kLineEnd + std::strerror(errno));
      return Extraction::Failed;
    }
    written += take;
    if (written >= limit) return Extraction::Ok;  // too big: the size check refuses it
  }
}

// Writes the member named exactly word/document.xml to word/document.xml in
// the run's temporary folder, whatever other names the archive holds.
Extraction ExtractZipMember(DocxContext& context, const std::string& zipPath) {
  int errorCode = 0;
  zip_t* archive = zip_open(zipPath.c_str(), ZIP_RDONLY, &errorCode);
  if (!archive) {
    zip_error_t error;
    zip_error_init_with_code(&error, errorCode);
    ShowUnreadable(context.ui, "The file " + zipPath + kLineEnd +
                                   "cannot be read as an MS Word 'docx' file: " +
                                   zip_error_strerror(&error) + ".");
    zip_error_fini(&error);
    return Extraction::Failed;
  }
  Extraction result = Extraction::Failed;
  zip_int64_t index = zip_name_locate(archive, kMemberName, 0);
  zip_file_t* member = index < 0 ? nullptr : zip_fopen_index(archive, index, 0);
  if (index < 0) {
    ShowUnreadable(context.ui, "The file " + zipPath + kLineEnd +
                                   "does not contain the document part word/document.xml.");
  } else if (!member) {
    ShowUnreadable(context.ui, "The document part of " + zipPath + kLineEnd + "cannot be read: " +
                                   zip_error_strerror(zip_get_error(archive)) + ".");
  } else {
    // Inside the folder this run holds, whatever its name has come to mean.
    int fd = -1;
    if (::mkdirat(context.folder.fd, "word", 0700) == 0)
      fd = ::openat(context.folder.fd, kMemberName,
                    O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) {
      ShowUnreadable(context.ui, "Unable to write the temporary file " +
                                     context.strDocumentXmlPath + kLineEnd + std::strerror(errno));
    } else {
      result = CopyMember(context, member, fd, context.lngDocxMaxSize + 1, zipPath);
      if (::close(fd) != 0 && result == Extraction::Ok) result = Extraction::Failed;
    }
  }
  if (member) zip_fclose(member);
  zip_discard(archive);
  return result;
}

bool LoadDocxText(DocxContext& context, std::string& text) {
  std::string errorText;
  int errorNumber = 0;
  if (!ReadWholeFile(context.strDocumentXmlPath, text, errorText, errorNumber)) {
    ShowUnreadable(context.ui, "Unable to read the temporary file " + context.strDocumentXmlPath +
                                   kLineEnd + errorText);
    return false;
  }
  RemoveDocxTempFiles(context, true, false);
  std::vector<std::string> runs;
  int64_t runningLength = 0;
  int count = CollectTextRuns(context, text, 1, runs, runningLength);
  if (context.blnStop) return true;
  text.clear();
  text.reserve(static_cast<size_t>(runningLength));
  for (int i = 0; i < count; ++i) text += runs[static_cast<size_t>(i)];
  return true;
}

}  // namespace

namespace {

// root/prefixNNN for n in 1..999.
std::string TempFolderName(const std::string& root, const std::string& prefix, int n) {
  char number[12];  // room for any int, though n has three digits
  std::snprintf(number, sizeof number, "%03d", n);
  return JoinPath(root, prefix + number);
}

// The user's folders that no run holds, wherever they stand among the names:
// a killed run's document text does not wait for the numbers to fill up.
void ReclaimLeftoverTempFolders(const std::string& root, const std::string& prefix) {
  for (int n = 1; n <= 999; ++n) ReclaimLeftoverFolder(TempFolderName(root, prefix, n));
}

}  // namespace

std::string CreateTempFolder(const std::string& root, const std::string& prefix, bool trailing,
                             LockedFolder* held) {
  if (!FolderExists(root)) return "";
  if (held) ReclaimLeftoverTempFolders(root, prefix);
  int reclaimed = 0;
  for (int n = 1; n <= 999; ++n) {
    std::string candidate = TempFolderName(root, prefix, n);
    if (::mkdir(candidate.c_str(), 0700) != 0) {
      if (errno != EEXIST) return "";
      // Left meanwhile by a run killed since: the number is free again. The
      // count bounds a name that keeps coming back.
      if (held && reclaimed < 999 && ReclaimLeftoverFolder(candidate)) {
        ++reclaimed;
        --n;
      }
      continue;
    }
    ::chmod(candidate.c_str(), 0700);  // owner-only whatever the umask
    // A run reclaiming leftovers may take the new folder before it is locked:
    // then the next number.
    if (held && !LockNewFolder(candidate, *held)) continue;
    return trailing ? candidate + "/" : candidate;
  }
  return "";
}

bool DeleteFolder(const std::string& path, std::string& failureText, bool force) {
  (void)force;  // read-only entries in an owned folder can always be removed here
  std::string folder = path;
  while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
  failureText.clear();
  if (!FolderExists(folder)) {
    failureText = std::strerror(ENOENT);
    return false;
  }
  std::error_code ec;
  std::filesystem::remove_all(folder, ec);
  if (ec) failureText = ec.message();
  return !ec;
}

void RemoveDocxTempFiles(DocxContext& context, bool show, bool keep) {
  auto report = [&](const std::string& text) {
    if (show) context.ui.MessageBox(text, "Error", MsgIcon::Exclamation, MsgButtons::Ok);
  };
  if (context.folder.fd < 0) return;  // nothing of this run's is left
  if (::unlink(context.strDocumentXmlPath.c_str()) != 0) {
    report("Error when attempting to delete " + context.strDocumentXmlPath);
    return;
  }
  std::string failure;
  std::string wordFolder = context.strTempFolder + "word";
  if (!DeleteFolder(wordFolder, failure, true)) {
    report(failure + " when attempting to delete folder " + wordFolder);
    return;
  }
  if (!keep && !RemoveTempFolder(context))
    report(std::string(std::strerror(errno)) + " when attempting to delete folder " +
           context.strTempFolder);
}

bool RemoveTempFolder(DocxContext& context) {
  if (context.folder.fd < 0) return true;
  // The path itself, without the trailing "/": a link in its place would be
  // removed, never followed.
  std::string folder = context.strTempFolder;
  while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
  // A signal no longer removes the names first: once the folder is gone,
  // another run may take them.
  for (int& ticket : context.cleanupTickets) {
    UnregisterCleanup(ticket);
    ticket = -1;
  }
  std::error_code ec;
  if (StillNames(folder, context.folder)) std::filesystem::remove_all(folder, ec);
  if (ec) errno = ec.value();
  ReleaseFolder(context.folder);
  return !ec;
}

// A signal during the run removes what the extraction makes.
void RegisterForCleanup(DocxContext& context) {
  std::string folder = context.strTempFolder;
  folder.pop_back();
  context.cleanupTickets[0] = RegisterCleanup(AT_FDCWD, context.strDocumentXmlPath, false);
  context.cleanupTickets[1] = RegisterCleanup(AT_FDCWD, folder + "/word", true);
  context.cleanupTickets[2] = RegisterCleanup(AT_FDCWD, folder, true);
}

int64_t ExtractDocxDocument(DocxContext& context, const std::string& path,
                            const std::string& prefix) {
  RemoveTempFolder(context);  // a folder still held from before
  context.strTempFolder = CreateTempFolder(TempRoot(context), prefix, true, &context.folder);
  context.lngDocumentXmlSize = 0;
  if (context.strTempFolder.empty()) return kDocxNoTempFolder;
  context.strDocumentXmlPath = context.strTempFolder + kMemberName;
  RegisterForCleanup(context);

  Extraction extraction = ExtractZipMember(context, path);
  if (extraction == Extraction::Failed) {
    RemoveTempFolder(context);
    return kDocxUnreadable;
  }
  if (extraction == Extraction::ChecksumFailure &&
      context.ui.MessageBox("Invalid checksum found when processing" + std::string(kLineEnd) +
                                path + kLineEnd + kLineEnd +
                                "Do you wish to scan this file anyway?",
                            ProgramText(1), MsgIcon::None, MsgButtons::YesNo) != MsgAnswer::Yes) {
    RemoveTempFolder(context);
    return kDocxChecksumDeclined;
  }
  context.lngDocumentXmlSize = FileLength(context.strDocumentXmlPath);
  if (context.lngDocumentXmlSize < 0) {
    // The file went away meanwhile: its own failure, never the -1 of
    // kDocxNoTempFolder that a size of -1 would pass for.
    ShowUnreadable(context.ui, "Unable to read the temporary file " + context.strDocumentXmlPath +
                                   kLineEnd + std::strerror(errno));
    context.lngDocumentXmlSize = 0;
    RemoveTempFolder(context);
    return kDocxUnreadable;
  }
  if (context.lngDocumentXmlSize > context.lngDocxMaxSize) {
    RemoveTempFolder(context);
    return kDocxTooBig;
  }
  if (context.lngDocumentXmlSize > context.lngDocxWarnSize) {
    MsgAnswer answer =
        context.ui.MessageBox(path + kLineEnd + "is rather large.  It may take awhile to scan." +
                                  kLineEnd + "Do you wish to continue?",
                              "Big file", MsgIcon::None, MsgButtons::YesNo, /*defaultNo=*/true);
    if (answer != MsgAnswer::Yes) {
      context.ui.MessageBox(std::string("You could try saving it as a text file") + kLineEnd +
                                "and applying this program to that file.",
                            "Big file", MsgIcon::None, MsgButtons::Ok);
      RemoveTempFolder(context);
      return kDocxBigDeclined;
    }
  }
  return context.lngDocumentXmlSize;
}

int GetDocxText(DocxContext& context, const std::string& path, const std::string& prefix,
                std::string& text) {
  int64_t extracted = ExtractDocxDocument(context, path, prefix);
  if (extracted < 0) return static_cast<int>(extracted);
  // Only left when loading or deleting failed, or the loading threw.
  struct Removal {
    DocxContext& context;
    ~Removal() { RemoveTempFolder(context); }
  } removal{context};
  bool loaded = LoadDocxText(context, text);
  if (!loaded) {
    text.clear();
    return kDocxUnreadable;
  }
  if (context.blnStop) {
    text.clear();
    return kDocxStopped;
  }
  return kDocxOk;
}

void ShowDocxFailure(UserInterface& ui, int code, const std::string& path) {
  if (code == kDocxNoTempFolder)
    ui.MessageBox("Unable to create temporary folder.", ProgramText(34), MsgIcon::Exclamation,
                  MsgButtons::Ok);
  if (code == kDocxTooBig)
    ui.MessageBox(path + kLineEnd + "is too large to be scanned directly." + kLineEnd + kLineEnd +
                      "Recommend saving it as a text file and" + kLineEnd +
                      "applying this program to that file.",
                  "File too big", MsgIcon::Information, MsgButtons::Ok);
}

}  // namespace quillary
