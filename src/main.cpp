// Program entry: the help-only start with "-h", otherwise the main window.
#include <QFileInfo>
#include <cstdio>
#include <iostream>

#include "app/mainwindow.h"
#include "app/startup.h"
#include "dialogs/helpform.h"
#include "platform/audio.h"
#include "store/encriptor.h"
#include "ui/application.h"

int main(int argc, char** argv) {
  TApplication app(argc, argv);
  std::vector<std::string> args;
  for (int i = 1; i < argc; ++i) args.emplace_back(argv[i]);

  if (!args.empty() && args.front() == "-h") return RunHelpOnly(args);

  QApplication::setApplicationName(QStringLiteral("Torvane"));
  int status = 0;
  if (!OpenGameData(args, status)) return status;
  InitAudio();  // opens the device in the background; the window does not wait
  int result;
  {
    TPuz1 window;
    window.show();
    result = app.exec();
  }
  CloseGameData();
  ShutdownAudio();
  return result;
}
