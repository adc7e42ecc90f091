// A silent window for the fuzz targets: every question gets one fixed answer
// (No unless a target says otherwise), effects are counted, never shown.
#pragma once

#include <string>

#include "platform/UserInterface.h"

namespace quillary::fuzzing {

class FuzzUi : public UserInterface {
 public:
  MsgAnswer answer = MsgAnswer::No;
  int messages = 0;
  std::string lastTitle;

  MsgAnswer MessageBox(const std::string&, const std::string& title, MsgIcon, MsgButtons buttons,
                       bool) override {
    ++messages;
    lastTitle = title;
    return buttons == MsgButtons::Ok ? MsgAnswer::Ok : answer;
  }
  // txbOutput keeps only its last few kilobytes: a long run must not grow it.
  void SetOutputText(const std::string& text) override { output_ = Tail(text); }
  void AppendOutputText(const std::string& text) override { output_ = Tail(output_ + Tail(text)); }
  std::string OutputText() const override { return output_; }
  void SetOutputCaret(bool) override {}
  void SetLabelCaption(Label, const std::string&) override {}
  void SetLabelVisible(Label, bool) override {}
  void ShowListButtonCaption(const std::string&) override {}

 private:
  static std::string Tail(const std::string& text) {
    constexpr size_t kKeep = 4096;
    return text.size() <= kKeep ? text : text.substr(text.size() - kKeep);
  }
  std::string output_;
};

}  // namespace quillary::fuzzing
