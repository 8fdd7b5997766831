#pragma once
// The puzzle catalogue: names of games and grids, the categories the numbered
// puzzles are grouped under, and which user puzzles exist. It only reads.
#include <array>
#include <string>
#include <string_view>
#include <vector>

class TKeyStore;

// What the catalogue reads: the stored user puzzles, the descriptions of the eight
// built-in kinds ("PUZZLE1".."PUZZLE8", "category~name"), and the highest game number
// in use (8 built-in kinds, raised by stored user puzzles).
struct TCatalogue {
  const TKeyStore* Store = nullptr;
  std::array<std::string, 8> KindTexts;
  int HighestGameNumber = 8;
};

// "4x6", "6x6", "6x8" for grid 1, 2, 3; "4x6" for anything else.
std::string GridName(int grid);

struct TPuzzleInfo {
  bool Available = false;  // the puzzle exists on this grid
  std::string Category, Name;
  std::string Title;  // Name, a space and the grid name; empty when not Available
};

// Built-in kinds 1..8 are described by the texts "PUZZLE1".."PUZZLE8" and exist on
// grids 1..3; the player's games 9..100 by their stored "<game>_<grid>" entry on
// grids 1..3. No other game exists.
TPuzzleInfo GetPuzzleInfo(const TCatalogue& catalogue, int game, int grid);
// The categories in order of first appearance by game number, joined by ",".
// Also lowers HighestGameNumber to the highest game that exists.
std::string CategoryList(TCatalogue& catalogue);
// The puzzles of one category (compared exactly) as "<game>,<grid>" pairs joined by ";".
std::string CategoryGames(const TCatalogue& catalogue, const std::string& category);
// True for every game of 8 or below; for a user puzzle, whether it is stored on that grid.
bool PuzzleExists(const TCatalogue& catalogue, int game, int grid);

struct TGamePair {
  int Game = 0, Grid = 0;
  bool operator==(const TGamePair&) const = default;
};
// The items of a CategoryList text; no more than there are games.
std::vector<std::string> SplitCategories(std::string_view list);
// The pairs of a CategoryGames text; no more than there are games on all grids.
std::vector<TGamePair> SplitGamePairs(std::string_view pairs);
// The first game number 9..100 with no entry on any grid, 0 when all are taken.
int FindFreeGameNumber(const TCatalogue& catalogue);

// A puzzle of the player's own as the player describes it when creating or renaming
// it: category and name (normalised), grid, and the number of the existing puzzle
// with that category and name, compared without regard to case (0 if there is none).
struct TEnteredPuzzle {
  std::string Category;
  std::string Name;
  int Grid = 0;
  int MatchingGame = 0;
  bool operator==(const TEnteredPuzzle&) const = default;
};
