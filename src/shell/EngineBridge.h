// The one place where the windows call the engine's procedures. Each call
// takes the engine as it stands; the caller copies the widgets into
// engine.controls first (FrmMain::CallEngine).
#pragma once

#include <string>

#include "engine/Engine.h"
#include "platform/Yield.h"

namespace quillary::bridge {

// The run button (also the stop request) and the listing on its own.
void CmdListWordsClick(Engine& engine);
void ListWords(Engine& engine);
void SetListButtonCaption(Engine& engine, const std::string& caption);

// File fields.
std::string DeriveConcordanceFileName(Engine& engine, const std::string& input);
bool IsConcordanceFileName(const std::string& path);
bool IsIndexFileName(const std::string& path);
bool CheckInputFile(Engine& engine, const std::string& path);
void TryUseIndexFile(Engine& engine);
void ClearOutputForNewInput(Engine& engine);
void ChooseStopWordsForDocument(Engine& engine);

// Screening of a new input: false when it is refused; utf8 tells the encoding.
// yield is called between the blocks of the whole-file check.
bool ScreenInput(Engine& engine, const std::string& path, bool& utf8,
                 const YieldFunction& yield = {});
bool IsDocxFile(const std::string& path);       // extension docx and a ZIP signature
bool IsDocxContainer(const std::string& path);  // a ZIP signature
std::string LowerCaseExtension(const std::string& path);

// Word lists.
void AttemptToReadStopWords(Engine& engine);
void AttemptToReadSearchWords(Engine& engine);
bool GetExtraKeywords(Engine& engine);
void EraseStopWords(Engine& engine);
void ListStopWords(Engine& engine);
void EraseSearchWords(Engine& engine);
bool CheckAllowedExtraChars(Engine& engine);
void TxbExtraStopWordsLostFocus(Engine& engine);

// Saved state and settings files: "" on success, otherwise the error text.
// An empty file name stands for the state file, engine.strStateFile.
std::string RestoreSavedState(Engine& engine, const std::string& file);
std::string SaveState(Engine& engine, const std::string& file);
// The state file "xqv.usr" in the program's data folder, made when missing.
std::string StateFilePath(const std::string& dataFolderName);

}  // namespace quillary::bridge
