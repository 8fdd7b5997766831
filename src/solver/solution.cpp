/*
 * Replays the turns once to record the contents before each, so a hint is only a comparison of
 * contents; the index it finds also sets where the remaining turns begin.
 */
#include <algorithm>

#include "solver/solver.h"

TSolution::TSolution(const TSolverInput& from, std::vector<TSolverTurn> turns) : FTurns(std::move(turns)) {
  TSolverInput board = from;
  FPositions.push_back(board.Contents);
  for (const TSolverTurn& turn : FTurns) {
    ApplyTurn(board, turn);
    FPositions.push_back(board.Contents);
  }
}

std::optional<TSolverTurn> TSolution::HintFor(const TSolverInput& now) {
  // Most often the player has just made the hinted turn: look there first.
  for (std::size_t k = 0; k < FTurns.size(); ++k) {
    // With five turns and FNext 3 the order is 3, 4, 0, 1, 2; without turns the loop never divides
    // by zero.
    const std::size_t i = (FNext + k) % FTurns.size();
    if (FPositions[i] == now.Contents) {
      FNext = i;
      return FTurns[i];
    }
  }
  // The end position is not among those compared, and a miss leaves FNext as it was.
  return std::nullopt;
}

std::vector<TSolverTurn> TSolution::Remaining() const {
  return {FTurns.begin() + static_cast<std::ptrdiff_t>(std::min(FNext, FTurns.size())), FTurns.end()};
}
