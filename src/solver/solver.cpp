// How a solve goes: a position the rings' group cannot take to the goal is refused at
// once; the piece-by-piece placement finds a first solution and beam searches of growing
// width look for shorter ones (none for a first answer); near the goal the exact search
// then finds a shortest one; otherwise a wide beam (numbered) or placements from along
// the beam's way (pictures) shorten it further; when all of them fail, the complete
// method answers. Whatever is found is shortened and replayed before it is handed out.
#include "solver/solver.h"

#include <algorithm>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "solver/core.h"

using namespace solvercore;

namespace {

// Work shares, counted so that a position gets the same answer on any machine. The
// exact search stops after its positions and leaves the rest of the budget to the others;
// it is not tried where the bound already says it could not finish, nor on a numbered
// board where no way of at most kExactWorth turns is known (the bound is weak there).
constexpr long kExactNodes = 1000000, kQuickExactNodes = 200000;
constexpr int kExactReach = 16, kExactWorth = 48;
// A hurried search still lets the exact one finish once a way this short is known: near
// the end of a game a hint is worth its shortest way, and such a search is quick.
constexpr int kExactUnhurried = 12;
constexpr int kBeamDepth = 400;
// Words sifted into the complete method's table at most.
constexpr long kGroupWords = 400000;
constexpr int kBeamWidths[] = {96, 384, 1536};
// Numbered boards: a wide beam finds far shorter ways on the sparse wirings. Pictures:
// the beam's score runs flat long before the goal, so placements from positions along
// the widest beam's way (every few turns, on its first turns) finish the job instead.
constexpr int kWideBeam = 10000;
constexpr int kWaypointEvery = 6, kWaypointUntil = 150;
constexpr int kGreedyDepth = 3000;

const TSolverRing* RingAt(const TSolverInput& input, const TSolverTurn& turn) {
  for (const TSolverRing& ring : input.Rings)
    if (ring.Row == turn.Row && ring.Col == turn.Col) return &ring;
  return nullptr;
}

bool Reaches(const TPuzzle& puzzle, const TMoves& moves) {
  TState state = puzzle.Start;
  puzzle.Apply(state, moves);
  return puzzle.Solved(state);
}

class TSolveRun {
 public:
  TSolveRun(const TPuzzle& puzzle, const TSolveLimits& limits, const std::atomic<bool>& stop)
      : FPuzzle(puzzle),
        FLimits(limits),
        FDeadline(limits.Budget, stop, limits.Hurry),
        FExactDeadline(limits.Budget / 2, stop, limits.Hurry),
        FExactNearDeadline(limits.Budget / 2, stop) {}

  // A stopped solve has no answer; one that ran out of time has its best so far.
  TSolveStatus Run(TMoves& moves) {
    const TSolveStatus status = Search();
    if (FDeadline.Stopped() || (status == TSolveStatus::Solved && !FBest)) return TSolveStatus::NotFound;
    if (status == TSolveStatus::Solved) moves = std::move(*FBest);
    return status;
  }

