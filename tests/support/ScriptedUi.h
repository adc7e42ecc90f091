// A UserInterface for headless tests: records every message box (title, icon,
// text, buttons) and every effect on the window, and answers questions from a
// script so no modal box ever blocks a test.
#pragma once

#include <deque>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/UserInterface.h"

namespace quillary::testing {

struct RecordedMessage {
  std::string text;
  std::string title;
  MsgIcon icon;
  MsgButtons buttons;
  bool defaultNo;
};

struct RecordedPopUp {
  std::string message;
  PopUpAnchor anchor;
  int width, height, intervalMs;
};

class ScriptedUi : public UserInterface {
 public:
  // Answers for the next questions, in order. When the script runs out, a
  // question gets defaultAnswer (Ok boxes always get Ok).
  std::deque<MsgAnswer> answers;
  MsgAnswer defaultAnswer = MsgAnswer::No;

  std::vector<RecordedMessage> messages;
  std::vector<RecordedPopUp> popUps;
  std::string output;
  std::map<Label, std::string> captions;
  std::map<Label, bool> visible;
  std::vector<std::string> listButtonCaptions;
  std::vector<std::string> opened;
  bool listButtonEnabled = true;
  bool openSucceeds = true;
  int processEventsCalls = 0;
  int controlsChangedCalls = 0;
  std::vector<bool> enableControlsCalls;
  std::vector<bool> indexFileModeCalls;
  int settingsPanelShown = 0;
  ProgressLabelStyle progressStyle = ProgressLabelStyle::Count;

  // Called from ProcessEvents with the number of the call (1-based): a test
  // sets the engine's blnStop here to press the stop button mid-run.
  std::function<void(int)> onProcessEvents;

  MsgAnswer MessageBox(const std::string& text, const std::string& title, MsgIcon icon,
                       MsgButtons buttons, bool defaultNo) override {
    messages.push_back({text, title, icon, buttons, defaultNo});
    if (buttons == MsgButtons::Ok) return MsgAnswer::Ok;
    if (answers.empty()) return defaultAnswer;
    MsgAnswer a = answers.front();
    answers.pop_front();
    return a;
  }

  void SetOutputText(const std::string& text) override { output = text; }
  void AppendOutputText(const std::string& text) override { output += text; }
  std::string OutputText() const override { return output; }
  void SetOutputCaret(bool) override {}

  void SetLabelCaption(Label label, const std::string& caption) override {
    captions[label] = caption;
  }
  void SetLabelVisible(Label label, bool v) override { visible[label] = v; }
  void SetProgressLabelStyle(ProgressLabelStyle style) override { progressStyle = style; }

  void ShowListButtonCaption(const std::string& caption) override {
    listButtonCaptions.push_back(caption);
  }
  void SetListButtonEnabled(bool enabled) override { listButtonEnabled = enabled; }

  void ProcessEvents() override {
    ++processEventsCalls;
    if (onProcessEvents) onProcessEvents(processEventsCalls);
  }
  void ControlsChanged() override { ++controlsChangedCalls; }
  void EnableControls(bool enable) override { enableControlsCalls.push_back(enable); }
  void ShowSettingsPanel() override { ++settingsPanelShown; }
  void ShowIndexFileMode(bool on) override { indexFileModeCalls.push_back(on); }

  void PopUp(const std::string& message, PopUpAnchor anchor, int w, int h, int ms) override {
    popUps.push_back({message, anchor, w, h, ms});
  }
  bool OpenWithAssociatedProgram(const std::string& path) override {
    opened.push_back(path);
    return openSucceeds;
  }

  // The last message box, or an empty one.
  RecordedMessage Last() const { return messages.empty() ? RecordedMessage{} : messages.back(); }
  bool HasMessage(const std::string& text) const {
    for (const auto& m : messages)
      if (m.text == text) return true;
    return false;
  }
};

}  // namespace quillary::testing
