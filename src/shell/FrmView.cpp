// The viewer window: loading on activation, the capacity notes, the layout.
#include "shell/FrmView.h"

#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QTimer>
#include <cmath>

#include "platform/FileSystem.h"
#include "shell/Cp1252.h"
#include "shell/WindowLook.h"

namespace quillary {
namespace {

const std::string kCrLf = "\r\n";

const std::string kNoteA = "NOTE: This file is too large to display entirely in this textbox." +
                           kCrLf + "To view the entire contents of the file load it into NotePad," +
                           kCrLf + "WordPad or some other text editor." + kCrLf + kCrLf;
const std::string kNoteB = "NOTE: Entire contents of file have not been displayed." + kCrLf;

// Design geometry in twips.
constexpr int kMinWidth = 4000, kMinHeight = 3000;
constexpr int kTextLeft = 160, kTextTop = 160;
constexpr int kTextNarrower = 320, kTextLower = 1200, kCloseGap = 100;
constexpr int kCloseWidth = 1215, kCloseHeight = 400;

QFont FontOf(const char* family) {
  QFont font(family);
  font.setPointSizeF(9.75);
  return font;
}

void ShowExclamation(QWidget* parent, const std::string& text, const std::string& title) {
  QMessageBox box(QMessageBox::Warning, FromCp1252(title), FromCp1252(text), QMessageBox::Ok,
                  parent);
  box.exec();
}

}  // namespace

FrmView::FrmView(QWidget* parent) : QWidget(parent, Qt::Window) {
  setObjectName("frmView");
  setWindowTitle("Viewing");
  setFont(FontOf("Arial"));

  txbText1_ = new QPlainTextEdit(this);
  txbText1_->setObjectName("txbText1");
  txbText1_->setReadOnly(true);
  txbText1_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  txbText1_->setAccessibleName("Text of the file");
  // The help is laid out in columns: the file fields' fixed-pitch font keeps them.
  txbText1_->setFont(FixedPitchFont(font()));

  cmdClose_ = new QPushButton("&Close", this);
  cmdClose_->setObjectName("cmdClose");
  cmdClose_->setFont(FontOf("Tahoma"));
  connect(cmdClose_, &QPushButton::clicked, this, &QWidget::hide);

  prompter_ = [this](const std::string& text, const std::string& title) {
    ShowExclamation(this, text, title);
  };
  setMinimumSize(Px(kMinWidth), Px(kMinHeight));
  LayOut();
}

int FrmView::Px(int twips) const {
  return static_cast<int>(std::lround(twips * logicalDpiY() / 1440.0));
}

std::string FrmView::TextForBox(const std::string& fileText) {
  if (fileText.size() < kCapacity) return fileText;
  const size_t head = kCapacity - kNoteA.size() - kNoteB.size();
  return kNoteA + fileText.substr(0, head) + kCrLf + kCrLf + kNoteB;
}

void FrmView::Activate() {
  cmdClose_->setText("&Close");
  blnFileDisplayed = false;
  displayed_.clear();
  txbText1_->clear();
  txbText1_->setReadOnly(true);
  LayOut();

  std::string bytes, errorText;
  int errorNumber = 0;
  if (!ReadWholeFile(strFilename, bytes, errorText, errorNumber)) {
    Fail("Error " + std::to_string(errorNumber) + ".  " + errorText, "Error reading file");
    return;
  }
  if (bytes.empty()) {
    Fail("File is empty!", "Error");
    return;
  }
  displayed_ = TextForBox(bytes);
  // The box keeps lines as paragraphs; CR LF is one line end to it.
  txbText1_->setPlainText(FromCp1252(displayed_).replace("\r\n", "\n"));
  txbText1_->moveCursor(QTextCursor::Start);
  txbText1_->ensureCursorVisible();
  update();
  blnFileDisplayed = true;
}

void FrmView::Fail(const std::string& text, const std::string& title) {
  if (prompter_) prompter_(text, title);
  hide();
}

void FrmView::RestoreNormal() {
  if (isMinimized()) setWindowState(windowState() & ~Qt::WindowMinimized);
}

void FrmView::SetFrameGeometry(const QRect& outerPx) {
  QSize frameExtra = frameGeometry().size() - size();
  if (frameExtra.isEmpty() && parentWidget()) {
    // Not shown yet, so its frame is unknown: it gets one like its owner's.
    const QWidget* owner = parentWidget()->window();
    frameExtra = owner->frameGeometry().size() - owner->size();
  }
  move(outerPx.topLeft());
  resize(outerPx.size() - frameExtra);
}

void FrmView::Present() {
  const bool wasShown = isVisible();
  show();  // a first show loads the file through showEvent
  raise();
  activateWindow();
  if (wasShown) Activate();
}

void FrmView::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // Loaded after the show has been handled: a failure hides the window again,
  // which must not happen in the middle of showing it.
  if (!event->spontaneous()) QTimer::singleShot(0, this, &FrmView::Activate);
}

void FrmView::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  if (!isMinimized()) LayOut();
}

void FrmView::LayOut() {
  const int textWidth = std::max(0, width() - Px(kTextNarrower));
  const int textHeight = std::max(0, height() - Px(kTextLower));
  txbText1_->setGeometry(Px(kTextLeft), Px(kTextTop), textWidth, textHeight);
  const int closeWidth = Px(kCloseWidth);
  cmdClose_->setGeometry((width() - closeWidth) / 2,
                         txbText1_->geometry().bottom() + 1 + Px(kCloseGap), closeWidth,
                         Px(kCloseHeight));
}

}  // namespace quillary
