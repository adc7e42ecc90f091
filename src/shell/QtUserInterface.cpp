// The engine's window interface on the main window's widgets.
#include "shell/QtUserInterface.h"

#include <QApplication>
#include <QDesktopServices>
#include <QLabel>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTextCursor>

#include "shell/Cp1252.h"
#include "shell/FrmMain.h"
#include "shell/FrmParams.h"
#include "shell/FrmPopUp.h"
#include "shell/Mnemonics.h"

namespace quillary {
namespace {

// Plain UTF-8 with at least one multi-byte sequence.
bool IsUtf8WithNonAscii(const std::string& bytes) {
  // Stays false for pure ASCII, which reads the same in Windows-1252, so DisplayText may take
  // either path for it.
  bool nonAscii = false;
  for (size_t i = 0; i < bytes.size();) {
    unsigned char c = static_cast<unsigned char>(bytes[i]);
    if (c < 0x80) {
      ++i;
      continue;
    }
    // The lead byte tells how many continuation bytes follow: 0xC3 has 1, 0xE2 has 2, 0xF0 has 3.
    // A stray continuation byte or 0xF8 and above gives 0 and is refused below.
    size_t extra = (c & 0xE0) == 0xC0 ? 1 : (c & 0xF0) == 0xE0 ? 2 : (c & 0xF8) == 0xF0 ? 3 : 0;
    // 0xC0 and 0xC1 could only start overlong forms. The length test keeps the loop below inside
    // the string: in "caf" plus 0xE9, i is 3 and extra 2, and 5 >= 4 returns false, so the text is
    // read as Windows-1252. "caf" plus 0xC3 0xA9 passes.
    if (extra == 0 || c == 0xC0 || c == 0xC1 || i + extra >= bytes.size()) return false;
    for (size_t k = 1; k <= extra; ++k)
      if ((static_cast<unsigned char>(bytes[i + k]) & 0xC0) != 0x80) return false;
    nonAscii = true;
    i += extra + 1;
  }
  return nonAscii;
}

// The output box shows lines without the CR of the engine's CR LF.
QString BoxText(const std::string& bytes) {
  QString text = QtUserInterface::DisplayText(bytes);
  // Qt breaks lines at the LF alone. OutputText puts the CR back when it reads the box.
  text.remove(QChar('\r'));
  return text;
}

QMessageBox::Icon BoxIcon(MsgIcon icon) {
  switch (icon) {
    case MsgIcon::Information:
      return QMessageBox::Information;
    case MsgIcon::Exclamation:
      return QMessageBox::Warning;
    case MsgIcon::Critical:
      return QMessageBox::Critical;
    case MsgIcon::None:
      break;
  }
  // Reached for None, which leaves the switch by its break. There is no default, so a compiler can
  // warn of a new icon without a case.
  return QMessageBox::NoIcon;
}

}  // namespace

QString QtUserInterface::DisplayText(const std::string& bytes) {
  if (IsUtf8WithNonAscii(bytes))
    return QString::fromUtf8(bytes.data(), static_cast<qsizetype>(bytes.size()));
  return FromCp1252(bytes);
}

MsgAnswer QtUserInterface::MessageBox(const std::string& text, const std::string& title,
                                      MsgIcon icon, MsgButtons buttons, bool defaultNo) {
  // The box is modal, so the output behind it is brought up to date before it opens.
  FlushOutput();
  // The prompter gets the engine's bytes unconverted, and no widget is made.
  if (prompter_) return prompter_({text, title, icon, buttons, defaultNo});
  QMessageBox box(BoxIcon(icon), DisplayText(title), BoxText(text), QMessageBox::NoButton,
                  &window_);
  box.setObjectName("messageBox");
  switch (buttons) {
    case MsgButtons::Ok:
      box.setStandardButtons(QMessageBox::Ok);
      // With a single button the result of exec says nothing, so closing the box in any way counts
      // as Ok.
      box.exec();
      return MsgAnswer::Ok;
    case MsgButtons::YesNo:
      box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
      box.setDefaultButton(defaultNo ? QMessageBox::No : QMessageBox::Yes);
      box.setEscapeButton(QMessageBox::No);
      break;
    case MsgButtons::YesNoCancel:
      box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
      // The default is Yes or No even with three buttons; Cancel is reached by its button or by
      // Escape.
      box.setDefaultButton(defaultNo ? QMessageBox::No : QMessageBox::Yes);
      box.setEscapeButton(QMessageBox::Cancel);
      break;
  }
  int answer = box.exec();
  if (answer == QMessageBox::Yes) return MsgAnswer::Yes;
  if (answer == QMessageBox::Cancel) return MsgAnswer::Cancel;
  // Whatever is neither Yes nor Cancel counts as No, the answer that Escape gives in a box without
  // Cancel.
  return MsgAnswer::No;
}

// Only records the text; the widget changes at the next FlushOutput. Marking the shadow valid
// drops whatever the user typed, as the new text replaces it, and outputReplaced_ makes the flush
// rewrite the whole box.
void QtUserInterface::SetOutputText(const std::string& text) {
  output_ = text;
  outputShadowValid_ = true;
  outputReplaced_ = true;
  outputDirty_ = true;
  outputFlushed_ = 0;
}

void QtUserInterface::AppendOutputText(const std::string& text) {
  // Called for its side effect: after the user typed, it reads the widget back into output_, so
  // that the new text follows what the box really holds. Without it the append would go to
  // outdated text.
  if (!outputShadowValid_) OutputText();
  output_ += text;
  outputDirty_ = true;
}

std::string QtUserInterface::OutputText() const {
  if (!outputShadowValid_) {
    // Reading the text may have to refresh the cached copy, although the method is const for its
    // callers.
    auto& self = const_cast<QtUserInterface&>(*this);
    QString text = window_.widgets().txbOutput->toPlainText();
    // The widget gives LF line ends and the engine works with CR LF, so output_ can be longer than
    // the text in the box.
    text.replace(QChar('\n'), QStringLiteral("\r\n"));
    self.output_ = ToCp1252(text);
    self.outputShadowValid_ = true;
    self.outputDirty_ = false;
    self.outputReplaced_ = false;
    // output_ now matches the widget, so a later append flushes only the bytes added after this
    // point.
    self.outputFlushed_ = self.output_.size();
  }
  return output_;
}

void QtUserInterface::FlushOutput() {
  if (!outputDirty_) return;
  QPlainTextEdit* box = window_.widgets().txbOutput;
  // Changing the box sets off its change signals. While this is true, a handler can tell through
  // FlushingOutput that the engine, not the user, changed the text, and leave the shadow valid.
  flushingOutput_ = true;
  // The second test guards substr below, which throws when its start lies beyond the end.
  if (outputReplaced_ || outputFlushed_ > output_.size()) {
    box->setPlainText(BoxText(output_));
  } else {
    // A separate cursor adds at the end without first moving the box's own caret there. If output_
    // was "ab" CR LF with 4 bytes flushed and "cd" CR LF is appended, substr(4) yields only the
    // new line, and long output is not set anew each time.
    QTextCursor cursor(box->document());
    cursor.movePosition(QTextCursor::End);
    cursor.insertText(BoxText(output_.substr(outputFlushed_)));
  }
  flushingOutput_ = false;
  outputFlushed_ = output_.size();
  outputReplaced_ = false;
  outputDirty_ = false;
}

void QtUserInterface::SetOutputCaret(bool atEnd) {
  // The end must be that of the new text, so pending output goes in before the caret moves.
  FlushOutput();
  QPlainTextEdit* box = window_.widgets().txbOutput;
  box->moveCursor(atEnd ? QTextCursor::End : QTextCursor::Start);
  box->ensureCursorVisible();
}

void QtUserInterface::FocusOutput() {
  window_.widgets().txbOutput->setFocus();
}

QLabel* QtUserInterface::LabelWidget(Label label) const {
  const MainWidgets& w = window_.widgets();
  // Every label named here has a widget. The nullptr after the switch is for other values, and the
  // callers use the result unchecked, so a new Label needs its case here.
  switch (label) {
    case Label::NumberOfWords:
      return w.lblNumberOfWords;
    case Label::NumOccurrences:
      return w.lblNumOccurrences;
    case Label::TotalNumOccurrences:
      return w.lblTotalNumOccurrences;
    case Label::TimeElapsed:
      return w.lblTimeElapsed;
    case Label::Twirler:
      return w.lblTwirler;
    case Label::InputFilesize:
      return w.lblInputFilesize;
    case Label::ConcordanceFilesize:
      return w.lblConcordanceFilesize;
    case Label::IndexFilesize:
      return w.lblIndexFilesize;
    case Label::SearchResultsFilesize:
      return w.lblSearchResultsFilesize;
    case Label::IndexFile:
      return w.lblIndexFile;
    case Label::UsingIndexFile:
      return w.lblUsingIndexFile;
  }
  return nullptr;
}

void QtUserInterface::SetLabelCaption(Label label, const std::string& caption) {
  QLabel* widget = LabelWidget(label);
  QString text = DisplayText(caption);
  // Setting an equal text again would cost a needless update of the label.
  if (widget->text() != text) widget->setText(text);
}

void QtUserInterface::SetLabelVisible(Label label, bool visible) {
  // Hidden labels keep their place, so the strip does not jump about.
  QLabel* widget = LabelWidget(label);
  QSizePolicy policy = widget->sizePolicy();
  policy.setRetainSizeWhenHidden(true);
  widget->setSizePolicy(policy);
  widget->setVisible(visible);
}

void QtUserInterface::SetProgressLabelStyle(ProgressLabelStyle style) {
  QLabel* label = window_.widgets().lblTotalNumOccurrences;
  bool bar = style == ProgressLabelStyle::Bar;
  // In the bar style each character has the same width and the text starts at the left edge;
  // otherwise the label is right-aligned in a proportional font.
  QFont font(bar ? "Courier New" : "Arial");
  font.setStyleHint(bar ? QFont::Monospace : QFont::SansSerif);
  font.setPointSize(10);
  font.setBold(bar);
  label->setFont(font);
  label->setAlignment((bar ? Qt::AlignLeft : Qt::AlignRight) | Qt::AlignVCenter);
}

void QtUserInterface::ShowListButtonCaption(const std::string& caption) {
  // setText replaces the whole caption, so the letter has to be marked each time. "o" is tried
  // before "e": "Stop" becomes "St&op", and "Search", which has no "o", becomes "S&earch".
  window_.widgets().cmdListWords->setText(WithMnemonic(DisplayText(caption), kListButtonLetters));
}

void QtUserInterface::SetListButtonEnabled(bool enabled) {
  window_.widgets().cmdListWords->setEnabled(enabled);
}

void QtUserInterface::ProcessEvents() {
  // The engine may call this very often. Inside the interval it costs one clock reading, and the
  // output stays pending too.
  if (sinceYield_.elapsed() < yieldIntervalMs_) return;
  FlushOutput();
  // Handlers of the window can run inside this call, and so may call back into this object before
  // it returns.
  QCoreApplication::processEvents();
  // Restarted after the pass, so the engine gets a full interval of work even when the handlers
  // took long.
  sinceYield_.restart();
}

void QtUserInterface::Repaint() {
  FlushOutput();
  // repaint draws at once, without waiting for the event loop, so the output must already be in
  // the box.
  window_.repaint();
}

void QtUserInterface::ControlsChanged() {
  window_.ControlsToWidgets();
}

void QtUserInterface::EnableControls(bool enable) {
  window_.EnableControls(enable);
}

void QtUserInterface::SetTheFocus() {
  window_.SetTheFocus();
}

void QtUserInterface::EnableViewConcordanceButton() {
  window_.EnableViewConcordanceButton();
}

void QtUserInterface::SetViewConcordanceButtonEnabled(bool enabled) {
  window_.widgets().cmdViewFile[0]->setEnabled(enabled);
}

void QtUserInterface::ShowSettingsPanel() {
  window_.ShowSettingsPanel();
}

void QtUserInterface::ShowIndexFileMode(bool on) {
  window_.ShowIndexFileMode(on);
}

void QtUserInterface::ShowConcordanceFileSize() {
  window_.ShowConcordanceFileSize();
}

void QtUserInterface::ShowMainWindow() {
  window_.show();
  window_.raise();
}

void QtUserInterface::ReinitializeSettings() {
  window_.Params()->CmdInitializeClick();
}

void QtUserInterface::PopUp(const std::string& message, PopUpAnchor anchor, int widthTwips,
                            int heightTwips, int intervalMs) {
  FlushOutput();
  // The window turns the anchor and the twips into screen pixels, so the hook and the real pop-up
  // get the same finished request.
  PopUpRequest request{DisplayText(message), window_.PopUpGeometry(anchor, widthTwips, heightTwips),
                       intervalMs};
  if (popUpHook_) {
    popUpHook_(request);
    return;
  }
  // popUp is a local object and is gone when this method returns.
  FrmPopUp popUp(&window_);
  popUp.PopUp(request.message, request.geometry, request.intervalMs);
}

bool QtUserInterface::OpenWithAssociatedProgram(const std::string& pathOrUrl) {
  // File names are the platform's bytes; addresses are ASCII. Never a shell line.
  QString text = QString::fromUtf8(pathOrUrl.data(), static_cast<qsizetype>(pathOrUrl.size()));
  // Only text with "://" is parsed as an address. A path goes through fromLocalFile, which keeps
  // characters that mean something in a URL: parsed as one, "a#1.txt" would lose "#1.txt" to the
  // fragment.
  QUrl url = text.contains("://") ? QUrl(text) : QUrl::fromLocalFile(text);
  if (opener_) return opener_(url);
  return QDesktopServices::openUrl(url);
}

}  // namespace quillary
