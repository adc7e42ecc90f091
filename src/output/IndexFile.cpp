// Writing, checking and loading the index file.
#include "output/IndexFile.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <future>
#include <thread>

#include "engine/TextLimits.h"
#include "input/Screening.h"
#include "output/BackgroundDigest.h"
#include "output/IndexFormat.h"
#include "output/IndexLoad.h"
#include "output/InputDigest.h"
#include "output/OutputFile.h"
#include "output/TextFingerprint.h"
#include "output/ZstdStream.h"
#include "platform/FileSystem.h"
#include "platform/WorkerThreads.h"
#include "platform/Yield.h"
#include "text/ProgramText.h"

namespace quillary {

namespace {

constexpr int kCompressionLevel = 1;  // fast: the index of a 100 MB input writes in about a second
// Frames of about this much text, cut at line ends, let the loader parse
// them on several threads.
constexpr size_t kFrameBytes = size_t{2} << 20;
// Below this size of index file (a text of about 10 MB) the window's thread
// parses it.
constexpr int64_t kParallelLoadFrom = int64_t{4} << 20;
const char kCrLf[] = "\r\n";

// The longest prepared text the input can give: in a text file a line end
// grows to " / " (three characters for one); a DOCX holds up to
// lngDocxMaxSize of XML, whose text can grow by a third (an em dash, three
// bytes, becomes " -- "). Both are enclosed in two spaces.
int64_t MaxPreparedLength(const Engine& engine) {
  const std::string& input = engine.controls.txbFile[kInputFile];
  if (IsDocxFile(input)) return engine.docx.lngDocxMaxSize / 3 * 4 + 6;
  return 3 * std::max<int64_t>(FileLength(input), 0) + 2;
}

// Words are separated by at least one character: a text of length n holds at
// most n / 2 occurrences, and so at most that many distinct words.
int64_t MaxOccurrences(int64_t maxPosition) {
  return maxPosition / 2 + 1;
}

// An entry line holds its word, four numbers and at most every occurrence.
uint64_t MaxLineLength(int64_t maxPosition) {
  return static_cast<uint64_t>(128 + 10 * MaxOccurrences(maxPosition));
}

std::string InputDigest(Engine& engine) {
  int errorNumber;
  std::string errorText;
  return InputFileMD5(engine, errorNumber, errorText);
}

void EmptyWordTable(Engine& engine) {
  engine.Words = std::vector<WordEntry>(501);
  engine.lngNumWords = 0;
  engine.lngFirstFreq = 0;
  engine.blnWordsGot = false;
}

// Starts parsing the entries on the workers when the header numbers are
// sound; a table that cannot be sound is never started (Finish then fails).
void StartTableLoad(Engine& engine, IndexTableLoad& load, int64_t maxPosition) {
  const IndexHeader& h = load.Header();
  const int64_t maxOccurrences = MaxOccurrences(maxPosition);
  if (!h.hasNumbers || h.width < 1 || h.width > 10 || h.numWords > maxOccurrences ||
      h.firstFreq > h.numWords)
    return;
  IndexLimits limits{static_cast<int32_t>(h.numWords), static_cast<int>(h.width), maxPosition,
                     static_cast<size_t>(engine.intMaxPermittedWordLength)};
  // Half the cores are enough to be done before the input's digest, which
  // the window's thread awaits, and leave the digest and the reading of the
  // input their own; a small index is parsed on the window's thread at the end.
  const int cores =
      WorkerThreadsFor(FileLength(engine.strIndexFile), kParallelLoadFrom, engine.intWorkerThreads);
  const int workers = cores > 1 ? cores / 2 : cores;
  load.Start(limits, maxOccurrences, workers);
}

void ReportStaleIndex(Engine& engine) {
  RemoveFile(engine.strIndexFile);
  engine.ui->MessageBox(ProgramText(126) + kCrLf + engine.strIndexFile + kCrLf + ProgramText(127),
                        "Bad index file", MsgIcon::Information, MsgButtons::Ok);
}

bool AskToUse(Engine& engine, const std::string& stamp) {
  std::string text = ProgramText(37) + " " + stamp + kCrLf + "namely, " + engine.strIndexFile +
                     kCrLf + ProgramTextFormat(38) + kCrLf + kCrLf + ProgramText(39);
  return engine.ui->MessageBox(text, "Index file found", MsgIcon::None, MsgButtons::YesNo) ==
         MsgAnswer::Yes;
}

void OfferToDelete(Engine& engine) {
  std::string text = ProgramText(43) + kCrLf + engine.strIndexFile;
  if (engine.ui->MessageBox(text, ProgramText(44), MsgIcon::None, MsgButtons::YesNo) ==
      MsgAnswer::Yes)
    RemoveFile(engine.strIndexFile);
  engine.ui->ShowIndexFileMode(false);
}

}  // namespace

std::string IndexFileNameFor(const std::string& inputPath) {
  if (inputPath.empty()) return "";
  // The "." of the file's own name, never one of its folder's.
  size_t slash = inputPath.rfind('/');
  size_t dot = inputPath.rfind('.');
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash))
    return inputPath + ".xqv.ndx";
  return inputPath.substr(0, dot + 1) + "xqv.ndx";
}

void SetIndexFileName(Engine& engine) {
  const std::string& input = TrimFileField(engine, kInputFile);
  engine.strIndexFile = IndexFileNameFor(input);
  if (input.empty()) engine.blnIndexFileInUse = false;
}

