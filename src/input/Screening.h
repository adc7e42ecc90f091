// Screening of a file before it is read as text: can it be read, is it UTF-8,
// what line ends has it; and the small test that recognises a DOCX document.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "platform/UserInterface.h"
#include "platform/Yield.h"

namespace quillary {

// Kinds of file returned by ClassifyTextFile and ScreenTextFile.
enum FileKind : int {
  kFileKindRefusedUnix = 0,  // kept for callers: no longer produced (LF files are read)
  kFileKindWindows = 1,      // CR LF, both, none; also every UTF-8 text
  kFileKindUnix = 2,         // LF and no CR
  kFileKindMac = 3,          // CR and no LF
  kFileKindRtf = 6,
  kFileKindOtherUnicode = 7,
  kFileEmptyPath = -5,
  kFileNotFound = -1,
  kFileZeroLength = -2,
  kFilePermissionDenied = -3,
  kFileTooShort = -4,
  kFileOtherFailure = -9,
};

struct ScreeningContext {
  UserInterface& ui;
  bool& blnMacWarningShown;                    // program-wide: the Mac message is shown once
  std::function<void()> reinitializeSettings;  // called for the -9 case
  // Called between the blocks of the whole-file UTF-8 check; empty for none,
  // as where a click could start something new meanwhile.
  YieldFunction yield = {};
};

// The start of the file: a negative code above, 6 RTF, 1 UTF-16 LE, 2 UTF-16 BE,
// 3 UTF-8 (signature, xml "<", or declared / typographic bytes with
// charsetCheck and a text extension), 5 UTF-32 BE, 0 nothing special.
int ProbeFileStart(const std::string& path, bool charsetCheck);

// The kind of the file (table above). utf8 is set to true (never to false)
// for a UTF-8 file: by its start, or when it has bytes above 127 and the
// whole file is valid UTF-8. byteLimit bounds the line-end analysis. yield
// is called between the blocks of the UTF-8 check.
int ClassifyTextFile(const std::string& path, int64_t byteLimit, bool& utf8, bool charsetCheck,
                     const YieldFunction& yield = {});

// Classifies the file and refuses it with the user's message where it cannot
// be read as text. True when it may be read. utf8 is only ever set to true;
// fileKind receives the kind. quiet suppresses the line-end message only.
// askIfSlow is kept for its callers: LF files are read at any size.
bool ScreenTextFile(ScreeningContext& context, const std::string& path, bool quiet, bool& utf8,
                    int& fileKind, bool askIfSlow);

// The lower-case extension is one of the text extensions that allow the charset check.
bool HasTextExtension(const std::string& path);
// -1 the file does not exist, 1 it starts with "PK" 3 4 (and has 10 bytes or
// more), 0 otherwise.
int HasZipSignature(const std::string& path);
// Extension "docx" (any case) and a ZIP signature.
bool IsDocxFile(const std::string& path);
// The message of the file dialog for a ".docx" that is not a ZIP archive.
void ShowNotDocxMessage(UserInterface& ui, const std::string& path);

// True when the whole file is valid UTF-8 and holds a byte above 127 (one
// streamed pass; a sequence cut by the end of the file is invalid). yield is
// called between its blocks.
bool IsNonAsciiValidUtf8File(const std::string& path, const YieldFunction& yield = {});

}  // namespace quillary
