// The engine procedures the windows call. Procedures whose engine side is not
// part of the core yet have a small stand-in here that does the window-visible
// part (or nothing), so that the windows work and are tested meanwhile.
#include "shell/EngineBridge.h"

#include <algorithm>
#include <cstdio>
#include <vector>

#include "engine/Progress.h"
#include "platform/FileSystem.h"
#include "platform/NumberFormat.h"
#include "text/ProgramText.h"

namespace quillary::bridge {
namespace {

const char* const kCrLf = "\r\n";

std::string Trimmed(const std::string& s) {
  size_t b = s.find_first_not_of(' ');
  if (b == std::string::npos) return "";
  size_t e = s.find_last_not_of(' ');
  return s.substr(b, e - b + 1);
}

std::string LowerAscii(std::string s) {
  for (char& c : s)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return s;
}

bool EndsWithNoCase(const std::string& s, const std::string& suffix) {
  if (s.size() < suffix.size()) return false;
  return LowerAscii(s.substr(s.size() - suffix.size())) == suffix;
}

// Windows-1252 lower case of letters, accented ones included.
std::string LowerCaseAccentedStandIn(std::string s) {
  for (char& ch : s) {
    unsigned char c = static_cast<unsigned char>(ch);
    if (c >= 'A' && c <= 'Z') c = static_cast<unsigned char>(c + 32);
    else if (c >= 0xC0 && c <= 0xDE && c != 0xD7) c = static_cast<unsigned char>(c + 32);
    else if (c == 0x8A || c == 0x8C || c == 0x8E) c = static_cast<unsigned char>(c + 16);
    else if (c == 0x9F) c = 0xFF;
    ch = static_cast<char>(c);
  }
  return s;
}

bool IsLetterStandIn(unsigned char c) {
  if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z')) return true;
  if (c >= 0xC0 && c != 0xD7 && c != 0xF7) return true;
  return c == 0x8A || c == 0x8C || c == 0x8E || c == 0x9A || c == 0x9C || c == 0x9E || c == 0x9F;
}

void BuildAllowedExtraChars(Engine& engine) {
  engine.strAllowedExtraChars.clear();
  if (engine.controls.chkAllowWordsWithHyphens == 1) engine.strAllowedExtraChars += "-";
  if (engine.controls.chkAllowWordsWithNumerals == 1) engine.strAllowedExtraChars += "0123456789";
}

}  // namespace

bool HasRunPipeline() { return false; }

void CmdListWordsClick(Engine& engine) { (void)engine; }

void ListWords(Engine& engine) { (void)engine; }

void SetListButtonCaption(Engine& engine, const std::string& caption) {
  if (!caption.empty()) engine.strListButtonCaption = caption;
  else engine.strListButtonCaption = ProgramText(engine.controls.optCreate ? 3 : 4);
  engine.ui->ShowListButtonCaption(engine.strListButtonCaption);
}

std::string DeriveConcordanceFileName(Engine& engine, const std::string& input) {
  engine.strInputFileExtension = LowerCaseExtension(input);
  if (engine.strInputFileExtension.empty()) return input + ".xqv.conc.txt";
  return input.substr(0, input.size() - engine.strInputFileExtension.size()) + "xqv.conc.txt";
}

bool IsConcordanceFileName(const std::string& path) { return EndsWithNoCase(path, "xqv.conc.txt"); }

bool IsIndexFileName(const std::string& path) { return EndsWithNoCase(path, "xqv.ndx"); }

bool CheckInputFile(Engine& engine, const std::string& path) {
  if (path.empty()) return false;
  UserInterface& ui = *engine.ui;
  if (!FileExists(path)) {
    ui.SetLabelCaption(Label::InputFilesize, "");
    if (!engine.blnStartUpCompleted) return false;
    engine.controls.chkUTF8 = 0;
    ui.ControlsChanged();
    ui.MessageBox("Input file does not exist.", ProgramText(121), MsgIcon::Exclamation,
                  MsgButtons::Ok);
    return false;
  }
  int64_t length = FileLength(path);
  if (length > 0) {
    ui.SetLabelCaption(Label::InputFilesize, "Input filesize: " + FormatFileSize(length));
    return true;
  }
  ui.MessageBox("Input file is zero-length.", "Empty file", MsgIcon::Exclamation, MsgButtons::Ok);
  ui.SetLabelCaption(Label::InputFilesize, "Input filesize: 0 bytes");
  return false;
}

void TryUseIndexFile(Engine& engine) {
  engine.blnIndexFileInUse = false;
  engine.strIndexFile.clear();
  engine.ui->EnableControls(true);
}

void ClearOutputForNewInput(Engine& engine) {
  engine.ui->SetOutputText("");
  if (engine.strListButtonCaption == ProgramText(74)) {
    SetListButtonCaption(engine, "");
    return;
  }
  ConcealNumWords(engine, true);
  if (engine.blnStartUpCompleted) engine.ui->SetTheFocus();
}

void ChooseStopWordsForDocument(Engine& engine) { (void)engine; }

bool ScreenInput(Engine& engine, const std::string& path, bool& utf8) {
  (void)engine, (void)path;
  utf8 = false;
  return true;
}

bool IsDocxContainer(const std::string& path) {
  std::FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) return false;
  char head[4] = {};
  size_t n = std::fread(head, 1, 4, f);
  std::fclose(f);
  return n == 4 && head[0] == 'P' && head[1] == 'K' && head[2] == 3 && head[3] == 4;
}

