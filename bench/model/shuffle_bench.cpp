// Speed of the shuffle and the solved test. The game shuffles inside the board's
// constructor on the user-interface thread, so a new game must appear at once:
// the quick shuffle should stay under 1.0 ms on every kind and size, even when it
// runs all 12001 passes, and be at least three times faster than the plain
// turn-by-turn form.
#include <benchmark/benchmark.h>

#include "model/board.h"
#include "model/random.h"
#include "model/shuffle.h"

namespace {

// The shipped data file's tuning (RNDPERCENT 34, RNDCOEFICIENT 9).
constexpr TShuffleTuning kShipped{34, 9};

// A new game as the player gets it: board made and shuffled, its rotors picked with
// the single draw of new games (pick 1) and, for comparison, by the redraw that codes
// of the first version replay (pick 0).
void BM_NewShuffledGame(benchmark::State& state) {
  const int game = static_cast<int>(state.range(0)), grid = static_cast<int>(state.range(1));
  const TRotorPick pick = state.range(2) != 0 ? TRotorPick::Single : TRotorPick::Redraw;
  for (auto _ : state) {
    auto board = CreateBoard(game, grid);
    TRandom random(ClockSeed());
    ShuffleBoard(*board, random, kShipped, MaxShufflePasses, pick);
    benchmark::DoNotOptimize(board.get());
  }
}
BENCHMARK(BM_NewShuffledGame)
    ->ArgsProduct({{1, 2, 3, 4, 5, 6, 7, 8}, {1, 2, 3}, {0, 1}})
    ->ArgNames({"game", "grid", "pick"})
    ->Unit(benchmark::kMicrosecond);

// The worst case, the plain board on the largest grid, where no pass can satisfy
// the neutral strictness: quick and plain side by side.
template <int (*shuffle)(TBoard&)>
void BM_WorstCase(benchmark::State& state) {
  auto board = CreateBoard(1, 3);
  int passes = 0;
  for (auto _ : state) passes = shuffle(*board);
  state.counters["passes"] = passes;
}
int Quick(TBoard& board) {
  TRandom random(ClockSeed());
  return ShuffleBoard(board, random, kShipped);
}
int Plain(TBoard& board) {
  TRandom random(ClockSeed());
  return ShuffleBoardStepwise(board, random, kShipped);
}
BENCHMARK(BM_WorstCase<Quick>)->Name("BM_WorstCase/quick")->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_WorstCase<Plain>)->Name("BM_WorstCase/plain")->Unit(benchmark::kMicrosecond);

// Asked after every move of the player, on a solved and on a mixed board.
void BM_IsSolved(benchmark::State& state) {
  const TGoal goal = state.range(0) != 0 ? TGoal::Cells : TGoal::Rows;
  auto board = CreateBoard(1, 3);
  if (state.range(1) != 0) {
    TRandom random(ClockSeed());
    ShuffleBoard(*board, random, kShipped);
  }
  for (auto _ : state) benchmark::DoNotOptimize(board->IsSolved(goal));
}
BENCHMARK(BM_IsSolved)->ArgsProduct({{0, 1}, {0, 1}})->ArgNames({"picture", "mixed"});

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
