#pragma once
// The keyboard cursor over the rotor buttons: where it starts and where an arrow key
// sends it. It only knows the lattice points that carry a button.
#include <optional>
#include <vector>

// A rotor's lattice point: row 1..rows-1, column 1..cols-1 of a rows x cols board.
struct TLatticePoint {
  int Row = 0, Col = 0;
  bool operator==(const TLatticePoint&) const = default;
};

enum class TCursorMove { Left, Right, Up, Down };

// The button nearest the board's centre (the first in reading order of equally near
// ones); none when there are no buttons.
std::optional<TLatticePoint> CursorStart(const std::vector<TLatticePoint>& buttons, int rows, int cols);

// The button an arrow key moves to: the smallest step in the key's direction, counted
// around the board so the edges wrap, then the smallest sideways distance, then the
// upper (or left) one. The cursor stays where it is when no other button lies that way.
TLatticePoint MoveCursor(const std::vector<TLatticePoint>& buttons, TLatticePoint from, TCursorMove move,
                         int rows, int cols);
