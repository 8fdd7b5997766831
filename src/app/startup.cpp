#include "app/startup.h"

#include <QApplication>
#include <QFileInfo>
#include <QIcon>
#include <QMessageBox>
#include <QPushButton>
#include <ctime>
#include <iostream>
#include <new>
#include <stdexcept>

#include "dialogs/piclibrary.h"
#include "platform/regularfile.h"
#include "store/afresh.h"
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

// Offscreen and minimal platforms have nobody looking: a box there would wait for ever.
bool HasScreen() {
  const QString platform = QGuiApplication::platformName();
  return platform != QLatin1String("offscreen") && platform != QLatin1String("minimal") &&
         QGuiApplication::primaryScreen() != nullptr;
}

// The installed game folder's own copy of a data file: the launcher names that folder
// (TORVANE_TEMPLATE) and the language of the player's folder (TORVANE_LANGUAGE), whose
// copy comes first. Only a data file that verifies is a fresh copy.
std::optional<std::string> InstalledCopyOf(const std::string& dataFile) {
  const QString folder = qEnvironmentVariable("TORVANE_TEMPLATE");
  if (folder.isEmpty()) return std::nullopt;
  const QString name = QFileInfo(Q(dataFile)).fileName();
  const QString language = qEnvironmentVariable("TORVANE_LANGUAGE");
  QStringList candidates;
  if (!language.isEmpty() && !language.contains(u'/') && !language.startsWith(u'.'))
    candidates << folder + u'/' + language + u'/' + name;
  candidates << folder + u'/' + name;
  for (const QString& candidate : candidates) {
    const TFileRead file = ReadRegularFile(candidate, MaxDataFileSize);
    if (!file.Read()) continue;
    std::string bytes = file.Bytes.toStdString();
    if (DataCodec::HasMarker(DataCodec::SplitLines(DataCodec::Decode(bytes)))) return bytes;
  }
  return std::nullopt;
}

// What is wrong with the data file a start could not use; status is the start's.
QString WhatIsWrong(const QString& file, int status) {
  if (status == 2)
    return Tr(QT_TRANSLATE_NOOP("Torvane", "The data file %1 holds a setting that is not a number."))
        .arg(file);
  if (!QFileInfo::exists(file))
    return Tr(QT_TRANSLATE_NOOP("Torvane", "The data file %1 is missing.")).arg(file);
  return Tr(QT_TRANSLATE_NOOP("Torvane", "The data file %1 is damaged or is not a Torvane data file."))
      .arg(file);
}

// A start that cannot use its data file tells the player, who mostly starts the game from a
// menu and never sees standard error, and offers to start afresh: the file kept beside itself,
// a fresh copy of the installed game's in its place. Quit, the default (also Esc and closing
// the box), leaves every file as it is. True once the fresh copy is in place.
bool OfferFreshStart(int status) {
  if (!HasScreen()) return false;
  // No data file, no language: the launcher says which one the player's folder speaks.
  InstallTranslator(S(qEnvironmentVariable("TORVANE_LANGUAGE")));
  const std::string dataFile = Session().DataFileName;
  const QString shown = QFileInfo(Q(dataFile)).absoluteFilePath();
  const std::optional<std::string> fresh = InstalledCopyOf(dataFile);

  QMessageBox box(QMessageBox::Critical, QStringLiteral("Torvane"), WhatIsWrong(shown, status));
  box.setObjectName(QStringLiteral("DamagedDataBox"));
  QPushButton* afresh = nullptr;
  if (fresh) {
    box.setInformativeText(
        Tr(QT_TRANSLATE_NOOP("Torvane",
                             "Start afresh keeps it beside itself as %1 and puts a fresh copy of the "
                             "installed game's in its place. Quit leaves every file as it is."))
            .arg(QFileInfo(Q(DamagedName(dataFile, std::time(nullptr)))).fileName()));
    afresh = box.addButton(Tr(QT_TRANSLATE_NOOP("Torvane", "&Start afresh")), QMessageBox::AcceptRole);
    afresh->setObjectName(QStringLiteral("StartAfreshButton"));
  } else {
    box.setInformativeText(Tr(QT_TRANSLATE_NOOP(
        "Torvane", "Start Torvane from its menu entry to be offered a fresh copy, or replace the file.")));
  }
  QPushButton* quit = box.addButton(Tr(QT_TRANSLATE_NOOP("Torvane", "&Quit")), QMessageBox::RejectRole);
  quit->setObjectName(QStringLiteral("QuitButton"));
  box.setDefaultButton(quit);
  box.setEscapeButton(quit);
  box.exec();
  if (!afresh || box.clickedButton() != afresh) return false;
  try {
    const std::string kept = StartAfresh(dataFile, *fresh, std::time(nullptr));
    std::cerr << "torvane: started afresh on '" << dataFile << "'"
              << (kept.empty() ? std::string() : "; the old file is kept as '" + kept + "'") << '\n';
    return true;
  } catch (const EStoreError& e) {
    std::cerr << "torvane: " << e.what() << '\n';
    QMessageBox::critical(nullptr, QStringLiteral("Torvane"), QString::fromUtf8(e.what()));
    return false;
  }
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
  if (!OpenConfiguredStore(args, status, TStoreAccess::Exclusive) &&
      (!OfferFreshStart(status) || !OpenConfiguredStore(args, status, TStoreAccess::Exclusive)))
    return false;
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
