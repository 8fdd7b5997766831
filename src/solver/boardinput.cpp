/*
 * Copies a board into solver input, renumbering its 1-based rows and columns as cells from 0, row
 * by row. Contents are appended in that same order, so their index is their cell.
 */
#include "solver/boardinput.h"

#include "model/board.h"

namespace {

// Row 2, column 3 of a board with 5 columns is cell 7.
int CellOf(const TBoard& board, int row, int col) {
  return (row - 1) * board.Cols + (col - 1);
}

}  // namespace

TSolverInput SolverInputOf(const TBoard& board, TSolverGoal goal) {
  TSolverInput input;
  input.Rows = board.Rows;
  input.Cols = board.Cols;
  input.Goal = goal;
  for (int r = 1; r <= board.Rows; ++r)
    for (int c = 1; c <= board.Cols; ++c) {
      const TPnt& tile = *board.TileAt(r, c);
      input.Contents.push_back(goal == TSolverGoal::Numbered ? tile.Value
                                                             : CellOf(board, tile.HomeY, tile.HomeX));
      const TBtn& rotor = *board.RotorAt(r, c);
      if (rotor.Count() == 0) continue;
      TSolverRing ring{r, c, {}};
      for (const TPnt* ringTile : rotor.Tiles) ring.Cells.push_back(CellOf(board, ringTile->Y, ringTile->X));
      input.Rings.push_back(std::move(ring));
    }
  return input;
}
