// The file dialogs of the windows, behind a small interface so that widget
// tests answer them without a modal dialog.
#pragma once

#include <QString>

class QWidget;

namespace quillary {

struct FileDialogRequest {
  QString title;
  QString filter;          // Qt filter text; "" for none
  QString startFolder;     // "" for the dialog's own choice
  bool mustExist = false;  // open: the chosen file must exist
  bool save = false;       // a save dialog (asks before overwriting)
  QString defaultSuffix;   // added to a name typed without an extension ("qst")
  // Set to the filter the user chose, when given (a save dialog of several).
  QString* selectedFilter = nullptr;
};

// path with "." + suffix added unless it already ends so (any case).
QString WithSuffix(const QString& path, const QString& suffix);

class FileDialogs {
 public:
  virtual ~FileDialogs() = default;
  // The chosen path, or "" when the user cancelled.
  virtual QString GetFileName(QWidget* parent, const FileDialogRequest& request) = 0;
};

// The platform's dialogs (QFileDialog).
class QtFileDialogs : public FileDialogs {
 public:
  QString GetFileName(QWidget* parent, const FileDialogRequest& request) override;
};

}  // namespace quillary
