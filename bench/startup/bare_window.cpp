// A Qt 6 main window with nothing in it: what any Qt program pays from exec to its first frame.
// With "--text" it has a menu bar with one menu and a line in its status bar: what a window that
// shows any text pays, the font configuration and the fonts read.
#include <QApplication>
#include <QEvent>
#include <QMainWindow>
#include <QMenuBar>
#include <QStatusBar>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

class TBareWindow : public QMainWindow {
 protected:
  bool event(QEvent* event) override {
    if (event->type() == QEvent::Paint && !FStamped) {
      FStamped = true;
      if (const char* path = std::getenv("TORVANE_PAINT_STAMP"); path && *path)
        if (std::FILE* file = std::fopen(path, "w")) {
          const auto now = std::chrono::system_clock::now().time_since_epoch();
          std::fprintf(file, "%lld\n", static_cast<long long>(std::chrono::nanoseconds(now).count()));
          std::fclose(file);
        }
    }
    return QMainWindow::event(event);
  }

 private:
  bool FStamped = false;
};

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  TBareWindow window;
  window.resize(400, 300);
  if (argc > 1 && std::strcmp(argv[1], "--text") == 0) {
    window.menuBar()->addMenu(QStringLiteral("&Game"));
    window.statusBar()->showMessage(QStringLiteral("Ready"));
  }
  window.show();
  return QApplication::exec();
}
