// The main window: start-up and identity.
#include "shell/FrmMain.h"

#include <QMessageBox>

#include "platform/FileSystem.h"
#include "platform/Version.h"
#include "shell/Cp1252.h"
#include "text/ProgramText.h"

namespace quillary {

FrmMain::FrmMain(QWidget* parent) : QWidget(parent) { setObjectName("frmMain"); }

FrmMain::~FrmMain() = default;

bool FrmMain::FormLoad() {
  std::string path = JoinPath(FindProgramFolder(), "xqv.dat");
  int code = LoadProgramText(path);
  if (code <= 0) {
    QMessageBox box(QMessageBox::Critical, QString(),
                    FromCp1252(ProgramTextLoadFailureMessage(code, path)), QMessageBox::Ok);
    box.setObjectName("programTextFailure");
    box.exec();
    return false;
  }
  SetProgramIdentity();
  return true;
}

void FrmMain::SetProgramIdentity() {
  dataFolderName_ = FromCp1252(ProgramText(310));
  version_ = QString::number(QUILLARY_VERSION_MAJOR) + "." +
             QString::number(QUILLARY_VERSION_MINOR) + "6";
  setWindowTitle(FromCp1252(ProgramText(1)) + " " + version_);
}

}  // namespace quillary
