#pragma once
// Boards: the tile and rotor grids of one game, the eight built-in kinds that
// differ only in how their rotors are wired, and the boards the player builds.
#include <cstddef>
#include <memory>
#include <vector>

#include "model/shuffle.h"
#include "model/tile.h"
#include "model/userboard.h"

class TBoard;
class TKeyStore;

// What counts as solved: every row holds only its own colour (numbered puzzles), or
// every piece stands in its own cell (picture games).
enum class TGoal { Rows, Cells };

struct TGridSize {
  int Rows, Cols;
};
// Rows and columns of grid index 1, 2, 3 (4x6, 6x6, 6x8); 0x0 for any other index.
TGridSize GridSize(int gridIndex);

// The only way to make a board (see CreateBoard below).
class TBoardKey {
  friend std::unique_ptr<TBoard> CreateBoard(int gameNumber, int gridIndex, const TKeyStore* rings);
  TBoardKey() = default;
};

class TBoard {
 public:
  // Rows and columns of tiles (4x6, 6x6 or 6x8 by grid index; 0x0 for any other index).
  int Rows = 0, Cols = 0;
  int GridIndex = 0;

  TBoard(TBoardKey key, int gridIndex);
  // Deletes, cell by cell in reading order, the tile's Image, Picture and Frame,
  // then the tile, then the rotor of that cell. Rotor buttons must be gone already.
  virtual ~TBoard();
  TBoard(const TBoard&) = delete;
  TBoard& operator=(const TBoard&) = delete;

  // Runs the construction steps that need the final class: cells and wiring.
  // Called once, by CreateBoard.
  void Build(TBoardKey key);

  // The tile or rotor at (row, col), counted from 1; null outside the grid.
  TPnt* TileAt(int row, int col) const {
    return Inside(row, col) ? FTiles[IndexOf(row, col)].get() : nullptr;
  }
  TBtn* RotorAt(int row, int col) const {
    return Inside(row, col) ? FRotors[IndexOf(row, col)].get() : nullptr;
  }

  // Rows: every row holds only its own pieces. Cells: every piece is in its home cell.
  bool IsSolved(TGoal goal) const;
  // Percentage (truncated) of the tiles of a row whose Value is the row number.
  int RowScore(int row) const;

 protected:
  // Sets the size from the grid index and makes every tile and rotor.
  virtual void CreateCells();
  // Fills the rings; every kind of board has its own wiring.
  virtual void WireRotors();
  // The wiring of built-in kind 1..8 from the ring table.
  void WireKind(int kind);

 private:
  bool Inside(int row, int col) const { return row >= 1 && row <= Rows && col >= 1 && col <= Cols; }
  std::size_t IndexOf(int row, int col) const {
    return static_cast<std::size_t>((row - 1) * Cols + (col - 1));
  }

  std::vector<std::unique_ptr<TPnt>> FTiles;
  std::vector<std::unique_ptr<TBtn>> FRotors;
};

class TSquareBoard : public TBoard {
 public:
  using TBoard::TBoard;

 protected:
  void WireRotors() override;
};

class TSwapBoard : public TBoard {
 public:
  using TBoard::TBoard;

 protected:
  void WireRotors() override;
};

class TSemiswapBoard : public TBoard {
 public:
  using TBoard::TBoard;

 protected:
  void WireRotors() override;
};

class THexagonBoard : public TBoard {
 public:
  using TBoard::TBoard;

 protected:
  void WireRotors() override;
};

class TRectBoard : public TBoard {
 public:
  using TBoard::TBoard;

 protected:
  void WireRotors() override;
};

class TMiscBoard : public TBoard {
 public:
  using TBoard::TBoard;

 protected:
  void WireRotors() override;
};

class TDiagBoard : public TBoard {
 public:
  using TBoard::TBoard;

 protected:
  void WireRotors() override;
};

// A puzzle the player built: its rings are read from the data file.
class TUserBoard : public TBoard {
 public:
  int GameNumber = 0;
  // Stored cells the board could not use (malformed, outside the grid, repeated).
  // Zero for anything the builder wrote.
  int SkippedCells = 0;

  // The rings are read from `rings`; without one the board has none.
  TUserBoard(TBoardKey key, int gameNumber, int gridIndex, const TKeyStore* rings);

 protected:
  void WireRotors() override;

 private:
  const TKeyStore* FRings;
};

// Makes the ordered board of a game number (1 or below plain squares, 2..8 the other
// built-in kinds, 9 and above a user puzzle, its rings read from `rings`) on a grid
// index (0 stands for 1). ShuffleBoard mixes it.
std::unique_ptr<TBoard> CreateBoard(int gameNumber, int gridIndex, const TKeyStore* rings = nullptr);
// Some rotor of the board has a tile in its ring.
bool HasActiveRotor(const TBoard& board);
