#include "app/startup.h"

#include <QApplication>
#include <QFileInfo>
#include <QIcon>
#include <iostream>

#include "store/configuration.h"
#include "store/encriptor.h"
#include "ui/artwork.h"
#include "ui/imagelist.h"
#include "ui/uitext.h"

void ApplyApplicationIdentity() {
  // The name the desktop shows for the program (not appended to window titles).
  QApplication::setApplicationName(Q(Store->ReadString("PRODUCT")));
  const QString icon = Q(Store->ReadString("ICON"));
  if (!icon.isEmpty() && QFileInfo(icon).isFile())
    QApplication::setWindowIcon(QIcon(icon));
  else
    QApplication::setWindowIcon(ApplicationIcon());
}

bool OpenGameData(const std::vector<std::string>& args, int& status) {
  PublishImageLists();
  switch (OpenStore(args)) {
    case TOpenResult::Opened:
      break;
    case TOpenResult::Unreadable:
    case TOpenResult::Foreign:
      status = 1;
      return false;
  }
  try {
    LoadConfiguration();
  } catch (const EConvertError& e) {
    std::cerr << e.what() << '\n';
    Store.reset();  // nothing was changed, so nothing is written
    status = 2;
    return false;
  }
  ApplyApplicationIdentity();
  return true;
}

void CloseGameData() { Store.reset(); }
