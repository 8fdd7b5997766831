// bench_solver [games per row] [kind]: for each kind x grid x goal, that many seeded
// full shuffles with the shipped tuning (50 unless told). Times are wall clock on one
// thread; "hint" is a solve that stops at its first solution, "full" one that spends
// what it needs on a shorter one. The yardstick is a plain beam search of width 10,000
// on the numbered boards, on the same positions: its median counts a position it gave up
// on as longer than any answer, and the last column compares the two position by position.
//
// bench_solver near [positions] [largest distance] [kind]: positions a known number of turns from
// the goal on 4 x 6 (kinds 1, 2, 5, 6, both goals), that many per distance (20 unless
// told) up to the largest (12), each measured by an exact search of the benchmark's own;
// how often the answer is a shortest one and its first turn the first of a shortest way,
// and by how many turns the others are longer.
//
// bench_solver players [positions]: the player's puzzles the complete method is for.
//
// bench_solver memory [cycles]: the resident size before and after that many Hint and Solve
// searches (100), each on a worker thread of its own as in the game, on 6 x 8 boards.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <random>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

#include "game/puzzle.h"
#include "model/board.h"
#include "solver/boardinput.h"
#include "solver/solver.h"

namespace {

using TClock = std::chrono::steady_clock;
const std::atomic<bool> kGoOn{false};

// Times or turn counts gathered for one table column. With no values both results are 0, so a row
// in which nothing was solved prints zeros instead of reading an empty vector.
struct TFigures {
  std::vector<double> Values;
  void Add(double value) { Values.push_back(value); }
  // Sorts Values in place, so the order of adding is lost. An even count gives the upper of the
  // two middle values: for 1, 2, 3, 4 it is index 2, the 3.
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

TGameSetup SetupOf(int kind, int grid, TSolverGoal goal) {
  TGameSetup setup;
  setup.Puzzle.Family = goal == TSolverGoal::Picture ? TFamily::Picture : TFamily::Numbered;
  setup.Puzzle.Game = kind;
  setup.Puzzle.Grid = grid;
  return setup;
}

TSolverInput ShuffledInput(int kind, int grid, TSolverGoal goal, std::uint32_t seed) {
  TGameSetup setup = SetupOf(kind, grid, goal);
  setup.Shuffle = TShuffleRecipe{seed, 34, 9};
  return SolverInputOf(*BuildBoard(setup, nullptr), goal);
}

// The benchmark's own board: contents as bytes, rings as cell lists, move 2r + 1 turns
// ring r forward and 2r back.
class TPlain {
 public:
  explicit TPlain(const TSolverInput& input) : FInput(input), FCells(input.Rows * input.Cols) {
    for (const TSolverRing& ring : input.Rings)
      if (ring.Cells.size() > 1) FRings.push_back(ring);
    for (int cell = 0; cell < FCells; ++cell)
      FGoal.push_back(static_cast<char>(input.Goal == TSolverGoal::Numbered ? cell / input.Cols + 1 : cell));
  }
  int Moves() const { return static_cast<int>(FRings.size()) * 2; }
  void Turn(std::string& state, int move) const {
    const std::vector<int>& cells = FRings[static_cast<std::size_t>(move / 2)].Cells;
    std::string old = state;
    const std::size_t n = cells.size();
    for (std::size_t j = 0; j < n; ++j) {
      const std::size_t to = move % 2 ? (j + 1) % n : (j + n - 1) % n;
      state[static_cast<std::size_t>(cells[to])] = old[static_cast<std::size_t>(cells[j])];
    }
  }
  TSolverTurn TurnOf(int move) const {
    const TSolverRing& ring = FRings[static_cast<std::size_t>(move / 2)];
    return {ring.Row, ring.Col, move % 2 ? TSolverDir::Forward : TSolverDir::Back};
  }
  std::string StateOf(const TSolverInput& input) const {
    std::string state;
    for (int content : input.Contents) state.push_back(static_cast<char>(content));
    return state;
  }
  const std::string& Goal() const { return FGoal; }
  const std::vector<TSolverRing>& Rings() const { return FRings; }
  int Cells() const { return FCells; }
  const TSolverInput& Input() const { return FInput; }

