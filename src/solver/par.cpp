#include "solver/par.h"

#include <chrono>

#include "solver/core.h"

using namespace solvercore;

TPar FindPar(const TSolverInput& input, int known, const std::atomic<bool>& stop, long work) {
  const TPar bound{known, false};
  std::optional<TPuzzle> puzzle = TPuzzle::From(input);
  if (!puzzle) return bound;
  TExactLimits limits;
  limits.MaxDepth = known;
  limits.Nodes = work;
  // The clock is only a safety stop; the count of positions decides.
  const TDeadline deadline(std::chrono::seconds(30), stop);
  const std::optional<TMoves> moves = ExactSearch(*puzzle, limits, deadline);
  if (deadline.Stopped()) return bound;
  if (moves && static_cast<int>(moves->size()) <= known) return {static_cast<int>(moves->size()), true};
  // Not proved: the game's own solver may still know a shorter way than the shuffle's.
  const std::optional<std::vector<TSolverTurn>> shorter = Solve(input, {kQualityBudget, false}, stop);
  if (shorter && static_cast<int>(shorter->size()) < known) return {static_cast<int>(shorter->size()), false};
  return bound;
}
