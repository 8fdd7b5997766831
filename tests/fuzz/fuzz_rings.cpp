// Stored rings of the player's puzzles come from the data file, which a player may
// edit: whatever the text, every cell read must lie on the grid and appear once.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <set>
#include <string_view>

#include "model/userboard.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  for (auto [rows, cols] : {std::pair{4, 6}, {6, 6}, {6, 8}}) {
    const TParsedRing ring = ParseRing(text, rows, cols);
    std::set<std::pair<int, int>> seen;
    for (const TRingCell& cell : ring.Cells) {
      if (cell.Row < 1 || cell.Row > rows || cell.Col < 1 || cell.Col > cols) std::abort();
      if (!seen.insert({cell.Row, cell.Col}).second) std::abort();
    }
  }
  return 0;
}
