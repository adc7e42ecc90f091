// The pop-up window: its label fills the window; a timer or a click closes it.
#include "shell/FrmPopUp.h"

#include <QEvent>
#include <QLabel>
#include <QTimer>
#include <QVBoxLayout>

#include "shell/WindowPlacement.h"

namespace quillary {

FrmPopUp::FrmPopUp(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint),
      lblMessage_(new QLabel(this)),
      timer_(new QTimer(this)) {
  setObjectName("frmPopUp");
  setModal(true);
  lblMessage_->setObjectName("lblMessage");
  QFont font("Tahoma");
  font.setPointSizeF(9.75);
  font.setBold(true);
  lblMessage_->setFont(font);
  lblMessage_->setAlignment(Qt::AlignCenter);
  lblMessage_->setFrameShape(QFrame::Box);
  lblMessage_->installEventFilter(this);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(lblMessage_);
  timer_->setObjectName("Timer1");
  timer_->setSingleShot(true);
  connect(timer_, &QTimer::timeout, this, &FrmPopUp::Close);
}

void FrmPopUp::PopUp(const QString& message, const QRect& geometry, int intervalMs) {
  lblMessage_->setText(message);
  // The label is as large as the window; a message wider than the window it
  // was given still shows whole.
  QSize size = geometry.size().expandedTo(lblMessage_->sizeHint());
  setFixedSize(size);
  move(FittedInto(QRect(geometry.topLeft(), size), AvailableAreaAt(geometry.topLeft(), this))
           .topLeft());
  setAccessibleName(message);  // what a screen reader says of the window
  timer_->start(intervalMs);
  raise();
  exec();
}

bool FrmPopUp::eventFilter(QObject* watched, QEvent* event) {
  if (watched == lblMessage_ && event->type() == QEvent::MouseButtonRelease) {
    Close();
    return true;
  }
  return QDialog::eventFilter(watched, event);
}

void FrmPopUp::Close() {
  timer_->stop();
  accept();
}

}  // namespace quillary
