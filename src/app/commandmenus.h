#pragma once
// The window's menus, built from one table of commands: each command's item name,
// caption, keys, picture and menu. The menus hand a chosen command to the window,
// show which commands can be given, and carry the Select game submenu of the
// numbered puzzles.
#include <QObject>
#include <functional>

#include "app/windowgeometry.h"
#include "game/shufflelevel.h"
#include "play/play.h"

class QAction;
class QMenu;
class QMenuBar;
class QWidget;

// clang-format off
#define TORVANE_COMMANDS(X) \
  X(NewGame) X(Restart) X(SelectGame) X(Shuffle) X(ShuffleGentle) X(ShuffleMedium) X(ShuffleFull) \
  X(AddPicture) X(ShowDemo) X(Undo) X(Redo) X(Pause) \
  X(Hint) X(Solve) X(CopyCode) X(EnterCode) X(BestResults) X(CreatePuzzle) X(DeletePuzzle) \
  X(EditPuzzle) X(RenamePuzzle) X(DropPuzzle) X(SavePuzzle) X(Options) X(Exit) X(ZoomIn) \
  X(ZoomOut) X(ActualSize) X(HomePage) X(OtherGames) X(Emailme) X(HelpContents) X(About)
// clang-format on
#define TORVANE_COMMAND_ENUM(name) name,
enum class TCommand { TORVANE_COMMANDS(TORVANE_COMMAND_ENUM) };
#undef TORVANE_COMMAND_ENUM

enum class TMenuId { Game, View, Web, Help };
// The menu a command is given from.
TMenuId MenuOf(TCommand command);

class TCommandMenus : public QObject {
 public:
  using TRun = std::function<void(TCommand)>;
  // A menu is about to open.
  using TOpening = std::function<void(TMenuId)>;
  // A puzzle of the Select game submenu was chosen.
  using TPuzzleChosen = std::function<void(int game, int grid)>;

  TCommandMenus(QMenuBar& bar, TRun run, TOpening opening, TPuzzleChosen chosen);

  // An item or a menu's title by its name ("UndoItem", "GameItem").
  QAction* Item(const char* name) const;
  QAction* Action(TCommand command) const;
  QMenu* SelectMenu() const { return FSelectMenu; }

  // The captions of the data file's language, and the items of the family played.
  void ApplyTexts(bool pictureMode);
  // The numbered puzzles of the catalogue, in groups by category or in one list, in
  // place of any there were; none in picture mode.
  void BuildSelectMenu(bool grouping, bool pictureMode);
  // Ticks the puzzle on screen.
  void TickShownPuzzle(int game, int grid);
  // Ticks the level of shuffle new games get.
  void TickShuffleLevel(TShuffleLevel level);
  void ShowStates(const TCommandStates& commands);
  void ShowZoomStates(const TZoomStates& zoom);

 private:
  void ClearSelectMenu();

  QWidget& FWindow;
  QMenu* FSelectMenu = nullptr;
  TPuzzleChosen FChosen;
};
