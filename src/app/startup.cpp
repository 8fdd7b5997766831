#include "app/startup.h"

#include <QApplication>
#include <QFileInfo>
#include <QIcon>
#include <QMessageBox>
#include <iostream>
#include <new>
#include <stdexcept>

#include "dialogs/piclibrary.h"
#include "platform/regularfile.h"
#include "store/configuration.h"
#include "store/encriptor.h"
#include "store/language.h"
#include "store/session.h"
#include "ui/artwork.h"
#include "ui/boardview.h"
#include "ui/imagelist.h"
#include "ui/language.h"
#include "ui/uitext.h"

namespace {

// The data file of the picture games names a current picture; the numbered puzzles' has none.
bool PictureFamily() {
  return !Session().Config.Jig.empty();
}

}  // namespace

std::optional<TPictureReplacement> ReplaceMissingPicture() {
  if (!PictureFamily() || PictureFileExists()) return std::nullopt;
  const std::optional<TLibraryPicture> picture = FirstPlayablePicture();
  if (!picture) return std::nullopt;
  const std::string gone = Session().Config.Jig;
  Session().Config.Jig = picture->File;
  Session().Config.JigName = picture->Display();
  return TPictureReplacement{
      Tr(QT_TRANSLATE_NOOP("Torvane", "The picture %1 is missing: here is %2 instead."))
          .arg(QString::fromStdString(gone), Q(picture->Display())),
      picture->Grid};
}

void ApplyApplicationIdentity() {
  // Lets the desktop match the window with its menu entry (the picture games have their own):
  // the application name is the window's class, which the entries name as StartupWMClass, so
  // it stays the same in every language; the translated name is in the window title.
  const bool pictures = PictureFamily();
  QApplication::setApplicationName(pictures ? QStringLiteral("Torvane Pictures") : QStringLiteral("Torvane"));
  QGuiApplication::setDesktopFileName(pictures ? QStringLiteral(TORVANE_PICTURES_APP_ID)
                                               : QStringLiteral(TORVANE_APP_ID));
}

void ApplyWindowIcon() {
  // A missing, refused or unreadable icon file leaves the built-in icon.
  const QIcon icon = ReadIconFile(Q(Session().Store->ReadString("ICON")));
  QApplication::setWindowIcon(icon.isNull() ? ApplicationIcon() : icon);
}

bool OpenGameData(const std::vector<std::string>& args, int& status) {
  PublishImageLists();
  if (!OpenConfiguredStore(args, status, TStoreAccess::Exclusive)) return false;
  InstallTranslator(StoredLanguage(*Session().Store));
  // Picture games need a picture: with none of the library's left there is nothing to play.
  if (PictureFamily() && !PictureFileExists() && !FirstPlayablePicture()) {
    const std::string file = Session().DataFileName;
    Session().Store.reset();  // nothing was changed, so nothing is written
    throw EStoreRefused(S(Tr(QT_TRANSLATE_NOOP("Torvane",
                                               "None of the pictures of the library in '%1' can be found in "
                                               "the game folder: the picture games need at least one."))
                              .arg(Q(file))));
  }
  ApplyApplicationIdentity();
  return true;
}

void CloseGameData() {
  Session().Store.reset();
}

namespace {

// Offscreen and minimal platforms have nobody looking: a box there would wait for ever.
bool HasScreen() {
  const QString platform = QGuiApplication::platformName();
  return platform != QLatin1String("offscreen") && platform != QLatin1String("minimal") &&
         QGuiApplication::primaryScreen() != nullptr;
}

int Refuse(const char* message) {
  std::cerr << "torvane: " << message << '\n';
  if (HasScreen()) {
    const QString title = QApplication::applicationName().isEmpty() ? QStringLiteral("Torvane")
                                                                    : QApplication::applicationName();
    QMessageBox::critical(nullptr, title, QString::fromUtf8(message));
  }
  return 1;
}

const char kNoMemory[] = "There is not enough memory to run Torvane.";

}  // namespace

int RunReportingRefusals(const std::function<int()>& program) {
  try {
    return program();
  } catch (const EStoreRefused& e) {
    return Refuse(e.what());
  } catch (const std::bad_alloc&) {
    return Refuse(kNoMemory);
  } catch (const std::length_error&) {  // a size no allocation could ever satisfy
    return Refuse(kNoMemory);
  }
}
