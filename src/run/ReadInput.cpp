// The input reader of a run: dispatch to DOCX extraction or the line reader,
// HTML preparation, compaction, case, and the hand-over to the scanner.
#include "run/ReadInput.h"

#include <algorithm>
#include <cctype>
#include <future>
#include <system_error>

#include "engine/ParallelScan.h"
#include "engine/Progress.h"
#include "engine/RunButton.h"
#include "engine/TextLimits.h"
#include "engine/WordScanner.h"
#include "engine/WordTable.h"
#include "input/Docx.h"
#include "input/Html.h"
#include "input/ReadFileLines.h"
#include "input/Screening.h"
#include "input/TextOps.h"
#include "platform/FileSystem.h"
#include "platform/Memory.h"
#include "platform/WorkerThreads.h"
#include "text/ProgramText.h"

namespace quillary {
namespace {

const std::string kCrLf = "\r\n";
// From this size on, the copies' memory and the lower case are done on
// worker threads.
constexpr int64_t kParallelCaseFrom = int64_t{1} << 20;

const std::string& InputPath(const Engine& engine) {
  return engine.controls.txbFile[kInputFile];
}

void AppendProgress(Engine& engine, const std::string& line) {
  engine.ui->AppendOutputText(line + kCrLf);
  engine.ui->Repaint();
}

// Lets the interface process pending events between the pieces of the input
// layer's long passes; only while a text file is read: the run button is then
// the stop button and the other controls are disabled, so nothing can touch
// the texts mid-pass.
YieldFunction YieldsOf(Engine& engine) {
  return [&engine] {
    if (engine.blnReadingFile) engine.YieldNow();
  };
}

// dst += src a piece at a time: the first touch of the new memory is slow
// (the system clears each page), too slow for one step on a large text.
void AppendYielding(Engine& engine, std::string& dst, std::string_view src) {
  const YieldFunction yield = YieldsOf(engine);
  for (size_t at = 0; at < src.size(); at += kYieldBytes) {
    if (at > 0) yield();
    dst.append(src.substr(at, kYieldBytes));
  }
}

// Gives a large text's memory back on a worker while the window is served
// (yield): unmapping several hundred megabytes takes the kernel tens of
// milliseconds.
void ReleaseServingWindow(std::string& text, const YieldFunction& yield) {
  if (text.capacity() >= static_cast<size_t>(kParallelCaseFrom)) {
    try {
      std::future<bool> released =
          std::async(std::launch::async, [doomed = std::move(text)]() mutable {
            std::string().swap(doomed);
            return true;
          });
      WaitYielding(released, yield);
    } catch (const std::system_error&) {
      // No thread to be had: the text, moved or not, goes on this one.
    }
  }
  std::string().swap(text);
}

// strLine = pass(strLine), on a worker while the window is served (the
// reading's yields) when the text is large: a whole-text pass over hundreds
// of megabytes takes far longer than a window may go unserved.
template <typename Pass>
void OnWorkerServingWindow(Engine& engine, Pass pass) {
  if (engine.strLine.size() < static_cast<size_t>(kParallelCaseFrom)) {
    engine.strLine = pass(std::move(engine.strLine));
    return;
  }
  // Taken out first: a thread that cannot be had leaves it whole for this one.
  std::string text = std::move(engine.strLine);
  std::future<std::string> done;
  try {
    done = std::async(std::launch::async, [&text, &pass] { return pass(std::move(text)); });
  } catch (const std::system_error&) {
    engine.strLine = pass(std::move(text));
    return;
  }
  engine.strLine = WaitYielding(done, YieldsOf(engine));
}

// The decoding of a UTF-8 text and its punctuation, two whole-text passes.
void ConvertUtf8ServingWindow(Engine& engine) {
  OnWorkerServingWindow(engine, [](std::string text) {
    return ReplaceUtf8Punctuation(DecodeUtf8Latin1(std::move(text)));
  });
}

bool ContainsIgnoringCase(const std::string& text, std::string_view upperNeedle) {
  auto it = std::search(
      text.begin(), text.end(), upperNeedle.begin(), upperNeedle.end(), [](char a, char b) {
        return std::toupper(static_cast<unsigned char>(a)) == static_cast<unsigned char>(b);
      });
  return it != text.end();
}

int DecimalDigits(int64_t n) {
  int digits = 1;
  while (n >= 10) {
    n /= 10;
    ++digits;
  }
  return digits;
}

// HTML documents that declare themselves lose head, tags, scripts and styles.
bool PrepareHtml(Engine& engine) {
  if (engine.strInputFileExtension.find("htm") == std::string::npos) return true;
  if (!ContainsIgnoringCase(engine.strLine, "<!DOCTYPE") ||
      !ContainsIgnoringCase(engine.strLine, "HTML"))
    return true;
  int64_t endOfHead = FindEndOfHead(engine.strLine);
  if (endOfHead == -1) {
    engine.ui->MessageBox("This HTML file does not contain a HEAD section.", "Error",
                          MsgIcon::Exclamation, MsgButtons::Ok);
    return false;
  }
  const bool skipLists = engine.controls.chkIgnoreLists == 1;
  const auto body = static_cast<size_t>(endOfHead - 1);
  OnWorkerServingWindow(engine, [skipLists, body](std::string text) {
    const std::string_view rest = std::string_view(text).substr(body);
    return skipLists ? StripHtmlTagsAndLists(rest, true) : StripHtmlTags(rest);
  });
  AppendProgress(engine, "Compacting spaces ...");
  CompactSpacesInPlace(engine.strLine, 0, true, YieldsOf(engine));
  OnWorkerServingWindow(engine,
                        [](std::string text) { return DecodeCharacterEntities(std::move(text)); });
  return true;
}

// Compaction, the enclosing spaces, the copy in the document's case and lower
// case. Leaves both texts empty when nothing is left.
void CompactAndCase(Engine& engine, bool keepPositionWidth) {
  if (engine.strLine.size() > 102400) AppendProgress(engine, ProgramText(81) + " ...");
  CompactSpacesInPlace(engine.strLine, 0, true, YieldsOf(engine));
  engine.DoEvents();
  if (engine.strLine.empty()) {
    engine.strLine1.clear();
    return;
  }
  // Digits of the length once trimmed and enclosed in spaces, at most len + 2.
  if (!keepPositionWidth)
    engine.intPositionWidth = DecimalDigits(static_cast<int64_t>(engine.strLine.size()) + 2);
  TrimBlanks(engine.strLine);
  // The copy in the document's case is made enclosed in its spaces; the
  // lower-case text is then written over the read text's memory from it, in
  // one pass instead of a shift and a pass of its own.
  std::string& original = engine.strLine1;
  original.clear();
  original.reserve(engine.strLine.size() + 2);
  AdviseHugePages(original.data(), original.capacity());
  // A large text's new memory is cleared by the kernel on several threads at
  // once, and lower-cased on them, rather than page by page on this one.
  const int workers = WorkerThreadsFor(static_cast<int64_t>(engine.strLine.size()),
                                       kParallelCaseFrom, engine.intWorkerThreads);
  if (workers > 0)
    PopulateForWriting(original.data(), original.capacity(), workers, YieldsOf(engine));
  original.push_back(' ');
  AppendYielding(engine, original, engine.strLine);
  original.push_back(' ');
  // The word table came from an index file, or the workers lower-case the
  // text part by part as they scan it: no lower-case copy is made, and the
  // read text's memory is given back.
  if (keepPositionWidth ||
      ScanRunsOnWorkers(engine, static_cast<int64_t>(engine.strLine1.size()))) {
    ReleaseServingWindow(engine.strLine, YieldsOf(engine));
    return;
  }
  AppendProgress(engine, ProgramText(82) + " ...");
  if (workers > 0)
    AssignLowerCaseAccentedInParallel(engine.strLine, original, workers, YieldsOf(engine));
  else
    AssignLowerCaseAccented(engine.strLine, original, YieldsOf(engine));
}

void ShowNoDocxText(UserInterface& ui, const std::string& path) {
  ui.MessageBox("No text could be extracted from" + kCrLf + path + kCrLf + kCrLf +
                    "The document holds no text, or it is damaged.",
                ProgramText(34), MsgIcon::Exclamation, MsgButtons::Ok);
}

ScreeningContext MakeScreeningContext(Engine& engine) {
  return ScreeningContext{*engine.ui, engine.blnMacWarningShown,
                          [&engine] { engine.ui->ReinitializeSettings(); }};
}

}  // namespace

bool PrepareInputText(Engine& engine, bool keepPositionWidth) {
  engine.strInputFileExtension = GetExtension(InputPath(engine), true);
  if (!PrepareHtml(engine)) return false;
  CompactAndCase(engine, keepPositionWidth);
  return true;
}

bool ReadInputFile(Engine& engine, bool& utf8) {
  UserInterface& ui = *engine.ui;
  engine.blnInputIsDocx = false;
  if (engine.controls.optCreate) {
    engine.blnConcordanceFileWritten = false;
    ui.EnableViewConcordanceButton();
  }
  ui.SetOutputText("");
  ui.Repaint();
  engine.strInputFileExtension = GetExtension(InputPath(engine), true);
  engine.blnElapsedTimeRunning = true;

  if (!ReadInputText(engine, utf8)) return false;
  if (!PrepareHtml(engine)) return false;

  AppendProgress(engine, "Processing file ...");
  ConcealNumWords(engine, true);
  ui.Repaint();

  ResetWordTable(engine);
  engine.blnStop = false;
  engine.lngNumWords = 0;
  engine.YieldNow();
  if (engine.blnStop) return false;

  CompactAndCase(engine, false);
  engine.blnReadingFile = false;
  if (!CheckPreparedTextLength(engine)) return false;
  if (engine.strLine1.empty()) {
    // Nothing to scan: the run lists nothing, and a document says why.
    if (engine.blnInputIsDocx) ShowNoDocxText(ui, InputPath(engine));
    return true;
  }

  // The clock runs on from the start of the run (reset by the run itself).
  ui.SetLabelVisible(Label::TimeElapsed, true);
  engine.blnElapsedTimeRunning = true;
  engine.blnListingWords = false;
  AppendProgress(engine, ProgramText(83) + " ...");
  if (FileLength(InputPath(engine)) > 10240) SetTotalNumOccurrencesForFileProgressBar(engine);
  GetWords(engine);
  // The lower-case text serves the scan only (the listing cuts its lines
  // from strLine1, a new run reads the file again): its memory goes back
  // before the listing needs memory of its own.
  // The run's controls are disabled while it yields, the reading over or not.
  ReleaseServingWindow(engine.strLine, [&engine] { engine.YieldNow(); });

  ResetProgressLabel(engine);
  ui.SetLabelCaption(Label::Twirler, " ");
  return true;
}

bool ReadInputText(Engine& engine, bool& utf8) {
  engine.blnInputIsDocx = IsDocxFile(InputPath(engine));
  if (engine.blnInputIsDocx) {
    if (!ReadDocxInput(engine)) return false;
    utf8 = true;
    engine.controls.chkUTF8 = 1;
    engine.ui->ControlsChanged();
    return true;
  }
  // The screening reads the whole file: it yields, so the window is as it is
  // while the file is read (the run button stops, the rest is disabled).
  BeginReadingTextFile(engine);
  if (!ConfirmEncoding(engine, utf8)) {
    engine.blnReadingFile = false;
    engine.ui->SetOutputText("");
    return false;
  }
  return ReadTextFile(engine, utf8);
}

bool ConfirmEncoding(Engine& engine, bool& utf8) {
  ScreeningContext context = MakeScreeningContext(engine);
  context.yield = YieldsOf(engine);
  int kind = 0;
  if (!ScreenTextFile(context, InputPath(engine), false, utf8, kind, true)) return false;
  const char* title = "UTF-8 or ANSI file?";
  MsgAnswer answer = MsgAnswer::Ok;
  if (engine.controls.chkUTF8 == 0 && utf8) {
    answer = engine.ui->MessageBox(
        "This file seems to be UTF-8 encoded.\r\n"
        "Click 'Yes' to scan it as UTF-8 encoded or 'No' to scan it as ANSI.",
        title, MsgIcon::None, MsgButtons::YesNoCancel);
  } else if (engine.controls.chkUTF8 == 1 && !utf8) {
    answer = engine.ui->MessageBox(
        "This file does not seem to be UTF-8 encoded.\r\n"
        "Click 'Yes' to scan it as UTF-8 encoded (not advisable)\r\n"
        "or 'No' to scan it as ANSI.",
        title, MsgIcon::None, MsgButtons::YesNoCancel);
  }
  if (answer == MsgAnswer::Cancel) return false;
  if (answer == MsgAnswer::Yes) engine.controls.chkUTF8 = 1;
  if (answer == MsgAnswer::No) engine.controls.chkUTF8 = 0;
  if (answer != MsgAnswer::Ok) engine.ui->ControlsChanged();
  utf8 = engine.controls.chkUTF8 == 1;
  return true;
}

void BeginReadingTextFile(Engine& engine) {
  engine.blnReadingFile = true;
  SetListButtonCaption(engine, ProgramText(kStopCaptionText));
  engine.ui->EnableControls(false);
}

bool ReadTextFile(Engine& engine, bool utf8) {
  UserInterface& ui = *engine.ui;
  AppendProgress(engine, ProgramText(85) + " ...");
  BeginReadingTextFile(engine);

  const std::string& path = InputPath(engine);
  ReadLinesOptions options;
  options.skipEmptyLines = true;
  options.decodeUtf8 = utf8;
  options.replacePunctuation = true;
  bool isHtmlPath = path.find("htm") != std::string::npos;
  options.joinWithSpace = isHtmlPath;
  options.joinWithSlash = !isHtmlPath;
  options.yield = YieldsOf(engine);
  std::string errorText;
  int errorNumber = 0;
  int64_t lineCount = 0;
  engine.strLine = ReadFileLines(path, errorText, errorNumber, lineCount, options);
  // A read failure of an HTML file is reported like that of a plain-text file.
  if (errorNumber != 0) {
    ui.MessageBox(errorText + kCrLf + "when reading input file.", "Read error", MsgIcon::None,
                  MsgButtons::Ok);
    ui.SetOutputText("");
    return false;
  }
  if (utf8 && !isHtmlPath) {
    AppendProgress(engine, "Converting UTF-8 ...");
    ConvertUtf8ServingWindow(engine);
  }
  engine.YieldNow();
  if (engine.blnStop) {
    ui.AppendOutputText("Stopped when reading file." + kCrLf);
    return false;
  }
  return true;
}

bool ReadDocxInput(Engine& engine) {
  AppendProgress(engine, ProgramText(84) + " ...");
  const std::string& path = InputPath(engine);
  // The extraction and the collection of the runs yield as a text file's reading does.
  BeginReadingTextFile(engine);
  engine.docx.yield = YieldsOf(engine);
  int result = GetDocxText(engine.docx, path, "XQV", engine.strLine);
  if (result == kDocxOk) return true;
  ShowDocxFailure(*engine.ui, result, path);
  engine.blnElapsedTimeRunning = false;
  return false;
}

}  // namespace quillary
