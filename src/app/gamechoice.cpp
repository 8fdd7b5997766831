#include "app/gamechoice.h"

#include <algorithm>

#include "dialogs/piclibrary.h"
#include "model/catalogue.h"
#include "play/builder.h"
#include "store/configuration.h"
#include "store/encriptor.h"
#include "store/session.h"
#include "store/sessioncore.h"
#include "ui/uitext.h"

namespace {

std::string DifficultyWord(int game) {
  static const char* const words[] = {
      QT_TRANSLATE_NOOP("Torvane", "normal"), QT_TRANSLATE_NOOP("Torvane", "hard"),
      QT_TRANSLATE_NOOP("Torvane", "medium"), QT_TRANSLATE_NOOP("Torvane", "very hard"),
      QT_TRANSLATE_NOOP("Torvane", "crazy")};
  return game >= 1 && game <= 5 ? S(Tr(words[game - 1])) : "";
}

}  // namespace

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
