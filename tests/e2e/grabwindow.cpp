// Saves a rectangle of a window as the X server shows it, so that a real-window test
// can compare the board's pixels before and after a command:
//   e2e_grab <window id> <x> <y> <width> <height> <file.png>
#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>
#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
  QGuiApplication app(argc, argv);
  if (argc != 7) {
    std::fprintf(stderr, "usage: e2e_grab <window id> <x> <y> <width> <height> <file.png>\n");
    return 2;
  }
  const auto window = static_cast<WId>(std::strtoull(argv[1], nullptr, 0));
  const QPixmap shot = QGuiApplication::primaryScreen()->grabWindow(
      window, std::atoi(argv[2]), std::atoi(argv[3]), std::atoi(argv[4]), std::atoi(argv[5]));
  if (shot.isNull() || !shot.save(QString::fromLocal8Bit(argv[6]), "PNG")) {
    std::fprintf(stderr, "e2e_grab: no picture of window %s\n", argv[1]);
    return 1;
  }
  return 0;
}
