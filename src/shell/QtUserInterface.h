// The window interface of the engine, served by the widgets of the main
// window: message boxes, the output box, labels, the run button, yielding to
// the event loop (throttled by time), the pop-up and opening files.
#pragma once

#include <QElapsedTimer>
#include <QRect>
#include <QString>
#include <QUrl>
#include <functional>
#include <string>

#include "platform/UserInterface.h"

class QLabel;

namespace quillary {

class FrmMain;

struct MessageRequest {
  std::string text;  // Windows-1252 bytes, as the engine gave them
  std::string title;
  MsgIcon icon;
  MsgButtons buttons;
  bool defaultNo;
};

// Answers a message box instead of showing it (widget tests).
using Prompter = std::function<MsgAnswer(const MessageRequest&)>;

struct PopUpRequest {
  QString message;
  QRect geometry;  // screen coordinates, pixels
  int intervalMs;
};

class QtUserInterface : public UserInterface {
 public:
  explicit QtUserInterface(FrmMain& window) : window_(window) { sinceYield_.start(); }

  void SetPrompter(Prompter prompter) { prompter_ = std::move(prompter); }
  // Receives pop-ups instead of showing them (widget tests).
  void SetPopUpHook(std::function<void(const PopUpRequest&)> hook) { popUpHook_ = std::move(hook); }
  // Opens files and addresses instead of the desktop (widget tests).
  void SetOpener(std::function<bool(const QUrl&)> opener) { opener_ = std::move(opener); }
  // Least time between two passes of the event loop while the engine works.
  void SetYieldIntervalMs(int ms) { yieldIntervalMs_ = ms; }

  // Engine text for a widget: Windows-1252, unless the bytes are plain UTF-8
  // with something above ASCII (file names of the platform inside a message).
  static QString DisplayText(const std::string& bytes);

  MsgAnswer MessageBox(const std::string& text, const std::string& title, MsgIcon icon,
                       MsgButtons buttons, bool defaultNo = false) override;

  void SetOutputText(const std::string& text) override;
  void AppendOutputText(const std::string& text) override;
  std::string OutputText() const override;
  void SetOutputCaret(bool atEnd) override;
  void FocusOutput() override;

  void SetLabelCaption(Label label, const std::string& caption) override;
  void SetLabelVisible(Label label, bool visible) override;
  void SetProgressLabelStyle(ProgressLabelStyle style) override;

  void ShowListButtonCaption(const std::string& caption) override;
  void SetListButtonEnabled(bool enabled) override;

  void ProcessEvents() override;
  void Repaint() override;
  void ControlsChanged() override;

  void EnableControls(bool enable) override;
  void SetTheFocus() override;
  void EnableViewConcordanceButton() override;
  void SetViewConcordanceButtonEnabled(bool enabled) override;
  void ShowSettingsPanel() override;
  void ShowIndexFileMode(bool on) override;
  void ShowConcordanceFileSize() override;
  void ShowMainWindow() override;
  void ReinitializeSettings() override;

  void PopUp(const std::string& message, PopUpAnchor anchor, int widthTwips, int heightTwips,
             int intervalMs) override;
  bool OpenWithAssociatedProgram(const std::string& pathOrUrl) override;

  // Puts the engine's text of the output box into the widget; the engine may
  // rewrite the box many times between two repaints, so the widget follows
  // only when the window is about to be seen.
  void FlushOutput();
  // The user typed into the output box: its text is the widget's again.
  void OutputEditedByUser() { outputShadowValid_ = false; }
  bool FlushingOutput() const { return flushingOutput_; }

 private:
  QLabel* LabelWidget(Label label) const;

  FrmMain& window_;
  Prompter prompter_;
  std::function<void(const PopUpRequest&)> popUpHook_;
  std::function<bool(const QUrl&)> opener_;
  QElapsedTimer sinceYield_;
  int yieldIntervalMs_ = 20;

  // The engine's text of txbOutput (Windows-1252) and what of it the widget lacks.
  std::string output_;
  bool outputShadowValid_ = true;
  bool outputDirty_ = false;
  size_t outputFlushed_ = 0;  // bytes of output_ the widget already shows (appends)
  bool outputReplaced_ = false;
  bool flushingOutput_ = false;
};

}  // namespace quillary
