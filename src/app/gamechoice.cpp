#include "app/gamechoice.h"

#include <algorithm>

#include "app/startup.h"
#include "dialogs/piclibrary.h"
#include "game/shufflelevel.h"
#include "model/catalogue.h"
#include "play/builder.h"
#include "store/configuration.h"
#include "store/encriptor.h"
#include "store/session.h"
#include "store/sessioncore.h"
#include "ui/boardview.h"
#include "ui/uitext.h"

namespace {

std::string DifficultyWord(int game) {
  static const char* const words[] = {
      QT_TRANSLATE_NOOP("Torvane", "normal"), QT_TRANSLATE_NOOP("Torvane", "hard"),
      QT_TRANSLATE_NOOP("Torvane", "medium"), QT_TRANSLATE_NOOP("Torvane", "very hard"),
      QT_TRANSLATE_NOOP("Torvane", "crazy")};
  return game >= 1 && game <= 5 ? S(Tr(words[game - 1])) : "";
}

// The picture the select game dialog chose becomes the current one; its difficulty
// and size are the game and grid to start.
void TakePendingPicture(int& game, int& grid) {
  TPendingPicture& pending = Session().PendingPicture;
  Session().Config.Jig = pending.PicFile;
  Session().Config.JigGrid = pending.ShowGrid;
  Session().CurrentDifficulty = pending.Difficulty;
  Session().Config.JigName = pending.PicName;
  game = pending.Difficulty + 1;
  // A damaged library entry names no grid of ours; the dialog listed it as 4x6, and
  // that is what is played rather than an empty board.
  grid = pending.Grid >= 1 && pending.Grid <= 3 ? pending.Grid : 1;
  pending.Pending = false;
}

}  // namespace

std::optional<QString> ResolvePicture(int& game, int& grid) {
  if (Session().PictureMode && Session().PendingPicture.Pending) TakePendingPicture(game, grid);
  // With its picture gone a picture game plays another picture at that one's size, at a
  // difficulty of the picture games.
  const std::optional<TPictureReplacement> replaced = ReplaceMissingPicture();
  if (!replaced) return std::nullopt;
  grid = replaced->Grid;
  const int difficulty = game ? game : Session().CurrentGame;
  if (difficulty < 1 || difficulty > 5) game = 1;
  return replaced->Notice;
}

TGameSetup SetupFor(int game, int grid, const TPuzzleId* shown, int colourSet, bool shuffle, bool demo) {
  TGameSetup setup;
  if (game == 0 && grid == 0 && shown && shown->IsUser() && shown->Game == 0) {
    // A puzzle known only by its rings has no number to start it by again.
    setup.Puzzle = *shown;
  } else {
    const TConfiguration& config = Session().Config;
    TPuzzleId& puzzle = setup.Puzzle;
    puzzle.Family = PictureFileExists() ? TFamily::Picture : TFamily::Numbered;
    puzzle.Game = game ? game : std::max(Session().CurrentGame, 1);
    puzzle.Grid = grid ? grid : std::max(Session().CurrentGrid, 1);
    if (puzzle.Family == TFamily::Picture) {
      puzzle.PicFile = config.Jig;
      puzzle.PicName = config.JigName;
      puzzle.ShowGrid = config.JigGrid;
    }
  }
  setup.ColourSet = colourSet;
  if (shuffle)
    setup.Shuffle = NewShuffleRecipe(demo ? 0 : ShuffleTurnsOf(ReadShuffleLevel(*Session().Store)));
  return setup;
}

bool ChooseAddedPicture() {
  // The library's last entry, in the first slot that was free.
  const std::vector<TLibraryPicture> library = ListPictureLibrary();
  if (library.empty()) return false;
  const TLibraryPicture& added = library.back();
  TPendingPicture choice;
  choice.Pending = true;
  choice.PicFile = added.File;
  choice.PicName = added.Display();
  choice.ShowGrid = Session().Config.JigGrid;
  choice.Difficulty = std::clamp(Session().CurrentDifficulty - 1, 0, 4);
  choice.Grid = added.Grid;
  Session().PendingPicture = choice;
  return true;
}

QString GameTitle(const TPuzzleInfo& info, int grid, const TBuilder& builder, const TPuzzleId& shown) {
  const TEncriptor& store = *Session().Store;
  if (builder.Active())
    return Q(store.ReadString("BUILDER") + " [" + builder.PuzzleName() + " " +
             GridName(grid ? grid : Session().CurrentGrid) + "]");
  if (Session().PictureMode)
    return Q(store.ReadString("PRODUCT") + " [" + Session().Config.JigName + ", " +
             DifficultyWord(Session().CurrentGame) + "]");
  if (shown.IsUser() && shown.Game == 0)
    // A puzzle from a game code that none of the player's own puzzles matches.
    return Q(store.ReadString("PRODUCT")) + QStringLiteral(" [") +
           TxtOr("SHAREDPZLTTL", QT_TRANSLATE_NOOP("Torvane", "Shared puzzle")) + QStringLiteral(" ") +
           Q(GridName(shown.Grid)) + QStringLiteral("]");
  return Q(store.ReadString("PRODUCT") + " [" + info.Title + "]");
}
