#pragma once
// The solver's own small model of a board: cells and contents as small integers,
// rings as cell lists, moves as numbers, and how far every content is from where the
// goal wants it. Shared by the searches; nothing here is seen outside the solver.
#include <array>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <optional>
#include <vector>

#include "solver/solver.h"

namespace solvercore {

inline constexpr int kMaxCells = 64;
// Contents by cell. Numbered goal: the value (0 for one no row wants); picture goal:
// the home cell.
using TState = std::array<std::uint8_t, kMaxCells>;
// Move m turns ring m / 2, forward when m is odd; m ^ 1 undoes it.
using TMoves = std::vector<int>;
inline int Inverse(int move) {
  return move ^ 1;
}
inline int RingOf(int move) {
  return move >> 1;
}
inline bool IsForward(int move) {
  return (move & 1) != 0;
}

// Distance of a content that can never get where it belongs.
inline constexpr int kFar = 1000;

class TDeadline {
 public:
  // `hurry`, when given and set, counts as the time being up: the search ends with what it
  // has, where a stop leaves it with nothing.
  TDeadline(std::chrono::milliseconds budget, const std::atomic<bool>& stop,
            const std::atomic<bool>* hurry = nullptr)
      : FEnd(std::chrono::steady_clock::now() + budget), FStop(stop), FHurry(hurry) {}
  bool Over() const {
    return Stopped() || (FHurry && FHurry->load(std::memory_order_relaxed)) ||
           std::chrono::steady_clock::now() >= FEnd;
  }
  bool Stopped() const { return FStop.load(std::memory_order_relaxed); }

 private:
  std::chrono::steady_clock::time_point FEnd;
  const std::atomic<bool>& FStop;
  const std::atomic<bool>* FHurry;
};

class TPuzzle {
 public:
  // nullopt for an input this model cannot hold: more than kMaxCells cells, contents
  // that do not fit the goal, a ring with a cell outside the board or listed twice.
  static std::optional<TPuzzle> From(const TSolverInput& input);

  int Cells = 0, Rows = 0, Cols = 0;
  TSolverGoal Goal = TSolverGoal::Numbered;
  // Only rings of two cells or more: a turn of a shorter one changes nothing.
  std::vector<std::vector<int>> Rings;
  std::vector<std::uint64_t> RingMask;  // the cells of each ring as bits
  std::vector<TSolverTurn> Lattice;     // the rotor of each ring (its Forward turn)
  std::uint64_t RingCells = 0;          // cells of any ring
  int LongestRing = 0;
  TState Start{};

  int MoveCount() const { return static_cast<int>(Rings.size()) * 2; }
  void Apply(TState& state, int move) const;
  void Apply(TState& state, const TMoves& moves) const {
    for (int move : moves) Apply(state, move);
  }
  TSolverTurn Turn(int move) const;
  std::vector<TSolverTurn> Turns(const TMoves& moves) const;

  // Turns needed at least to bring `content` from `cell` to a cell the goal wants it in.
  int Distance(int cell, int content) const { return FDistance[Index(cell, content)]; }
  // Turns between two cells, for a content that must travel from one to the other.
  int CellDistance(int from, int to) const { return FCellDistance[Index(from, to)]; }
  std::uint64_t Key(int cell, int content) const { return FKeys[Index(cell, content)]; }
  std::uint64_t KeyOf(const TState& state) const;
  // The key of `state` (whose key is `key`) after `move`, without making the position.
  std::uint64_t KeyAfter(const TState& state, std::uint64_t key, int move) const;
  bool Solved(const TState& state) const;
  // Every content can get where it belongs (necessary, not sufficient).
  bool Reachable(const TState& state) const;
  // A number of turns no solution can do with less.
  int LowerBound(const TState& state) const;

 private:
  static int Index(int cell, int content) { return cell * kMaxCells + content; }
  void MeasureDistances();

  std::vector<int> FCellDistance, FDistance;
  std::vector<std::uint64_t> FKeys;
};

// A position whose contents name their target cells needs an odd number of swaps.
bool OddPermutation(const TState& targets, int cells);

// Shortest known ways; each returns nullopt when it gives up (deadline, limits).
struct TExactLimits {
  int MaxDepth = 40;
  long Nodes = 2000000;               // positions searched from the start
  std::size_t BallEntries = 1 << 19;  // positions listed around the goal
};
// Iterative deepening with a bound that never overestimates: optimal when it answers.
// `nodes`, when given, receives the work done; `unreachable` is set when the ball holds
// every position the rings can reach, and the start is not among them.
std::optional<TMoves> ExactSearch(const TPuzzle& puzzle, const TExactLimits& limits,
                                  const TDeadline& deadline, long* nodes = nullptr,
                                  bool* unreachable = nullptr);
// Keeps the `width` best positions of each depth by how far their contents are from
// the goal; width 1 is the plain greedy method.
// `waypoints`, when given, receives the best position of every `Every`-th depth up to
// `Until`, with the turns that led there.
struct TWaypoint {
  TState State;
  TMoves Moves;
};
struct TWaypoints {
  int Every = 1, Until = 0;
  std::vector<TWaypoint> Found;
};
std::optional<TMoves> BeamSearch(const TPuzzle& puzzle, int width, int maxDepth, const TDeadline& deadline,
                                 TWaypoints* waypoints = nullptr);
// Places piece after piece, keeping the placed ones with three-cycles. Tries a few
// placing orders and answers with the shortest (with the first when told).
std::optional<TMoves> PlacementSearch(const TPuzzle& puzzle, bool firstFound, const TDeadline& deadline);
// The same from each of `starts` (one table of three-cycles for all of them).
std::vector<std::optional<TMoves>> PlacementFrom(const TPuzzle& puzzle, const std::vector<TState>& starts,
                                                 bool firstFound, const TDeadline& deadline);
// The complete method, from the rings' group: turns for any reachable position (often
// long ones), or the proof that the position cannot be reached. GaveUp when the table of
// words was not complete after `work` sifted words, or a numbered position could not be
// decided.
enum class TGroupAnswer { Solved, Unreachable, GaveUp };
TGroupAnswer GroupSolve(const TPuzzle& puzzle, long work, const TDeadline& deadline, TMoves& moves);
// Cheap and sure: the group has no permutation that takes the position to the goal.
bool ProvedUnreachable(const TPuzzle& puzzle);
// The same turns without detours: merges turns of one ring (also across turns of rings
// that share no cell with it) and drops stretches that come back to a position.
TMoves Shorten(const TPuzzle& puzzle, TMoves moves);
// The same with every stretch that two turns out and two back (or fewer) could replace
// replaced: a position near a later one of the way is a short cut to it. Costs the square
// of the turns per position of the way.
TMoves Shortcut(const TPuzzle& puzzle, const TMoves& moves);

}  // namespace solvercore
