// bench_solver [games per row] [kind]: for each kind x grid x goal, that many seeded
// full shuffles with the shipped tuning (50 unless told). Times are wall clock on one
// thread; "hint" is a solve that stops at its first solution, "full" one that spends
// what it needs on a shorter one.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "game/puzzle.h"
#include "model/board.h"
#include "solver/boardinput.h"
#include "solver/solver.h"

namespace {

using TClock = std::chrono::steady_clock;

struct TFigures {
  std::vector<double> Values;
  void Add(double value) { Values.push_back(value); }
  double Median() {
    if (Values.empty()) return 0;
    std::sort(Values.begin(), Values.end());
    return Values[Values.size() / 2];
  }
  double Worst() const { return Values.empty() ? 0 : *std::max_element(Values.begin(), Values.end()); }
};

double Milliseconds(TClock::time_point since) {
  return std::chrono::duration<double, std::milli>(TClock::now() - since).count();
}

TSolverInput ShuffledInput(int kind, int grid, TSolverGoal goal, std::uint32_t seed) {
  TGameSetup setup;
  setup.Puzzle.Family = goal == TSolverGoal::Picture ? TFamily::Picture : TFamily::Numbered;
  setup.Puzzle.Game = kind;
  setup.Puzzle.Grid = grid;
  setup.Shuffle = TShuffleRecipe{seed, 34, 9};
  return SolverInputOf(*BuildBoard(setup, nullptr), goal);
}

void Row(int kind, int grid, TSolverGoal goal, int games) {
  const std::atomic<bool> stop{false};
  TFigures hint, full, length, greedy;
  int solved = 0, greedySolved = 0;
  for (int game = 0; game < games; ++game) {
    const TSolverInput input = ShuffledInput(kind, grid, goal, 1000u + static_cast<std::uint32_t>(game));
    TClock::time_point start = TClock::now();
    const bool hinted = Solve(input, {std::chrono::seconds(10), true}, stop).has_value();
    if (hinted) hint.Add(Milliseconds(start));
    start = TClock::now();
    std::optional<std::vector<TSolverTurn>> turns = Solve(input, {std::chrono::seconds(10), false}, stop);
    if (turns && hinted) {
      ++solved;
      full.Add(Milliseconds(start));
      length.Add(static_cast<double>(turns->size()));
    }
    if (std::optional<std::vector<TSolverTurn>> plain = SolveGreedy(input, stop)) {
      ++greedySolved;
      greedy.Add(static_cast<double>(plain->size()));
    }
  }
  const TGridSize size = GridSize(grid);
  char greedyText[32] = "-";
  if (greedySolved > 0) std::snprintf(greedyText, sizeof greedyText, "%.0f", greedy.Median());
  std::printf("| %d | %dx%d | %s | %d%% | %.1f | %.1f | %.1f | %.1f | %.0f | %.0f | %s | %d%% |\n", kind,
              size.Rows, size.Cols, goal == TSolverGoal::Picture ? "picture" : "numbered",
              100 * solved / games, hint.Median(), hint.Worst(), full.Median(), full.Worst(), length.Median(),
              length.Worst(), greedyText, 100 * greedySolved / games);
  std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
  const int games = argc > 1 ? std::max(1, std::atoi(argv[1])) : 50;
  const int onlyKind = argc > 2 ? std::atoi(argv[2]) : 0;
  std::printf(
      "| kind | grid | goal | solved | hint ms median | hint ms worst | full ms median | full ms worst |"
      " turns median | turns worst | greedy turns median | greedy solved |\n");
  std::printf("|---|---|---|---|---|---|---|---|---|---|---|---|\n");
  for (TSolverGoal goal : {TSolverGoal::Numbered, TSolverGoal::Picture})
    for (int kind = 1; kind <= 8; ++kind)
      for (int grid = 1; grid <= 3; ++grid)
        if (onlyKind == 0 || onlyKind == kind) Row(kind, grid, goal, games);
}
