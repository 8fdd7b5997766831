#include "game/puzzle.h"

#include <algorithm>

#include "game/textcode.h"
#include "model/board.h"
#include "model/catalogue.h"
#include "model/keystore.h"
#include "model/random.h"
#include "model/shuffle.h"

namespace {

// One character is enough because rows and columns go no higher than 8 on the largest grid; from
// 10 on the result would not be a digit.
char Digit(int n) {
  return static_cast<char>('0' + n);
}

// The board arrives with rings already wired, so its rotors are emptied first; otherwise the new
// cells would be added behind the old ones. Rotors only point at tiles, which the board owns.
void SetRings(TBoard& board, const std::vector<TRingLayout>& rings) {
  for (int r = 1; r <= board.Rows; ++r)
    for (int c = 1; c <= board.Cols; ++c) board.RotorAt(r, c)->Tiles.clear();
  for (const TRingLayout& ring : rings) {
    TBtn* rotor = board.RotorAt(ring.Row, ring.Col);
    for (const TRingCell& cell : ring.Cells) rotor->Tiles.push_back(board.TileAt(cell.Row, cell.Col));
  }
}

// One ring of RingsField; lattice point and cells checked against the grid.
std::optional<TRingLayout> ReadRing(std::string_view text, int rows, int cols) {
  // The lattice point and at least one cell, two digits each.
  if (text.size() < 4 || text.size() % 2 != 0 || text.size() > 2 + 2 * static_cast<std::size_t>(rows * cols))
    return std::nullopt;
  for (char ch : text)
    if (ch < '0' || ch > '9') return std::nullopt;
  TRingLayout ring{text[0] - '0', text[1] - '0', {}};
  if (ring.Row < 1 || ring.Row >= rows || ring.Col < 1 || ring.Col >= cols) return std::nullopt;
  // Rows and columns are single digits, so they index this table directly, and the range tests
  // below come before the lookup.
  bool used[10][10] = {};
  for (std::size_t i = 2; i < text.size(); i += 2) {
    TRingCell cell{text[i] - '0', text[i + 1] - '0'};
    if (cell.Row < 1 || cell.Row > rows || cell.Col < 1 || cell.Col > cols || used[cell.Row][cell.Col])
      return std::nullopt;
    used[cell.Row][cell.Col] = true;
    ring.Cells.push_back(cell);
  }
  return ring;
}

}  // namespace

TShuffleRecipe ShuffleRecipeFor(std::uint32_t seed, const TShuffleTuning& tuning) {
  TShuffleRecipe recipe;
  recipe.Seed = seed;
  // Outside these ranges the shuffle behaves as at their ends (no row scores below 0
  // or above 100; from well below 999 on every share counts as an overload).
  recipe.Percent = std::clamp(tuning.Percent, kMinPercent, kMaxPercent);
  recipe.Strictness = std::min(ShuffleStrictness(tuning), kMaxStrictness);
  return recipe;
}

TShuffleRecipe NewShuffleRecipe(TRandom& random, const TShuffleTuning& tuning, int turns) {
  const auto high = static_cast<std::uint32_t>(random.Below(1 << 16));
  const auto low = static_cast<std::uint32_t>(random.Below(1 << 16));
  TShuffleRecipe recipe = ShuffleRecipeFor(high << 16 | low, tuning);
  recipe.Turns = turns;
  return recipe;
}

int DrawColourSet(TRandom& random) {
  const int draw = random.Below(4);
  return draw == 1 || draw == 2 ? draw : 0;
}

std::vector<TRingLayout> RingsOf(const TBoard& board) {
  std::vector<TRingLayout> rings;
  for (int r = 1; r <= board.Rows; ++r)
    for (int c = 1; c <= board.Cols; ++c) {
      const TBtn* rotor = board.RotorAt(r, c);
      if (rotor->Count() == 0) continue;
      TRingLayout ring{r, c, {}};
      // Y is the row and X the column. The order of Tiles is kept, since the same cells in another
      // order are a different ring.
      for (const TPnt* tile : rotor->Tiles) ring.Cells.push_back({tile->Y, tile->X});
      rings.push_back(std::move(ring));
    }
  return rings;
}

