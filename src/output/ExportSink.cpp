// Streaming an export into its file or the standard output.
#include "output/ExportSink.h"

#include <cerrno>
#include <cstring>

namespace quillary {

// toStdout_ is read from path_, which is declared first and so already set; the parameter has been
// moved from by then.
ExportSink::ExportSink(std::string path) : path_(std::move(path)), toStdout_(path_ == "-") {}

// A file that was opened but not committed is dropped here; after a Commit file_ is null and
// nothing happens.
ExportSink::~ExportSink() {
  Discard();
}

bool ExportSink::Open() {
  if (toStdout_) return true;
  file_ = std::make_unique<AtomicFile>(path_);
  if (file_->Open()) return true;
  Fail(file_->ErrorNumber(), file_->Error());
  file_.reset();
  return false;
}

// The first error is kept, as later ones tend to follow from it. Zero means no error in
// errorNumber_, so a failure without a number becomes EIO.
void ExportSink::Fail(int number, const std::string& text) {
  if (errorNumber_ != 0) return;
  errorNumber_ = number != 0 ? number : EIO;
  errorText_ = text.empty() ? std::strerror(errorNumber_) : text;
}

void ExportSink::Send(std::string& text) {
  if (errorNumber_ == 0 && !text.empty()) {
    if (toStdout_) {
      if (std::fwrite(text.data(), 1, text.size(), stdout) != text.size()) Fail(errno, "");
    } else if (!file_) {
      Fail(EBADF, "");
    } else if (!file_->Write(text.data(), text.size())) {
      Fail(file_->ErrorNumber(), file_->Error());
    }
  }
  // Cleared after a failure too: the caller can go on adding text without it piling up, and Commit
  // reports the error.
  text.clear();
}

void ExportSink::Take(std::string& text) {
  if (text.size() >= kBlockSize) Send(text);
}

bool ExportSink::Commit(std::string& rest, const YieldFunction& yield) {
  Send(rest);
  if (toStdout_) {
    // fwrite may only have filled the stdio buffer, so a write error can first show up here.
    if (std::fflush(stdout) != 0) Fail(errno, "");
    return errorNumber_ == 0;
  }
  if (errorNumber_ != 0 || !file_) {
    Discard();
    return false;
  }
  if (!file_->Commit(yield)) {
    // The error is copied before the file object that holds it is released.
    Fail(file_->ErrorNumber(), file_->Error());
    file_.reset();
    return false;
  }
  file_.reset();
  return true;
}

void ExportSink::Discard() {
  if (file_) file_->Discard();
  file_.reset();
}

}  // namespace quillary
