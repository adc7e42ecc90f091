// The reading orders of the main window and the settings panel.
#include "shell/TabOrder.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QWidget>

#include "shell/FrmMainWidgets.h"
#include "shell/FrmParams.h"

namespace quillary {

std::vector<QWidget*> MainWindowReadingOrder(const MainWidgets& w) {
  // The indexes of the file arrays do not follow the screen: the rows come in the order 0, 3, 2,
  // 1, and cmdViewFile[0] stands in the left column. Sorting them by index would make Tab jump
  // about. Labels that only name a field are left out, as the focus goes to the field.
  return {w.optCreate, w.optSearch,
          // Rows: input, concordance, search keywords, keywords file, search results.
          w.cmdFile[0], w.txbFile[0], w.cmdClearFile[0], w.chkUTF8, w.cmdFile[3], w.txbFile[3],
          w.cmdClearFile[3], w.chkDisable, w.txbExtraKeywords, w.cmdClearExtraKeywords,
          w.cmdFile[2], w.txbFile[2], w.cmdClearFile[2], w.cmdViewFile[2], w.cmdFile[1],
          w.txbFile[1], w.cmdClearFile[1], w.cmdViewFile[1],
          // Left column.
          w.cmdListWords, w.chkCreateIndexFile, w.cmdViewFile[0], w.cmdExport, w.cmdPlot,
          w.cmdSetParameters, w.cmdSaveState, w.cboWordOrder, w.cboContextSize, w.cboSortLines,
          w.chkFrequencies, w.chkShowLineBreaks, w.chkWarnOnOverwrite, w.chkSaveStateOnQuit,
          w.lblPublisher,
          // Output box and bottom strip.
          w.txbOutput, w.cmdOnlineUserManual, w.cmdHelp, w.cmdQuit};
}

std::vector<QWidget*> ParamsReadingOrder(const ParamsWidgets& w) {
  // As in the main window, position and not index decides: cmdSelectStopWordsFile[1] comes before
  // [0].
  return {w.chkAllowWordsWithHyphens,
          w.chkAllowWordsWithNumerals,
          w.chkIgnoreInfrequentWords,
          w.cboThresholdFrequency,
          w.chkIgnoreLists,
          w.txbStopWordsFile,
          w.cmdClearStopWordsFile,
          w.cmdSelectStopWordsFile[1],
          w.cmdSelectStopWordsFile[0],
          w.cmdListStopWords,
          w.txbExtraStopWords,
          w.cmdClearExtraStopWords,
          w.cmdSaveLoadState[0],
          w.cmdSaveLoadState[1],
          w.cmdInitialize,
          w.cmdClose,
          w.cmdQuit};
}

void SetTabChain(const std::vector<QWidget*>& controls) {
  // Each call puts the second control right after the first, so the pairs must be linked from
  // front to back: a, b, c needs (a, b) and then (b, c). The other way round, moving b after a
  // would part it from c. Starting at 1 makes an empty list or a single control do nothing. Qt
  // needs both controls of a pair in the same window.
  for (size_t i = 1; i < controls.size(); ++i) QWidget::setTabOrder(controls[i - 1], controls[i]);
}

bool FocusIsUsable(const QWidget* window) {
  // This is the child that has the focus or would get it when the window becomes active, so the
  // answer holds while another window is in front. It is null when no child ever took the focus,
  // hence the first test below.
  const QWidget* focus = window->focusWidget();
  return focus && focus != window && focus->window() == window && focus->isVisible() &&
         focus->isEnabled();
}

}  // namespace quillary
