// Derived names, input checks and the index file of a new input.
#include "run/FileFields.h"

#include <cctype>
#include <future>
#include <system_error>

#include "engine/Progress.h"
#include "engine/RunButton.h"
#include "engine/WordTable.h"
#include "input/NotRegularFile.h"
#include "input/TextOps.h"
#include "output/IndexCheck.h"
#include "output/IndexFile.h"
#include "output/IndexLoad.h"
#include "platform/FileSystem.h"
#include "platform/NumberFormat.h"
#include "platform/Yield.h"
#include "run/ReadInput.h"
#include "text/ProgramText.h"

namespace quillary {
namespace {

bool EndsWithIgnoringCase(const std::string& text, const std::string& suffix) {
  if (text.size() < suffix.size()) return false;
  for (size_t i = 0; i < suffix.size(); ++i) {
    unsigned char c = static_cast<unsigned char>(text[text.size() - suffix.size() + i]);
    if (std::tolower(c) != suffix[i]) return false;
  }
  return true;
}

}  // namespace

std::string DeriveConcordanceFileName(Engine& engine, const std::string& inputFile) {
  engine.strInputFileExtension = GetExtension(inputFile, true);
  const std::string& ext = engine.strInputFileExtension;
  if (!ext.empty()) return inputFile.substr(0, inputFile.size() - ext.size()) + "xqv.conc.txt";
  return inputFile + ".xqv.conc.txt";
}

bool IsConcordanceFileName(const std::string& file) {
  return EndsWithIgnoringCase(file, "xqv.conc.txt");
}

bool IsIndexFileName(const std::string& file) {
  return EndsWithIgnoringCase(file, "xqv.ndx");
}

bool CheckInputFile(Engine& engine, const std::string& file) {
  UserInterface& ui = *engine.ui;
  if (file.empty()) return false;
  std::string folder = FolderOf(file);
  if (!FileExists(file)) {
    if (engine.blnStartUpCompleted) {
      engine.controls.chkUTF8 = 0;
      ui.ControlsChanged();
      std::string kind = NonRegularFileKind(file);
      if (kind.empty())
        ui.MessageBox("Input file does not exist.", ProgramText(121), MsgIcon::Exclamation,
                      MsgButtons::Ok);
      else
        ui.MessageBox(NotRegularFileText("Input file", kind), "Invalid input", MsgIcon::Exclamation,
                      MsgButtons::Ok);
    } else if (FolderExists(folder)) {
      engine.strCurrentFolder = folder;
    }
    ui.SetLabelCaption(Label::InputFilesize, "");
    return false;
  }
  if (FolderExists(folder)) engine.strCurrentFolder = folder;
  int64_t length = FileLength(file);
  if (length > 0) {
    ui.SetLabelCaption(Label::InputFilesize, "Input filesize: " + FormatFileSize(length));
    ui.SetLabelVisible(Label::InputFilesize, true);
    return true;
  }
  ui.MessageBox("Input file is zero-length.", "Empty file", MsgIcon::Exclamation, MsgButtons::Ok);
  ui.SetLabelCaption(Label::InputFilesize, "Input filesize: 0 bytes");
  ui.SetLabelVisible(Label::InputFilesize, true);
  return false;
}

namespace {

// Forgets a loaded index table: the next run reads and scans the input.
void DropLoadedIndex(Engine& engine) {
  engine.blnIndexFileInUse = false;
  engine.blnWordsGot = false;
  engine.strIndexFile.clear();
  ResetWordTable(engine);
}

void ReportIndexOfOtherSettings(Engine& engine, const std::string& file) {
  engine.ui->MessageBox("This index file was made with other settings:\r\n" + file +
                            "\r\nIt will not be used; the input file will be scanned.",
                        "Bad index file", MsgIcon::Information, MsgButtons::Ok);
}

// The check of the table against the text, on a worker while the window is
// served (the reading's controls are still disabled).
bool FitsServingWindow(Engine& engine, const std::string& fingerprint) {
  try {
    std::future<bool> fits = std::async(std::launch::async, [&engine, &fingerprint] {
      return IndexFitsPreparedText(engine, fingerprint);
    });
    return WaitYielding(fits, YieldFunction([&engine] { engine.YieldNow(); }));
  } catch (const std::system_error&) {
    return IndexFitsPreparedText(engine, fingerprint);  // no thread to be had
  }
}

}  // namespace

void TryUseIndexFile(Engine& engine) {
  engine.blnIndexFileInUse = false;
  SetIndexFileName(engine);
  std::unique_ptr<IndexTableLoad> load;
  if (!FileExists(engine.strIndexFile))
    engine.strIndexFile.clear();
  else
    load = BeginIndexFileLoad(engine);
  if (load) {
    // The input is read while the workers parse the table.
    bool utf8 = false;
    bool read = ReadInputText(engine, utf8) && PrepareInputText(engine, true);
    const std::string fingerprint = EndIndexFileLoad(engine, std::move(load));
    if (!engine.blnIndexFileInUse) {
      // A damaged index: the run reads and scans the text again.
      std::string().swap(engine.strLine);
      std::string().swap(engine.strLine1);
      engine.blnReadingFile = false;
      engine.blnStop = false;
      engine.ui->EnableControls(true);
      return;
    }
    if (read && !FitsServingWindow(engine, fingerprint)) {
      // Made with other settings (or damaged): the run scans the text.
      const std::string file = engine.strIndexFile;
      DropLoadedIndex(engine);
      engine.ui->ShowIndexFileMode(false);
      ReportIndexOfOtherSettings(engine, file);
    } else if (read) {
      engine.ui->SetOutputText(ProgramText(11) + "\r\n" + ProgramText(12));
      if (!engine.controls.txbExtraKeywords.empty()) {
        engine.controls.optCreate = false;
        engine.ui->ControlsChanged();
      }
    } else {
      DropLoadedIndex(engine);
      engine.ui->MessageBox(ProgramText(13), "Index file", MsgIcon::Information, MsgButtons::Ok);
    }
  }
  // The reading is over: a later press of the run button is no stop request,
  // and one made during it has had its effect.
  engine.blnReadingFile = false;
  engine.blnStop = false;
  engine.ui->EnableControls(true);
}

void ClearOutputForNewInput(Engine& engine) {
  engine.ui->SetOutputText("");
  if (engine.strListButtonCaption == ProgramText(kStopCaptionText)) {
    SetListButtonCaption(engine, "");
    return;
  }
  ConcealNumWords(engine, true);
  if (engine.blnStartUpCompleted) engine.ui->SetTheFocus();
}

}  // namespace quillary
