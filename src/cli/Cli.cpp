// quillary-cli: takes the input as the window takes a file chosen with its
// dialog, sets the controls from the options, and presses the run button.
#include "cli/Cli.h"

#include <unistd.h>

#include <csignal>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "cli/CliUi.h"
#include "cli/Exports.h"
#include "cli/Options.h"
#include "cli/PlotOutput.h"
#include "cli/Settings.h"
#include "cli/TerminalText.h"
#include "engine/Engine.h"
#include "engine/FileFields.h"
#include "engine/Run.h"
#include "engine/RunButton.h"
#include "engine/StopWordChoice.h"
#include "engine/WordLists.h"
#include "input/Screening.h"
#include "input/TextOps.h"
#include "output/BackgroundDigest.h"
#include "output/IndexFile.h"
#include "platform/FileSystem.h"
#include "platform/Version.h"
#include "text/Cp1252Text.h"
#include "text/ProgramText.h"

namespace quillary::cli {
namespace {

void Say(const std::string& title, const std::string& text) {
  std::fprintf(stderr, "%s: %s\n", TerminalText(title).c_str(), TerminalText(text).c_str());
}

std::string StopWordsFileFor(const Engine& engine, const std::string& choice) {
  static const std::pair<const char*, const char*> kFiles[] = {
      {"en", "stwds_en.txt"}, {"de", "stwds_de.txt"}, {"es", "stwds_es.txt"},
      {"pt", "stwds_pt.txt"}, {"it", "stwds_it.txt"}, {"fr", "stwds_fr.txt"},
      {"all", "stwds_en_de_es_pt_it_fr.txt"}};
  for (const auto& [code, file] : kFiles)
    if (choice == code) return JoinPath(engine.strProgramFolder, file);
  return choice;  // a file of the user's
}

// Loads the stop words the options ask for; false when the list was refused.
bool LoadStopWords(Engine& engine, const CliOptions& options) {
  const std::string choice = options.stopWords.value_or("auto");
  if (choice == "none") {
    EraseStopWords(engine);
    engine.controls.txbStopWordsFile.clear();
    return true;
  }
  if (choice == "auto") {
    // A settings file that names a stop-words file keeps it.
    if (!options.stopWords && !engine.strStopWordsFile.empty()) {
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

// The checks the window makes on an input file chosen with its dialog.
bool TakeInputFile(Engine& engine, const CliOptions& options, bool& isDocx) {
  const std::string& path = engine.controls.txbFile[kInputFile];
  if (IsConcordanceFileName(path)) {
    Say("Invalid input", "This is an XQV concordance file.");
    return false;
  }
  if (IsIndexFileName(path)) {
    Say("Invalid input", "This is an XQV index file.");
    return false;
  }
  if (!CheckInputFile(engine, path)) return false;
  std::string ext = GetExtension(path, true);
  isDocx = ext == "docx";
  if (isDocx) {
    if (HasZipSignature(path) != 1) {
      Say(ProgramText(34), "The file " + path +
                               "\nhas a 'docx' extension but does not appear to be an MS Word "
                               "'docx' file.");
      return false;
    }
    return true;
  }
  // Nothing can click meanwhile here: the check may serve the interface.
  ScreeningContext context{*engine.ui, engine.blnMacWarningShown, [] {},
                           [&engine] { engine.ui->ProcessEvents(); }};
  bool utf8 = false;
  int kind = 0;
  if (!ScreenTextFile(context, path, false, utf8, kind, false)) return false;
  if (options.encoding == "auto") engine.controls.chkUTF8 = utf8 ? 1 : 0;
  if (options.encoding == "utf8") engine.controls.chkUTF8 = 1;
  if (options.encoding == "ansi") engine.controls.chkUTF8 = 0;
  return true;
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
  // The index check needs the input's digest: it is made while the input is
  // screened and the word lists are read.
  if (options.useIndex && FileExists(IndexFileNameFor(options.input))) StartInputDigest(engine);
  bool isDocx = false;
  if (!TakeInputFile(engine, options, isDocx)) return kExitRefused;
  if (!LoadStopWords(engine, options)) return kExitRefused;
  // The check of the extra stop words shows its refusal itself.
  if (!TxbExtraStopWordsLostFocus(engine)) return kExitRefused;
  if (options.useIndex) TryUseIndexFile(engine);

  const std::string& input = engine.controls.txbFile[kInputFile];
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
    engine.controls.txbFile[kConcordanceFile] =
        target.empty() ? DeriveConcordanceFileName(engine, input) : target;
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

int Run(const CliOptions& options) {
  CliAnswers answers;
  answers.overwrite = !options.noOverwrite;
  answers.useIndex = options.useIndex;
  answers.readAsUtf8 = options.encoding != "ansi";
  CliUi ui(answers, !options.quiet && ::isatty(STDERR_FILENO));
  Engine engine(ui);
  engine.strProgramFolder = FindProgramFolder();
  std::string textFile = JoinPath(engine.strProgramFolder, engine.strProgramTextFile);
  int loaded = LoadProgramText(textFile);
  if (loaded <= 0) {
    std::fprintf(stderr, "%s\n", ProgramTextLoadFailureMessage(loaded, textFile).c_str());
    return kExitRefused;
  }
  engine.strVersion = std::to_string(QUILLARY_VERSION_MAJOR) + "." +
                      std::to_string(QUILLARY_VERSION_MINOR) + "6";
  engine.strDataFolderName = ProgramText(310);
  engine.strListButtonCaption = ProgramText(3);

  if (!options.settingsFile.empty() && !ApplySettingsFile(engine, options.settingsFile))
    return kExitRefused;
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
    std::printf("quillary-cli %s\n", QUILLARY_VERSION_STRING);
    return kExitOk;
  }
  return Run(options);
}

}  // namespace quillary::cli
