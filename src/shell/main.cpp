// quillary: the desktop program.
#include <QApplication>

#include "platform/Memory.h"
#include "shell/FrmMain.h"
#include "shell/WindowLook.h"

int main(int argc, char* argv[]) {
  quillary::KeepLargeBlocksOutOfTheHeap();
  QApplication app(argc, argv);
  QApplication::setApplicationName("Quillary");
  // Lets the desktop match the windows to quillary.desktop and its icon.
  QGuiApplication::setDesktopFileName("quillary");
  QApplication::setWindowIcon(quillary::ProgramIcon());
  quillary::FrmMain window;
  if (!window.FormLoad()) return 1;  // FormLoad shows the window
  return QApplication::exec();
}
