// Stored rings of the player's puzzles come from the data file, which a player may
// edit: whatever the text, every cell read must lie on the grid and appear once,
// and every word is either a cell of the ring or counted as skipped. Run it on large
// inputs without a time limit (-max_len=300000 -timeout=0): the reading is linear.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <set>
#include <string_view>

#include "model/userboard.h"
#include "store/strutils.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const int words = WordCount(text, ',');
  for (auto [rows, cols] : {std::pair{4, 6}, {6, 6}, {6, 8}}) {
    const TParsedRing ring = ParseRing(text, rows, cols);
    std::set<std::pair<int, int>> seen;
    for (const TRingCell& cell : ring.Cells) {
      if (cell.Row < 1 || cell.Row > rows || cell.Col < 1 || cell.Col > cols) std::abort();
      if (!seen.insert({cell.Row, cell.Col}).second) std::abort();
    }
    if (static_cast<int>(ring.Cells.size()) + ring.Skipped != words) std::abort();
  }
  return 0;
}
