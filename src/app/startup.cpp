#include "app/startup.h"

#include <QApplication>
#include <QFileInfo>
#include <QIcon>

#include "platform/regularfile.h"
#include "store/configuration.h"
#include "store/encriptor.h"
#include "ui/artwork.h"
#include "ui/imagelist.h"
#include "ui/uitext.h"

void ApplyApplicationIdentity() {
  // The name the desktop shows for the program (not appended to window titles).
  QApplication::setApplicationName(Q(Store->ReadString("PRODUCT")));
  // Lets the desktop match the window with its menu entry (the picture games have their own).
  QGuiApplication::setDesktopFileName(QFileInfo(Q(Config.Jig)).isFile() && !Config.Jig.empty()
                                          ? QStringLiteral("torvane-pictures")
                                          : QStringLiteral("torvane"));
  // A missing, refused or unreadable icon file leaves the built-in icon.
  const QIcon icon = ReadIconFile(Q(Store->ReadString("ICON")));
  QApplication::setWindowIcon(icon.isNull() ? ApplicationIcon() : icon);
}

bool OpenGameData(const std::vector<std::string>& args, int& status) {
  PublishImageLists();
  if (!OpenConfiguredStore(args, status)) return false;
  ApplyApplicationIdentity();
  return true;
}

void CloseGameData() { Store.reset(); }
