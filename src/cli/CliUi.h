// The window interface of quillary-cli: messages go to stderr as
// "Title: text", questions get the fixed answers of the command line (each
// printed with the answer taken), progress is a bar on a terminal.
#pragma once

#include <string>

#include "cli/YieldGaps.h"
#include "platform/UserInterface.h"

namespace quillary::cli {

struct CliAnswers {
  bool overwrite = true;         // "File exists"
  bool useIndex = false;         // "Index file found"
  bool readAsUtf8 = false;       // "UTF-8 or ANSI file?" (--encoding decides; answered silently)
  std::string programName;       // title of the DOCX checksum question
  std::string deleteIndexTitle;  // title of the "delete the index file?" question: always No
};

class CliUi : public UserInterface {
 public:
  CliUi(CliAnswers answers, bool showProgress);

  MsgAnswer MessageBox(const std::string& text, const std::string& title, MsgIcon icon,
                       MsgButtons buttons, bool defaultNo) override;
  void SetOutputText(const std::string& text) override;
  void AppendOutputText(const std::string& text) override;
  std::string OutputText() const override { return output_; }
  void SetOutputCaret(bool) override {}
  void SetLabelCaption(Label label, const std::string& caption) override;
  void SetLabelVisible(Label, bool) override {}
  void ShowListButtonCaption(const std::string&) override {}
  void ProcessEvents() override;

  // Whether an overwrite was declined (the old file kept counts as success).
  bool DeclinedOverwrite() const { return declinedOverwrite_; }
  // Whether a run got as far as counting its words (a refused one never does).
  bool WordCountsShown() const { return wordCountsShown_; }
  // Ends a progress bar line on the terminal.
  void EndProgress();

  // --report-yields: from the start to the end of the record, every call
  // that reaches ProcessEvents is timed with the step the output box shows.
  void StartYieldRecord();
  void EndYieldRecord();
  const YieldGaps& Yields() const { return yields_; }

 private:
  void PrintMessage(const std::string& title, const std::string& text);
  CliAnswers answers_;
  bool showProgress_;
  bool progressShown_ = false;
  bool declinedOverwrite_ = false;
  bool wordCountsShown_ = false;
  std::string output_;
  bool recordYields_ = false;
  std::string step_;  // the last line of output_, kept only while recording
  YieldGaps yields_;
};

}  // namespace quillary::cli