void WriteIndexFile(Engine& engine) {
  engine.blnIndexFileInUse = false;
  engine.strIndexFileWriteError.clear();
  SetIndexFileName(engine);
  if (engine.strIndexFile.empty()) return;
  const std::string digest = InputDigest(engine);
  const std::string stamp = DateTimeStamp(false, false);
  // A pass over every position: on a worker while the window is served.
  std::future<int64_t> sized = std::async(std::launch::async, [&engine, &digest, &stamp] {
    return IndexTextSize(engine, digest, stamp);
  });
  const int64_t size = WaitYielding(sized, YieldFunction([&engine] { engine.YieldNow(); }));
  if (size < 0) {
    engine.strIndexFileWriteError =
        "Error " + std::to_string(EINVAL) + ": The word table cannot be stored in an index file.";
    return;
  }
  ZstdFileWriter out(engine.strIndexFile, kCompressionLevel, kFrameBytes);
  // The prepared text the table was scanned from, so that a later run can
  // tell whether its own is the same (made under the same settings).
  const int workers = WorkerThreadsFor(static_cast<int64_t>(engine.strLine1.size()),
                                       kParallelLoadFrom, engine.intWorkerThreads);
  out.SetTrailer(
      PreparedTextFingerprint(engine.strLine1, engine.intMaxPermittedWordLength, workers));
  // Compressing a piece takes a few milliseconds: the window is served after each.
  auto write = [&out, &engine](std::string_view piece) {
    bool written = out.Write(piece);
    engine.YieldNow();
    return written;
  };
  auto yield = [&engine] { engine.DoEvents(); };
  if (!out.Open() || !ProduceIndexText(engine, digest, stamp, write, yield) ||
      !out.Commit([&engine] { engine.YieldNow(); })) {
    engine.strIndexFileWriteError =
        "Error " + std::to_string(out.ErrorNumber()) + ": " + out.Error();
    return;
  }
  engine.blnIndexFileInUse = true;
}

std::unique_ptr<IndexTableLoad> BeginIndexFileLoad(Engine& engine) {
  engine.blnIndexFileInUse = false;
  SetIndexFileName(engine);
  if (!FileExists(engine.strIndexFile)) return nullptr;
  // The check yields to the window (the input's digest is awaited): meanwhile
  // the window takes no clicks that could start a run. The digest is made
  // while the index is read; its thread ends with the check, whichever way
  // it ends.
  engine.ui->EnableControls(false);
  engine.ui->SetListButtonEnabled(false);
  // A digest already being made of this input (started when it was taken)
  // is awaited rather than begun again.
  if (!engine.inputDigest || engine.inputDigest->Path() != engine.controls.txbFile[kInputFile])
    StartInputDigest(engine);
  struct CheckEnd {
    Engine& engine;
    ~CheckEnd() {
      StopInputDigest(engine);
      engine.ui->SetListButtonEnabled(true);
      engine.ui->EnableControls(true);
    }
  } checkEnd{engine};
  const int64_t maxPosition = std::min(MaxPreparedLength(engine), kMaxPreparedTextLength);
  auto load = std::make_unique<IndexTableLoad>();
  // The text holds at most a line of ~80 characters per occurrence.
  if (!load->Open(engine.strIndexFile, static_cast<uint64_t>(64 * maxPosition + (1 << 20)),
                  MaxLineLength(maxPosition), [&engine] { engine.YieldNow(); }))
    return nullptr;
  // The table is parsed while the digest is made (and, after a Yes, while
  // the input is read); a stale or refused index ends the workers.
  StartTableLoad(engine, *load, maxPosition);
  if (load->Header().digest != InputDigest(engine)) {
    load.reset();
    ReportStaleIndex(engine);
    return nullptr;
  }
  if (load->Header().stamp.empty()) return nullptr;
  if (!AskToUse(engine, load->Header().stamp)) {
    load.reset();
    OfferToDelete(engine);
    return nullptr;
  }
  EmptyWordTable(engine);  // the old table goes first: never two tables at once
  return load;
}

std::string EndIndexFileLoad(Engine& engine, std::unique_ptr<IndexTableLoad> load) {
  if (!load) return "";
  while (!load->Done()) {
    engine.YieldNow();
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  std::vector<WordEntry> words;
  if (!load->Finish(words, [&engine] { engine.YieldNow(); })) return "";
  const IndexHeader& h = load->Header();
  engine.Words = std::move(words);
  engine.lngNumWords = static_cast<int32_t>(h.numWords);
  engine.intPositionWidth = static_cast<int>(h.width);
  engine.lngFirstFreq = static_cast<int32_t>(h.firstFreq);
  engine.blnIndexFileInUse = true;
  engine.blnWordsGot = true;
  engine.ui->ShowIndexFileMode(true);
  return load->Fingerprint();
}

void LoadIndexFile(Engine& engine) {
  EndIndexFileLoad(engine, BeginIndexFileLoad(engine));
}

void RemoveFile(const std::string& path) {
  if (FileExists(path)) ::unlink(path.c_str());
}

std::string MakeUniqueFileName(const std::string& path) {
  for (int64_t n = 1;; ++n) {
    std::string name = path + std::to_string(n);
    if (!FileExists(name) && !FolderExists(name)) return name;
  }
}

}  // namespace quillary
