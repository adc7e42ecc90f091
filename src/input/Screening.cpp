// File screening: the probe of the first bytes, the line-end analysis, the
// refusal messages, and the DOCX signature test.
#include "input/Screening.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <vector>

#include "input/ReadFileLines.h"
#include "input/TextOps.h"
#include "platform/FileSystem.h"
#include "text/ProgramText.h"

namespace quillary {

namespace {

const char* const kLineEnd = "\r\n";

// Reads up to count bytes from the start of the file; -1 with errno on failure.
ssize_t ReadStart(const std::string& path, unsigned char* bytes, size_t count) {
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return -1;
  size_t got = 0;
  // One read may deliver fewer bytes than asked for, so the loop goes on until count is reached or
  // the file ends; a short file gives a smaller result, not an error.
  while (got < count) {
    ssize_t n = ::read(fd, bytes + got, count - got);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      // close may overwrite errno, and the callers tell a denied permission from other failures by
      // it.
      int saved = errno;
      ::close(fd);
      errno = saved;
      return -1;
    }
    if (n == 0) break;
    got += static_cast<size_t>(n);
  }
  ::close(fd);
  return static_cast<ssize_t>(got);
}

// The first ten non-empty lines declare UTF-8, or hold typographic punctuation.
bool DeclaresUtf8(const std::string& path) {
  std::string errorText;
  int errorNumber = 0;
  int64_t lineCount = 0;
  ReadLinesOptions options;
  // decodeUtf8 stays off, so the searches below see the bytes as they are in the file.
  options.maxLines = 10;
  std::string lines = ReadFileLines(path, errorText, errorNumber, lineCount, options);
  // An unreadable file counts as undeclared here.
  if (errorNumber != 0) return false;
  if (lines.find("charset=UTF-8") != std::string::npos) return true;
  if (lines.find("charset=\"UTF-8\"") != std::string::npos) return true;
  // E2 80 begins the three-byte UTF-8 form of U+2000 to U+203F, where the dashes and curly quotes
  // lie.
  return lines.find("\xE2\x80") != std::string::npos;
}

// Only the first byteLimit bytes decide: a file whose first CR comes after them is judged by its
// LFs alone. Both kinds of line end, or neither, give kFileKindWindows.
int LineEndKind(const std::string& path, int64_t byteLimit) {
  int64_t length = FileLength(path);
  // A negative length or limit becomes 0 before the cast, which would otherwise turn it into a
  // huge buffer size.
  size_t count = static_cast<size_t>(std::max<int64_t>(0, std::min(length, byteLimit)));
  std::vector<unsigned char> bytes(count);
  ssize_t got = ReadStart(path, bytes.data(), count);
  if (got < 0) return errno == EACCES ? kFilePermissionDenied : kFileOtherFailure;
  if (got == 0) return kFileZeroLength;
  bool hasLf = false, hasCr = false;
  for (ssize_t i = 0; i < got; ++i) {
    hasLf |= bytes[i] == '\n';
    hasCr |= bytes[i] == '\r';
  }
  if (hasCr && !hasLf) return kFileKindMac;
  if (hasLf && !hasCr) return kFileKindUnix;
  return kFileKindWindows;
}

void Refuse(UserInterface& ui, const std::string& text) {
  ui.MessageBox(text, "Fatal error", MsgIcon::Information, MsgButtons::Ok);
}

}  // namespace

bool HasTextExtension(const std::string& path) {
  static const char* const kExtensions[] = {"prn",  "csv", "xhtml", "xhtm", "shtml", "shtm",
                                            "html", "htm", "xml",   "log",  "txt"};
  std::string extension = GetExtension(path, true);
  for (const char* e : kExtensions)
    if (extension == e) return true;
  return false;
}

// The tests run from cheap to costly, and the first match wins. The positive codes returned here
// are the probe's own and overlap FileKind: 3 means UTF-8 here but kFileKindMac there, so
// ClassifyTextFile has to translate them.
int ProbeFileStart(const std::string& path, bool charsetCheck) {
  if (path.empty()) return kFileEmptyPath;
  if (!FileExists(path)) return kFileNotFound;
  int64_t length = FileLength(path);
  unsigned char b[5] = {0, 0, 0, 0, 0};
  ssize_t got = ReadStart(path, b, sizeof b);
  if (got < 0) return errno == EACCES ? kFilePermissionDenied : kFileOtherFailure;
  if (length == 0 || got == 0) return kFileZeroLength;
  // From here on all five bytes are real file content, so the signature tests need no length
  // checks of their own.
  if (length < 5 || got < 5) return kFileTooShort;

  if (b[0] == '{' && b[1] == '\\' && b[2] == 'r' && b[3] == 't' && b[4] == 'f') return 6;
  if (b[0] == 0xFF && b[1] == 0xFE) return 1;
  if (b[0] == 0xFE && b[1] == 0xFF) return 2;
  if (b[0] == 0xEF && b[1] == 0xBB && b[2] == 0xBF) return 3;
  if (b[0] == 0 && b[1] == 0 && b[2] == 0xFE && b[3] == 0xFF) return 5;
  // XML without a signature is judged by where the zero byte falls beside "<": 3C 00 is UTF-16 LE,
  // 00 3C is UTF-16 BE, and 3C with a non-zero byte is taken as UTF-8.
  if (GetExtension(path, true) == "xml") {
    if (b[0] == '<' && b[1] != 0) return 3;
    if (b[0] == '<' && b[1] == 0) return 1;
    if (b[0] == 0 && b[1] == '<') return 2;
  }
  // Comes last because DeclaresUtf8 opens the file again and reads lines from it.
  if (charsetCheck && HasTextExtension(path) && DeclaresUtf8(path)) return 3;
  return 0;
}

