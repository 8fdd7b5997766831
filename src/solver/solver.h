#pragma once
// Hints and solutions for any board, worked out from its rings alone: the built-in
// kinds, every grid and the player's own puzzles go the same way. Everything here is
// a pure function of a copy of the board, so it can run on a worker thread; a stop
// flag set from another thread ends a search within a few milliseconds.
#include <atomic>
#include <chrono>
#include <cstddef>
#include <optional>
#include <vector>

enum class TSolverGoal {
  Numbered,  // every row holds only pieces whose value is that row's number
  Picture,   // every piece stands in its home cell
};

// One ring: the lattice point of its rotor and its cells in ring order, each cell as
// (row - 1) * Cols + (col - 1).
struct TSolverRing {
  int Row = 0, Col = 0;
  std::vector<int> Cells;
};

struct TSolverInput {
  int Rows = 0, Cols = 0;
  std::vector<TSolverRing> Rings;
  // Per cell, in reading order: the piece's value (numbered) or the index of its home
  // cell (picture).
  std::vector<int> Contents;
  TSolverGoal Goal = TSolverGoal::Numbered;
};

// The two ways a rotor turns, as the model turns them: Back is TBtn::TurnBack (the
// left mouse button), Forward TBtn::TurnForward (the right one).
enum class TSolverDir { Back, Forward };

// One step of the rotor at lattice point (Row, Col).
struct TSolverTurn {
  int Row = 0, Col = 0;
  TSolverDir Dir = TSolverDir::Forward;
  bool operator==(const TSolverTurn&) const = default;
};

struct TSolveLimits {
  // Time the whole call may take; when it runs out before any solution is known the
  // answer is "no solution found".
  std::chrono::milliseconds Budget{1000};
  // Stop at the first solution instead of spending the budget on a shorter one.
  bool FirstFound = false;
  // When set during the call, the budget counts as spent from then on: the shortest
  // solution found so far, or none when there is none yet.
  const std::atomic<bool>* Hurry = nullptr;
};

// The goal reached: every content where the goal wants it.
bool IsSolved(const TSolverInput& input);
// The board after one turn; a turn of a rotor without ring changes nothing.
void ApplyTurn(TSolverInput& input, const TSolverTurn& turn);
// Plays the turns on a copy and tells whether they end on the goal.
bool SolvesBoard(const TSolverInput& input, const std::vector<TSolverTurn>& turns);

enum class TSolveStatus {
  Solved,      // Turns lead to the goal
  NotFound,    // stopped, or the budget ran out before a first solution
  Unsolvable,  // proved: no turns of these rings reach the goal from here
};
struct TSolveResult {
  TSolveStatus Status = TSolveStatus::NotFound;
  std::vector<TSolverTurn> Turns;
};
// The solver's whole answer; Solve below is the same without telling the two failures apart.
TSolveResult SolvePosition(const TSolverInput& input, const TSolveLimits& limits,
                           const std::atomic<bool>& stop);

// What the game's Hint and Solve ask: a second for a short solution, then, should that
// find none, the first one found in what is left of `total`. Setting `hurry` cuts the
// second short: the shortest solution found until then, or else the first one found.
inline constexpr std::chrono::milliseconds kQualityBudget{1000}, kGameBudget{21000};
TSolveResult SolveAsTheGame(const TSolverInput& input, std::chrono::milliseconds total,
                            const std::atomic<bool>& stop, const std::atomic<bool>* hurry = nullptr);

// Every search frees what it used when it ends; this asks the C library to give those
// pages back to the system as well (a no-op where it cannot). Call it after a search.
void ReleaseSolverMemory();
// Once per program, before the first search: large tables get memory of their own that
// goes back to the system when they are freed.
void KeepSolverMemoryReturnable();

// Turns that lead from the input to the goal (none when it is there already), checked
// by replaying them. nullopt means no solution found: the stop flag was set, the budget
// ran out before a first solution, or the goal cannot be reached from here. A budget
// that runs out later leaves the shortest solution found until then.
std::optional<std::vector<TSolverTurn>> Solve(const TSolverInput& input, const TSolveLimits& limits,
                                              const std::atomic<bool>& stop);

// A plain greedy method, for comparison: always the turn that looks best right now,
// never back to a position seen before. nullopt when it gets stuck.
std::optional<std::vector<TSolverTurn>> SolveGreedy(const TSolverInput& input, const std::atomic<bool>& stop);

// A solution being followed: the hint is its next turn while the player keeps to it
// (or comes back to one of its positions), and nothing has to be computed again.
class TSolution {
 public:
  TSolution() = default;
  TSolution(const TSolverInput& from, std::vector<TSolverTurn> turns);

  // The next turn from position `now`, when `now` is one this solution passes through
  // before its end; nullopt otherwise (ask Solve for a new one).
  std::optional<TSolverTurn> HintFor(const TSolverInput& now);
  // The turns still to make from the position the last hint was given for.
  std::vector<TSolverTurn> Remaining() const;
  bool Empty() const { return FTurns.empty(); }

 private:
  std::vector<TSolverTurn> FTurns;
  // FPositions[i]: the contents before turn i; one more entry for the end.
  std::vector<std::vector<int>> FPositions;
  std::size_t FNext = 0;
};
