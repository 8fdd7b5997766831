#pragma once
// What the model tests share: a fresh in-memory store and the shipped tuning,
// view controls that can be told apart and that log their deletion, and
// snapshots of a board's contents.
#include <QTemporaryDir>
#include <QtTest>
#include <memory>
#include <string>
#include <vector>

#include "common/sessionboards.h"
#include "model/board.h"
#include "model/random.h"
#include "store/configuration.h"
#include "store/encriptor.h"
#include "store/session.h"
#include "store/sessioncore.h"

namespace fixture {

// The store of a data file that does not exist: reads and writes stay in memory.
inline void UseEmptyStore() {
  static QTemporaryDir dir;
  Session().Store = std::make_unique<TEncriptor>((dir.path() + "/absent.dat").toStdString(), true);
}

// A fresh session made like a start-up with the shipped data file.
inline void ResetModel() {
  UseEmptyStore();
  Session().Config.RndPercent = 34;
  Session().Config.RndCoeficient = 9;
  const char* kinds[] = {"Classic~Squares", "Classic~Checkers",  "Swaps~Zigzag",  "Swaps~Half zigzag",
                         "Shapes~Hexagons", "Shapes~Rectangles", "Shapes~Medley", "Shapes~Diagonals"};
  for (int k = 1; k <= 8; ++k) Session().Config.Texts["PUZZLE" + std::to_string(k)] = kinds[k - 1];
  SetTestSeed(std::nullopt);
}

// A control with a name; deleting it appends the name to DeletedControls.
inline std::vector<std::string> DeletedControls;
class TNamedControl : public TControl {
 public:
  explicit TNamedControl(std::string name) : Name(std::move(name)) {}
  ~TNamedControl() override { DeletedControls.push_back(Name); }
  std::string Name;
};

inline std::string CellName(const char* prefix, int row, int col) {
  return prefix + std::to_string(row) + std::to_string(col);
}

// Gives every tile its own Image, Picture and Frame ("I23", "P23", "F23" for tile (2,3)).
inline void GiveControls(TBoard& board) {
  for (int r = 1; r <= board.Rows; ++r)
    for (int c = 1; c <= board.Cols; ++c) {
      TPnt* tile = board.TileAt(r, c);
      tile->Image = new TNamedControl(CellName("I", r, c));
      tile->Picture = new TNamedControl(CellName("P", r, c));
      tile->Frame = new TNamedControl(CellName("F", r, c));
    }
}

// The content half of a tile, and of every tile of a board in reading order.
struct TContent {
  int Value, HomeX, HomeY;
  TControl *Image, *Picture;
  bool operator==(const TContent&) const = default;
};

inline TContent ContentOf(const TPnt& t) {
  return {t.Value, t.HomeX, t.HomeY, t.Image, t.Picture};
}

inline std::vector<TContent> Contents(const TBoard& board) {
  std::vector<TContent> all;
  for (int r = 1; r <= board.Rows; ++r)
    for (int c = 1; c <= board.Cols; ++c) all.push_back(ContentOf(*board.TileAt(r, c)));
  return all;
}

// "(2,3) (2,4)": the slots of a ring in ring order.
inline std::string SlotsOf(const TBtn& rotor) {
  std::string text;
  for (const TPnt* tile : rotor.Tiles) {
    if (!text.empty()) text += ' ';
    text += "(" + std::to_string(tile->Y) + "," + std::to_string(tile->X) + ")";
  }
  return text;
}

// "(1,1) (1,2)": where the pieces of these home cells now are, looked up by home.
inline std::string WhereIs(const TBoard& board, int homeRow, int homeCol) {
  for (int r = 1; r <= board.Rows; ++r)
    for (int c = 1; c <= board.Cols; ++c) {
      const TPnt* t = board.TileAt(r, c);
      if (t->HomeY == homeRow && t->HomeX == homeCol)
        return "(" + std::to_string(r) + "," + std::to_string(c) + ")";
    }
  return "nowhere";
}

}  // namespace fixture
