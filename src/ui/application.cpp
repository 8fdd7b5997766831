/*
 * Every event passes through notify, which turns an exception from a handler into an error message
 * placed near the window in use.
 */
#include "ui/application.h"

#include <QScreen>
#include <exception>

#include "ui/accessible.h"
#include "ui/gamestyle.h"
#include "ui/msgdlg.h"
#include "ui/uitext.h"

namespace {

// The window the message belongs to: the one with the focus, else a modal dialog,
// else any window on the screen.
QWidget* OwnerWindow() {
  if (QWidget* w = QApplication::activeWindow()) return w;
  if (QWidget* w = QApplication::activeModalWidget()) return w;
  // Only this fallback skips message dialogs; an active one is still returned above.
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w->isVisible() && !qobject_cast<TMsgDlg*>(w)) return w;
  return nullptr;
}

QPoint AnchorForError() {
  if (const QWidget* owner = OwnerWindow()) return MessageAnchor(owner);
  // An available area starting at (0, 30) gives (40, 70).
  if (const QScreen* screen = QGuiApplication::primaryScreen())
    return screen->availableGeometry().topLeft() + QPoint(40, 40);
  return {40, 40};
}

}  // namespace

TApplication::TApplication(int& argc, char** argv) : QApplication(argc, argv) {
  // QApplication takes ownership of the style.
  setStyle(new TGameStyle);
  InstallAccessibility();
}

bool TApplication::notify(QObject* receiver, QEvent* event) {
  try {
    return QApplication::notify(receiver, event);
  } catch (const std::exception& error) {
    ReportEscapedError(QString::fromUtf8(error.what()));
  } catch (...) {
    ReportEscapedError(Tr(QT_TRANSLATE_NOOP("Torvane", "An unexpected error occurred.")));
  }
  // Reached only after an exception: the event counts as not handled.
  return false;
}

void TApplication::ReportEscapedError(const QString& message) {
  if (FReporting) {
    qWarning("Error while an error message is open: %s", qPrintable(message));
    return;
  }
  FReporting = true;
  // The catch clauses in notify don't cover their own handlers, so a throw from here would escape
  // it.
  try {
    ShowMessageDialog(AnchorForError(), TMsgKind::Error, message);
  } catch (...) {
    qWarning("Could not show an error message: %s", qPrintable(message));
  }
  // Also reached after a failed dialog; otherwise later errors would only be logged.
  FReporting = false;
}