std::string LowerCaseExtension(const std::string& path) {
  size_t slash = path.find_last_of('/');
  size_t dot = path.find_last_of('.');
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return "";
  return LowerAscii(path.substr(dot + 1));
}

void AttemptToReadStopWords(Engine& engine) {
  engine.blnStopWordsLoaded = false;
}

void AttemptToReadSearchWords(Engine& engine) { engine.blnSearchWordsLoaded = false; }

bool GetExtraKeywords(Engine& engine) {
  (void)engine;
  return true;
}

void EraseStopWords(Engine& engine) {
  engine.strStopWordsFile.clear();
  engine.lngNumStopWords = 0;
  engine.blnIndexFileInUse = false;
  engine.strStopWords.assign(1, std::string());
}

void ListStopWords(Engine& engine) { (void)engine; }

void EraseSearchWords(Engine& engine) {
  engine.strSearchWordsFile.clear();
  engine.lngNumFileKeywords = 0;
  engine.blnSearchWordsLoaded = false;
  engine.strFileKeywords.assign(1, std::string());
}

bool CheckAllowedExtraChars(Engine& engine) {
  const std::string& words = engine.controls.txbExtraStopWords;
  if (!engine.blnStartUpCompleted || words.empty()) return true;
  BuildAllowedExtraChars(engine);
  for (char ch : words) {
    unsigned char c = static_cast<unsigned char>(ch);
    if (IsLetterStandIn(c) || c == ' ') continue;
    if (engine.strAllowedExtraChars.find(ch) != std::string::npos) continue;
    std::string text = std::string("The character ") + ch + " occurs in some stop word" + kCrLf +
                       "but is not " + "currently set as " + "a character allowed in a word.";
    if (ch == ',') {
      text += std::string(kCrLf) + kCrLf +
              "Words-to-ignore must be separated by a space, not by a comma.";
    }
    engine.ui->MessageBox(text, "Character not allowed", MsgIcon::Exclamation, MsgButtons::Ok);
    return false;
  }
  return true;
}

void TxbExtraStopWordsLostFocus(Engine& engine) {
  std::string s = Trimmed(engine.controls.txbExtraStopWords);
  if (s.empty()) {
    engine.strExtraStopWords.clear();
    return;
  }
  s = LowerCaseAccentedStandIn(s);
  std::replace(s.begin(), s.end(), ',', ' ');
  std::vector<std::string> words;
  size_t pos = 0;
  while (pos < s.size()) {
    size_t end = s.find(' ', pos);
    if (end == std::string::npos) end = s.size();
    std::string w = s.substr(pos, end - pos);
    if (!w.empty() && std::find(words.begin(), words.end(), w) == words.end()) words.push_back(w);
    pos = end + 1;
  }
  std::sort(words.begin(), words.end());
  std::string joined;
  for (const std::string& w : words) joined += (joined.empty() ? "" : " ") + w;
  engine.controls.txbExtraStopWords = joined;
  engine.strExtraStopWords = joined.empty() ? "" : " " + joined + " ";
  engine.ui->ControlsChanged();
  CheckAllowedExtraChars(engine);
}

std::string RestoreSavedState(Engine& engine, const std::string& file) {
  (void)engine, (void)file;
  return "Error when attempting to restore settings: not available";
}

std::string SaveState(Engine& engine, const std::string& file) {
  (void)engine, (void)file;
  return "Error when attempting to save settings: not available";
}

bool HasSavedState() { return false; }

}  // namespace quillary::bridge
