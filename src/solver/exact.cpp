// Iterative deepening on the lower bound: every answer is a shortest solution. Only
// for positions a few turns from the goal; the node limit keeps it from trying more.
#include <algorithm>

#include "solver/core.h"

namespace solvercore {

namespace {

class TExact {
 public:
  TExact(const TPuzzle& puzzle, long nodeLimit, const TDeadline& deadline)
      : FPuzzle(puzzle), FNodeLimit(nodeLimit), FDeadline(deadline) {
    const std::size_t rings = puzzle.Rings.size();
    FDisjoint.assign(rings * rings, false);
    for (std::size_t a = 0; a < rings; ++a)
      for (std::size_t b = 0; b < rings; ++b)
        FDisjoint[a * rings + b] = (puzzle.RingMask[a] & puzzle.RingMask[b]) == 0;
  }

  std::optional<TMoves> Run(int maxDepth) {
    TState state = FPuzzle.Start;
    for (int bound = FPuzzle.LowerBound(state); bound <= maxDepth; ++bound) {
      FPath.clear();
      const TResult result = Dive(state, bound, -1, 0);
      if (result == TResult::Found) return FPath;
      if (result == TResult::GaveUp) return std::nullopt;
    }
    return std::nullopt;
  }

 private:
  enum class TResult { Found, NotFound, GaveUp };

  // Turning one ring more than half way round is the other way round, shorter; a
  // ring of even length goes its half turn forward only.
  int LongestRun(int move) const {
    const int length = static_cast<int>(FPuzzle.Rings[static_cast<std::size_t>(RingOf(move))].size());
    return IsForward(move) ? length / 2 : (length - 1) / 2;
  }

  // Rings that share no cell commute: only one of their two orders is tried.
  bool Allowed(int move, int last, int run) const {
    if (last < 0) return LongestRun(move) >= 1;
    const int ring = RingOf(move), lastRing = RingOf(last);
    if (ring == lastRing) return move == last && run + 1 <= LongestRun(move);
    if (FDisjoint[static_cast<std::size_t>(ring) * FPuzzle.Rings.size() +
                  static_cast<std::size_t>(lastRing)] &&
        ring < lastRing)
      return false;
    return LongestRun(move) >= 1;
  }

  TResult Dive(TState& state, int budget, int last, int run) {
    const int bound = FPuzzle.LowerBound(state);
    if (bound == 0) return FPuzzle.Solved(state) ? TResult::Found : TResult::NotFound;
    if (bound > budget) return TResult::NotFound;
    if (++FNodes > FNodeLimit || ((FNodes & 1023) == 0 && FDeadline.Over())) return TResult::GaveUp;
    for (int move = 0; move < FPuzzle.MoveCount(); ++move) {
      if (!Allowed(move, last, run)) continue;
      FPuzzle.Apply(state, move);
      FPath.push_back(move);
      const TResult result = Dive(state, budget - 1, move, move == last ? run + 1 : 1);
      if (result == TResult::Found) return result;
      FPath.pop_back();
      FPuzzle.Apply(state, Inverse(move));
      if (result == TResult::GaveUp) return result;
    }
    return TResult::NotFound;
  }

  const TPuzzle& FPuzzle;
  long FNodeLimit;
  long FNodes = 0;
  const TDeadline& FDeadline;
  std::vector<bool> FDisjoint;
  TMoves FPath;
};

}  // namespace

std::optional<TMoves> ExactSearch(const TPuzzle& puzzle, int maxDepth, long nodeLimit,
                                  const TDeadline& deadline) {
  if (puzzle.Solved(puzzle.Start)) return TMoves{};
  return TExact(puzzle, nodeLimit, deadline).Run(maxDepth);
}

}  // namespace solvercore
