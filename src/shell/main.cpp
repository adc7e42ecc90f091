// quillary: the desktop program.
#include <QApplication>

#include "shell/FrmMain.h"

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  QApplication::setApplicationName("Quillary");
  quillary::FrmMain window;
  if (!window.FormLoad()) return 1;  // FormLoad shows the window
  return QApplication::exec();
}
