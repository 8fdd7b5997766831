#include "model/catalogue.h"

#include <algorithm>
#include <array>
#include <vector>

#include "model/keystore.h"
#include "model/text.h"
#include "model/userboard.h"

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
std::string StoredDescription(const TCatalogue& catalogue, int game, int grid) {
  if (!catalogue.Store || !IsUserGame(game) || !IsGrid(grid)) return {};
  return Trim(catalogue.Store->ReadString(PuzzleKey(game, grid)));
}

// Every catalogue loop stops at the last user number, whatever HighestGameNumber says.
int LastCatalogued(const TCatalogue& catalogue) {
  return std::min(catalogue.HighestGameNumber, LastUserGame);
}

// The stored descriptions of all user puzzles, found in one pass over the data
// file's lines the way ReadString finds each (the first line of a name counts), so
// that a loop over the catalogue costs one pass however full the library is.
class TStoredDescriptions {
 public:
  explicit TStoredDescriptions(const TKeyStore* store) {
    if (!store) return;
    for (const std::string& line : store->Lines()) {
      const size_t eq = line.find('=');
      if (eq == std::string::npos) continue;
      const std::string_view name(line.data(), eq);
      const size_t bar = name.find('_');
      int game = 0, grid = 0;
      if (bar == std::string_view::npos || !TryStrToInt(name.substr(0, bar), game) ||
          !TryStrToInt(name.substr(bar + 1), grid))
        continue;
      if (!IsUserGame(game) || !IsGrid(grid) || PuzzleKey(game, grid) != name) continue;
      TSlot& slot = FSlots[Index(game, grid)];
      if (!slot.Seen) slot = {true, Trim(std::string_view(line).substr(eq + 1))};
    }
  }
  // Empty for a game or grid that no user puzzle can have.
  const std::string& Of(int game, int grid) const {
    static const std::string none;
    return IsUserGame(game) && IsGrid(grid) ? FSlots[Index(game, grid)].Text : none;
  }

 private:
  struct TSlot {
    bool Seen = false;
    std::string Text;
  };
  static size_t Index(int game, int grid) {
    return static_cast<size_t>((game - FirstUserGame) * 3 + grid - 1);
  }
  std::array<TSlot, (LastUserGame - FirstUserGame + 1) * 3> FSlots;
};

// The record of a game; `stored` is its stored description when it is a user puzzle.
TPuzzleInfo MakePuzzleInfo(const TCatalogue& catalogue, int game, int grid, const std::string& stored) {
  TPuzzleInfo info;
  std::string description;
  if (game >= 1 && game <= kBuiltInKinds) {
    info.Available = IsGrid(grid);
    description = catalogue.KindTexts[static_cast<std::size_t>(game - 1)];
  } else {
    description = stored;
    info.Available = !description.empty();
  }
  info.Category = ExtractWord(1, description, '~');
  info.Name = ExtractWord(2, description, '~');
  if (info.Available) info.Title = info.Name + " " + GridName(grid);
  return info;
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

TPuzzleInfo GetPuzzleInfo(const TCatalogue& catalogue, int game, int grid) {
  return MakePuzzleInfo(catalogue, game, grid, StoredDescription(catalogue, game, grid));
}

std::string CategoryList(TCatalogue& catalogue) {
  const TStoredDescriptions stored(catalogue.Store);
  std::vector<std::string> categories;
  const int end = LastCatalogued(catalogue);
  int last = end;
  for (int game = 1; game <= end; ++game) {
    for (int grid = 1; grid <= 3; ++grid) {
      TPuzzleInfo info = MakePuzzleInfo(catalogue, game, grid, stored.Of(game, grid));
      if (!info.Available) continue;
      last = game;
      bool known = false;
      for (const std::string& category : categories) known = known || category == info.Category;
      if (!known) categories.push_back(info.Category);
      break;
    }
  }
  catalogue.HighestGameNumber = last;

  std::string list;
  for (const std::string& category : categories) {
    if (!list.empty()) list += ',';
    list += category;
  }
  return list;
}

std::string CategoryGames(const TCatalogue& catalogue, const std::string& category) {
  const TStoredDescriptions stored(catalogue.Store);
  std::string pairs;
  for (int game = 1; game <= LastCatalogued(catalogue); ++game) {
    for (int grid = 1; grid <= 3; ++grid) {
      TPuzzleInfo info = MakePuzzleInfo(catalogue, game, grid, stored.Of(game, grid));
      if (!info.Available || info.Category != category) continue;
      if (!pairs.empty()) pairs += ';';
      pairs += std::to_string(game) + "," + std::to_string(grid);
    }
  }
  return pairs;
}

bool PuzzleExists(const TCatalogue& catalogue, int game, int grid) {
  if (game <= kBuiltInKinds) return true;
  return !StoredDescription(catalogue, game, grid).empty();
}

int FindFreeGameNumber(const TCatalogue& catalogue) {
  const TStoredDescriptions stored(catalogue.Store);
  for (int game = FirstUserGame; game <= LastUserGame; ++game) {
    bool taken = false;
    for (int grid = 1; grid <= 3; ++grid) taken = taken || !stored.Of(game, grid).empty();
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
