// Starting games: StartGame and the question before it, the board put on screen and its
// title, the shuffle level, and the Select game and Add picture commands.

#include "app/boardframe.h"
#include "app/gamechoice.h"
#include "app/gamemusic.h"
#include "app/mainwindow.h"
#include "dialogs/adjigdlg.h"
#include "dialogs/jigsdlg.h"
#include "store/configuration.h"
#include "store/encriptor.h"
#include "store/session.h"
#include "store/sessioncore.h"
#include "ui/accessible.h"
#include "ui/boardview.h"
#include "ui/heldpainting.h"
#include "ui/msgdlg.h"
#include "ui/uitext.h"

bool TPuz1::ConfirmAbandon() {
  return FPlay.ConfirmAbandon();
}

bool TPuz1::Idle() const {
  const TPlayMode mode = FPlay.Mode();
  return mode == TPlayMode::Idle || mode == TPlayMode::Demo || mode == TPlayMode::Won;
}

bool TPuz1::Confirm(TQuestion question) {
  if (FAsker) return FAsker->Confirm(question);
  switch (question) {
    case TQuestion::AbandonGame:
      return ShowMessageDialog(MessageAnchor(this), TMsgKind::Confirmation,
                               Txt(FPlay.Builder().Active() ? "DROPBUILDER" : "NEWGAMETXT"));
    case TQuestion::DeletePuzzle:
      return ShowMessageDialog(MessageAnchor(this), TMsgKind::Confirmation, Txt("DELBLDTXT"));
    case TQuestion::RestartGame:
      break;
  }
  return ShowMessageDialog(
      MessageAnchor(this), TMsgKind::Confirmation,
      TxtOr("RESTARTTXT", QT_TRANSLATE_NOOP("Torvane",
                                            "Start this game again from its shuffled board?~"
                                            "Your turns and the time so far will be lost.")));
}

int TPuz1::ColourSet() const {
  return FPlay.Builder().Active() ? 3 : FColourDraw;
}

void TPuz1::StartGame(int game, int grid, TStartOptions options) {
  // The board is not freed under a slide that still moves its pieces; nothing can ask
  // for it then unless a nested event loop slipped in.
  if (FScreen->Sliding()) return;
  // A solve's timer would go on turning under the question.
  FPlay.StopSolve();
  if (!options.Agreed && !ConfirmAbandon()) {
    if (Session().PictureMode && Session().PendingPicture.Pending) Session().PendingPicture.Pending = false;
    return;
  }
  const std::optional<QString> notice = ResolvePicture(game, grid);
  if (options.NewColours) FColourDraw = DrawColourSet();
  BeginGame(SetupFor(game, grid, Board() ? &Game().Setup().Puzzle : nullptr, FColourDraw, options.Shuffle,
                     options.Demo),
            options);
  if (notice) FStatus->Show(TStatusPanel::Hint, *notice);
}

void TPuz1::ChooseShuffleLevel(TShuffleLevel level) {
  WriteShuffleLevel(*Session().Store, level);
  Session().Store->Flush(false);
  FMenus->TickShuffleLevel(level);
  NewGameItemClick();
}

void TPuz1::BeginGame(const TGameSetup& setup, TStartOptions options) {
  const THeldPainting held(*this);
  // Controls built in a hidden panel come up with it at once (ShowGame shows it); shown
  // one by one under the pointer, each would ask the window system where the pointer is.
  FScreen->BoardPanel()->hide();
  FScreen->Free();
  if (options.Shuffle) SetHint(Session().Config.Text("RANDTXT"));
  FStarting = options;
  if (options.Builder)
    FPlay.StartBuilder(setup, PuzzleToBuild(setup, options.Puzzle));
  else
    FPlay.Start(setup, options.Demo      ? TStartKind::Demo
                       : options.Shuffle ? TStartKind::Shuffled
                                         : TStartKind::Ordered);
}

void TPuz1::BoardReplaced() {
  RecordGameOnScreen(Game().Setup().Puzzle);
  ShowGame(FStarting);
}

void TPuz1::ShowGame(TStartOptions options) {
  // A maximised window keeps its size and the board fills it; otherwise the window
  // follows the board.
  FGeometry.ZoomForNewBoard();
  FScreen->BuildTiles(
      ColourSet(), options.Builder, [this](QObject* c) { BuilderTileClick(c); },
      [this](QObject* c, bool entering) { BuilderTileHover(c, entering); });
  LayoutWindow();
  const TPuzzleInfo info = GetPuzzleInfo(Session().CurrentGame, Session().CurrentGrid);
  ShowGameTitle(info, 0);

  SetHint(DefaultHint());
  if (!Session().PictureMode || options.Shuffle)
    FScreen->BuildRotorButtons(
        FPlay.Builder().Active(), Idle(), [this](QObject* b, bool entering) { RotorHover(b, entering); },
        [this](QObject* b, Qt::MouseButton m) {
          FPlay.Builder().Active() ? BuilderRotorClick(b, m) : RotorClick(b, m);
        });
  ShowBuilderMarks();
  // A new board is never paused; its clock stands as the game object has it.
  FScreen->Frame().CoverBoard(false, {});
  FStatus->ShowTurns(Game().Counter());
  FStatus->ShowClock();
  ShowPar();
  PlayMenuStates();
  FMenus->TickShownPuzzle(Session().CurrentGame, Session().CurrentGrid);
  FMusic.Start(Idle() || FPlay.Builder().Active());
  // Screen readers: a new board to play.
  if (FPlay.InPlay()) Announce(this, NewGameAnnouncement(Q(info.Title), Board()->Rows, Board()->Cols));
}

void TPuz1::ShowGameTitle(const TPuzzleInfo& info, int grid) {
  setWindowTitle(GameTitle(info, grid, FPlay.Builder(), Game().Setup().Puzzle));
  if (Session().PictureMode && !FPlay.Builder().Active()) Session().CurrentDifficulty = Session().CurrentGame;
}

void TPuz1::NewGameItemClick() {
  StartGame(0, 0, {.Shuffle = true});
}

void TPuz1::SelectGameItemClick() {
  if (!Session().PictureMode) return;  // numbered puzzles choose from the submenu
  const std::optional<TPendingPicture> choice = ExecuteJigsDlg(MessageAnchor(this));
  if (!choice) return;
  Session().PendingPicture = *choice;  // the game start takes it over
  StartGame(0, 0, {.NewColours = true});
  SaveState();
}

void TPuz1::AddpictureItemClick() {
  if (!Session().PictureMode) return;
  // The new picture comes up at once.
  if (!ExecuteAddJigDlg(MessageAnchor(this)) || !ChooseAddedPicture()) return;
  StartGame(0, 0, {.NewColours = true});
  SaveState();
}
