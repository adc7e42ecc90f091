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
  if (!request.defaultSuffix.isEmpty()) dialog.setDefaultSuffix(request.defaultSuffix);
  if (dialog.exec() != QDialog::Accepted) return QString();
  if (request.selectedFilter) *request.selectedFilter = dialog.selectedNameFilter();
  const QStringList files = dialog.selectedFiles();
  return files.isEmpty() ? QString() : files.first();
}

QString WithSuffix(const QString& path, const QString& suffix) {
  if (path.isEmpty() || path.endsWith("." + suffix, Qt::CaseInsensitive)) return path;
  return path + "." + suffix;
}

}  // namespace quillary
