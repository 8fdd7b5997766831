#pragma once
// The stored form of the player's puzzles: "<game>_<grid>" holds the description,
// "<game>_<grid>_<row><col>" the ring of the rotor at that lattice point, as cells
// "<row><col>" joined by ",".
#include <string>
#include <string_view>
#include <vector>

class TBtn;

// The numbers the player's puzzles are filed under; a stored entry with any other
// number is no puzzle and is never looked at.
inline constexpr int FirstUserGame = 9, LastUserGame = 100;

// "12_2": the description key of game 12 on grid 2, the prefix of all its keys.
std::string PuzzleKey(int game, int grid);
// "12_2_34": the ring key of the rotor at row 3, column 4.
std::string RingKey(int game, int grid, int row, int col);
// The stored value of a ring: each tile's row then column, joined by ",".
std::string RingText(const TBtn& rotor);

struct TRingCell {
  int Row = 0, Col = 0;
  bool operator==(const TRingCell&) const = default;
};

struct TParsedRing {
  std::vector<TRingCell> Cells;
  // Words that were not two digits naming a cell of the grid, named one again, or
  // came after the first rows x cols words (which are all a ring can hold).
  int Skipped = 0;
};

// Reads a stored ring value for a grid of rows x cols, keeping only usable cells;
// linear in the length of the value.
TParsedRing ParseRing(std::string_view value, int rows, int cols);
