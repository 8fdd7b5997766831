#pragma once
// The par of a short shuffle: how many turns its shortest solution takes, from the exact
// search. The shuffle's own steps, taken back, are a solution, so the search never has to
// look deeper than their count. When its work runs out before it has proved the shortest,
// the par is the shortest solution known (the shuffle's count, or a shorter one the
// game's solver finds), an upper bound, and is shown as one.
#include <atomic>

#include "solver/solver.h"

struct TPar {
  int Turns = 0;
  // True: no solution is shorter. False: the search gave up, and Turns is the shortest
  // solution known, an upper bound.
  bool Proved = false;
  bool operator==(const TPar&) const = default;
};

// Positions the exact search may look at. Counted, so a board gets the same par on any
// machine; a few seconds at most, away from the thread of play.
inline constexpr long kParWork = 4000000;

// `known`: the turns of a solution known to exist (the shuffle's steps). A stop set from
// another thread ends the search soon, with the unproved bound.
TPar FindPar(const TSolverInput& input, int known, const std::atomic<bool>& stop, long work = kParWork);
