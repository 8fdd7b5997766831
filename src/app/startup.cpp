#include "app/startup.h"

#include <QApplication>
#include <QFileInfo>
#include <QIcon>

#include "store/configuration.h"
#include "store/encriptor.h"
#include "ui/artwork.h"
#include "ui/boardview.h"
#include "ui/imagelist.h"
#include "ui/uitext.h"

void ApplyApplicationIdentity() {
  // The name the desktop shows for the program (not appended to window titles).
  QApplication::setApplicationName(Q(Store->ReadString("PRODUCT")));
  // Lets the desktop match the window with its menu entry (the picture games have their own).
  QGuiApplication::setDesktopFileName(PictureFileExists() ? QStringLiteral("torvane-pictures")
                                                          : QStringLiteral("torvane"));
  const QString icon = Q(Store->ReadString("ICON"));
  if (!icon.isEmpty() && QFileInfo(icon).isFile())
    QApplication::setWindowIcon(QIcon(icon));
  else
    QApplication::setWindowIcon(ApplicationIcon());
}

bool OpenGameData(const std::vector<std::string>& args, int& status) {
  PublishImageLists();
  if (!OpenConfiguredStore(args, status)) return false;
  ApplyApplicationIdentity();
  return true;
}

void CloseGameData() { Store.reset(); }
