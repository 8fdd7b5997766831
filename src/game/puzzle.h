#pragma once
// What a game is played on: the puzzle (a built-in kind, a user puzzle known by its
// rings, or a picture game), its grid, colour set and the shuffle that mixed it; and
// the one place that turns such a setup into a board.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/board.h"
#include "model/shuffle.h"
#include "model/userboard.h"

class TBoard;
class TKeyStore;
class TRandom;
struct TCatalogue;

enum class TFamily { Numbered, Picture };

// One ring of a user puzzle: the lattice point of its rotor and its cells in ring order.
struct TRingLayout {
  int Row = 0, Col = 0;
  std::vector<TRingCell> Cells;
  bool operator==(const TRingLayout&) const = default;
};

struct TPuzzleId {
  TFamily Family = TFamily::Numbered;
  // Numbered puzzles: 1..8 a built-in kind, 9 and above a stored user puzzle, 0 a user
  // puzzle known only by its rings (from a code made on another machine). Picture
  // games: the difficulty 1..5, played on the board kind of the same number.
  int Game = 1;
  int Grid = 1;
  // User puzzles: every non-empty ring, lattice points in reading order. Empty otherwise.
  std::vector<TRingLayout> Rings;
  // Picture games: the bitmap file, the name in the title, the grid-lines flag.
  std::string PicFile, PicName;
  bool ShowGrid = false;

  bool IsUser() const { return Family == TFamily::Numbered && (Game == 0 || Game >= 9); }
  bool operator==(const TPuzzleId&) const = default;
};

// Everything the result of a shuffle depends on besides the puzzle: the seed and the
// two tuning values (RNDPERCENT, RNDCOEFICIENT), in the ranges where they still make
// a difference.
// The version of the draws also counts: version 1 picked each pass's rotor by
// redrawing a lattice point until it had a ring, version 2 with a single draw among
// the rings. The same seed gives another board in each, so the version is kept with
// the seed and an old game code still gives the board it gave.
inline constexpr int kFirstShuffleVersion = 1, kShuffleVersion = 2;

struct TShuffleRecipe {
  std::uint32_t Seed = 0;
  int Percent = 34;    // -1..100
  int Strictness = 9;  // 1..999
  int Version = kShuffleVersion;
  // 0: the full shuffle, mixed until the tuning is content. Otherwise a short one of that
  // many single steps (ShuffleSteps), which the tuning does not touch.
  int Turns = 0;
  bool operator==(const TShuffleRecipe&) const = default;
};

inline constexpr int kMinPercent = -1, kMaxPercent = 100;
inline constexpr int kMinStrictness = 1, kMaxStrictness = 999;

// A fresh seed drawn from `random`, with the tuning; `turns` single steps for a short shuffle.
TShuffleRecipe NewShuffleRecipe(TRandom& random, const TShuffleTuning& tuning, int turns = 0);
// The given seed with the tuning, bounded to the ranges where it makes a difference.
TShuffleRecipe ShuffleRecipeFor(std::uint32_t seed, const TShuffleTuning& tuning);

struct TGameSetup {
  TPuzzleId Puzzle;
  int ColourSet = 0;  // 0..2
  // None: the ordered board, nothing to solve.
  std::optional<TShuffleRecipe> Shuffle;
  bool operator==(const TGameSetup&) const = default;
};

// A new colour set for play: sets 1 and 2 a quarter of the time each, set 0 half of it.
int DrawColourSet(TRandom& random);

// The non-empty rings of a board, lattice points in reading order.
std::vector<TRingLayout> RingsOf(const TBoard& board);
// The rings of user puzzle `game` as stored for `grid` (empty when it is not stored).
std::vector<TRingLayout> StoredRings(const TKeyStore& store, int game, int grid);
// The stored user puzzle (9..HighestGameNumber) with exactly these rings on this
// grid, 0 when there is none.
int FindUserPuzzle(const TCatalogue& catalogue, int grid, const std::vector<TRingLayout>& rings);

// Rings as digits: per ring the lattice point then each cell, row digit before column
// digit; rings joined by ",". "1111122221" is the square ring of rotor (1,1).
std::string RingsField(const std::vector<TRingLayout>& rings);
// Reads RingsField for a grid: at least one ring, lattice points inside the grid's
// lattice and each at most once, every ring with 1..Rows*Cols distinct cells of the
// grid. nullopt otherwise.
std::optional<std::vector<TRingLayout>> ParseRingsField(std::string_view text, int grid);
// A short name for a user puzzle that depends on its grid and rings only, not on the
// number or name it is stored under (16 hexadecimal digits).
std::string RingsFingerprint(int grid, const std::vector<TRingLayout>& rings);

// The board of a setup, shuffled by its recipe. A user puzzle with a number is read from
// `rings`; one without is a board whose rings are set from Rings.
std::unique_ptr<TBoard> BuildBoard(const TGameSetup& setup, const TKeyStore* rings);
// The solved test of the setup's family.
TGoal GoalOf(const TPuzzleId& puzzle);
