#include "model/tile.h"

#include <cstddef>

TPnt::TPnt() = default;

TPnt::TPnt(int x, int y, int value) : Value(value), X(x), Y(y), HomeX(x), HomeY(y) {}

TPnt::~TPnt() = default;

void TPnt::Assign(const TPnt& source) {
  Value = source.Value;
  Image = source.Image;
  Picture = source.Picture;
  HomeX = source.HomeX;
  HomeY = source.HomeY;
}

void SwapTiles(TPnt& a, TPnt& b) {
  TPnt temp;
  temp.Assign(a);
  a.Assign(b);
  b.Assign(temp);
}

TBtn::TBtn(int x, int y) : X(x), Y(y) {}

TBtn::~TBtn() = default;

TPnt* TBtn::Tile(int index) const {
  if (index < 0 || index >= Count()) return nullptr;
  return Tiles[static_cast<std::size_t>(index)];
}

// Both turns walk the ring with neighbour swaps, so that a content only ever
// changes places with the one next to it.
void TBtn::TurnForward() {
  for (int i = Count() - 1; i >= 1; --i) SwapTiles(*Tile(i), *Tile(i - 1));
}

void TBtn::TurnBack() {
  for (int i = 0; i + 1 < Count(); ++i) SwapTiles(*Tile(i), *Tile(i + 1));
}