std::vector<TRingLayout> StoredRings(const TKeyStore& store, int game, int grid) {
  if (game < 9 || !PuzzleExists(TCatalogue{&store, {}, game}, game, grid)) return {};
  return RingsOf(*CreateBoard(game, grid, &store));
}

int FindUserPuzzle(const TCatalogue& catalogue, int grid, const std::vector<TRingLayout>& rings) {
  if (!catalogue.Store) return 0;
  for (int game = 9; game <= catalogue.HighestGameNumber; ++game)
    if (PuzzleExists(catalogue, game, grid) && StoredRings(*catalogue.Store, game, grid) == rings)
      return game;
  return 0;
}

std::string RingsField(const std::vector<TRingLayout>& rings) {
  std::string text;
  for (const TRingLayout& ring : rings) {
    if (!text.empty()) text += ',';
    text += Digit(ring.Row);
    text += Digit(ring.Col);
    for (const TRingCell& cell : ring.Cells) {
      text += Digit(cell.Row);
      text += Digit(cell.Col);
    }
  }
  return text;
}

std::optional<std::vector<TRingLayout>> ParseRingsField(std::string_view text, int grid) {
  const auto [rows, cols] = GridSize(grid);
  if (rows == 0 || text.empty()) return std::nullopt;
  std::vector<TRingLayout> rings;
  bool taken[10][10] = {};
  for (std::string_view field : gametext::SplitFields(text, ',')) {
    std::optional<TRingLayout> ring = ReadRing(field, rows, cols);
    if (!ring || taken[ring->Row][ring->Col]) return std::nullopt;
    taken[ring->Row][ring->Col] = true;
    rings.push_back(std::move(*ring));
  }
  // Reading order, as RingsOf lists them, so that equal puzzles compare equal.
  std::sort(rings.begin(), rings.end(), [](const TRingLayout& a, const TRingLayout& b) {
    return a.Row != b.Row ? a.Row < b.Row : a.Col < b.Col;
  });
  return rings;
}

// The grid goes in front because equal rings on different grids are different puzzles: the square
// ring of rotor (1,1) on grid 2 is hashed as "2:1111122221".
std::string RingsFingerprint(int grid, const std::vector<TRingLayout>& rings) {
  return gametext::Hex(gametext::Hash(std::to_string(grid) + ":" + RingsField(rings)), 16);
}

std::unique_ptr<TBoard> BuildBoard(const TGameSetup& setup, const TKeyStore* rings) {
  const TPuzzleId& puzzle = setup.Puzzle;
  const bool unnamed = puzzle.Family == TFamily::Numbered && puzzle.Game == 0;
  std::unique_ptr<TBoard> board = CreateBoard(unnamed ? 1 : puzzle.Game, puzzle.Grid, rings);
  if (unnamed) SetRings(*board, puzzle.Rings);
  if (setup.Shuffle && setup.Shuffle->Turns > 0) {
    TRandom random(setup.Shuffle->Seed);
    ShuffleSteps(*board, random, setup.Shuffle->Turns, GoalOf(puzzle));
  } else if (setup.Shuffle) {
    TRandom random(setup.Shuffle->Seed);
    const TShuffleTuning tuning{setup.Shuffle->Percent, setup.Shuffle->Strictness};
    const bool redraw = setup.Shuffle->Version == kFirstShuffleVersion;
    ShuffleBoard(*board, random, tuning, MaxShufflePasses, redraw ? TRotorPick::Redraw : TRotorPick::Single);
    // A puzzle of very few small rings can come out of the mix as it went in (a ring of
    // two tiles is always turned a whole way round): one more single step, so that a new
    // game always has something to solve. A board that came out mixed is left as it is.
    if (board->IsSolved(GoalOf(puzzle))) ShuffleSteps(*board, random, 1, GoalOf(puzzle));
  }
  return board;
}

TGoal GoalOf(const TPuzzleId& puzzle) {
  return puzzle.Family == TFamily::Picture ? TGoal::Cells : TGoal::Rows;
}
