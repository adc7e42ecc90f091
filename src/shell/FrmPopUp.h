// The pop-up, frmPopUp: a one-line confirmation shown modally for a moment;
// it closes when its time is up or when the message is clicked.
#pragma once

#include <QDialog>

class QLabel;
class QTimer;

namespace quillary {

class FrmPopUp : public QDialog {
  Q_OBJECT
 public:
  explicit FrmPopUp(QWidget* parent = nullptr);

  // Shows message in a window of the given screen geometry (pixels) for
  // intervalMs milliseconds, modally: returns when the pop-up has closed.
  void PopUp(const QString& message, const QRect& geometry, int intervalMs);

  QLabel* lblMessage() const { return lblMessage_; }
  QTimer* Timer1() const { return timer_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Close();
  QLabel* lblMessage_;
  QTimer* timer_;
};

}  // namespace quillary
