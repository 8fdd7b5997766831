#pragma once
// What the game tests share: the model's start-up state, a fake clock, setups of
// every kind of game, a puzzle small enough to win on purpose, and a data file on disk.
#include <QDir>
#include <QTemporaryDir>
#include <QtTest>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "game/game.h"
#include "game/puzzle.h"
#include "model/board.h"
#include "model/model_fixture.h"
#include "store/encriptor.h"
#include "store/session.h"
#include "store/sessioncore.h"
#include "store/store_fixture.h"

namespace gamefix {

// Milliseconds that only move when a test moves them.
struct TFakeTime {
  std::int64_t Now = 1000;
  TTimeSource Source() {
    return [this] { return Now; };
  }
};

inline TGameSetup Numbered(int game, int grid, std::uint32_t seed, int colours = 0) {
  TGameSetup setup;
  setup.Puzzle.Game = game;
  setup.Puzzle.Grid = grid;
  setup.ColourSet = colours;
  setup.Shuffle = ShuffleRecipeFor(seed);
  return setup;
}

inline TGameSetup Picture(int difficulty, int grid, std::uint32_t seed, std::string file) {
  TGameSetup setup = Numbered(difficulty, grid, seed);
  setup.Puzzle.Family = TFamily::Picture;
  setup.Puzzle.PicFile = std::move(file);
  return setup;
}

inline TGameSetup Unnamed(int grid, std::vector<TRingLayout> rings, std::uint32_t seed) {
  TGameSetup setup = Numbered(0, grid, seed);
  setup.Puzzle.Rings = std::move(rings);
  return setup;
}

// One ring down the first column, (1,1) (2,1) (3,1): every shuffle of it is one turn
// or two away from solved; and rotor (1,5) with the single cell (1,6), whose turns
// change nothing. The seed is the first that leaves it unsolved.
inline TGameSetup Tiny() {
  for (std::uint32_t seed = 1;; ++seed) {
    TGameSetup setup = Unnamed(1, {{1, 1, {{1, 1}, {2, 1}, {3, 1}}}, {1, 5, {{1, 6}}}}, seed);
    if (!BuildBoard(setup)->IsSolved(TGoal::Rows)) return setup;
  }
}

// Turns the tiny puzzle forward until it is solved; the change of the last turn.
inline TChange SolveTiny(TGame& game, int* turns = nullptr) {
  TChange change;
  int made = 0;
  while (!game.IsSolved() && made < 3) {
    change = game.Turn(1, 1, TTurnDir::Forward);
    ++made;
  }
  if (turns) *turns = made;
  return change;
}

// Every tile's Value and home cell, in reading order (no view handles).
inline std::vector<int> Pieces(const TBoard& board) {
  std::vector<int> pieces;
  for (int r = 1; r <= board.Rows; ++r)
    for (int c = 1; c <= board.Cols; ++c) {
      const TPnt* tile = board.TileAt(r, c);
      pieces.insert(pieces.end(), {tile->Value, tile->HomeY, tile->HomeX});
    }
  return pieces;
}

// A user puzzle stored in the data file under `game` on `grid`.
inline void StorePuzzle(int game, int grid, const std::vector<TRingLayout>& rings, const std::string& name) {
  Session().Store->WriteString(PuzzleKey(game, grid), "Mine~" + name);
  for (const TRingLayout& ring : rings) {
    std::string cells;
    for (const TRingCell& cell : ring.Cells)
      cells += (cells.empty() ? "" : ",") + std::to_string(cell.Row) + std::to_string(cell.Col);
    Session().Store->WriteString(RingKey(game, grid, ring.Row, ring.Col), cells);
  }
  if (game > Session().HighestGameNumber) Session().HighestGameNumber = game;
}

// Rings of the builder's kind, fitting every grid: two squares, a bar down a column
// and a single cell.
inline std::vector<TRingLayout> SampleRings() {
  return {{1, 1, {{1, 1}, {1, 2}, {2, 2}, {2, 1}}},
          {2, 3, {{1, 3}, {2, 3}, {3, 3}, {4, 3}}},
          {2, 5, {{2, 5}, {2, 6}, {3, 6}, {3, 5}}},
          {3, 5, {{4, 6}}}};
}

// The shipped data file, on disk in a folder of its own, opened as the one Store.
class TDataFile {
 public:
  explicit TDataFile(const std::vector<std::string>& lines = fixture::ShippedLines()) {
    Path = Dir.path() + "/Kelvo.dat";
    fixture::WriteDataFile(Path, lines);
    Load();
  }
  // Writes what the store holds and reads the file afresh, as the next start would.
  void Reopen() {
    Session().Store->Flush(true);
    Load();
  }
  void Load() {
    Session().Store.reset();
    Session().Store = std::make_unique<TEncriptor>(Path.toStdString(), true);
    QVERIFY(Session().Store->Valid());
  }
  QTemporaryDir Dir;
  QString Path;
};

}  // namespace gamefix
