// The platform's file dialogs. Output files are chosen with an open dialog that
// accepts names of files that do not exist yet, as the window has always done.
#include "shell/FileDialogs.h"

#include <QFileDialog>

namespace quillary {

QString QtFileDialogs::GetFileName(QWidget* parent, const FileDialogRequest& request) {
  QFileDialog dialog(parent, request.title, request.startFolder, request.filter);
  dialog.setAcceptMode(request.save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
  dialog.setFileMode(request.mustExist ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
  if (!request.save) dialog.setOption(QFileDialog::ReadOnly, false);
  if (dialog.exec() != QDialog::Accepted) return QString();
  if (request.selectedFilter) *request.selectedFilter = dialog.selectedNameFilter();
  const QStringList files = dialog.selectedFiles();
  return files.isEmpty() ? QString() : files.first();
}

}  // namespace quillary