 private:
  TSolverInput FInput;
  int FCells;
  std::vector<TSolverRing> FRings;
  std::string FGoal;
};

// Travel of a content between cells, one step along a ring per turn.
std::vector<int> TravelTable(const TPlain& plain) {
  const int cells = plain.Cells();
  std::vector<int> travel(static_cast<std::size_t>(cells * cells), 99);
  for (int from = 0; from < cells; ++from) {
    std::vector<int> todo{from};
    travel[static_cast<std::size_t>(from * cells + from)] = 0;
    for (std::size_t k = 0; k < todo.size(); ++k)
      for (const TSolverRing& ring : plain.Rings())
        for (std::size_t j = 0; j < ring.Cells.size(); ++j) {
          if (ring.Cells[j] != todo[k]) continue;
          for (std::size_t side : {j + 1, j + ring.Cells.size() - 1}) {
            const int next = ring.Cells[side % ring.Cells.size()];
            int& d = travel[static_cast<std::size_t>(from * cells + next)];
            if (d == 99) {
              d = travel[static_cast<std::size_t>(from * cells + todo[k])] + 1;
              todo.push_back(next);
            }
          }
        }
  }
  return travel;
}

// The sum over the pieces of their travel to where the goal wants them.
int TravelSum(const TPlain& plain, const std::vector<int>& travel, const std::string& state) {
  const int cells = plain.Cells(), cols = plain.Input().Cols;
  int sum = 0;
  for (int cell = 0; cell < cells; ++cell) {
    const int content = static_cast<unsigned char>(state[static_cast<std::size_t>(cell)]);
    int best = 99;
    if (plain.Input().Goal == TSolverGoal::Picture)
      best = travel[static_cast<std::size_t>(cell * cells + content)];
    else
      for (int col = 0; col < cols; ++col)
        best = std::min(best, travel[static_cast<std::size_t>(cell * cells + (content - 1) * cols + col)]);
    sum += best;
  }
  return sum;
}

// Distances by iterative deepening: every position within a few turns of the goal listed
// first, the rest bounded by the sum of the pieces' travel over the longest ring.
class TYardExact {
 public:
  explicit TYardExact(const TPlain& plain) : FPlain(plain), FTravel(TravelTable(plain)) {
    for (const TSolverRing& ring : plain.Rings())
      FLongest = std::max(FLongest, static_cast<int>(ring.Cells.size()));
    std::vector<std::string> level{plain.Goal()};
    FBall[plain.Goal()] = 0;
    for (FRadius = 0; FBall.size() < 150000;) {
      std::vector<std::string> next;
      for (const std::string& state : level)
        for (int move = 0; move < plain.Moves(); ++move) {
          std::string turned = state;
          plain.Turn(turned, move);
          if (FBall.emplace(turned, FRadius + 1).second) next.push_back(std::move(turned));
        }
      ++FRadius;
      level.swap(next);
    }
  }

  int Distance(const std::string& state) {
    for (int bound = Bound(state);; ++bound) {
      std::string work = state;
      if (Dive(work, bound, -1)) return bound;
    }
  }

 private:
  int Bound(const std::string& state) const {
    if (auto it = FBall.find(state); it != FBall.end()) return it->second;
    return std::max(FRadius + 1, (TravelSum(FPlain, FTravel, state) + FLongest - 1) / FLongest);
  }
  // Exactly `bound` turns or fewer reach the goal.
  bool Dive(std::string& state, int bound, int last) {
    const int estimate = Bound(state);
    if (estimate > bound) return false;
    if (FBall.count(state)) return true;
    for (int move = 0; move < FPlain.Moves(); ++move) {
      if (last >= 0 && move == (last ^ 1)) continue;
      FPlain.Turn(state, move);
      const bool found = Dive(state, bound - 1, move);
      FPlain.Turn(state, move ^ 1);
      if (found) return true;
    }
    return false;
  }

