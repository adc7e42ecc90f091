// Writing, checking and loading the index file.
#include "output/IndexFile.h"

#include <unistd.h>

#include <algorithm>

#include "input/Screening.h"
#include "output/BackgroundDigest.h"
#include "output/IndexFormat.h"
#include "output/OutputFile.h"
#include "output/ZstdStream.h"
#include "platform/FileSystem.h"
#include "platform/Yield.h"
#include "text/ProgramText.h"

namespace quillary {

namespace {

constexpr int kCompressionLevel = 1;  // fast: the index of a 100 MB input writes in about a second
const char kCrLf[] = "\r\n";

// The longest prepared text the input can give: in a text file a line end
// grows to " / " (three characters for one); a DOCX holds up to
// lngDocxMaxSize of XML, whose text can grow by a third (an em dash, three
// bytes, becomes " -- "). Both are enclosed in two spaces.
int64_t MaxPreparedLength(const Engine& engine) {
  const std::string& input = engine.controls.txbFile[kInputFile];
  if (IsDocxFile(input)) return engine.lngDocxMaxSize / 3 * 4 + 6;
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

// Lines 3 to the end: the header numbers and every entry. The table is built
// aside and installed only when the whole file is sound.
bool ReadWordTable(Engine& engine, ZstdLineReader& in, int64_t maxPosition) {
  std::string_view line;
  int64_t numWords, width, firstFreq;
  if (!in.ReadLine(line) || !ParseHeaderNumber(line, numWords) || !in.ReadLine(line) ||
      !ParseHeaderNumber(line, width) || !in.ReadLine(line) || !ParseHeaderNumber(line, firstFreq))
    return false;
  const int64_t maxOccurrences = MaxOccurrences(maxPosition);
  if (width < 1 || width > 10 || numWords > maxOccurrences || firstFreq > numWords) return false;
  // Each entry line holds at least 11 characters.
  if (in.ContentSize() >= 0 && numWords > in.ContentSize() / 11) return false;
  IndexLimits limits{static_cast<int32_t>(numWords), static_cast<int>(width), maxPosition,
                     static_cast<size_t>(engine.intMaxPermittedWordLength)};
  // The window is served after each megabyte decompressed and each megabyte
  // of a long positions field parsed, however the words fall.
  const YieldFunction yield = [&engine] { engine.YieldNow(); };
  in.SetYield(yield);
  std::vector<WordEntry> words;
  // Counts are claims until the lines arrive: grow with them.
  words.reserve(static_cast<size_t>(std::min<int64_t>(numWords, 1 << 16)) + 1);
  words.emplace_back();
  int64_t occurrences = 0;
  for (int64_t i = 1; i <= numWords; ++i) {
    words.emplace_back();
    if (!in.ReadLine(line) || !ParseEntryLine(line, limits, words.back(), yield)) return false;
    occurrences += words.back().lngFrequency;
    if (occurrences > maxOccurrences) return false;
  }
  if (!in.AtCleanEnd()) return false;
  engine.Words = std::move(words);
  engine.lngNumWords = static_cast<int32_t>(numWords);
  engine.intPositionWidth = static_cast<int>(width);
  engine.lngFirstFreq = static_cast<int32_t>(firstFreq);
  return true;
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
  size_t dot = inputPath.rfind('.');
  if (dot == std::string::npos) return inputPath + ".xqv.ndx";
  return inputPath.substr(0, dot + 1) + "xqv.ndx";
}

void SetIndexFileName(Engine& engine) {
  const std::string& input = TrimFileField(engine, kInputFile);
  engine.strIndexFile = IndexFileNameFor(input);
  if (input.empty()) engine.blnIndexFileInUse = false;
}

void WriteIndexFile(Engine& engine) {
  engine.blnIndexFileInUse = false;
  SetIndexFileName(engine);
  if (engine.strIndexFile.empty()) return;
  const std::string digest = InputDigest(engine);
  const std::string stamp = DateTimeStamp(false, false);
  int64_t size = IndexTextSize(engine, digest, stamp);
  if (size < 0) return;
  ZstdFileWriter out(engine.strIndexFile, kCompressionLevel, size);
  if (!out.Open()) return;
  // Compressing a piece takes a few milliseconds: the window is served after each.
  auto write = [&out, &engine](std::string_view piece) {
    bool written = out.Write(piece);
    engine.YieldNow();
    return written;
  };
  auto yield = [&engine] { engine.DoEvents(); };
  if (!ProduceIndexText(engine, digest, stamp, write, yield) ||
      !out.Commit([&engine] { engine.YieldNow(); }))
    return;
  engine.blnIndexFileInUse = true;
}

void LoadIndexFile(Engine& engine) {
  engine.blnIndexFileInUse = false;
  SetIndexFileName(engine);
  if (!FileExists(engine.strIndexFile)) return;
  // The check yields to the window (the input's digest is awaited, a large
  // table read): meanwhile the window takes no clicks that could start a run.
  // The digest is made while the index is opened; its thread ends with the
  // check, whichever way it ends.
  engine.ui->EnableControls(false);
  engine.ui->SetListButtonEnabled(false);
  StartInputDigest(engine);
  struct CheckEnd {
    Engine& engine;
    ~CheckEnd() {
      StopInputDigest(engine);
      engine.ui->SetListButtonEnabled(true);
      engine.ui->EnableControls(true);
    }
  } checkEnd{engine};
  const int64_t maxPosition = MaxPreparedLength(engine);
  // The text holds at most a line of ~80 characters per occurrence.
  ZstdLineReader in(engine.strIndexFile, static_cast<uint64_t>(64 * maxPosition + (1 << 20)),
                    MaxLineLength(maxPosition));
  std::string_view line;
  if (!in.Open() || !in.ReadLine(line)) return;
  if (std::string(line) != InputDigest(engine)) {
    in.Close();
    ReportStaleIndex(engine);
    return;
  }
  if (!in.ReadLine(line)) return;
  if (!AskToUse(engine, std::string(line))) {
    in.Close();
    OfferToDelete(engine);
    return;
  }
  EmptyWordTable(engine);  // the old table goes first: never two tables at once
  if (!ReadWordTable(engine, in, maxPosition)) return;
  engine.blnIndexFileInUse = true;
  engine.blnWordsGot = true;
  engine.ui->ShowIndexFileMode(true);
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
