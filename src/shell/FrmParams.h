// The settings panel, frmParams: word rules, infrequent words, HTML lists,
// the stop-words file and the extra stop words, and the settings buttons.
// Modeless; made on first use, then hidden and shown again.
#pragma once

#include <QRect>
#include <QWidget>
#include <array>
#include <vector>

#include "platform/Controls.h"
#include "shell/ControlSync.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace quillary {

class FrmMain;

struct ParamsWidgets {
  QGroupBox* Frame1 = nullptr;  // word rules
  QGroupBox* Frame3 = nullptr;  // stop words
  QGroupBox* Frame5 = nullptr;  // settings buttons
  QLabel* lblAllowWordsWith = nullptr;
  QCheckBox* chkAllowWordsWithHyphens = nullptr;
  QCheckBox* chkAllowWordsWithNumerals = nullptr;
  QLabel* Label2 = nullptr;
  QCheckBox* chkIgnoreInfrequentWords = nullptr;
  QComboBox* cboThresholdFrequency = nullptr;
  QLabel* lblOccurrences = nullptr;
  QCheckBox* chkIgnoreLists = nullptr;
  QLabel* Label1 = nullptr;
  QLineEdit* txbStopWordsFile = nullptr;
  QPushButton* cmdClearStopWordsFile = nullptr;
  std::array<QPushButton*, 2> cmdSelectStopWordsFile{};
  QPushButton* cmdListStopWords = nullptr;
  QLabel* lblIgnoreTheseWords = nullptr;
  QLineEdit* txbExtraStopWords = nullptr;
  QPushButton* cmdClearExtraStopWords = nullptr;
  std::array<QPushButton*, 2> cmdSaveLoadState{};
  QPushButton* cmdInitialize = nullptr;
  QPushButton* cmdClose = nullptr;
  QPushButton* cmdQuit = nullptr;
};

class FrmParams : public QWidget {
  Q_OBJECT
 public:
  explicit FrmParams(FrmMain& main);

  const ParamsWidgets& widgets() const { return w_; }

  // The panel's widgets into the controls, and back (quietly; the handlers of
  // changed boxes run afterwards, as a click would).
  void WidgetsToControls(Controls& controls) const;
  void ControlsToWidgets(Controls& controls, const Controls& mirror, Handlers& handlers);

  // Places the panel wholly on the screen, beside the main window where
  // there is room, else over its output box; over none of the main window's
  // controls when a place allows.
  void PlaceBesideMainWindow();

  // Handlers run from the main window and tests.
  void TxbExtraStopWordsLostFocus();
  void TxbStopWordsFileLostFocus();
  void CmdSelectStopWordsFileClick(int index);
  void CmdClearStopWordsFileClick();
  void CmdClearExtraStopWordsClick();
  void CmdListStopWordsClick();
  void CmdInitializeClick();
  void CmdSaveLoadStateClick(int index);
  void CmdCloseClick();
  void CmdQuitClick();
  // Timer1's share: tooltip of the stop-words file, enabled states of the buttons.
  void Housekeeping();

 protected:
  void showEvent(QShowEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void BuildWidgets();
  // Screen areas of the main window's controls, the output box apart.
  std::vector<QRect> MainWindowControlAreas() const;
  void ConnectHandlers();
  void ChkIgnoreListsClick();
  void FocusCloseAfterStartUp();
  void FocusCloseWhenLost();
  void SetStopWordsFile(const QString& path);

  FrmMain& main_;
  ParamsWidgets w_;
};

}  // namespace quillary
