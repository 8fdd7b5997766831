// How long H takes to show its hint in the real window, on the 6 x 8 board of every
// numbered kind: after a turn and a pause of a second (the search prepared after the turn
// has had its time), and right after a turn (H waits for that search, "Thinking..." after
// a moment). The key goes to the window as a key event; the time runs until the hint's
// button is marked and the window has painted. Run under a window manager on X (see
// bench/hint-latency.sh); the figures are wall clock on a shared machine.
//
//   bench_hintlatency [turns per kind and case, default 20]
#include <QMenu>
#include <QTest>
#include <algorithm>
#include <cstdio>
#include <random>

#include "app/commandmenus.h"
#include "bench_game.h"
#include "ui/boardview.h"
#include "ui/ctls.h"

namespace {

struct TAlwaysYes : TPlayAsker {
  bool Confirm(TQuestion) override { return true; }
};

using TClock = std::chrono::steady_clock;

double Milliseconds(TClock::time_point since) {
  return std::chrono::duration<double, std::milli>(TClock::now() - since).count();
}

struct TFigures {
  std::vector<double> Values;
  double At(double share) {
    if (Values.empty()) return 0;
    std::sort(Values.begin(), Values.end());
    return Values[std::min(Values.size() - 1,
                           static_cast<std::size_t>(share * static_cast<double>(Values.size())))];
  }
};

// The rotor buttons of the board, for the turns between the hints.
std::vector<TCustBtn*> RotorButtons(TPuz1& w) {
  std::vector<TCustBtn*> buttons;
  const TBoard& board = *w.Board();
  for (int row = 1; row < board.Rows; ++row)
    for (int col = 1; col < board.Cols; ++col)
      if (const TBtn* rotor = board.RotorAt(row, col); rotor && rotor->Count() > 1)
        if (TCustBtn* button = w.Screen().BoardPanel()->findChild<TCustBtn*>(ButtonName(row, col)))
          buttons.push_back(button);
  return buttons;
}

// One turn, played to its end.
void Turn(TPuz1& w, TCustBtn* button, bool back) {
  const std::size_t before = w.Game().History().size();
  w.RotorClick(button, back ? Qt::LeftButton : Qt::RightButton);
  while (w.Game().History().size() == before) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
}

// H, and the time until the hint is on the screen; `thinking` tells whether the window
// said "Thinking..." meanwhile.
double Hint(TPuz1& w, bool& thinking) {
  thinking = false;
  const TClock::time_point start = TClock::now();
  QTest::keyClick(&w, Qt::Key_H);
  while (!w.ShownHint()) {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
    thinking = thinking || w.Play().Thinking();
    if (Milliseconds(start) > 30000) return -1;
  }
  QCoreApplication::processEvents();  // the marked button painted
  return Milliseconds(start);
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  TSession session;
  const int turns = argc > 1 ? std::max(1, std::atoi(argv[1])) : 20;
  {
    TPuz1& w = *Game().window;
    TAlwaysYes yes;
    w.SetAsker(&yes);
    (void)QTest::qWaitForWindowExposed(&w);
    std::printf(
        "| kind | after a pause of 1 s: median ms | p95 ms | worst ms | right after a turn: median ms | p95 "
        "ms |"
        " worst ms | \"Thinking...\" shown |\n");
    std::printf("|---|---|---|---|---|---|---|---|\n");
    for (int kind = 1; kind <= 8; ++kind) {
      QAction* item = w.Menus().SelectMenu()->findChild<QAction*>(QStringLiteral("PZ_%1_3").arg(kind));
      if (!item) continue;
      item->trigger();
      w.NewGameItemClick();
      QTest::qWait(200);
      const std::vector<TCustBtn*> buttons = RotorButtons(w);
      std::mt19937 random(static_cast<unsigned>(kind));
      TFigures paused, hurried;
      int thinkingShown = 0;
      for (int k = 0; k < 2 * turns; ++k) {
        Turn(w, buttons[random() % buttons.size()], random() % 2 == 0);
        const bool pause = k % 2 == 0;
        if (pause) QTest::qWait(1000);
        bool thinking = false;
        const double ms = Hint(w, thinking);
        (pause ? paused : hurried).Values.push_back(ms);
        thinkingShown += !pause && thinking;
      }
      std::printf("| %d | %.1f | %.1f | %.1f | %.1f | %.1f | %.1f | %d of %d |\n", kind, paused.At(0.5),
                  paused.At(0.95), paused.At(1.0), hurried.At(0.5), hurried.At(0.95), hurried.At(1.0),
                  thinkingShown, turns);
      std::fflush(stdout);
    }
    w.SetAsker(nullptr);
  }
  Game().window.reset();
  CloseGameData();
  return 0;
}