 private:
  TSolveStatus Search() {
    if (FPuzzle.Solved(FPuzzle.Start)) {
      FBest = TMoves{};
      return TSolveStatus::Solved;
    }
    if (!FPuzzle.Reachable(FPuzzle.Start) || ProvedUnreachable(FPuzzle)) return TSolveStatus::Unsolvable;
    // The placement answers most boards, and quickly; beams of growing width then look
    // for something shorter, never deeper than the best so far.
    Consider(PlacementSearch(FPuzzle, FLimits.FirstFound, FDeadline));
    const bool picture = FPuzzle.Goal == TSolverGoal::Picture;
    TWaypoints waypoints{kWaypointEvery, kWaypointUntil, {}};
    for (std::size_t i = 0; i < std::size(kBeamWidths) && !FDeadline.Over(); ++i) {
      if (FLimits.FirstFound && FBest) break;
      const bool widest = i + 1 == std::size(kBeamWidths);
      Beam(kBeamWidths[i], picture && widest ? &waypoints : nullptr);
    }
    // Near the goal the exact search answers with a shortest way; far from it (the bound
    // too high, or on a numbered board no short way known) it could not finish and is
    // not begun. A picture's bound is close enough to tell; near the goal of a sparse
    // picture wiring the beams still take long ways.
    const int bound = FPuzzle.LowerBound(FPuzzle.Start);
    const int best = FBest ? static_cast<int>(FBest->size()) : kExactWorth + 1;
    if (bound <= kExactReach && (picture || !FBest || best <= kExactWorth) && bound < best) {
      TExactLimits exact;
      exact.Nodes = FLimits.FirstFound ? kQuickExactNodes : kExactNodes;
      exact.MaxDepth = FBest ? best - 1 : exact.MaxDepth;
      bool unreachable = false;
      const TDeadline& deadline = best <= kExactUnhurried ? FExactNearDeadline : FExactDeadline;
      if (std::optional<TMoves> moves = ExactSearch(FPuzzle, exact, deadline, nullptr, &unreachable)) {
        FBest = std::move(moves);
        return TSolveStatus::Solved;
      }
      if (unreachable) return TSolveStatus::Unsolvable;
    }
    if (!FLimits.FirstFound && !FDeadline.Over()) {
      if (picture) {
        PlaceFrom(waypoints);
      } else {
        Beam(kWideBeam, nullptr);
      }
    }
    if (!FBest && !FDeadline.Over()) {
      TMoves moves;
      const TGroupAnswer answer = GroupSolve(FPuzzle, kGroupWords, FDeadline, moves);
      if (answer == TGroupAnswer::Unreachable) return TSolveStatus::Unsolvable;
      if (answer == TGroupAnswer::Solved) Consider(std::move(moves));
    }
    return TSolveStatus::Solved;
  }

  void Beam(int width, TWaypoints* waypoints) {
    const int depth = FBest ? static_cast<int>(FBest->size()) - 1 : kBeamDepth;
    Consider(BeamSearch(FPuzzle, width, depth, FDeadline, waypoints));
  }

  // Placements from positions along a beam's way, each after the turns that led there.
  void PlaceFrom(const TWaypoints& waypoints) {
    std::vector<TState> starts;
    for (const TWaypoint& waypoint : waypoints.Found) starts.push_back(waypoint.State);
    std::vector<std::optional<TMoves>> rest = PlacementFrom(FPuzzle, starts, false, FDeadline);
    for (std::size_t i = 0; i < rest.size(); ++i)
      if (rest[i]) {
        TMoves moves = waypoints.Found[i].Moves;
        moves.insert(moves.end(), rest[i]->begin(), rest[i]->end());
        Consider(std::move(moves));
      }
  }

  void Consider(std::optional<TMoves> moves) {
    if (!moves) return;
    *moves = Shorten(FPuzzle, std::move(*moves));
    // Short cuts cost a little time, spent on ways that may come out best.
    if (!FLimits.FirstFound && (!FBest || moves->size() < FBest->size() + FBest->size() / 8))
      *moves = Shorten(FPuzzle, Shortcut(FPuzzle, *moves));
    if (!Reaches(FPuzzle, *moves)) return;
    if (!FBest || moves->size() < FBest->size()) FBest = std::move(moves);
  }

  const TPuzzle& FPuzzle;
  const TSolveLimits& FLimits;
  TDeadline FDeadline;
  // On a machine too slow for the exact search's count of positions, half the time at
  // most is its share: the others always have theirs.
  TDeadline FExactDeadline, FExactNearDeadline;
  std::optional<TMoves> FBest;
};

}  // namespace

bool IsSolved(const TSolverInput& input) {
  for (std::size_t cell = 0; cell < input.Contents.size(); ++cell) {
    const int want = input.Goal == TSolverGoal::Numbered ? static_cast<int>(cell) / input.Cols + 1
                                                         : static_cast<int>(cell);
    if (input.Contents[cell] != want) return false;
  }
  return true;
}

