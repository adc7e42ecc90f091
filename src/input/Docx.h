// DOCX text extraction: word/document.xml is extracted with libzip into a
// private temporary folder XQV001..XQV999, loaded whole, its text runs are
// collected, and the temporary files are removed again.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/TempFiles.h"
#include "platform/UserInterface.h"
#include "platform/Yield.h"

namespace quillary {

// Results of GetDocxText / ExtractDocxDocument.
enum DocxResult : int {
  kDocxOk = 0,
  kDocxNoTempFolder = -1,      // "Unable to create temporary folder." (ShowDocxFailure)
  kDocxChecksumDeclined = -2,  // the user said No after a checksum failure
  kDocxTooBig = -4,            // "File too big" (ShowDocxFailure)
  kDocxBigDeclined = -5,       // the user said No to a big document
  kDocxUnreadable = -6,        // not a readable DOCX; the message has been shown
  kDocxStopped = -7,           // the stop request was met while runs were collected
};

// The module state of one extraction, and what it needs of the program.
struct DocxContext {
  DocxContext(UserInterface& userInterface, bool& stop, const int64_t& secondsElapsed)
      : ui(userInterface), blnStop(stop), lngSecondsElapsed(secondsElapsed) {}

  UserInterface& ui;
  bool& blnStop;                     // the run's stop request
  const int64_t& lngSecondsElapsed;  // the elapsed-time clock of the run
  int64_t lngDocxMaxSize = 20971520;
  int64_t lngDocxWarnSize = 10485760;
  // Where the XQV folders are made; "" = $TMPDIR or the system's temporary folder.
  std::string strTempRoot;
  // The last extraction's folder, with a trailing "/"; "" = none. Only the
  // folder itself, while this run holds it, is ever removed (once), never
  // what else may have taken its name since.
  std::string strTempFolder;
  std::string strDocumentXmlPath;
  LockedFolder folder;                   // held from its creation to its removal
  int cleanupTickets[3] = {-1, -1, -1};  // document.xml, word, the folder
  int64_t lngDocumentXmlSize = 0;
  // Draws the 37-step bar of long collections; unset = lblTotalNumOccurrences through ui.
  std::function<void(const std::string& caption)> showProgressBar;
  // Called after about each kYieldBytes extracted or collected; empty for none.
  YieldFunction yield;
};

// Extracts, loads and collects the document's text into text. 0 on success or
// a DocxResult code; every temporary file is gone afterwards except when
// RemoveDocxTempFiles could not delete it (its message says so).
int GetDocxText(DocxContext& context, const std::string& path, const std::string& prefix,
                std::string& text);

// Shows the message for kDocxNoTempFolder or kDocxTooBig; nothing for the others.
void ShowDocxFailure(UserInterface& ui, int code, const std::string& path);

// Makes the temporary folder and extracts word/document.xml into it, with the
// checksum and size questions. lngDocumentXmlSize (0 or more) or a code.
int64_t ExtractDocxDocument(DocxContext& context, const std::string& path,
                            const std::string& prefix);

// The text runs of WordprocessingML from the 1-based start position: their
// texts (with a space for a following line break or paragraph end, entities
// and UTF-8 repaired), their total length. Returns the number of runs.
int CollectTextRuns(DocxContext& context, const std::string& xml, int64_t start,
                    std::vector<std::string>& runs, int64_t& runningLength);

// The caption of the 37-step collection bar at 1-based position pos of length.
std::string DocxProgressBarText(int64_t pos, int64_t length);

// Deletes document.xml, the "word" folder and (unless keep) the temporary
// folder; with show, a failure is reported in an "Error" box.
void RemoveDocxTempFiles(DocxContext& context, bool show, bool keep);
// Removes the temporary folder this run holds with everything in it,
// silently, and lets go of it; nothing when it holds none. False when the
// folder could not be removed.
bool RemoveTempFolder(DocxContext& context);

// The first free root/prefixNNN (001..999), made owner-only and exclusively;
// with trailing, ends in "/". "" when none can be made. With held, the
// folder is locked into it, and first every folder of those names that is
// the user's and that no run holds (left by a run that was killed) is
// removed, so the lowest free number is taken.
std::string CreateTempFolder(const std::string& root, const std::string& prefix, bool trailing,
                             LockedFolder* held = nullptr);
// Deletes a folder and its contents; false with the system's description.
bool DeleteFolder(const std::string& path, std::string& failureText, bool force);

}  // namespace quillary
