#include "model/userboard.h"

#include <algorithm>

#include "model/board.h"
#include "model/keystore.h"
#include "model/text.h"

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
// builder could have written are kept, so that a ring never points past the grid;
// and since a ring holds every tile at most once, words past rows x cols are not
// even looked at.
TParsedRing ParseRing(std::string_view value, int rows, int cols) {
  TParsedRing ring;
  const size_t tiles = static_cast<size_t>(std::max(0, rows * cols));
  const std::vector<std::string> words = SplitWords(value, ',', tiles);
  for (const std::string& word : words) {
    if (word.size() != 2 || !IsDigit(word[0]) || !IsDigit(word[1])) continue;
    TRingCell cell{word[0] - '0', word[1] - '0'};
    bool inside = cell.Row >= 1 && cell.Row <= rows && cell.Col >= 1 && cell.Col <= cols;
    if (!inside || std::find(ring.Cells.begin(), ring.Cells.end(), cell) != ring.Cells.end()) continue;
    ring.Cells.push_back(cell);
  }
  ring.Skipped = WordCount(value, ',') - static_cast<int>(ring.Cells.size());
  return ring;
}

void TUserBoard::WireRotors() {
  SkippedCells = 0;
  if (!FRings) return;
  for (int r = 1; r < Rows; ++r) {
    for (int c = 1; c < Cols; ++c) {
      std::string value = Trim(FRings->ReadString(RingKey(GameNumber, GridIndex, r, c)));
      if (value.empty()) continue;
      TParsedRing ring = ParseRing(value, Rows, Cols);
      SkippedCells += ring.Skipped;
      TBtn* rotor = RotorAt(r, c);
      for (const TRingCell& cell : ring.Cells) rotor->Tiles.push_back(TileAt(cell.Row, cell.Col));
    }
  }
}
