// The engine procedures the windows call, in one place.
#include "shell/EngineBridge.h"

#include "engine/FileFields.h"
#include "engine/Run.h"
#include "engine/RunButton.h"
#include "engine/SavedState.h"
#include "engine/StopWordChoice.h"
#include "engine/WordLists.h"
#include "input/Screening.h"
#include "input/TextOps.h"
#include "output/DataFolder.h"
#include "output/Listing.h"

namespace quillary::bridge {

// The quillary:: prefix is needed in this and the other forwarders of the same name: a bare name
// would also find the bridge's own function, and the call would be ambiguous or call itself.
void CmdListWordsClick(Engine& engine) {
  quillary::CmdListWordsClick(engine);
}

void ListWords(Engine& engine) {
  quillary::ListWords(engine);
}

void SetListButtonCaption(Engine& engine, const std::string& caption) {
  quillary::SetListButtonCaption(engine, caption);
}

std::string DeriveConcordanceFileName(Engine& engine, const std::string& input) {
  return quillary::DeriveConcordanceFileName(engine, input);
}

bool IsConcordanceFileName(const std::string& path) {
  return quillary::IsConcordanceFileName(path);
}

bool IsIndexFileName(const std::string& path) {
  return quillary::IsIndexFileName(path);
}

// On false, start-up empties the input file field and skips screening and stop words.
bool CheckInputFile(Engine& engine, const std::string& path) {
  return quillary::CheckInputFile(engine, path);
}

// Returns nothing: FormLoad reads engine.blnIndexFileInUse afterwards to learn whether an index
// was taken.
void TryUseIndexFile(Engine& engine) {
  quillary::TryUseIndexFile(engine);
}

void ClearOutputForNewInput(Engine& engine) {
  quillary::ClearOutputForNewInput(engine);
}

void ChooseStopWordsForDocument(Engine& engine) {
  quillary::ChooseStopWordsForDocument(engine);
}

// Builds the context for one screening and hands on only the verdict and the encoding; the kind
// that ScreenTextFile reports is dropped.
bool ScreenInput(Engine& engine, const std::string& path, bool& utf8, const YieldFunction& yield) {
  UserInterface& ui = *engine.ui;
  // The context and the lambda refer to the engine's user interface, so engine.ui must be set, and
  // neither may outlive this call.
  ScreeningContext context{ui, engine.blnMacWarningShown, [&ui] { ui.ReinitializeSettings(); },
                           yield};
  // Cleared first, so an old value in the caller's variable cannot pass for a finding about this
  // file.
  utf8 = false;
  int kind = 0;
  return ScreenTextFile(context, path, false, utf8, kind, false);
}

bool IsDocxFile(const std::string& path) {
  return quillary::IsDocxFile(path);
}

// Looks at the content alone, whatever the file is called. Only the answer 1 counts as a ZIP
// signature; any other value means no.
bool IsDocxContainer(const std::string& path) {
  return HasZipSignature(path) == 1;
}

// Start-up searches the result for "htm" in small letters, so it relies on the lower case.
std::string LowerCaseExtension(const std::string& path) {
  return GetExtension(path, true);
}

// When starting with a docx input, FrmMain calls this only if a stop words file is set and the
// user agrees to read it.
void AttemptToReadStopWords(Engine& engine) {
  quillary::AttemptToReadStopWords(engine);
}

void AttemptToReadSearchWords(Engine& engine) {
  quillary::AttemptToReadSearchWords(engine);
}

bool GetExtraKeywords(Engine& engine) {
  return quillary::GetExtraKeywords(engine);
}

void EraseStopWords(Engine& engine) {
  quillary::EraseStopWords(engine);
}

void ListStopWords(Engine& engine) {
  quillary::ListStopWords(engine);
}

void EraseSearchWords(Engine& engine) {
  quillary::EraseSearchWords(engine);
}

bool CheckAllowedExtraChars(Engine& engine) {
  return quillary::CheckAllowedExtraChars(engine);
}

void TxbExtraStopWordsLostFocus(Engine& engine) {
  quillary::TxbExtraStopWordsLostFocus(engine);
}

// The returned text is the only sign of failure. FormLoad tests it for being empty and, if it is
// not, resets the fields without showing it.
std::string RestoreSavedState(Engine& engine, const std::string& file) {
  return quillary::RestoreSavedState(engine, file);
}

std::string SaveState(Engine& engine, const std::string& file) {
  return quillary::SaveState(engine, file);
}

std::string StateFilePath(const std::string& dataFolderName) {
  return GetDataFilePath("xqv.usr", dataFolderName);
}

}  // namespace quillary::bridge
