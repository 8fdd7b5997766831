// The rings of the eight built-in kinds. Each ring is one of seven shapes placed
// on a lattice point (r, c), the point where the tiles (r, c), (r, c+1), (r+1, c)
// and (r+1, c+1) meet. One table says which shapes stand on which points for
// every kind and grid; WireKind reads it.
#include <array>
#include <span>
#include <string_view>

#include "model/board.h"

namespace {

struct TOffset {
  int Row, Col;  // relative to the top-left tile of the four around the point
};

enum TShape { Square, SwapSquare, Octagon, WideRect, TallRect, RisingSlant, FallingSlant };

// Cells in ring order. All but the swap square run clockwise on screen from the
// leftmost tile of their top row; the swap square visits its four tiles in
// reading order, so its pieces travel along a Z.
constexpr TOffset kSquare[] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
constexpr TOffset kSwapSquare[] = {{0, 0}, {0, 1}, {1, 0}, {1, 1}};
// The 4x4 block around the point without its corners and its middle 2x2.
constexpr TOffset kOctagon[] = {{-1, 0}, {-1, 1}, {0, 2}, {1, 2}, {2, 1}, {2, 0}, {1, -1}, {0, -1}};
// Border of the 2x4 block from (r, c-1).
constexpr TOffset kWideRect[] = {{0, -1}, {0, 0}, {0, 1}, {0, 2}, {1, 2}, {1, 1}, {1, 0}, {1, -1}};
// Border of the 4x2 block from (r-1, c).
constexpr TOffset kTallRect[] = {{-1, 0}, {-1, 1}, {0, 1}, {1, 1}, {2, 1}, {2, 0}, {1, 0}, {0, 0}};
// Leaning like "/" and like "\", one column per row.
constexpr TOffset kRisingSlant[] = {{-1, 1}, {-1, 2}, {0, 2}, {1, 1}, {2, 0}, {2, -1}, {1, -1}, {0, 0}};
constexpr TOffset kFallingSlant[] = {{-1, -1}, {-1, 0}, {0, 1}, {1, 2}, {2, 2}, {2, 1}, {1, 0}, {0, -1}};

constexpr std::array<std::span<const TOffset>, 7> kShapes = {kSquare,   kSwapSquare,  kOctagon,     kWideRect,
                                                             kTallRect, kRisingSlant, kFallingSlant};

enum TSpread {
  EveryPoint,  // every lattice point of the grid
  EvenPoints,  // the lattice points with r + c even
  Listed,      // the points of the list, each written "<r><c>"
};

struct TRingSet {
  int Kind;  // game number 1..8
  int Grid;  // grid index 1..3, or 0 for every grid
  TShape Shape;
  TSpread Spread;
  std::string_view Points;
};

constexpr int kEveryGrid = 0;

constexpr TRingSet kRingSets[] = {
    {1, kEveryGrid, Square, EveryPoint, ""},
    {2, kEveryGrid, Square, EvenPoints, ""},
    {3, kEveryGrid, SwapSquare, EveryPoint, ""},
    {4, kEveryGrid, SwapSquare, EvenPoints, ""},

    // Hexagons
    {5, 1, Square, Listed, "11 15 31 35"},
    {5, 1, Octagon, Listed, "22 24"},
    {5, 2, Square, Listed, "11 15 51 55"},
    {5, 2, Octagon, Listed, "22 24 42 44"},
    {5, 3, Square, Listed, "11 14 17 51 54 57"},
    {5, 3, Octagon, Listed, "22 26 34 42 46"},

    // Rectangles
    {6, 1, WideRect, Listed, "12 14 32 34"},
    {6, 1, TallRect, Listed, "23"},
    {6, 2, WideRect, Listed, "13 53"},
    {6, 2, TallRect, Listed, "21 25 33 41 45"},
    {6, 3, WideRect, Listed, "12 16 32 36 52 56"},
    {6, 3, TallRect, Listed, "24 44"},

    // Medley
    {7, 1, WideRect, Listed, "12 14 32 34"},
    {7, 1, Octagon, Listed, "23"},
    {7, 2, Square, Listed, "11 15 51 55"},
    {7, 2, TallRect, Listed, "22 24 31 35 42 44"},
    {7, 2, Octagon, Listed, "33"},
    {7, 3, WideRect, Listed, "12 16 32 36 52 56"},
    {7, 3, Octagon, Listed, "34"},

    // Diagonals
    {8, 1, TallRect, Listed, "21 25"},
    {8, 1, RisingSlant, Listed, "22"},
    {8, 1, Octagon, Listed, "23"},
    {8, 1, FallingSlant, Listed, "24"},
    {8, 2, WideRect, Listed, "13 53"},
    {8, 2, TallRect, Listed, "31 35"},
    {8, 2, FallingSlant, Listed, "22 44"},
    {8, 2, RisingSlant, Listed, "24 42"},
    {8, 2, Octagon, Listed, "33"},
    {8, 3, WideRect, Listed, "14 54"},
    {8, 3, TallRect, Listed, "31 37"},
    {8, 3, FallingSlant, Listed, "22 46"},
    {8, 3, RisingSlant, Listed, "26 42"},
    {8, 3, Octagon, Listed, "34"},
};

int Digit(char ch) {
  return ch - '0';
}

}  // namespace

void TBoard::WireKind(int kind) {
  auto place = [this](TShape shape, int r, int c) {
    TBtn* rotor = RotorAt(r, c);
    if (!rotor) return;
    for (const TOffset& cell : kShapes[shape])
      if (TPnt* tile = TileAt(r + cell.Row, c + cell.Col)) rotor->Tiles.push_back(tile);
  };
  for (const TRingSet& set : kRingSets) {
    if (set.Kind != kind || (set.Grid != kEveryGrid && set.Grid != GridIndex)) continue;
    if (set.Spread == Listed) {
      for (size_t i = 0; i + 1 < set.Points.size(); i += 3)
        place(set.Shape, Digit(set.Points[i]), Digit(set.Points[i + 1]));
      continue;
    }
    for (int r = 1; r < Rows; ++r)
      for (int c = 1; c < Cols; ++c)
        if (set.Spread == EveryPoint || (r + c) % 2 == 0) place(set.Shape, r, c);
  }
}

void TSquareBoard::WireRotors() {
  WireKind(2);
}
void TSwapBoard::WireRotors() {
  WireKind(3);
}
void TSemiswapBoard::WireRotors() {
  WireKind(4);
}
void THexagonBoard::WireRotors() {
  WireKind(5);
}
void TRectBoard::WireRotors() {
  WireKind(6);
}
void TMiscBoard::WireRotors() {
  WireKind(7);
}
void TDiagBoard::WireRotors() {
  WireKind(8);
}
