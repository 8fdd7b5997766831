// bench_par [games per row] [steps] [grid]: for each kind x grid x goal, that many seeded
// short shuffles (20 of 15 steps on every grid unless told), each given to FindPar as the
// game does. Prints per row: proved, the par's median and smallest, and the search's
// median and worst milliseconds on one thread.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "game/puzzle.h"
#include "model/board.h"
#include "solver/boardinput.h"
#include "solver/par.h"

namespace {

const std::atomic<bool> kGoOn{false};

double Median(std::vector<double> values) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
  const int games = argc > 1 ? std::atoi(argv[1]) : 20;
  const int steps = argc > 2 ? std::atoi(argv[2]) : 15;
  const int onlyGrid = argc > 3 ? std::atoi(argv[3]) : 0;
  std::printf("| kind | grid | goal | proved | par median | par lowest | ms median | ms worst |\n");
  std::printf("|---|---|---|---|---|---|---|---|\n");
  for (int grid = 1; grid <= 3; ++grid) {
    if (onlyGrid && grid != onlyGrid) continue;
    for (int kind = 1; kind <= 8; ++kind)
      for (const bool picture : {false, true}) {
        std::vector<double> pars, ms;
        int proved = 0;
        for (int game = 0; game < games; ++game) {
          TGameSetup setup;
          setup.Puzzle.Family = picture ? TFamily::Picture : TFamily::Numbered;
          setup.Puzzle.Game = kind;
          setup.Puzzle.Grid = grid;
          TShuffleRecipe recipe;
          recipe.Seed = 0x9E3779B9u * static_cast<std::uint32_t>(game + 1) + static_cast<std::uint32_t>(kind);
          recipe.Turns = steps;
          setup.Shuffle = recipe;
          const TSolverInput input = SolverInputOf(*BuildBoard(setup, nullptr),
                                                   picture ? TSolverGoal::Picture : TSolverGoal::Numbered);
          const auto start = std::chrono::steady_clock::now();
          const TPar par = FindPar(input, steps, kGoOn);
          ms.push_back(
              std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
          pars.push_back(par.Turns);
          proved += par.Proved ? 1 : 0;
        }
        std::printf("| %d | %s | %s | %d/%d | %.0f | %.0f | %.1f | %.1f |\n", kind,
                    grid == 1   ? "4x6"
                    : grid == 2 ? "6x6"
                                : "6x8",
                    picture ? "picture" : "numbered", proved, games, Median(pars),
                    *std::min_element(pars.begin(), pars.end()), Median(ms),
                    *std::max_element(ms.begin(), ms.end()));
        std::fflush(stdout);
      }
  }
}
