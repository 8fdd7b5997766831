#include "model/catalogue.h"

#include <algorithm>
#include <vector>

#include "model/userboard.h"
#include "store/configuration.h"
#include "store/encriptor.h"
#include "store/strutils.h"

namespace {

constexpr int kBuiltInKinds = 8;

bool IsUserGame(int game) {
  return game >= FirstUserGame && game <= LastUserGame;
}
bool IsGrid(int grid) {
  return grid >= 1 && grid <= 3;
}

// Only the puzzles' own numbers and grids are looked up: an entry such as
// "99999999_1" or "12_7" is no puzzle, whatever it holds.
std::string StoredDescription(int game, int grid) {
  if (!Store || !IsUserGame(game) || !IsGrid(grid)) return {};
  return Trim(Store->ReadString(PuzzleKey(game, grid)));
}

// Every catalogue loop stops at the last user number, whatever HighestGameNumber says.
int LastCatalogued() {
  return std::min(HighestGameNumber, LastUserGame);
}

}  // namespace

std::string GridName(int grid) {
  switch (grid) {
    case 2:
      return "6x6";
    case 3:
      return "6x8";
    default:
      return "4x6";
  }
}

TPuzzleInfo GetPuzzleInfo(int game, int grid) {
  TPuzzleInfo info;
  std::string description;
  if (game >= 1 && game <= kBuiltInKinds) {
    info.Available = IsGrid(grid);
    description = Config.Text("PUZZLE" + std::to_string(game));
  } else {
    description = StoredDescription(game, grid);
    info.Available = !description.empty();
  }
  info.Category = ExtractWord(1, description, '~');
  info.Name = ExtractWord(2, description, '~');
  if (info.Available) info.Title = info.Name + " " + GridName(grid);
  return info;
}

std::string CategoryList() {
  std::vector<std::string> categories;
  int last = LastCatalogued();
  for (int game = 1; game <= LastCatalogued(); ++game) {
    for (int grid = 1; grid <= 3; ++grid) {
      TPuzzleInfo info = GetPuzzleInfo(game, grid);
      if (!info.Available) continue;
      last = game;
      bool known = false;
      for (const std::string& category : categories) known = known || category == info.Category;
      if (!known) categories.push_back(info.Category);
      break;
    }
  }
  HighestGameNumber = last;

  std::string list;
  for (const std::string& category : categories) {
    if (!list.empty()) list += ',';
    list += category;
  }
  return list;
}

std::string CategoryGames(const std::string& category) {
  std::string pairs;
  for (int game = 1; game <= LastCatalogued(); ++game) {
    for (int grid = 1; grid <= 3; ++grid) {
      TPuzzleInfo info = GetPuzzleInfo(game, grid);
      if (!info.Available || info.Category != category) continue;
      if (!pairs.empty()) pairs += ';';
      pairs += std::to_string(game) + "," + std::to_string(grid);
    }
  }
  return pairs;
}

bool PuzzleExists(int game, int grid) {
  if (game <= kBuiltInKinds) return true;
  return !StoredDescription(game, grid).empty();
}

int FindFreeGameNumber() {
  for (int game = FirstUserGame; game <= LastUserGame; ++game) {
    bool taken = false;
    for (int grid = 1; grid <= 3; ++grid) taken = taken || !StoredDescription(game, grid).empty();
    if (!taken) return game;
  }
  return 0;
}

std::vector<std::string> SplitCategories(std::string_view list) {
  return SplitWords(list, ',', LastUserGame);
}

std::vector<TGamePair> SplitGamePairs(std::string_view pairs) {
  std::vector<TGamePair> result;
  for (const std::string& pair : SplitWords(pairs, ';', 3 * LastUserGame)) {
    TGamePair p;
    TryStrToInt(ExtractWord(1, pair, ','), p.Game);
    TryStrToInt(ExtractWord(2, pair, ','), p.Grid);
    result.push_back(p);
  }
  return result;
}
