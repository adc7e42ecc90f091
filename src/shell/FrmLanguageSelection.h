// The language-selection window frmLanguageSelection: the user picks the
// language whose stop words are to be ignored (one of six, or all six).
#pragma once

#include <QDialog>
#include <QPoint>
#include <optional>

class QComboBox;
class QLabel;
class QPushButton;

namespace quillary {

class FrmLanguageSelection : public QDialog {
  Q_OBJECT
 public:
  explicit FrmLanguageSelection(QWidget* parent = nullptr);

  // The chosen entry of the language table (0 to 6), or -1 when cancelled.
  int intLanguageSelected = -1;

  // Where Activate puts the window, in screen pixels: the main window's
  // top-left corner plus the positions of optCreate and of the frame that
  // holds it, 300 twips lower. Without it the window stays where Qt puts it.
  void SetPlacement(const QPoint& mainWindow, const QPoint& optCreate, const QPoint& frame);
  static QPoint PlacementOf(const QPoint& mainWindow, const QPoint& optCreate, const QPoint& frame,
                            double logicalDpi);

  // Shows the window modally and returns intLanguageSelected.
  int Select();

  // Form_Activate: no choice yet, nothing selected, cmdAccept disabled, focus
  // on cmdCancel, the window in its place. Showing the window runs it.
  void Activate();

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void CboCommonWordsFilesClick(int index);
  void CmdAcceptClick();
  void CmdCancelClick();

  QLabel* lblSelectLanguageOfStopWords_ = nullptr;
  QComboBox* cboCommonWordsFiles_ = nullptr;
  QPushButton* cmdAccept_ = nullptr;
  QPushButton* cmdCancel_ = nullptr;
  std::optional<QPoint> placement_;
};

}  // namespace quillary
