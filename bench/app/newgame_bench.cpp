// New game on the largest board in a window on the screen, from the answer to the board
// painted: the old controls freed, the new ones built, and the window repainted. Run it
// under a window manager (bench/newgame.sh); without a display it falls back to offscreen,
// where nothing reaches a screen and the figures are much lower.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QWindow>
#include <algorithm>
#include <vector>

#include "bench_game.h"

namespace {

// Every question answered yes: the rounds start game after game without a dialog.
struct TAlwaysYes : TPlayAsker {
  bool Confirm(TQuestion) override { return true; }
};

TPlayAsker& AlwaysYes() {
  static TAlwaysYes yes;
  return yes;
}

// Counts the paints the board panel is given: one per repaint of the board.
class TPaintCounter : public QObject {
 public:
  int Paints = 0;

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint) ++Paints;
    return false;
  }
};

// Runs the event loop until the window is on the screen, for at most two seconds.
void WaitUntilExposed(TPuz1& w) {
  QElapsedTimer waited;
  waited.start();
  while ((!w.windowHandle() || !w.windowHandle()->isExposed()) && waited.elapsed() < 2000)
    QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
  QCoreApplication::processEvents();
}

void BM_NewGameShownLargestBoard(benchmark::State& state) {
  TPuz1& w = *Game().window;
  WaitUntilExposed(w);
  TPaintCounter counter;
  w.Screen().BoardPanel()->installEventFilter(&counter);
  std::vector<double> times, built, painted;
  for (auto _ : state) {
    QElapsedTimer clock;
    clock.start();
    w.SetAsker(&AlwaysYes());  // no confirmation between rounds
    w.NewGameItemClick();
    built.push_back(clock.nsecsElapsed() / 1e6);
    const int before = counter.Paints;
    while (counter.Paints == before && clock.elapsed() < 1000) QCoreApplication::processEvents();
    painted.push_back(clock.nsecsElapsed() / 1e6 - built.back());
    // The window system has it all before the next round starts.
    QGuiApplication::sync();
    times.push_back(clock.nsecsElapsed() / 1e6);
  }
  w.Screen().BoardPanel()->removeEventFilter(&counter);
  if (times.empty()) return;
  const auto median = [](std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
  };
  state.counters["median_ms"] = median(times);
  state.counters["worst_ms"] = *std::max_element(times.begin(), times.end());
  // Of the median: building the board, and painting it into the window.
  state.counters["build_ms"] = median(built);
  state.counters["paint_ms"] = median(painted);
}
BENCHMARK(BM_NewGameShownLargestBoard)->Unit(benchmark::kMillisecond)->Iterations(60);

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("DISPLAY")) qputenv("QT_QPA_PLATFORM", "offscreen");
  return RunBenchmarks(argc, argv);
}
