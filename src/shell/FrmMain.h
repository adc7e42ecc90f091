// The main window, frmMain: owns the engine and its window interface, keeps the
// widgets and engine.controls in step, and holds the window's own logic
// (modes, enabling rules, file rows, timers). The handlers are spread over
// FrmMain*.cpp by theme.
#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>
#include <functional>

#include "run/Session.h"
#include "shell/FileDialogs.h"
#include "shell/FrmMainWidgets.h"
#include "shell/QtUserInterface.h"

class QAbstractButton;
class QFrame;
class QVBoxLayout;

namespace quillary {

class FrmParams;
class FrmView;
struct ExportChoice;  // run/ListingExport.h

class FrmMain : public QWidget {
  Q_OBJECT
 public:
  explicit FrmMain(QWidget* parent = nullptr);
  ~FrmMain() override;

  // Start-up: loads the program texts (a failure shows the critical message and
  // returns false: the program must end), then the whole start-up sequence,
  // including showing the window and the settings question.
  bool FormLoad();

  QString Version() const { return version_; }
  Engine& engine() { return engine_; }
  QtUserInterface& ui() { return ui_; }
  const MainWidgets& widgets() const { return w_; }

  // Replaces the platform's file dialogs (widget tests).
  void SetFileDialogs(FileDialogs* dialogs) { dialogs_ = dialogs ? dialogs : &platformDialogs_; }
  FileDialogs& Dialogs() { return *dialogs_; }
  // Replaces what F1 and the Help button do (widget tests); without one they
  // show the help file in the viewer.
  void SetHelpHook(std::function<void()> hook) { helpHook_ = std::move(hook); }
  // The help viewer, made by the first Help; null before.
  FrmView* HelpViewer() const { return view_; }
  // Replaces the modal language-selection window (widget tests): returns the
  // chosen table index, or -1 for a cancelled choice.
  void SetLanguageChooser(std::function<int()> chooser) { languageChooser_ = std::move(chooser); }
  // The language-selection window, shown modally below the create-mode option.
  int SelectLanguage();
  // The folder the file dialogs start in: that of the last input checked.
  QString DialogFolder() const;

  // The settings panel, created on first use (hidden); ShowSettingsPanel shows it.
  FrmParams* Params();
  bool HasParams() const { return params_ != nullptr; }
  void ShowSettingsPanel();

  // Widgets -> engine.controls, and back. Copying back sets the widgets
  // quietly, then runs the handlers of the check boxes, options and lists that
  // changed, as a click would.
  void WidgetsToControls();
  void ControlsToWidgets();
  // Runs an engine procedure with the controls copied in before and back after.
  template <typename F>
  void CallEngine(F&& procedure) {
    if (engineDepth_ == 0) WidgetsToControls();
    ++engineDepth_;
    procedure(engine_);
    --engineDepth_;
    ControlsToWidgets();
    if (engineDepth_ == 0) ui_.FlushOutput();
  }

  // Window operations the engine calls through its interface.
  void InitializeVariables(bool onlySettings = false);
  void EnableControls(bool enable);
  void SetTheFocus();
  bool TrySetFocus(QWidget* control);
  void EnableViewConcordanceButton();
  void ShowIndexFileMode(bool on);
  void ShowInputFileSize();
  void ShowConcordanceFileSize();
  void ShowIndexFileSize();
  void EraseFileSizes();
  void SetListButtonCaption(const std::string& caption);
  void ConcealNumWords(bool concealTimeElapsed);

  // Twips (1/1440 inch) of the window Parts in pixels of this screen.
  int TwipsToPixels(int twips) const;
  int PixelsToTwips(int pixels) const;
  // Screen place of a pop-up of the given size, as its caller places it.
  QRect PopUpGeometry(PopUpAnchor anchor, int widthTwips, int heightTwips) const;

  // Handlers that other windows and tests run.
  void CmdListWordsClick();
  void CmdQuitClick();
  void CmdHelpClick();
  void CmdSaveStateClick();
  void OptCreateClick();
  void OptSearchClick();
  void Timer1Timer();
  void Timer2Timer();
  void TxbExtraKeywordsLostFocus();
  void CmdFileClick(int index);
  void CmdClearFileClick(int index);
  void TxbFileLostFocus(int index);
  void CmdViewFileClick(int index);
  // A file dropped on the input row or the output box, taken as a chosen input.
  bool TakeDroppedFile(const QString& localPath);

