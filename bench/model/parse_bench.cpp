// Speed of reading what the data file stores for the player's puzzles. A stored
// ring and every list are read in one pass, so a megabyte of ring, which a damaged
// or hostile file may hold, costs a few milliseconds; and the catalogue looks at
// no more than the hundred puzzle numbers, however full the library.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "model/catalogue.h"
#include "model/userboard.h"
#include "store/configuration.h"
#include "store/encriptor.h"
#include "store/session.h"
#include "store/sessioncore.h"
#include "store/strutils.h"

namespace {

// "9,9,9,...": words that are all unusable, so nothing stops the reading early but
// the ring's own bound.
std::string JunkRing(size_t bytes) {
  std::string value;
  while (value.size() < bytes) value += "9,";
  return value;
}

void BM_ParseRing(benchmark::State& state) {
  const std::string value = "23,24," + JunkRing(static_cast<size_t>(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(ParseRing(value, 6, 8));
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(value.size()));
}
BENCHMARK(BM_ParseRing)->RangeMultiplier(16)->Range(1 << 10, 1 << 20)->Unit(benchmark::kMicrosecond);

// A whole list, as the catalogue's category and pair lists are split.
void BM_SplitWords(benchmark::State& state) {
  const std::string list = JunkRing(static_cast<size_t>(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(SplitWords(list, ',', SIZE_MAX));
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(list.size()));
}
BENCHMARK(BM_SplitWords)->RangeMultiplier(16)->Range(1 << 10, 1 << 20)->Unit(benchmark::kMicrosecond);

// An in-memory store in a folder of its own, removed again afterwards.
class TScratchStore {
 public:
  TScratchStore() {
    std::string pattern = (std::filesystem::temp_directory_path() / "torvane-bench-XXXXXX").string();
    FDir = mkdtemp(pattern.data()) ? pattern : std::string();
    Session().Store = std::make_unique<TEncriptor>(FDir + "/absent.dat", true);
  }
  ~TScratchStore() {
    Session().Store.reset();
    if (!FDir.empty()) std::filesystem::remove_all(FDir);
  }

 private:
  std::string FDir;
};

// What the Select game menu reads: the category list, then the puzzles of every
// category, with all numbers 9..100 taken on all three grids, each under its own
// category and with a ring at every lattice point.
void BM_FullCatalogue(benchmark::State& state) {
  TScratchStore scratch;
  for (int k = 1; k <= 8; ++k)
    Session().Config.Texts["PUZZLE" + std::to_string(k)] = "Built-in~Kind " + std::to_string(k);
  for (int game = FirstUserGame; game <= LastUserGame; ++game)
    for (int grid = 1; grid <= 3; ++grid) {
      Session().Store->WriteString(PuzzleKey(game, grid), "Category " + std::to_string(game) + "~Puzzle");
      for (int r = 1; r <= 3; ++r)
        for (int c = 1; c <= 5; ++c) Session().Store->WriteString(RingKey(game, grid, r, c), "11,12,22,21");
    }
  Session().HighestGameNumber = LastUserGame;
  size_t pairs = 0;
  for (auto _ : state) {
    pairs = 0;
    for (const std::string& category : SplitCategories(CategoryList()))
      pairs += SplitGamePairs(CategoryGames(category)).size();
  }
  state.counters["pairs"] = static_cast<double>(pairs);
  state.counters["lines"] = static_cast<double>(Session().Store->Lines().size());
}
BENCHMARK(BM_FullCatalogue)->Unit(benchmark::kMillisecond);

}  // namespace
