// Placeholder until the about box lands.
#include "dialogs/aboutbox.h"

#include <QDialog>

void ShowAboutBox(QPoint pos) {
  QDialog box;
  box.move(pos);
  box.exec();
}
