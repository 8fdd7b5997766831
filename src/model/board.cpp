/*
 * Builds the boards and judges whether they are solved. CreateBoard picks the class for a game
 * number, then calls Build, which makes the cells and wires the rotors through virtual methods.
 * Tiles and rotors lie in two parallel lists, row by row, and the board owns both.
 */
#include "model/board.h"

#include "model/shuffle.h"

TGridSize GridSize(int gridIndex) {
  switch (gridIndex) {
    case 1:
      return {4, 6};
    case 2:
      return {6, 6};
    case 3:
      return {6, 8};
    default:
      return {0, 0};
  }
}

namespace {

// Controls of a tile are deleted once each, even should two fields share one.
void DeleteControls(TPnt& tile) {
  delete tile.Image;
  if (tile.Picture != tile.Image) delete tile.Picture;
  if (tile.Frame != tile.Image && tile.Frame != tile.Picture) delete tile.Frame;
  tile.Image = tile.Picture = tile.Frame = nullptr;
}

}  // namespace

// Rows and Cols stay 0 until Build: virtual calls made from here would not reach the derived
// class's wiring.
TBoard::TBoard(TBoardKey, int gridIndex) : GridIndex(gridIndex) {}

TBoard::~TBoard() {
  // CreateCells fills both lists in step, so one index serves the two.
  for (size_t i = 0; i < FTiles.size(); ++i) {
    if (FTiles[i]) DeleteControls(*FTiles[i]);
    FTiles[i].reset();
    FRotors[i].reset();
  }
}

void TBoard::Build(TBoardKey) {
  // Cells come first, since the wiring needs tiles and rotors to exist.
  CreateCells();
  WireRotors();
}

void TBoard::CreateCells() {
  TGridSize size = GridSize(GridIndex);
  Rows = size.Rows;
  Cols = size.Cols;
  FTiles.clear();
  FRotors.clear();
  FTiles.reserve(static_cast<size_t>(Rows * Cols));
  FRotors.reserve(static_cast<size_t>(Rows * Cols));
  for (int r = 1; r <= Rows; ++r) {
    for (int c = 1; c <= Cols; ++c) {
      // Row by row, as IndexOf computes places: on a 4x6 grid row 2, column 1 is index 6. Column
      // precedes row in these arguments, unlike in TileAt.
      FTiles.push_back(std::make_unique<TPnt>(c, r, r));
      FRotors.push_back(std::make_unique<TBtn>(c, r));
    }
  }
}

void TBoard::WireRotors() {
  WireKind(1);
}

int TBoard::RowScore(int row) const {
  if (row < 1 || row > Rows) return 0;
  int own = 0;
  for (int c = 1; c <= Cols; ++c)
    if (TileAt(row, c)->Value == row) ++own;
  // Truncation keeps 100 for a full row: 7 of 8 gives 87.
  return SharePercent(own, Cols);
}

// A board without cells counts as solved under either goal, as no tile or row can fail.
bool TBoard::IsSolved(TGoal goal) const {
  if (goal == TGoal::Cells) {
    for (int r = 1; r <= Rows; ++r)
      for (int c = 1; c <= Cols; ++c) {
        const TPnt* tile = TileAt(r, c);
        if (tile->HomeX != c || tile->HomeY != r) return false;
      }
    return true;
  }
  int complete = 0;
  for (int r = 1; r <= Rows; ++r)
    if (RowScore(r) == 100) ++complete;
  return complete == Rows;
}

// Only keeps the pointer, without owning it; the rings are read during wiring.
TUserBoard::TUserBoard(TBoardKey key, int gameNumber, int gridIndex, const TKeyStore* rings)
    : TBoard(key, gridIndex), GameNumber(gameNumber), FRings(rings) {}

namespace {

std::unique_ptr<TBoard> MakeBoard(TBoardKey key, int game, int grid, const TKeyStore* rings) {
  switch (game) {
    case 2:
      return std::make_unique<TSquareBoard>(key, grid);
    case 3:
      return std::make_unique<TSwapBoard>(key, grid);
    case 4:
      return std::make_unique<TSemiswapBoard>(key, grid);
    case 5:
      return std::make_unique<THexagonBoard>(key, grid);
    case 6:
      return std::make_unique<TRectBoard>(key, grid);
    case 7:
      return std::make_unique<TMiscBoard>(key, grid);
    case 8:
      return std::make_unique<TDiagBoard>(key, grid);
    default:
      if (game >= 9) return std::make_unique<TUserBoard>(key, game, grid, rings);
      return std::make_unique<TBoard>(key, grid);  // 1, and anything below
  }
}

}  // namespace

std::unique_ptr<TBoard> CreateBoard(int gameNumber, int gridIndex, const TKeyStore* rings) {
  // Other indexes outside 1 to 3 are not replaced and give an empty 0x0 board.
  if (gridIndex == 0) gridIndex = 1;
  TBoardKey key;
  std::unique_ptr<TBoard> board = MakeBoard(key, gameNumber, gridIndex, rings);
  // Runs once the object is complete, so the overrides of its final class are called.
  board->Build(key);
  return board;
}
