#include "model/userboard.h"

#include "model/board.h"
#include "store/encriptor.h"
#include "store/strutils.h"

std::string PuzzleKey(int game, int grid) {
  return std::to_string(game) + "_" + std::to_string(grid);
}

std::string RingKey(int game, int grid, int row, int col) {
  return PuzzleKey(game, grid) + "_" + std::to_string(row) + std::to_string(col);
}

std::string RingText(const TBtn& rotor) {
  std::string text;
  for (const TPnt* tile : rotor.Tiles) {
    if (!text.empty()) text += ',';
    text += std::to_string(tile->Y) + std::to_string(tile->X);
  }
  return text;
}

namespace {

bool IsDigit(char ch) {
  return ch >= '0' && ch <= '9';
}

}  // namespace

// A hand-edited or damaged data file may hold anything here. Only cells that the
// builder could have written are kept, so that a ring never points past the grid.
TParsedRing ParseRing(std::string_view value, int rows, int cols) {
  TParsedRing ring;
  int words = WordCount(value, ',');
  for (int w = 1; w <= words; ++w) {
    std::string word = ExtractWord(w, value, ',');
    if (word.size() != 2 || !IsDigit(word[0]) || !IsDigit(word[1])) {
      ++ring.Skipped;
      continue;
    }
    TRingCell cell{word[0] - '0', word[1] - '0'};
    bool inside = cell.Row >= 1 && cell.Row <= rows && cell.Col >= 1 && cell.Col <= cols;
    bool repeated = false;
    for (const TRingCell& seen : ring.Cells) repeated = repeated || seen == cell;
    if (!inside || repeated) {
      ++ring.Skipped;
      continue;
    }
    ring.Cells.push_back(cell);
  }
  return ring;
}

void TUserBoard::WireRotors() {
  SkippedCells = 0;
  if (!Store) return;
  for (int r = 1; r < Rows; ++r) {
    for (int c = 1; c < Cols; ++c) {
      std::string value = Trim(Store->ReadString(RingKey(GameNumber, GridIndex, r, c)));
      if (value.empty()) continue;
      TParsedRing ring = ParseRing(value, Rows, Cols);
      SkippedCells += ring.Skipped;
      TBtn* rotor = RotorAt(r, c);
      for (const TRingCell& cell : ring.Cells) rotor->Tiles.push_back(TileAt(cell.Row, cell.Col));
    }
  }
}