  const TPlain& FPlain;
  std::vector<int> FTravel;
  int FLongest = 1, FRadius = 0;
  std::unordered_map<std::string, int> FBall;
};

// The yardstick: a plain beam search of a given width on the sum of the pieces' travel,
// every turn from every kept position, each position once per depth. It gives up when
// its best score has not improved for `stall` depths (on the sparse kinds it often runs
// in circles until any depth).
std::optional<int> PlainBeam(const TPlain& plain, const TSolverInput& input, int width, int maxDepth,
                             int stall = 100) {
  const std::vector<int> travel = TravelTable(plain);
  auto score = [&](const std::string& state) { return TravelSum(plain, travel, state); };
  std::vector<std::string> beam{plain.StateOf(input)};
  if (score(beam[0]) == 0) return 0;
  int best = score(beam[0]), bestDepth = 0;
  for (int depth = 1; depth <= maxDepth; ++depth) {
    if (depth - bestDepth > stall) return std::nullopt;
    // Each position once per depth, and none of the beam it came from.
    std::unordered_map<std::string, bool> seen;
    for (const std::string& state : beam) seen.emplace(state, true);
    std::vector<std::pair<int, std::string>> next;
    for (const std::string& state : beam)
      for (int move = 0; move < plain.Moves(); ++move) {
        std::string turned = state;
        plain.Turn(turned, move);
        if (!seen.emplace(turned, true).second) continue;
        const int s = score(turned);
        if (s == 0) return depth;
        next.emplace_back(s, std::move(turned));
      }
    if (next.empty()) return std::nullopt;
    const std::size_t keep = std::min(next.size(), static_cast<std::size_t>(width));
    std::nth_element(next.begin(), next.begin() + static_cast<std::ptrdiff_t>(keep - 1), next.end(),
                     [](const auto& a, const auto& b) {
                       return a.first != b.first ? a.first < b.first : a.second < b.second;
                     });
    beam.clear();
    for (std::size_t i = 0; i < keep; ++i) {
      if (next[i].first < best) best = next[i].first, bestDepth = depth;
      beam.push_back(std::move(next[i].second));
    }
  }
  return std::nullopt;
}

// The rows the beam is the yardstick of: numbered hexagons on 6 x 6 and the sparse kinds
// on 6 x 8 (all numbered rows with BENCH_YARDSTICK=all, none with BENCH_YARDSTICK=none).
bool Yardstick(int kind, int grid, TSolverGoal goal) {
  if (goal != TSolverGoal::Numbered) return false;
  if (const char* all = std::getenv("BENCH_YARDSTICK"); all && std::strcmp(all, "all") == 0) return true;
  if (const char* none = std::getenv("BENCH_YARDSTICK"); none && std::strcmp(none, "none") == 0) return false;
  return (kind == 5 && grid == 2) || (kind >= 5 && grid == 3);
}

void Row(int kind, int grid, TSolverGoal goal, int games) {
  TFigures hint, full, length, yard;
  int solved = 0, yardSolved = 0, shorter = 0, equal = 0, longer = 0;
  for (int game = 0; game < games; ++game) {
    const TSolverInput input = ShuffledInput(kind, grid, goal, 1000u + static_cast<std::uint32_t>(game));
    TClock::time_point start = TClock::now();
    const bool hinted = Solve(input, {std::chrono::seconds(10), true}, kGoOn).has_value();
    if (hinted) hint.Add(Milliseconds(start));
    start = TClock::now();
    std::optional<std::vector<TSolverTurn>> turns = Solve(input, {std::chrono::seconds(10), false}, kGoOn);
    if (turns && hinted) {
      ++solved;
      full.Add(Milliseconds(start));
      length.Add(static_cast<double>(turns->size()));
    }
    if (Yardstick(kind, grid, goal)) {
      // A position the beam gives up on counts as longer than any answer.
      const std::optional<int> beam = PlainBeam(TPlain(input), input, 10000, 1000);
      yardSolved += beam.has_value();
      yard.Add(beam ? *beam : 1e9);
      const double mine = turns ? static_cast<double>(turns->size()) : 1e9, theirs = beam ? *beam : 1e9;
      shorter += mine<theirs, equal += mine == theirs, longer += mine> theirs;
    }
  }
  const TGridSize size = GridSize(grid);
  char yardText[64] = "-", versus[48] = "-";
  if (!yard.Values.empty()) {
    const double median = yard.Median();
    if (median < 1e9)
      std::snprintf(yardText, sizeof yardText, "%.0f (%d%%)", median, 100 * yardSolved / games);
    else
      std::snprintf(yardText, sizeof yardText, "none (%d%%)", 100 * yardSolved / games);
    std::snprintf(versus, sizeof versus, "%d/%d/%d", shorter, equal, longer);
  }
  std::printf("| %d | %dx%d | %s | %d%% | %.1f | %.1f | %.1f | %.1f | %.0f | %.0f | %s | %s |\n", kind,
              size.Rows, size.Cols, goal == TSolverGoal::Picture ? "picture" : "numbered",
              100 * solved / games, hint.Median(), hint.Worst(), full.Median(), full.Worst(), length.Median(),
              length.Worst(), yardText, versus);
  std::fflush(stdout);
}

void Table(int games, int onlyKind) {
  std::printf(
      "| kind | grid | goal | solved | hint ms median | hint ms worst | full ms median | full ms worst |"
      " turns median | turns worst | beam 10,000 turns median (solved) | shorter/equal/longer than the beam "
      "|\n");
  std::printf("|---|---|---|---|---|---|---|---|---|---|---|---|\n");
  for (TSolverGoal goal : {TSolverGoal::Numbered, TSolverGoal::Picture})
    for (int kind = 1; kind <= 8; ++kind)
      for (int grid = 1; grid <= 3; ++grid)
        if (onlyKind == 0 || onlyKind == kind) Row(kind, grid, goal, games);
}

// Per distance: positions, shortest answers, first turns on a shortest way, the extra
// turns of the others (most).
void Near(int perDistance, int farthest, int onlyKind) {
  std::printf(
      "| kind | goal | distance | positions | shortest | hint on a shortest way | extra turns, most |\n");
  std::printf("|---|---|---|---|---|---|---|\n");
  for (int kind : {1, 2, 5, 6})
    for (TSolverGoal goal : {TSolverGoal::Numbered, TSolverGoal::Picture}) {
      if (onlyKind != 0 && kind != onlyKind) continue;
      const TSolverInput ordered = SolverInputOf(*BuildBoard(SetupOf(kind, 1, goal), nullptr), goal);
      const TPlain plain(ordered);
      TYardExact exact(plain);
      std::vector<int> positions(static_cast<std::size_t>(farthest + 1)), shortest(positions),
          onWay(positions), worst(positions);
      std::mt19937 random(static_cast<unsigned>(kind * 100 + static_cast<int>(goal)));
      for (int tries = 0; tries < perDistance * farthest * 8; ++tries) {
        // Walks no shorter than the nearest distance still short of positions.
        int open = 1;
        while (open <= farthest && positions[static_cast<std::size_t>(open)] >= perDistance) ++open;
        if (open > farthest) break;
        const int walk = open + tries % (farthest - open + 1);
        std::string state = plain.Goal();
        for (int k = 0; k < walk; ++k)
          plain.Turn(state, static_cast<int>(random() % static_cast<unsigned>(plain.Moves())));
        const int distance = exact.Distance(state);
        if (distance == 0 || distance > farthest ||
            positions[static_cast<std::size_t>(distance)] >= perDistance)
          continue;
        TSolverInput input = ordered;
        for (int cell = 0; cell < plain.Cells(); ++cell)
          input.Contents[static_cast<std::size_t>(cell)] =
              static_cast<unsigned char>(state[static_cast<std::size_t>(cell)]);
        const std::optional<std::vector<TSolverTurn>> turns =
            Solve(input, {std::chrono::seconds(10), false}, kGoOn);
        const std::size_t d = static_cast<std::size_t>(distance);
        ++positions[d];
        if (!turns || !SolvesBoard(input, *turns)) {
          worst[d] = 999;
          continue;
        }
        const int extra = static_cast<int>(turns->size()) - distance;
        shortest[d] += extra == 0;
        worst[d] = std::max(worst[d], extra);
        TSolverInput hinted = input;
        ApplyTurn(hinted, turns->front());
        onWay[d] += exact.Distance(plain.StateOf(hinted)) == distance - 1;
      }
      for (int d = 1; d <= farthest; ++d) {
        const std::size_t i = static_cast<std::size_t>(d);
        if (positions[i] == 0) continue;
        std::printf("| %d | %s | %d | %d | %d%% | %d%% | %d |\n", kind,
                    goal == TSolverGoal::Picture ? "picture" : "numbered", d, positions[i],
                    100 * shortest[i] / positions[i], 100 * onWay[i] / positions[i], worst[i]);
      }
      std::fflush(stdout);
    }
}

// The player's puzzles on which only the complete method answers: shuffled by random
// turns of their rings.
void Players(int positions) {
  std::printf("| puzzle | goal | solved | turns median | turns worst | ms median | ms worst |\n");
  std::printf("|---|---|---|---|---|---|---|\n");
  struct TCase {
    const char* Name;
    int Rows, Cols;
    std::vector<TSolverRing> Rings;
  };
  TSolverRing snake{1, 1, {}};
  for (int row = 0; row < 6; ++row)
    for (int k = 0; k < 8; ++k) snake.Cells.push_back(row * 8 + (row % 2 ? 7 - k : k));
  auto cell4 = [](int r, int c) { return (r - 1) * 6 + c - 1; };
  const std::vector<TCase> cases{
      {"ring of 48 and a square", 6, 8, {snake, {3, 4, {19, 20, 28, 27}}}},
      {"ring of 48 and a ring of 2", 6, 8, {snake, {3, 4, {19, 20}}}},
      {"rings of 7, 2 and 4, tiles in no ring",
       4,
       6,
       {{1, 1, {cell4(1, 1), cell4(1, 2), cell4(1, 3), cell4(2, 3), cell4(3, 3), cell4(3, 2), cell4(2, 1)}},
        {2, 3, {cell4(3, 3), cell4(3, 4)}},
        {2, 4, {cell4(2, 4), cell4(2, 5), cell4(3, 5), cell4(3, 4)}}}}};
  for (const TCase& test : cases)
    for (TSolverGoal goal : {TSolverGoal::Numbered, TSolverGoal::Picture}) {
      TFigures turns, times;
      int solved = 0;
      for (int game = 0; game < positions; ++game) {
        TSolverInput input{test.Rows, test.Cols, test.Rings, {}, goal};
        for (int cell = 0; cell < test.Rows * test.Cols; ++cell)
          input.Contents.push_back(goal == TSolverGoal::Numbered ? cell / test.Cols + 1 : cell);
        std::mt19937 random(static_cast<unsigned>(500 + game));
        for (int k = 0; k < 3000; ++k) {
          const TSolverRing& ring = input.Rings[random() % input.Rings.size()];
          ApplyTurn(input, {ring.Row, ring.Col, random() % 2 ? TSolverDir::Forward : TSolverDir::Back});
        }
        const TClock::time_point start = TClock::now();
        const TSolveResult result = SolveAsTheGame(input, std::chrono::milliseconds(21000), kGoOn);
        if (result.Status != TSolveStatus::Solved || !SolvesBoard(input, result.Turns)) continue;
        ++solved;
        times.Add(Milliseconds(start));
        turns.Add(static_cast<double>(result.Turns.size()));
      }
      std::printf("| %s | %s | %d/%d | %.0f | %.0f | %.0f | %.0f |\n", test.Name,
                  goal == TSolverGoal::Picture ? "picture" : "numbered", solved, positions, turns.Median(),
                  turns.Worst(), times.Median(), times.Worst());
      std::fflush(stdout);
    }
}

long ResidentKb() {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);)
    if (line.rfind("VmRSS:", 0) == 0) return std::atol(line.c_str() + 6);
  return -1;
}

