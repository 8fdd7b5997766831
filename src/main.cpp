// Program entry: the help-only start with "-h", otherwise the main window.
#include <string>
#include <vector>

#include "app/mainwindow.h"
#include "app/startup.h"
#include "dialogs/helpform.h"
#include "platform/audio.h"
#include "store/session.h"
#include "ui/application.h"

namespace {

// Closes the sound device however the game ends.
struct TAudioSession {
  TAudioSession() { InitAudio(); }  // opens the device in the background; the window does not wait
  ~TAudioSession() { ShutdownAudio(); }
  TAudioSession(const TAudioSession&) = delete;
  TAudioSession& operator=(const TAudioSession&) = delete;
};

int RunGame(const std::vector<std::string>& args) {
  QApplication::setApplicationName(QStringLiteral("Torvane"));
  int status = 0;
  if (!OpenGameData(args, status)) return status;
  TAudioSession audio;
  int result;
  {
    TPuz1 window;
    window.show();
    result = QApplication::exec();
  }
  CloseGameData();
  return result;
}

}  // namespace

int main(int argc, char** argv) {
  TApplication app(argc, argv);
  // The program-wide values live as long as the run, the window and the store inside it.
  TSession session;
  const std::vector<std::string> args(argv + 1, argv + argc);
  return RunReportingRefusals(
      [&args] { return !args.empty() && args.front() == "-h" ? RunHelpOnly(args) : RunGame(args); });
}
