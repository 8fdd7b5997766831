// Placeholder until the help window lands: an empty modal window.
#include "dialogs/helpform.h"

#include <QDialog>

void ShowHelp() {
  QDialog dialog;
  dialog.setWindowTitle(QStringLiteral("Help"));
  dialog.exec();
}

int RunHelpOnly(const std::vector<std::string>&) {
  ShowHelp();
  return 0;
}