// As the game asks: a hint from a new position, then Solve from it; every search on a
// thread of its own that gives the memory back when it ends.
void Memory(int cycles) {
  auto search = [](const TSolverInput& input) {
    std::thread worker([&input] {
      (void)SolveAsTheGame(input, kGameBudget, kGoOn);
      ReleaseSolverMemory();
    });
    worker.join();
  };
  KeepSolverMemoryReturnable();
  // One search first, so that the threads' and the libraries' own first allocations are
  // not counted.
  search(ShuffledInput(1, 3, TSolverGoal::Numbered, 1));
  const long before = ResidentKb();
  long peak = before;
  for (int cycle = 0; cycle < cycles; ++cycle) {
    const int kind = 1 + cycle % 8;
    const TSolverGoal goal = cycle % 2 ? TSolverGoal::Picture : TSolverGoal::Numbered;
    const TSolverInput input = ShuffledInput(kind, 3, goal, 2000u + static_cast<std::uint32_t>(cycle));
    search(input);  // Hint
    search(input);  // Solve
    peak = std::max(peak, ResidentKb());
  }
  const long after = ResidentKb();
  std::printf("| resident before | after %d cycles | change | highest after a cycle |\n", cycles);
  std::printf("|---|---|---|---|\n");
  std::printf("| %.1f MB | %.1f MB | %+.2f MB | %.1f MB |\n", before / 1024.0, after / 1024.0,
              (after - before) / 1024.0, peak / 1024.0);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc > 1 && std::strcmp(argv[1], "near") == 0) {
    Near(argc > 2 ? std::max(1, std::atoi(argv[2])) : 20, argc > 3 ? std::max(1, std::atoi(argv[3])) : 12,
         argc > 4 ? std::atoi(argv[4]) : 0);
    return 0;
  }
  if (argc > 1 && std::strcmp(argv[1], "memory") == 0) {
    Memory(argc > 2 ? std::max(1, std::atoi(argv[2])) : 100);
    return 0;
  }
  if (argc > 1 && std::strcmp(argv[1], "players") == 0) {
    Players(argc > 2 ? std::max(1, std::atoi(argv[2])) : 50);
    return 0;
  }
  Table(argc > 1 ? std::max(1, std::atoi(argv[1])) : 50, argc > 2 ? std::atoi(argv[2]) : 0);
}
