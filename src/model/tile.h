#pragma once
// Tiles and rotors. A tile is a fixed slot of the board (its position and frame)
// carrying a movable content (the piece: its number, its home cell and the
// controls that draw it). A rotor is an ordered ring of tiles; turning it moves
// every content one place along the ring while the slots stay put.
#include <vector>

#include "model/control.h"

class TPnt {
 public:
  // Content: the piece's number (its home row on the built-in boards).
  int Value = 0;
  // Content: the controls that draw the piece in a numbered puzzle and in a
  // picture game. The board that owns the tile deletes them, never the tile.
  TControl* Image = nullptr;
  TControl* Picture = nullptr;
  // Slot: the frame drawn around the cell; it never moves.
  TControl* Frame = nullptr;
  // Slot: column and row of the cell.
  int X = 0, Y = 0;
  // Content: column and row where the piece belongs.
  int HomeX = 0, HomeY = 0;

  // An empty tile, only used as the temporary of a swap.
  TPnt();
  // A tile at column x, row y that holds its own piece.
  TPnt(int x, int y, int value);
  virtual ~TPnt();

  // Copies the content half of source (Value, Image, Picture, HomeX, HomeY);
  // Frame, X and Y stay as they are.
  virtual void Assign(const TPnt& source);
};

// Exchanges the contents of two tiles; a tile swapped with itself keeps its content.
void SwapTiles(TPnt& a, TPnt& b);

class TBtn {
 public:
  // The ring in ring order. The tiles belong to the board, not to the rotor.
  std::vector<TPnt*> Tiles;
  // Column and row of the lattice point the rotor stands on.
  int X, Y;
  // The rotor's button; freed by the board view, never by the rotor.
  TControl* Button = nullptr;

  TBtn(int x, int y);
  virtual ~TBtn();

  // The tile at ring position index (0 first), null outside the ring.
  TPnt* Tile(int index) const;
  int Count() const { return static_cast<int>(Tiles.size()); }

  // One step forward: each content moves to the next position, the last one to position 0.
  virtual void TurnForward();
  // One step back: each content moves to the previous position, position 0's to the last.
  virtual void TurnBack();
};
