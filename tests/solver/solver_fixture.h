#pragma once
// What the solver tests share: shuffled boards of every kind, a puzzle of the player's
// with odd rings, and turns replayed on the model's own rotors.
#include <QtTest>
#include <cstdint>
#include <memory>
#include <vector>

#include "common/sessionboards.h"
#include "game/puzzle.h"
#include "model/board.h"
#include "solver/boardinput.h"
#include "solver/solver.h"
#include "store/session.h"
#include "store/sessioncore.h"

namespace solverfix {

inline TGameSetup Setup(int game, int grid, TSolverGoal goal, std::uint32_t seed) {
  TGameSetup setup;
  setup.Puzzle.Family = goal == TSolverGoal::Picture ? TFamily::Picture : TFamily::Numbered;
  setup.Puzzle.Game = game;
  setup.Puzzle.Grid = grid;
  setup.Shuffle = TShuffleRecipe{seed, 34, 9};  // the shipped tuning
  return setup;
}

// On 4 x 6: a ring of 7 from (1,1), a ring of 2 that meets it in (3,3), a square that
// meets the ring of 2 in (3,4); the fourth row, the sixth column and (2,2) are in no ring.
inline TGameSetup OddRings(TSolverGoal goal, std::uint32_t seed) {
  TGameSetup setup = Setup(0, 1, goal, seed);
  setup.Puzzle.Family = TFamily::Numbered;
  setup.Puzzle.Rings = {{1, 1, {{1, 1}, {1, 2}, {1, 3}, {2, 3}, {3, 3}, {3, 2}, {2, 1}}},
                        {2, 3, {{3, 3}, {3, 4}}},
                        {2, 4, {{2, 4}, {2, 5}, {3, 5}, {3, 4}}}};
  return setup;
}

// Turns made by the model's rotors, as the window makes them.
inline void Replay(TBoard& board, const std::vector<TSolverTurn>& turns) {
  for (const TSolverTurn& turn : turns) {
    TBtn* rotor = board.RotorAt(turn.Row, turn.Col);
    QVERIFY(rotor && rotor->Count() > 0);
    if (turn.Dir == TSolverDir::Forward)
      rotor->TurnForward();
    else
      rotor->TurnBack();
  }
}

// The model's own solved test, for the goal's mode.
inline bool ModelSolved(const TBoard& board, TSolverGoal goal) {
  return board.IsSolved(goal == TSolverGoal::Picture ? TGoal::Cells : TGoal::Rows);
}

}  // namespace solverfix
