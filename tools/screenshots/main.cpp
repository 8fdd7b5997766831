// genscreenshots: the main window as a player sees it, rendered into PNG files for the
// software centres (the AppStream entry lists them).
//
//   genscreenshots <game folder> <output folder> <file.png>...
//
// Each picture is one of the shots below, played on a copy of the game folder, so the
// build's own data files never see a run. The shuffles are seeded and the window is
// painted at twice its size, so every build renders the same crisp pictures.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPixmap>
#include <QTemporaryDir>
#include <cstdio>
#include <string>
#include <vector>

#include "app/mainwindow.h"
#include "app/startup.h"
#include "model/random.h"
#include "store/session.h"
#include "store/sessioncore.h"

namespace {

struct TShot {
  const char* File;
  const char* DataFile;  // empty: the numbered puzzles
  int Game, Grid;        // a picture game's game is its difficulty
};

const TShot kShots[] = {
    {"squares.png", "", 1, 2},
    {"hexagons.png", "", 5, 3},
    {"picture.png", "Pictures.dat", 2, 1},
};

constexpr std::uint32_t kSeed = 18122026;

bool Fail(const QString& message) {
  std::fprintf(stderr, "genscreenshots: %s\n", qPrintable(message));
  return false;
}

bool CopyFolder(const QDir& from, const QDir& to) {
  for (const QString& name : from.entryList(QDir::Files))
    if (!QFile::copy(from.filePath(name), to.filePath(name)))
      return Fail(QStringLiteral("cannot copy %1").arg(from.filePath(name)));
  return true;
}

// Plays the shot's game in a scratch copy of the game folder and saves the window.
bool Render(const TShot& shot, const QDir& gameFolder, const QString& output) {
  QTemporaryDir scratch;
  if (!scratch.isValid() || !CopyFolder(gameFolder, QDir(scratch.path()))) return false;
  const QString previous = QDir::currentPath();
  QDir::setCurrent(scratch.path());
  bool ok = false;
  {
    TSession session;
    std::vector<std::string> args;
    if (*shot.DataFile) args.emplace_back(shot.DataFile);
    int status = 0;
    if (OpenGameData(args, status)) {
      // Nobody listens at build time.
      Session().Config.Sounds = false;
      Session().Config.Musics = false;
      TPuz1 window;
      window.show();
      window.StartGame(shot.Game, shot.Grid, {.Shuffle = true});
      QCoreApplication::processEvents();
      ok = window.grab().save(output, "PNG") || Fail(QStringLiteral("cannot write %1").arg(output));
      window.close();
      CloseGameData();
    } else {
      Fail(QStringLiteral("the game folder %1 does not open (status %2)").arg(gameFolder.path()).arg(status));
    }
  }
  QDir::setCurrent(previous);
  return ok;
}

const TShot* FindShot(const QString& file) {
  for (const TShot& shot : kShots)
    if (file == QLatin1String(shot.File)) return &shot;
  return nullptr;
}

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  qputenv("QT_SCALE_FACTOR", "2");
  QApplication app(argc, argv);
  if (argc < 4) {
    std::fprintf(stderr, "usage: genscreenshots <game folder> <output folder> <file.png>...\n");
    return 2;
  }
  const QDir gameFolder(QDir(QString::fromLocal8Bit(argv[1])).absolutePath());
  const QDir output(QDir(QString::fromLocal8Bit(argv[2])).absolutePath());
  if (!QDir().mkpath(output.path())) return Fail(QStringLiteral("cannot create %1").arg(output.path())), 1;
  SetTestSeed(kSeed);
  bool ok = true;
  for (int i = 3; i < argc; ++i) {
    const QString file = QString::fromLocal8Bit(argv[i]);
    const TShot* shot = FindShot(file);
    if (!shot) {
      ok = Fail(QStringLiteral("no shot named %1").arg(file));
      continue;
    }
    ok = Render(*shot, gameFolder, output.filePath(file)) && ok;
  }
  return ok ? 0 : 1;
}
