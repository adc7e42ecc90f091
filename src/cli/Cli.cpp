// quillary-cli: takes the input as the window takes a file chosen with its
// dialog, sets the controls from the options, and presses the run button.
#include "cli/Cli.h"

#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "cli/CliUi.h"
#include "cli/Exports.h"
#include "cli/Options.h"
#include "cli/PlotOutput.h"
#include "cli/TerminalText.h"
#include "platform/Version.h"
#include "run/Run.h"
#include "run/SavedState.h"
#include "run/Session.h"
#include "run/StopWordChoice.h"
#include "run/TakeInputFile.h"
#include "run/WordListFiles.h"
#include "text/Cp1252Text.h"
#include "text/Languages.h"

namespace quillary::cli {
namespace {

void Say(const std::string& title, const std::string& text) {
  std::fprintf(stderr, "%s: %s\n", TerminalText(title).c_str(), TerminalText(text).c_str());
}

// The stop-words file of a language code, of "all", or a file of the user's.
std::string StopWordsFileFor(const Engine& engine, const std::string& choice) {
  if (choice == "all") return StopWordsFilePath(engine.strProgramFolder, kAllLanguagesIndex);
  int index = LanguageIndexOfCode(choice);
  return index >= 0 ? StopWordsFilePath(engine.strProgramFolder, index) : choice;
}

// A settings file that names a stop-words file keeps it unless --stop-words
// says otherwise.
bool KeepsSettingsStopWords(const Engine& engine, const CliOptions& options) {
  return !options.stopWords && !engine.strStopWordsFile.empty();
}

// Loads the stop words the options ask for once the input is taken; false
// when the list was refused.
bool LoadStopWords(Engine& engine, const CliOptions& options) {
  const std::string choice = options.stopWords.value_or("auto");
  if (choice == "none") {
    EraseStopWords(engine);
    engine.controls.txbStopWordsFile.clear();
    return true;
  }
  if (choice == "auto") {
    if (KeepsSettingsStopWords(engine, options)) {
      engine.controls.txbStopWordsFile = engine.strStopWordsFile;
      return AttemptToReadStopWords(engine);
    }
    // By the document's language, a DOCX document's too.
    ChooseStopWordsForDocument(engine);
    return true;
  }
  engine.strStopWordsFile = StopWordsFileFor(engine, choice);
  engine.controls.txbStopWordsFile = engine.strStopWordsFile;
  return AttemptToReadStopWords(engine);
}

// Takes the input as the window takes a file chosen with its dialog, except
// that the index is offered later and only when asked for.
TakenInput TakeInput(Engine& engine, const CliOptions& options) {
  InputTaking how;
  how.serveWhileScreening = true;
  how.markupSkipsLists = false;
  how.chooseStopWords = false;  // by the options, once the input is taken
  how.offerIndex = false;
  how.refuseUnreadable = true;
  // The index check needs the input's digest: it is made while the input is
  // screened and the word lists are read.
  how.digestForIndex = options.useIndex;
  if (options.encoding == "utf8") how.readAsUtf8 = true;
  if (options.encoding == "ansi") how.readAsUtf8 = false;
  return TakeInputFile(engine, engine.controls.txbFile[kInputFile], how);
}

void ApplyOptions(Engine& engine, const CliOptions& options) {
  Controls& c = engine.controls;
  c.txbFile[kInputFile] = options.input;
  c.optCreate = !options.SearchMode();
  if (options.order) c.cboWordOrder = *options.order;
  if (options.context) c.cboContextSize = *options.context;
  if (options.sortLines) c.cboSortLines = *options.sortLines;
  if (options.frequencies) c.chkFrequencies = *options.frequencies ? 1 : 0;
  if (options.lineBreaks) c.chkShowLineBreaks = *options.lineBreaks ? 1 : 0;
  if (options.hyphens) c.chkAllowWordsWithHyphens = 1;
  if (options.numerals) c.chkAllowWordsWithNumerals = 1;
  if (options.minFrequency) {
    c.chkIgnoreInfrequentWords = 1;
    c.cboThresholdFrequency = *options.minFrequency - 2;
  }
  if (options.skipLists) c.chkIgnoreLists = 1;
  // The index file, the overwrite question and the disabled output are
  // matters of this one command, not of the settings file.
  c.chkCreateIndexFile = options.writeIndex ? 1 : 0;
  c.chkWarnOnOverwrite = options.noOverwrite ? 1 : 0;
  c.chkDisable = 0;
  c.txbExtraKeywords = options.search ? Utf8ToCp1252(*options.search) : "";
  c.txbExtraKeywordsLacking = options.search ? FirstCharLackingIn1252(*options.search) : "";
  c.txbFile[kKeywordsFile] = options.keywordsFile;
  c.txbFile[kSearchResultsFile].clear();
  c.txbFile[kConcordanceFile].clear();
  if (options.extraStopWords) {
    c.txbExtraStopWords = Utf8ToCp1252(*options.extraStopWords);
    c.txbExtraStopWordsLacking = FirstCharLackingIn1252(*options.extraStopWords);
  }
}

// The run found nothing to list: the window then shows "No result" or, when
// no word at all was included, an empty box. A run refused before it counted
// its words is a refusal, not "No result", even when a table loaded from an
// index file stands there uncounted.
bool HadNoResult(const Engine& engine, const CliUi& ui) {
  if (!ui.WordCountsShown()) return false;
  return ui.OutputText().rfind("No result", 0) == 0 ||
         (engine.blnWordsGot && engine.lngNumWordsIncluded == 0);
}

// Whether the run wrote its file or had nothing to write.
bool RunSucceeded(const Engine& engine, const CliUi& ui) {
  if (ui.DeclinedOverwrite()) return true;
  if (HadNoResult(engine, ui)) return true;
  return engine.controls.optCreate ? engine.blnConcordanceFileWritten
                                   : engine.blnSearchResultsFileWritten;
}

// From the checks of the input file to the end of the run.
// When the input was taken and the run pressed and ended (--report-times).
struct StepTimes {
  using Clock = std::chrono::steady_clock;
  Clock::time_point start = Clock::now(), runStart = start, runEnd = start;
  std::string Report() const {
    auto seconds = [](Clock::duration d) { return std::chrono::duration<double>(d).count(); };
    char text[128];
    std::snprintf(text, sizeof text, "Times: input taken in %.3f s, run in %.3f s",
                  seconds(runStart - start), seconds(runEnd - runStart));
    return text;
  }
};

int TakeInputAndRun(Engine& engine, CliUi& ui, const CliOptions& options, StepTimes& times) {
  const TakenInput taken = TakeInput(engine, options);
  if (!taken.Taken()) return kExitRefused;
  if (!LoadStopWords(engine, options)) return kExitRefused;
  // The check of the extra stop words shows its refusal itself.
  if (!TxbExtraStopWordsLostFocus(engine)) return kExitRefused;
  if (options.useIndex) TryUseIndexFile(engine);

  const bool exportsAlone = options.Exports() && !options.output;
  bool toStdout = options.output ? *options.output == "-" : options.SearchMode() && !exportsAlone;
  std::string target = options.output && !toStdout ? *options.output : "";
  // The window puts such a concordance under the derived name instead, and
  // a later run would take the file for the input's index.
  if (IsIndexFileName(target)) {
    Say("Invalid output", "An XQV index file name cannot be the output file.");
    return kExitRefused;
  }
  // A listing for the standard output is streamed there as it is made.
  if (toStdout) engine.listingOutputStream = stdout;
  ListingNowhere nowhere(engine, exportsAlone);
  if (!options.SearchMode()) {
    UseDerivedConcordanceFile(engine);
    if (!target.empty()) engine.controls.txbFile[kConcordanceFile] = target;
  } else {
    engine.controls.txbFile[kSearchResultsFile] = target;
    if (!options.keywordsFile.empty()) {
      engine.strSearchWordsFile = options.keywordsFile;
      AttemptToReadSearchWords(engine);
      if (!engine.blnSearchWordsLoaded) return kExitRefused;
    }
  }
  engine.strConcordanceFile = engine.controls.txbFile[kConcordanceFile];
  SetListButtonCaption(engine, "");

  // The window is back in its event loop between taking a file and the press
  // of the run button.
  ui.ProcessEvents();
  times.runStart = StepTimes::Clock::now();
  CmdListWordsClick(engine);
  times.runEnd = StepTimes::Clock::now();
  ui.EndProgress();
  bool ok = RunSucceeded(engine, ui);
  if (toStdout) {
    ok = std::fflush(stdout) == 0 && ok;
  } else if (ok && !exportsAlone && !ui.DeclinedOverwrite() && !HadNoResult(engine, ui)) {
    // The file the run wrote, which is not always the one named.
    std::fprintf(stderr, "%s file written: %s\n", TerminalText(engine.strOutputKindName).c_str(),
                 options.SearchMode() ? target.c_str() : engine.strConcordanceFile.c_str());
  }
  if (HadNoResult(engine, ui)) std::fprintf(stderr, "No result\n");
  // The concordance written stays; the missing index makes the run a failure.
  if (ok && options.writeIndex && !engine.strIndexFileWriteError.empty()) {
    Say("File output error", engine.strIndexFileWriteError);
    ok = false;
  }
  if (ok && options.Exports()) {
    nowhere.Restore();
    return WriteExports(engine, ui, options);
  }
  return ok ? kExitOk : kExitRefused;
}

}  // namespace

CliAnswers AnswersFor(const CliOptions& options) {
  CliAnswers answers;
  answers.overwrite = !options.noOverwrite;
  answers.useIndex = options.useIndex;
  answers.readAsUtf8 = options.encoding != "ansi";
  return answers;
}

int RunSession(Engine& engine, CliUi& ui, const CliOptions& options) {
  const SessionStart start = StartSession(engine);
  if (!start.ok) {
    std::fprintf(stderr, "%s\n", start.failure.c_str());
    return kExitRefused;
  }

  if (!options.settingsFile.empty()) {
    const std::string error = ApplySettingsFile(engine, options.settingsFile);
    if (!error.empty()) {
      std::fprintf(stderr, "Load settings: %s\n", TerminalText(error).c_str());
      return kExitRefused;
    }
  }
  ApplyOptions(engine, options);
  engine.blnStartUpCompleted = true;

  if (options.reportYields) ui.StartYieldRecord();
  StepTimes times;
  int code = TakeInputAndRun(engine, ui, options, times);
  if (code == kExitOk && engine.blnWordsGot) code = WritePlotIfAsked(engine, options);
  if (options.reportTimes) std::fprintf(stderr, "%s\n", times.Report().c_str());
  if (options.reportYields) {
    ui.EndYieldRecord();
    std::fprintf(stderr, "%s\n", TerminalText(ui.Yields().Report()).c_str());
  }
  return code;
}

namespace {

int Run(const CliOptions& options) {
  CliUi ui(AnswersFor(options), !options.quiet && ::isatty(STDERR_FILENO));
  Engine engine(ui);
  return RunSession(engine, ui, options);
}

}  // namespace

int Main(int argc, char* argv[]) {
  // A closed stdout (quillary-cli ... | head) ends the program quietly.
  std::signal(SIGPIPE, SIG_DFL);
  std::vector<std::string> args(argv + 1, argv + argc);
  CliOptions options;
  std::string error;
  if (!ParseOptions(args, options, error)) {
    std::fprintf(stderr, "quillary-cli: %s\nTry 'quillary-cli --help'.\n", error.c_str());
    return kExitUsage;
  }
  if (options.help) {
    std::fputs(HelpText().c_str(), stdout);
    return kExitOk;
  }
  if (options.version) {
    std::printf("quillary-cli %s\n", QUILLARY_VERSION_TEXT);
    return kExitOk;
  }
  return Run(options);
}

}  // namespace quillary::cli