int ClassifyTextFile(const std::string& path, int64_t byteLimit, bool& utf8, bool charsetCheck,
                     const YieldFunction& yield) {
  int code = ProbeFileStart(path, charsetCheck);
  // Failures and RTF have the same number in both code sets, so they pass through unchanged.
  if (code < 0 || code == kFileKindRtf) return code;
  if (code == 3) {
    utf8 = true;
    return kFileKindWindows;
  }
  // What remains is 1, 2 or 5, the UTF-16 and UTF-32 signatures.
  if (code > 0) return kFileKindOtherUnicode;
  // Plain UTF-8 as Linux writes it, without signature or declaration.
  if (IsNonAsciiValidUtf8File(path, yield)) {
    utf8 = true;
    return kFileKindWindows;
  }
  // Reached by pure ASCII and by text that isn't valid UTF-8; utf8 keeps the value the caller gave
  // it.
  return LineEndKind(path, byteLimit);
}

bool ScreenTextFile(ScreeningContext& context, const std::string& path, bool quiet, bool& utf8,
                    int& fileKind, bool askIfSlow) {
  (void)askIfSlow;  // LF line ends are read at any size: nothing is slow any more
  // The line ends are judged from the first 16384 bytes, whereas the UTF-8 check inside may read
  // the whole file.
  fileKind = ClassifyTextFile(path, 16384, utf8, true, context.yield);
  const std::string file = "File " + path;
  switch (fileKind) {
    case kFileNotFound:
      Refuse(context.ui, file + " not found.");
      return false;
    case kFileZeroLength:
      Refuse(context.ui, file + " is zero-length.");
      return false;
    case kFilePermissionDenied:
      Refuse(context.ui, file + kLineEnd + " cannot be opened (permission denied).");
      return false;
    case kFileTooShort:
      Refuse(context.ui, file + kLineEnd + "contains only from 1 to 4 bytes.");
      return false;
    case kFileKindRtf:
      Refuse(context.ui, file + kLineEnd + "is an RTF file.");
      return false;
    case kFileKindOtherUnicode:
      Refuse(context.ui, file + kLineEnd + "is a Unicode file but not UTF-8 encoded.");
      return false;
    // An empty path is refused without a message.
    case kFileEmptyPath:
      return false;
    case kFileOtherFailure:
      if (context.reinitializeSettings) context.reinitializeSettings();
      return false;
    default:
      break;
  }
  // A quiet call leaves the flag unset, so a later call that isn't quiet can still show the
  // message. The file is accepted either way.
  if (fileKind == kFileKindMac && !quiet && !context.blnMacWarningShown) {
    context.blnMacWarningShown = true;
    context.ui.MessageBox(file + kLineEnd + "has Macintosh-type line endings (CR)." + kLineEnd +
                              kLineEnd + "You might wish to use a program such as Notepad++" +
                              kLineEnd + "to convert the line endings to Windows-type (CR+LF).",
                          "This is a Mac-style text file", MsgIcon::Information, MsgButtons::Ok);
  }
  // Accepts kinds 1 to 3, that is Windows, Unix and Mac.
  return fileKind >= kFileKindWindows && fileKind <= kFileKindMac;
}

int HasZipSignature(const std::string& path) {
  if (!FileExists(path)) return -1;
  unsigned char bytes[16];
  ssize_t got = ReadStart(path, bytes, sizeof bytes);
  // Also catches the -1 of a failed read, so a file that exists but can't be read gives 0, not -1.
  if (got < 10) return 0;
  return bytes[0] == 0x50 && bytes[1] == 0x4B && bytes[2] == 3 && bytes[3] == 4 ? 1 : 0;
}

bool IsDocxFile(const std::string& path) {
  // The extension is tested first, so files with another extension are never opened.
  return GetExtension(path, true) == "docx" && HasZipSignature(path) == 1;
}

void ShowNotDocxMessage(UserInterface& ui, const std::string& path) {
  ui.MessageBox("The file " + path + kLineEnd +
                    "has a 'docx' extension but does not appear to be an MS Word 'docx' file.",
                ProgramText(34), MsgIcon::Exclamation, MsgButtons::Ok);
}

}  // namespace quillary