 protected:
  void closeEvent(QCloseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dragMoveEvent(QDragMoveEvent* event) override;
  void dropEvent(QDropEvent* event) override;

 private:
  // Construction and appearance (FrmMainLayout.cpp).
  void BuildWidgets();
  void BuildModeRow(QVBoxLayout* root);
  void BuildFileRows(QVBoxLayout* root);
  QVBoxLayout* BuildLeftColumn();
  QFrame* BuildDisplayOptions();
  QVBoxLayout* BuildOutputColumn();
  QFrame* BuildCountLabels();
  void BuildTimers();
  void ConnectHandlers();
  void ApplyAppearance();
  void FillComboBoxes();
  void SetProgramIdentity();

  // Modes and options (FrmMainModes.cpp).
  void EnableDisplayCombos(bool enable);
  void SelectCreateMode();
  void DisplayOptionChanged();
  void CboContextSizeClick();
  void ChkDisableClick();
  void CmdClearExtraKeywordsClick();
  void CmdSetParametersClick();
  void LaunchWebPage(int programText);
  void ShowHelpViewer();
  void ListWordsForDisplayOption();
  std::string ListButtonCaption() const;

  // Line sort and exports (FrmMainExport.cpp).
  void FillSortLinesCombo();
  void EnableSortLevels();
  bool ExportAvailable() const;
  void UpdateExportButton();
  void CmdExportClick();
  void ExportTo(const std::string& path, const ExportChoice& choice);

  // File rows (FrmMainFiles.cpp).
  void InputFileChosen(const std::string& path);
  void NewInputFileChosen(const std::string& path);
  void RefuseChosenInput();
  void ConcordanceFileChosen();
  void SetFileTooltip(int index);
  void RememberFolderOf(const std::string& path);
  void ScreenAndChooseStopWords(const std::string& path);
  // The input's screening, the window served meanwhile (FrmMainScreening.cpp).
  bool ScreenServingWindow(const std::string& path, bool& utf8);

  // A change of input (FrmMainInput.cpp). Kept: the concordance row came
  // with the input (a settings file); Derived: it follows the rule for a name
  // the program put there.
  enum class ConcordanceRow { Derived, Kept };
  void InputChanged(const std::string& input, ConcordanceRow row);
  // The index and the words of the old input go; the rows stay.
  void ForgetOldInput(const std::string& input);
  // The typed input path, trimmed; once checked it is taken as the input.
  void TakeTypedInput(bool checked);
  void DropIndexInUse();
  std::string DerivedConcordanceName(const std::string& input);

  // Drag and drop (FrmMainDrop.cpp).
  bool OnDropTarget(const QPoint& windowPos) const;  // the input row or the output box
  bool AcceptsDroppedInput() const;
  bool HandleDropOnWidget(QEvent* event);

  // Start-up steps after the texts are loaded (FrmMain.cpp).
  void Initialization();
  void StartUpWithInputFile();

  // Text of widgets at the boundary.
  std::string FileField(int index) const;
  void SetFileField(int index, const std::string& path);
  bool IsCreateMode() const;

  QtUserInterface ui_{*this};
  Engine engine_{ui_};
  MainWidgets w_;
  FrmParams* params_ = nullptr;  // a child window of this one, made on first use
  QtFileDialogs platformDialogs_;
  FileDialogs* dialogs_ = &platformDialogs_;
  std::function<void()> helpHook_;
  std::function<int()> languageChooser_;
  FrmView* view_ = nullptr;  // the help viewer, a window of its own made on first use
  QString version_;
  int engineDepth_ = 0;
  // A display option is re-listing: no run may start, and nothing that
  // replaces the words or keywords it walks (file rows, typed keywords).
  bool listingByOption_ = false;
  bool relistPending_ = false;  // an option changed again during that listing
  bool quitting_ = false;
  QPointer<QWidget> focusBeforeWork_;  // where the focus was when work disabled the controls
  bool exporting_ = false;             // an export is being written; the run button stops it
  Controls mirror_;                    // the controls as last copied either way
  // The input that the word table, the index in use and a derived concordance
  // name belong to.
  std::string inputTaken_;
};

}  // namespace quillary
