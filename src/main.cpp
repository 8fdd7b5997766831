// Program entry: --version and --help, the help-only start with "-h", otherwise the main
// window.
#include <fontconfig/fontconfig.h>

#include <QEvent>
#include <QThread>
#include <QThreadPool>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "app/mainwindow.h"
#include "app/startup.h"
#include "dialogs/helpform.h"
#include "platform/audio.h"
#include "store/configuration.h"
#include "store/session.h"
#include "ui/application.h"

namespace {

// The shipped data files hold some 25 kB; reading one this large may use up the address space.
constexpr std::uintmax_t kLargeDataFile = std::uintmax_t{1} << 20;

// bench/startup measures exec -> painted: with TORVANE_PAINT_STAMP set, the wall clock of the
// first paint is written there (nanoseconds).
void StampFirstPaint() {
  const char* path = std::getenv("TORVANE_PAINT_STAMP");
  if (!path || !*path) return;
  if (std::FILE* file = std::fopen(path, "w")) {
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    std::fprintf(file, "%lld\n", static_cast<long long>(std::chrono::nanoseconds(now).count()));
    std::fclose(file);
  }
}

// Holds the audio and the window icon (a file to decode, about 2 ms) back while the window is
// built and shown, brings both in once the window has been painted, and closes the sound device
// however the game ends.
class TAudioSession : public QObject {
 public:
  TAudioSession() { HoldAudio(); }
  ~TAudioSession() override { ShutdownAudio(); }
  TAudioSession(const TAudioSession&) = delete;
  TAudioSession& operator=(const TAudioSession&) = delete;

  void StartAfterPaint(QWidget& window) { window.installEventFilter(this); }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Paint) {
      watched->removeEventFilter(this);
      StampFirstPaint();
      // Queued: the first frame reaches the screen before the icon is decoded and the audio
      // thread starts.
      QTimer::singleShot(0, this, [] {
        ApplyWindowIcon();
        // With sound and music off, the audio libraries wait until the player turns one on.
        InitAudio(Session().Config.Sounds || Session().Config.Musics);
      });
    }
    return false;
  }
};

// The first text the window measures reads the font configuration and the font cache, a
// few milliseconds on the way to the first paint. Read on a thread of its own while the
// connection to the display is made, it is there when the window needs it (fontconfig is
// thread-safe; the first configuration loaded is the one kept). Fontconfig does not survive
// running out of memory, which reading a huge data file may bring about (the game reports that
// instead): before such a file is read, the thread is waited for.
class TFontWarmUp {
 public:
  TFontWarmUp() : FThread([] { FcInit(); }) {}
  ~TFontWarmUp() { Join(); }
  TFontWarmUp(const TFontWarmUp&) = delete;
  TFontWarmUp& operator=(const TFontWarmUp&) = delete;

  void Join() {
    if (FThread.joinable()) FThread.join();
  }

 private:
  std::thread FThread;
};

// The running clock repaints its few digits once a second. Qt's X11 backing store hands its
// image to the X server in shared memory, and before it paints over a region it handed over last
// time it waits for the server to be done with it: a round trip every second, which wakes the
// event queue's thread and then the window's thread again. Sent over the connection instead, an
// update needs no answer, and the board's paints took the same time (bench/newgame.sh). A player
// who sets the variable keeps their choice.
void KeepClockPaintsQuiet() {
  if (!qEnvironmentVariableIsSet("QT_XCB_NO_MITSHM")) qputenv("QT_XCB_NO_MITSHM", "1");
}

// Qt's raster engine splits a large fill (the ring drawn over the board, say) among the threads
// of its global pool, which it sizes to the machine's cores: on a big machine a dozen threads,
// each with its own allocator heap, for shapes that take a fraction of a millisecond. Two are
// plenty for this game's paints.
void KeepPaintThreadsFew() {
  QThreadPool::globalInstance()->setMaxThreadCount(std::min(2, QThread::idealThreadCount()));
}

const char kUsage[] =
    "usage: torvane [-h] [DATAFILE]\n"
    "Plays Torvane in the current folder, a game folder such as the one torvane-launcher\n"
    "prepares (the launcher is the usual way to start the game).\n"
    "  DATAFILE   the data file to play: Kelvo.dat (the default) or Pictures.dat\n"
    "  -h         show only the help window\n"
    "  --version  print the version and exit\n"
    "  --help     show this text and exit\n";

// --version and --help need no display, so they are answered before the window system is.
bool AnsweredAtOnce(int argc, char** argv) {
  if (argc != 2) return false;
  const std::string_view arg = argv[1];
  if (arg == "--version") {
    std::printf("torvane %s\n", TORVANE_VERSION);
    return true;
  }
  if (arg == "--help") {
    std::fputs(kUsage, stdout);
    return true;
  }
  return false;
}

int RunGame(const std::vector<std::string>& args) {
  QApplication::setApplicationName(QStringLiteral("Torvane"));
  int status = 0;
  if (!OpenGameData(args, status)) return status;
  int result;
  {
    TAudioSession audio;
    TPuz1 window;
    audio.StartAfterPaint(window);
    window.show();
    result = QApplication::exec();
  }
  CloseGameData();
  return result;
}

}  // namespace

int main(int argc, char** argv) {
  if (AnsweredAtOnce(argc, argv)) return 0;
  TFontWarmUp fonts;
  KeepClockPaintsQuiet();
  TApplication app(argc, argv);
  KeepPaintThreadsFew();
  // The window's sizes count the menu bar inside it; a desktop's global menu would take it
  // out, and asking the session bus for one costs the start a round trip (or, with no bus,
  // starting one).
  QCoreApplication::setAttribute(Qt::AA_DontUseNativeMenuBar);
  // The program-wide values live as long as the run, the window and the store inside it.
  TSession session;
  const std::vector<std::string> args(argv + 1, argv + argc);
  std::error_code unknown;
  const std::uintmax_t dataSize = std::filesystem::file_size(ChooseDataFile(args), unknown);
  if (!unknown && dataSize > kLargeDataFile) fonts.Join();
  return RunReportingRefusals(
      [&args] { return !args.empty() && args.front() == "-h" ? RunHelpOnly(args) : RunGame(args); });
}
