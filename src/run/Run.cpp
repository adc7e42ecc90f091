// The run pipeline.
#include "run/Run.h"

#include <exception>

#include "engine/Passes.h"
#include "engine/Progress.h"
#include "engine/RunButton.h"
#include "engine/WordLists.h"
#include "engine/WordTable.h"
#include "input/TextOps.h"
#include "output/IndexFile.h"
#include "output/InputDigest.h"
#include "output/Listing.h"
#include "output/ListingSink.h"
#include "platform/FileIdentity.h"
#include "platform/NumberFormat.h"
#include "run/FileFields.h"
#include "run/FilePairs.h"
#include "run/ReadInput.h"
#include "run/ShowListing.h"
#include "text/ProgramText.h"

namespace quillary {
namespace {

const std::string kCrLf = "\r\n";

void TrimFileFields(Engine& engine) {
  for (auto& field : engine.controls.txbFile) field = TrimSpaces(field);
}

// Ends a run that could not start: the output box is emptied and focused.
void EndWithEmptyOutput(Engine& engine) {
  engine.ui->SetOutputText("");
  engine.ui->FocusOutput();
}

void ReportStoppedScan(Engine& engine) {
  engine.blnStop = false;
  engine.blnRunStopped = true;
  engine.blnElapsedTimeRunning = false;
  std::string text = "Stopped with " + std::to_string(engine.lngNumWords) + " word";
  if (engine.lngNumWords != 1) text += "s";
  engine.ui->SetOutputText(text + " found.");
  ConcealNumWords(engine, false);
  engine.ui->SetOutputCaret(true);
}

void RunPass(Engine& engine, int programText, void (*pass)(Engine&)) {
  engine.ui->AppendOutputText(ProgramText(programText) + " ..." + kCrLf);
  engine.ui->Repaint();
  pass(engine);
}

// Reads, scans and sorts the input. False when the run must end here.
bool GetTheWords(Engine& engine) {
  bool utf8 = false;
  if (!ReadInputFile(engine, utf8)) {
    if (engine.blnStop && engine.blnReadingFile) {
      engine.ui->SetOutputText("Stopped when reading file.");
      engine.blnStop = false;
    }
    // The file is no longer being read, whatever ended the reading: a later
    // press of the button (reading stop words, say) must not count as one.
    engine.blnReadingFile = false;
    return false;
  }
  engine.ui->AppendOutputText("Sorting ..." + kCrLf);
  SortWordTable(engine, 1, engine.lngNumWords);
  if (engine.blnStop) {
    ReportStoppedScan(engine);
    return false;
  }
  engine.blnWordsGot = true;
  return true;
}

void EndOfRun(Engine& engine) {
  engine.ui->EnableControls(true);
  engine.ui->SetListButtonEnabled(true);
  SetListButtonCaption(engine, "");
  engine.ui->SetLabelCaption(Label::Twirler, " ");
  engine.ui->SetTheFocus();
}

// Steps 4 to 12; returns true when the end steps are to follow.
bool RunSteps(Engine& engine) {
  UserInterface& ui = *engine.ui;
  Controls& c = engine.controls;
  TrimFileFields(engine);
  ui.ControlsChanged();
  if (c.txbFile[kInputFile].empty()) {
    ui.MessageBox("Input file not specified.", ProgramText(34), MsgIcon::Exclamation,
                  MsgButtons::Ok);
    EndWithEmptyOutput(engine);
    return false;
  }
  if (!CheckInputFile(engine, c.txbFile[kInputFile])) {
    EndWithEmptyOutput(engine);
    return false;
  }
  if (!CheckFilePairs(engine, ProgramText(34))) {
    EndWithEmptyOutput(engine);
    return false;
  }
  // The header and the index file of a concordance carry the input's digest:
  // it is made on a worker thread while the input is read and scanned.
  if (c.optCreate) StartInputDigest(engine);
  if (!engine.blnWordsGot && !engine.blnIndexFileInUse && !GetTheWords(engine)) return false;

  SetListButtonCaption(engine, "Stop");
  ui.Repaint();
  ui.SetListButtonEnabled(false);
  RunPass(engine, kSelectingWordsText, MarkIncludedWords);
  RunPass(engine, kCountingWordsText, CountIncludedWords);
  RunPass(engine, kOrderingWordsText, ChainByFrequency);
  ShowWordCounts(engine);
  ListWords(engine);
  if (c.optCreate && !engine.blnIndexFileInUse && c.chkCreateIndexFile == 1) WriteIndexFile(engine);
  return true;
}

// What the last run left in the window goes: its clock and the size of the
// file this run is to write, so a run that writes nothing shows nothing old.
void StartRunDisplay(Engine& engine) {
  engine.lngSecondsElapsed = 0;
  engine.ui->SetLabelCaption(Label::TimeElapsed, "");
  ConcealNumWords(engine, false);  // the counts come back with this run's words
  if (engine.controls.optCreate) {
    engine.blnConcordanceFileWritten = false;
    engine.ui->EnableViewConcordanceButton();
    engine.ui->ShowConcordanceFileSize();
  } else {
    engine.blnSearchResultsFileWritten = false;
    engine.ui->SetLabelCaption(Label::SearchResultsFilesize, "");
  }
}

bool IsAcceptedCreateInput(const Engine& engine) {
  const std::string& ext = engine.strInputFileExtension;
  return ext == "docx" || ext == "txt" ||
         engine.controls.txbFile[kInputFile].find("htm") != std::string::npos;
}

}  // namespace

void ExecuteRun(Engine& engine) {
  if (!CheckAllowedExtraChars(engine)) {
    engine.ui->ShowSettingsPanel();
    return;
  }
  BuildAllowedExtraChars(engine);
  engine.blnRunStopped = false;
  StartRunDisplay(engine);
  bool endSteps = true;
  try {
    endSteps = RunSteps(engine);
  } catch (const std::exception&) {
    // An unexpected failure ends the run silently at its end steps; a file
    // the listing was streaming into is not left half-written beside its target.
    endSteps = true;
    if (engine.listing) engine.listing->Discard();
  }
  StopInputDigest(engine);
  if (endSteps) EndOfRun(engine);
}

void CmdListWordsClick(Engine& engine) {
  UserInterface& ui = *engine.ui;
  Controls& c = engine.controls;
  TrimFileFields(engine);
  c.txbExtraKeywords = TrimSpaces(c.txbExtraKeywords);
  ui.ControlsChanged();
  const std::string caption = engine.strListButtonCaption;
  if (c.optCreate) {
    engine.strOutputKindName = ProgramText(19);
    if (c.txbFile[kInputFile].empty()) {
      ui.MessageBox(ProgramText(26), caption, MsgIcon::None, MsgButtons::Ok);
      return;
    }
    if (SameFile(c.txbFile[kConcordanceFile], c.txbFile[kInputFile])) {
      ui.MessageBox(ProgramText(100), caption, MsgIcon::Exclamation, MsgButtons::Ok);
      return;
    }
  } else {
    engine.strOutputKindName = ProgramText(20);
  }
  ui.SetOutputText("");
  engine.intContextSize = c.cboContextSize;
  engine.intThresholdFrequency = c.cboThresholdFrequency + 2;
  engine.blnShowFrequencies = c.chkFrequencies == 1;
  engine.blnShowLineBreaks = c.chkShowLineBreaks == 1;

  if (caption == ProgramText(kStopCaptionText)) {
    if (!engine.blnListingWords && !engine.blnReadingFile &&
        ui.MessageBox(ProgramText(75), ProgramText(kStopCaptionText), MsgIcon::None,
                      MsgButtons::YesNo, true) == MsgAnswer::No)
      return;
    engine.blnStop = true;
    return;
  }
  if (c.optSearch()) {
    if (c.txbFile[kKeywordsFile].empty() && c.txbExtraKeywords.empty()) {
      ui.MessageBox(ProgramText(21) + kCrLf + ProgramText(22), "Search", MsgIcon::Information,
                    MsgButtons::Ok);
      return;
    }
    if (!c.txbExtraKeywords.empty() && !GetExtraKeywords(engine)) return;
  } else {
    engine.strConcordanceFile = c.txbFile[kConcordanceFile];
    // While an index file is in use its name stands in the concordance row;
    // the concordance then goes to the derived name, never over the index.
    if (IsIndexFileName(engine.strConcordanceFile))
      engine.strConcordanceFile = DeriveConcordanceFileName(engine, c.txbFile[kInputFile]);
    engine.strInputFileExtension = GetExtension(c.txbFile[kInputFile], true);
    if (!IsAcceptedCreateInput(engine)) {
      ui.MessageBox("This program acts only on text files,\r\nWord DOCX files and HTML files.",
                    caption, MsgIcon::Information, MsgButtons::Ok);
      return;
    }
  }
  ExecuteRun(engine);
  ui.EnableControls(true);
  engine.blnElapsedTimeRunning = false;
  if (engine.lngSecondsElapsed < 3) ui.SetLabelCaption(Label::TimeElapsed, "");
}

void ShowWordCounts(Engine& engine) {
  UserInterface& ui = *engine.ui;
  ui.SetLabelCaption(Label::NumberOfWords,
                     ProgramText(91) + " " + FormatGrouped(engine.lngNumWordsIncluded));
  ui.SetLabelVisible(Label::NumberOfWords, true);
  ui.SetLabelCaption(Label::NumOccurrences, "");
  if (!engine.blnRunStopped && engine.lngNumOccurrences >= 1)
    ui.SetLabelCaption(Label::NumOccurrences,
                       ProgramText(92) + " " + FormatGrouped(engine.lngNumOccurrences));
  ui.SetLabelVisible(Label::NumOccurrences, true);
  ui.Repaint();
}

}  // namespace quillary
