// The viewer window frmView: shows a text file read-only (the help file, among
// others), cut at the text box's capacity with a note before and after.
#pragma once

#include <QWidget>
#include <functional>
#include <string>

class QPlainTextEdit;
class QPushButton;
class QRect;

namespace quillary {

class FrmView : public QWidget {
  Q_OBJECT
 public:
  // Shows a failure to the user (Windows-1252 text and title, exclamation
  // icon, OK). Tests replace it so that no modal box blocks them.
  using Prompter = std::function<void(const std::string& text, const std::string& title)>;

  // The most characters the box takes, notes included.
  static constexpr size_t kCapacity = 65530;

  explicit FrmView(QWidget* parent = nullptr);

  // The file to show: the platform's path bytes. Set before showing.
  std::string strFilename;
  // False while the file is being loaded or when it could not be; true once shown.
  bool blnFileDisplayed = false;

  // Form_Activate: loads strFilename into txbText1 afresh. On a read failure
  // the prompter is told and the window hides itself. Showing the window
  // runs it (once the show has been handled); tests call it directly.
  void Activate();

  // Step one of the Help button: a minimised viewer gets its normal state back.
  void RestoreNormal();
  // Places the outer frame at outerPx (screen pixels), keeping the minimum size.
  void SetFrameGeometry(const QRect& outerPx);
  // Shows the window in front and loads the file; a viewer that is already
  // shown loads it again, as a window does each time it becomes active.
  void Present();

  // Exactly the text put into txbText1 (Windows-1252, CR LF kept as two
  // characters): the measure of the capacity rule.
  const std::string& DisplayedText() const { return displayed_; }

  void SetPrompter(Prompter prompter) { prompter_ = std::move(prompter); }

  // The text the box gets for a file's text: all of it below kCapacity,
  // otherwise the head of it between the two notes, kCapacity + 4 in all.
  static std::string TextForBox(const std::string& fileText);

 protected:
  void showEvent(QShowEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void LayOut();
  void Fail(const std::string& text, const std::string& title);
  int Px(int twips) const;

  QPlainTextEdit* txbText1_ = nullptr;
  QPushButton* cmdClose_ = nullptr;
  std::string displayed_;
  Prompter prompter_;
};

}  // namespace quillary
