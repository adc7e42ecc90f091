// The window as the engine sees it: every message box, caption, label and
// "let the interface process pending events" goes through this interface.
// The Qt shell implements it with widgets, the CLI with stderr and fixed
// answers, the tests with a scripted double. All texts are Windows-1252 bytes.
#pragma once

#include <string>

namespace quillary {

enum class MsgIcon { None, Information, Exclamation, Critical };
enum class MsgButtons { Ok, YesNo, YesNoCancel };
enum class MsgAnswer { Ok, Yes, No, Cancel };

// Labels of the main window that the engine writes.
enum class Label {
  NumberOfWords,          // lblNumberOfWords
  NumOccurrences,         // lblNumOccurrences
  TotalNumOccurrences,    // lblTotalNumOccurrences (also the character progress bar)
  TimeElapsed,            // lblTimeElapsed
  Twirler,                // lblTwirler
  InputFilesize,          // lblInputFilesize
  ConcordanceFilesize,    // lblConcordanceFilesize
  IndexFilesize,          // lblIndexFilesize
  SearchResultsFilesize,  // lblSearchResultsFilesize
  IndexFile,              // lblIndexFile
  UsingIndexFile,         // lblUsingIndexFile
};

// The two looks of lblTotalNumOccurrences: a right-aligned count in Arial 10,
// or the left-aligned progress bar in Courier New 10 bold.
enum class ProgressLabelStyle { Count, Bar };

// Where a pop-up appears; sizes and positions in twips (1/1440 inch), screen
// coordinates. The caller names the anchor; the shell computes the place from
// its widgets as the callers describe.
enum class PopUpAnchor { ConcordanceFileField, SettingsButton, InitializeButton };

class UserInterface {
 public:
  virtual ~UserInterface() = default;

  // A modal message box. With defaultNo the No button is the default.
  virtual MsgAnswer MessageBox(const std::string& text, const std::string& title, MsgIcon icon,
                               MsgButtons buttons, bool defaultNo = false) = 0;

  // txbOutput.
  virtual void SetOutputText(const std::string& text) = 0;
  virtual void AppendOutputText(const std::string& text) = 0;
  virtual std::string OutputText() const = 0;
  virtual void SetOutputCaret(bool atEnd) = 0;
  virtual void FocusOutput() {}

  // Label captions and visibility.
  virtual void SetLabelCaption(Label label, const std::string& caption) = 0;
  virtual void SetLabelVisible(Label label, bool visible) = 0;
  virtual void SetProgressLabelStyle(ProgressLabelStyle style) { (void)style; }

  // The run button: caption (the engine keeps the text, see Engine) and enabled state.
  virtual void ShowListButtonCaption(const std::string& caption) = 0;
  virtual void SetListButtonEnabled(bool enabled) { (void)enabled; }

  // Let the interface process pending events (repaint, timers, the stop
  // button). Called often; implementations throttle by time.
  virtual void ProcessEvents() {}
  virtual void Repaint() {}

  // The engine changed values in Controls (trimmed fields, a check box set
  // from code, ...): the shell copies them back into its widgets.
  virtual void ControlsChanged() {}

  // Window operations of the main window that engine procedures call.
  virtual void EnableControls(bool enable) { (void)enable; }
  virtual void SetTheFocus() {}
  virtual void EnableViewConcordanceButton() {}
  virtual void SetViewConcordanceButtonEnabled(bool enabled) { (void)enabled; }
  virtual void ShowSettingsPanel() {}
  virtual void ShowIndexFileMode(bool on) { (void)on; }
  virtual void ShowConcordanceFileSize() {}
  virtual void ShowMainWindow() {}
  // Resets the settings as the settings panel's "Reinitialize settings" does
  // (screening asks for it when a file cannot be read at all).
  virtual void ReinitializeSettings() {}

  // The modal, self-closing confirmation of the pop-up window.
  virtual void PopUp(const std::string& message, PopUpAnchor anchor, int widthTwips,
                     int heightTwips, int intervalMs) {
    (void)message, (void)anchor, (void)widthTwips, (void)heightTwips, (void)intervalMs;
  }

  // Opens a file or address with the desktop's associated program; true on success.
  virtual bool OpenWithAssociatedProgram(const std::string& pathOrUrl) {
    (void)pathOrUrl;
    return false;
  }
};

}  // namespace quillary
