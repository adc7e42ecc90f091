// The main window, frmMain.
#pragma once

#include <QWidget>
#include <memory>

namespace quillary {

class FrmMain : public QWidget {
  Q_OBJECT
 public:
  explicit FrmMain(QWidget* parent = nullptr);
  ~FrmMain() override;

  // Start-up: loads the program texts (a failure shows the critical message
  // and returns false: the program must end), sets the identity of the window.
  bool FormLoad();

  QString Version() const { return version_; }

 private:
  void SetProgramIdentity();
  QString version_;
  QString dataFolderName_;
};

}  // namespace quillary
