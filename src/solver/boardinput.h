#pragma once
// The solver's copy of a board: its rings and contents, taken on the GUI thread so
// that the search can run elsewhere while the board goes on changing.
#include "solver/solver.h"

class TBoard;

// Numbered goal: each tile's Value; picture goal: each piece's home cell.
TSolverInput SolverInputOf(const TBoard& board, TSolverGoal goal);
