// Documents dropped on the main window: a local file dropped on the input row
// or on the output box becomes the input file, exactly as if it had been
// chosen with the input file's dialog. Other drops keep their usual effect
// (text dropped into a text box is inserted there).
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>

#include "shell/ControlSync.h"
#include "shell/FrmMain.h"

namespace quillary {
namespace {

// The first dropped URL when it names a local file (not a folder); "" otherwise.
QString DroppedLocalFile(const QMimeData* mime) {
  if (!mime || !mime->hasUrls()) return QString();
  const QList<QUrl> urls = mime->urls();
  if (urls.isEmpty() || !urls.first().isLocalFile()) return QString();
  const QString path = urls.first().toLocalFile();
  return QFileInfo(path).isFile() ? path : QString();
}

}  // namespace

bool FrmMain::AcceptsDroppedInput() const {
  // Only where the input file button would take a file: create mode, no run,
  // no listing by a display option.
  return w_.cmdFile[kInputFile]->isEnabled() && !listingByOption_ && engineDepth_ == 0;
}

bool FrmMain::OnDropTarget(const QPoint& windowPos) const {
  const QWidget* output = w_.txbOutput;
  if (QRect(output->mapTo(this, QPoint(0, 0)), output->size()).contains(windowPos)) return true;
  QRect row;
  for (const QWidget* part : {static_cast<const QWidget*>(w_.cmdFile[kInputFile]),
                              static_cast<const QWidget*>(w_.txbFile[kInputFile]),
                              static_cast<const QWidget*>(w_.cmdClearFile[kInputFile]),
                              static_cast<const QWidget*>(w_.chkUTF8)})
    row = row.united(QRect(part->mapTo(this, QPoint(0, 0)), part->size()));
  // The whole width of the window at the row's height.
  return windowPos.y() >= row.top() && windowPos.y() <= row.bottom();
}

bool FrmMain::TakeDroppedFile(const QString& localPath) {
  if (localPath.isEmpty() || !AcceptsDroppedInput()) return false;
  activateWindow();
  InputFileChosen(Utf8Bytes(localPath));
  return true;
}

// Drag events of the input field and of the output box (its viewport): a
// file is ours, anything else goes to the widget as usual.
bool FrmMain::HandleDropOnWidget(QEvent* event) {
  auto* drop = static_cast<QDropEvent*>(event);
  const QString file = DroppedLocalFile(drop->mimeData());
  if (file.isEmpty()) return false;
  if (!AcceptsDroppedInput()) {
    drop->ignore();
    return true;
  }
  drop->acceptProposedAction();
  if (event->type() == QEvent::Drop) TakeDroppedFile(file);
  return true;
}

void FrmMain::dragEnterEvent(QDragEnterEvent* event) {
  dragMoveEvent(event);
}

void FrmMain::dragMoveEvent(QDragMoveEvent* event) {
  const bool ours = !DroppedLocalFile(event->mimeData()).isEmpty() && AcceptsDroppedInput() &&
                    OnDropTarget(event->position().toPoint());
  if (ours)
    event->acceptProposedAction();
  else
    event->ignore();
}

void FrmMain::dropEvent(QDropEvent* event) {
  const QString file = DroppedLocalFile(event->mimeData());
  if (file.isEmpty() || !OnDropTarget(event->position().toPoint()) || !AcceptsDroppedInput()) {
    event->ignore();
    return;
  }
  event->acceptProposedAction();
  TakeDroppedFile(file);
}

}  // namespace quillary