void ApplyTurn(TSolverInput& input, const TSolverTurn& turn) {
  const TSolverRing* ring = RingAt(input, turn);
  if (!ring || ring->Cells.empty()) return;
  std::vector<int> contents;
  for (int cell : ring->Cells) contents.push_back(input.Contents[static_cast<std::size_t>(cell)]);
  // Forward: each content to the next cell of the ring, the last one's to the first.
  if (turn.Dir == TSolverDir::Forward)
    std::rotate(contents.rbegin(), contents.rbegin() + 1, contents.rend());
  else
    std::rotate(contents.begin(), contents.begin() + 1, contents.end());
  for (std::size_t j = 0; j < contents.size(); ++j)
    input.Contents[static_cast<std::size_t>(ring->Cells[j])] = contents[j];
}

bool SolvesBoard(const TSolverInput& input, const std::vector<TSolverTurn>& turns) {
  TSolverInput board = input;
  for (const TSolverTurn& turn : turns) ApplyTurn(board, turn);
  return IsSolved(board);
}

TSolveResult SolvePosition(const TSolverInput& input, const TSolveLimits& limits,
                           const std::atomic<bool>& stop) {
  std::optional<TPuzzle> puzzle = TPuzzle::From(input);
  if (!puzzle) return {TSolveStatus::NotFound, {}};
  TMoves moves;
  const TSolveStatus status = TSolveRun(*puzzle, limits, stop).Run(moves);
  if (status != TSolveStatus::Solved) return {status, {}};
  std::vector<TSolverTurn> turns = puzzle->Turns(moves);
  if (!SolvesBoard(input, turns)) return {TSolveStatus::NotFound, {}};
  return {TSolveStatus::Solved, std::move(turns)};
}

TSolveResult SolveAsTheGame(const TSolverInput& input, std::chrono::milliseconds total,
                            const std::atomic<bool>& stop, const std::atomic<bool>* hurry) {
  const auto start = std::chrono::steady_clock::now();
  TSolveResult result = SolvePosition(input, {std::min(total, kQualityBudget), false, hurry}, stop);
  if (result.Status != TSolveStatus::NotFound || stop) return result;
  const auto spent =
      std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start);
  if (spent >= total) return result;
  return SolvePosition(input, {total - spent, true}, stop);
}

void KeepSolverMemoryReturnable() {
#if defined(__GLIBC__)
  // The searches' large tables are mapped for themselves and unmapped when freed; left to
  // itself the C library raises this threshold after the first such free, and the next
  // tables come from heaps that never shrink back.
  mallopt(M_MMAP_THRESHOLD, 128 * 1024);
#endif
}

void ReleaseSolverMemory() {
#if defined(__GLIBC__)
  malloc_trim(0);
#endif
}

std::optional<std::vector<TSolverTurn>> Solve(const TSolverInput& input, const TSolveLimits& limits,
                                              const std::atomic<bool>& stop) {
  TSolveResult result = SolvePosition(input, limits, stop);
  if (result.Status != TSolveStatus::Solved) return std::nullopt;
  return std::move(result.Turns);
}

std::optional<std::vector<TSolverTurn>> SolveGreedy(const TSolverInput& input,
                                                    const std::atomic<bool>& stop) {
  std::optional<TPuzzle> puzzle = TPuzzle::From(input);
  if (!puzzle) return std::nullopt;
  const TDeadline deadline(std::chrono::seconds(10), stop);
  std::optional<TMoves> moves = BeamSearch(*puzzle, 1, kGreedyDepth, deadline);
  if (!moves) return std::nullopt;
  std::vector<TSolverTurn> turns = puzzle->Turns(*moves);
  if (!SolvesBoard(input, turns)) return std::nullopt;
  return turns;
}
