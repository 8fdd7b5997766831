#include "dialogs/inputdialog.h"

#include <QKeyEvent>

#include "dialogs/helpform.h"

TInputDialog::TInputDialog(const char* name, QWidget* owner) : QDialog(owner) {
  setObjectName(QLatin1String(name));
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                 Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint);
}

void TInputDialog::WatchControlsForHelp() {
  // Only the dialog's own controls: a file dialog it opens is a window of its own.
  for (QWidget* control : findChildren<QWidget*>())
    if (control->window() == this) control->installEventFilter(this);
}

void TInputDialog::setVisible(bool visible) {
  // Laid out before the window system has a window for the dialog: sized any later, the
  // dialog would take the position it was given as its client area's (ui/placement.h).
  if (visible && !FShown) {
    FShown = true;
    ensurePolished();
    FormShow();
  }
  QDialog::setVisible(visible);
}

void TInputDialog::keyReleaseEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_F1 && !event->isAutoRepeat()) {
    ShowHelp();
    return;
  }
  QDialog::keyReleaseEvent(event);
}

bool TInputDialog::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyRelease && static_cast<QKeyEvent*>(event)->key() == Qt::Key_F1) {
    keyReleaseEvent(static_cast<QKeyEvent*>(event));
    return true;
  }
  return QDialog::eventFilter(watched, event);
}
