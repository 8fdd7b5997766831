#pragma once
// The application object. An exception that escapes an event handler (a damaged
// setting read during play, say) is shown as an error message and the game goes on,
// instead of taking the whole program down with it.
#include <QApplication>
#include <QString>

class TApplication : public QApplication {
  Q_OBJECT
 public:
  TApplication(int& argc, char** argv);

  bool notify(QObject* receiver, QEvent* event) override;

 private:
  // Shows message at the active window's anchor. While one such message is open a
  // further failure is only logged, so a failing timer cannot stack up dialogs.
  void ReportEscapedError(const QString& message);
  bool FReporting = false;
};
