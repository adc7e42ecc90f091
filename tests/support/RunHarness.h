// Whole runs: an engine set up as the program sets it up at start-up, pressed
// as the run button is pressed. The one harness of the tests in tests/run.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "engine/Engine.h"
#include "run/Run.h"
#include "support/ScriptedUi.h"
#include "text/ProgramText.h"

namespace quillary::testing {

struct RunHarness {
  RunHarness() { Prepare(engine); }

  // Sets up another engine the same way (for a run of its own, or one that
  // must end before the harness does).
  static void Prepare(Engine& e) {
    if (LoadProgramText(QUILLARY_DATA_DIR "/xqv.dat") <= 0) ADD_FAILURE() << "no program texts";
    e.strProgramFolder = QUILLARY_DATA_DIR;
    e.strVersion = "1.06";
    e.strListButtonCaption = ProgramText(kCreateCaptionText);
    e.blnStartUpCompleted = true;
    e.intYieldInterval = 1;
  }

  // A create-mode run of input into concordance ("" = no file).
  void Create(const std::string& input, const std::string& concordance) {
    engine.controls.optCreate = true;
    engine.controls.txbFile[kInputFile] = input;
    engine.controls.txbFile[kConcordanceFile] = concordance;
    engine.strConcordanceFile = concordance;
    CmdListWordsClick(engine);
  }

  // A search-mode run with typed keywords into results ("" = no file).
  void Search(const std::string& input, const std::string& keywords, const std::string& results) {
    engine.controls.optCreate = false;
    engine.controls.txbFile[kInputFile] = input;
    engine.controls.txbFile[kSearchResultsFile] = results;
    engine.controls.txbExtraKeywords = keywords;
    CmdListWordsClick(engine);
  }

  bool HasTitle(const std::string& title) const {
    for (const auto& m : ui.messages)
      if (m.title == title) return true;
    return false;
  }

  ScriptedUi ui;
  Engine engine{ui};
};

}  // namespace quillary::testing
