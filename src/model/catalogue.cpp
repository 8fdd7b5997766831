#include "model/catalogue.h"

#include <vector>

#include "model/userboard.h"
#include "store/configuration.h"
#include "store/encriptor.h"
#include "store/strutils.h"

namespace {

constexpr int kBuiltInKinds = 8;
constexpr int kFirstUserGame = 9, kLastUserGame = 100;

std::string StoredDescription(int game, int grid) {
  if (!Store) return {};
  return Trim(Store->ReadString(PuzzleKey(game, grid)));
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
    info.Available = grid >= 1 && grid <= 3;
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
  int last = HighestGameNumber;
  for (int game = 1; game <= HighestGameNumber; ++game) {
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
  for (int game = 1; game <= HighestGameNumber; ++game) {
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
  for (int game = kFirstUserGame; game <= kLastUserGame; ++game) {
    bool taken = false;
    for (int grid = 1; grid <= 3; ++grid) taken = taken || !StoredDescription(game, grid).empty();
    if (!taken) return game;
  }
  return 0;
}
