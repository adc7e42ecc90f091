// The controls of the main window under their own names (also their
// objectNames; control arrays as txbFile0..txbFile3 and so on).
#pragma once

#include <array>

class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QTimer;

namespace quillary {

struct MainWidgets {
  // Mode choice.
  QLabel* Label3 = nullptr;
  QRadioButton* optCreate = nullptr;
  QRadioButton* optSearch = nullptr;
  QLabel* lblUsingIndexFile = nullptr;

  // The file rows; index as the FileField enum (0 input, 1 search results,
  // 2 keywords, 3 concordance). cmdViewFile 0 is "View concordance file".
  std::array<QPushButton*, 4> cmdFile{};
  std::array<QLineEdit*, 4> txbFile{};
  std::array<QPushButton*, 4> cmdClearFile{};
  std::array<QPushButton*, 3> cmdViewFile{};
  QPushButton* cmdExport = nullptr;  // beside "View concordance file"
  QCheckBox* chkUTF8 = nullptr;
  QLabel* lblIndexFile = nullptr;
  QCheckBox* chkDisable = nullptr;
  QLabel* lblExtraKeywords = nullptr;
  QLineEdit* txbExtraKeywords = nullptr;
  QPushButton* cmdClearExtraKeywords = nullptr;

  // Left column.
  QLabel* lblInputFilesize = nullptr;
  QLabel* lblConcordanceFilesize = nullptr;
  QLabel* lblIndexFilesize = nullptr;
  QLabel* lblSearchResultsFilesize = nullptr;
  QPushButton* cmdListWords = nullptr;
  QCheckBox* chkCreateIndexFile = nullptr;
  QPushButton* cmdSetParameters = nullptr;
  QPushButton* cmdSaveState = nullptr;
  QFrame* Frame4 = nullptr;
  QLabel* lblWordOrder = nullptr;
  QComboBox* cboWordOrder = nullptr;
  QLabel* lblContextSize = nullptr;
  QComboBox* cboContextSize = nullptr;
  QLabel* lblSortLines = nullptr;
  QComboBox* cboSortLines = nullptr;
  QCheckBox* chkFrequencies = nullptr;
  QCheckBox* chkShowLineBreaks = nullptr;
  QCheckBox* chkWarnOnOverwrite = nullptr;
  QCheckBox* chkSaveStateOnQuit = nullptr;
  QLabel* lblPublisher = nullptr;

  // Output box and bottom strip.
  QPlainTextEdit* txbOutput = nullptr;
  QPushButton* cmdPlot = nullptr;  // opens the dispersion plot
  QFrame* Frame2 = nullptr;
  QLabel* lblTwirler = nullptr;
  QLabel* lblNumberOfWords = nullptr;
  QLabel* lblNumOccurrences = nullptr;
  QLabel* lblTotalNumOccurrences = nullptr;
  QPushButton* cmdOnlineUserManual = nullptr;
  QLabel* lblTimeElapsed = nullptr;
  QPushButton* cmdHelp = nullptr;
  QPushButton* cmdQuit = nullptr;

  QTimer* Timer1 = nullptr;
  QTimer* Timer2 = nullptr;
};

}  // namespace quillary
