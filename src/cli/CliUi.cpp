// Messages, questions and progress of quillary-cli.
#include "cli/CliUi.h"

#include <cstdio>

#include "cli/TerminalText.h"

namespace quillary::cli {
namespace {

// Message texts use CR LF between lines; a terminal wants LF, and UTF-8
// with the file names as they are spelt.
std::string ForTerminal(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') continue;
    out.push_back(text[i] == '\r' ? '\n' : text[i]);
  }
  return TerminalText(out);
}

}  // namespace

CliUi::CliUi(CliAnswers answers, bool showProgress)
    : answers_(std::move(answers)), showProgress_(showProgress) {}

void CliUi::EndProgress() {
  if (!progressShown_) return;
  std::fputs("\n", stderr);
  progressShown_ = false;
}

void CliUi::SetOutputText(const std::string& text) {
  output_ = text;
  if (recordYields_) step_ = LastLineOf(output_);
}

void CliUi::AppendOutputText(const std::string& text) {
  output_ += text;
  if (recordYields_) step_ = LastLineOf(output_);
}

void CliUi::ProcessEvents() {
  if (recordYields_) yields_.Yield(YieldGaps::Clock::now(), step_);
}

void CliUi::StartYieldRecord() {
  recordYields_ = true;
  step_ = LastLineOf(output_);
  yields_.Start(YieldGaps::Clock::now(), step_);
}

void CliUi::EndYieldRecord() {
  if (!recordYields_) return;
  yields_.End(YieldGaps::Clock::now());
  recordYields_ = false;
}

void CliUi::PrintMessage(const std::string& title, const std::string& text) {
  EndProgress();
  std::string line =
      title.empty() ? ForTerminal(text) : ForTerminal(title) + ": " + ForTerminal(text);
  std::fprintf(stderr, "%s\n", line.c_str());
}

MsgAnswer CliUi::MessageBox(const std::string& text, const std::string& title, MsgIcon,
                            MsgButtons buttons, bool) {
  if (buttons == MsgButtons::Ok) {
    PrintMessage(title, text);
    return MsgAnswer::Ok;
  }
  // --encoding decides this one before the question could be asked.
  if (title == "UTF-8 or ANSI file?") return answers_.readAsUtf8 ? MsgAnswer::Yes : MsgAnswer::No;

  MsgAnswer answer = MsgAnswer::No;
  if (title == "File exists") {
    answer = answers_.overwrite ? MsgAnswer::Yes : MsgAnswer::No;
    declinedOverwrite_ = !answers_.overwrite;
  } else if (title == "Index file found") {
    answer = answers_.useIndex ? MsgAnswer::Yes : MsgAnswer::No;
  } else if (title == "Big file") {
    answer = MsgAnswer::Yes;
  }
  // Everything else, among them the DOCX checksum question, "Display search
  // words?" and deleting an index file, is answered No.
  PrintMessage(title, text);
  std::fprintf(stderr, "(answered %s)\n", answer == MsgAnswer::Yes ? "Yes" : "No");
  return answer;
}

void CliUi::SetLabelCaption(Label label, const std::string& caption) {
  if (label == Label::NumberOfWords && !caption.empty()) wordCountsShown_ = true;
  if (!showProgress_ || label != Label::TotalNumOccurrences) return;
  if (caption.empty()) {
    EndProgress();
    return;
  }
  std::fprintf(stderr, "\r%s", caption.c_str());
  std::fflush(stderr);
  progressShown_ = true;
}

}  // namespace quillary::cli
