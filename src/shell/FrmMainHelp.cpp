// The main window's ways to documentation and other programs: the help file in
// the viewer beside the window, the web links, the View buttons, and the
// language-selection window of the settings panel.
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>

#include "platform/FileSystem.h"
#include "shell/FrmLanguageSelection.h"
#include "shell/FrmMain.h"
#include "shell/FrmParams.h"
#include "shell/FrmView.h"
#include "shell/HelpPlacement.h"
#include "shell/OpenWith.h"
#include "shell/WindowPlacement.h"
#include "text/ProgramText.h"

namespace quillary {

void FrmMain::CmdHelpClick() {
  if (helpHook_) {
    helpHook_();
    return;
  }
  ShowHelpViewer();
}

void FrmMain::ShowHelpViewer() {
  if (!view_) {
    view_ = new FrmView(this);
    view_->SetPrompter([this](const std::string& text, const std::string& title) {
      ui_.MessageBox(text, title, MsgIcon::Exclamation, MsgButtons::Ok);
    });
  }
  view_->RestoreNormal();
  QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
  const QRect area = screen ? screen->availableGeometry() : QRect(0, 0, 1280, 800);
  const QRect frame = frameGeometry();
  const HelpPlacement place =
      PlaceHelpViewer(PixelsToTwips(area.width()), PixelsToTwips(frame.top() - area.top()),
                      PixelsToTwips(frame.width()), PixelsToTwips(frame.height()));
  if (!place.fits) {
    move(area.left(), frame.top());
    ui_.MessageBox(HelpDoesNotFitMessage(), kHelpDoesNotFitTitle, MsgIcon::None, MsgButtons::Ok);
    return;
  }
  const QRect viewer(area.left() + TwipsToPixels(place.viewerLeft),
                     area.top() + TwipsToPixels(place.viewerTop), TwipsToPixels(place.viewerWidth),
                     TwipsToPixels(place.viewerHeight));
  // The viewer keeps its least width and both stay on the screen: the main
  // window gets narrower for it, or the viewer goes over the main window.
  const SideBySide fitted = FitSideBySide(
      QRect(QPoint(area.left() + TwipsToPixels(place.mainWindowLeft), frame.top()), frame.size()),
      viewer, minimumSizeHint().width() + FrameExtra(this).width(),
      view_->minimumWidth() + FrameExtra(view_).width(), area);
  if (fitted.left != frame) PlaceWindow(this, fitted.left);
  view_->SetFrameGeometry(fitted.right);
  view_->strFilename = JoinPath(engine_.strProgramFolder, kHelpFileName);
  view_->setWindowTitle(kHelpViewerCaption);
  view_->setWindowIcon(windowIcon());
  view_->Present();
}

void FrmMain::LaunchWebPage(int programText) {
  quillary::LaunchWebPage(ui_, ProgramText(programText));
}

void FrmMain::CmdViewFileClick(int index) {
  const std::string path = FileField(index == 0 ? kConcordanceFile : index);
  OpenWithAssociatedProgram(ui_, path, true, false);
}

int FrmMain::SelectLanguage() {
  if (languageChooser_) return languageChooser_();
  FrmLanguageSelection window(HasParams() ? static_cast<QWidget*>(Params()) : this);
  // optCreate lies in the window itself, not in a frame of its own.
  window.SetPlacement(frameGeometry().topLeft(), w_.optCreate->mapTo(this, QPoint(0, 0)),
                      QPoint(0, 0));
  return window.Select();
}

}  // namespace quillary
