// Concordance and search-results files. The header is written when the
// listing starts; its creation stamp is rewritten in place when the file is
// committed, so the file reads exactly as if it had been written at the end.
#include "output/OutputFile.h"

#include <cerrno>
#include <ctime>

#include "input/TextOps.h"
#include "output/InputDigest.h"
#include "output/LineSort.h"
#include "output/ListingSink.h"
#include "platform/FileSystem.h"
#include "platform/NumberFormat.h"

namespace quillary {

namespace {

const char kCrLf[] = "\r\n";

std::string KindName(bool create) {
  return create ? "Concordance" : "Search results";
}

std::string LowerAscii(std::string text) {
  for (char& c : text)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
  return text;
}

// The file a listing of the present mode goes to; "" for none.
std::string OutputFileTarget(Engine& engine) {
  if (engine.controls.optCreate) {
    if (engine.controls.chkDisable == 1) return "";
    return engine.strConcordanceFile;
  }
  return TrimFileField(engine, kSearchResultsFile);
}

// A sorted listing says so on a line of its own; the default one adds nothing,
// so its files stay as they always were.
std::string LineSortHeaderLine(const Engine& engine) {
  LineSort sort = LineSortFromIndex(engine.controls.cboSortLines);
  if (sort == LineSort::kPosition) return "";
  return std::string("Lines sorted by: ") + LineSortCaption(sort) + kCrLf;
}

void WriteHeader(Engine& engine, ListingSink& sink, bool create) {
  std::string header = "Input file: " + engine.controls.txbFile[kInputFile] + kCrLf;
  if (create) {
    int errorNumber;
    std::string errorText;
    header +=
        "MD5 message digest of input file: " + InputFileMD5(engine, errorNumber, errorText) + kCrLf;
  }
  header += KindName(create) + " file created using Quillary (V." + engine.strVersion + "): ";
  sink.WriteRaw(header);
  sink.stampOffset = sink.BytesWritten();
  sink.stamp = DateTimeStamp(false, false);
  sink.WriteRaw(sink.stamp);
  sink.WriteRaw(std::string(kCrLf) + LineSortHeaderLine(engine) + kCrLf);
}

struct WriteError {
  int number = 0;
  std::string text;
};

// Puts the streamed file in place with the stamp of this moment.
bool CommitStreamedFile(ListingSink& sink, WriteError& error, const YieldFunction& yield = {}) {
  sink.WriteRaw(kCrLf);
  std::string stamp = DateTimeStamp(false, false);
  if (!sink.IsStream() && sink.stampOffset >= 0 && stamp.size() == sink.stamp.size())
    sink.Overwrite(sink.stampOffset, stamp);
  if (sink.Commit(yield)) return true;
  error = {sink.ErrorNumber(), sink.ErrorText()};
  return false;
}

// Writes the file whole when the listing was not streamed into it (the
// target changed after the listing started): possible only while the whole
// listing is still held.
bool WriteHeldListing(Engine& engine, const ListingSink* listing, const std::string& path,
                      WriteError& error) {
  if (listing && !listing->Complete()) {
    error = {ENODATA, "The listing is no longer at hand; make it again"};
    return false;
  }
  ListingSink file(0);
  if (file.OpenFile(path)) {
    WriteHeader(engine, file, engine.controls.optCreate);
    if (listing) file.WriteRaw(listing->Head());
  }
  return CommitStreamedFile(file, error);
}

bool AskOverwrite(Engine& engine, const std::string& path, bool create) {
  std::string question = "A " + LowerAscii(KindName(create)) + " file " + kCrLf + path + kCrLf +
                         "already exists.  Do you wish to overwrite it?";
  return engine.ui->MessageBox(question, "File exists", MsgIcon::None, MsgButtons::YesNo) ==
         MsgAnswer::Yes;
}

void ReportWritten(Engine& engine, const std::string& path, bool create) {
  if (!create) {
    engine.blnSearchResultsFileWritten = true;
    engine.ui->SetLabelCaption(Label::SearchResultsFilesize,
                               "Search results filesize: " + FileSizeText(path));
    engine.ui->SetLabelVisible(Label::SearchResultsFilesize, true);
    return;
  }
  engine.blnConcordanceFileWritten = true;
  engine.ui->ShowConcordanceFileSize();
  engine.ui->PopUp("Concordance file written", PopUpAnchor::ConcordanceFileField, 3500, 300, 2500);
  engine.ui->SetViewConcordanceButtonEnabled(true);
}

}  // namespace

const std::string& TrimFileField(Engine& engine, int field) {
  std::string& text = engine.controls.txbFile[field];
  std::string trimmed = TrimSpaces(text);
  if (trimmed != text) {
    text = trimmed;
    engine.ui->ControlsChanged();
  }
  return text;
}

void StartOutputFile(Engine& engine, ListingSink& sink) {
  if (engine.listingOutputStream) {
    sink.OpenStream(engine.listingOutputStream);
  } else {
    std::string path = OutputFileTarget(engine);
    if (path.empty() || !sink.OpenFile(path)) return;
  }
  WriteHeader(engine, sink, engine.controls.optCreate);
}

bool WriteOutputFile(Engine& engine) {
  const bool create = engine.controls.optCreate;
  ListingSink* listing = engine.listing.get();
  const bool toStream = listing && listing->IsStream();
  std::string path;
  if (!toStream) {
    path = create ? engine.strConcordanceFile : TrimFileField(engine, kSearchResultsFile);
    bool declined = path.empty() || (engine.controls.chkWarnOnOverwrite == 1 && FileExists(path) &&
                                     !AskOverwrite(engine, path, create));
    if (declined) {
      if (listing) listing->Discard();
      return true;
    }
  }
  WriteError error;
  bool streamed = listing && listing->HasTarget() && (toStream || listing->TargetPath() == path);
  // The disk takes a large listing's file in a while; the window is served.
  bool ok = streamed ? CommitStreamedFile(*listing, error, [&engine] { engine.YieldNow(); })
                     : WriteHeldListing(engine, listing, path, error);
  if (listing) listing->Discard();
  if (!ok) {
    engine.ui->MessageBox("Error " + std::to_string(error.number) + ": " + error.text,
                          "File output error", MsgIcon::Exclamation, MsgButtons::Ok);
    return false;
  }
  ReportWritten(engine, path, create);
  return true;
}

std::string DateTimeStamp(bool timeFirst, bool seconds) {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  ::localtime_r(&now, &local);
  char date[32], time[16];
  std::snprintf(date, sizeof date, "%d-%02d-%02d", local.tm_year + 1900, local.tm_mon + 1,
                local.tm_mday);
  if (seconds)
    std::snprintf(time, sizeof time, "%02d:%02d:%02d", local.tm_hour, local.tm_min, local.tm_sec);
  else
    std::snprintf(time, sizeof time, "%02d:%02d", local.tm_hour, local.tm_min);
  return timeFirst ? std::string(time) + " on " + date : std::string(date) + " " + time;
}

std::string FileSizeText(const std::string& path) {
  if (path.empty() || !FileExists(path)) return "";
  return FormatFileSize(FileLength(path));
}

}  // namespace quillary
