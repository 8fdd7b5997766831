// Starting and ending games: StartGame, the confirmation, titles, menu states and
// the Select game menu.
#include <QMenu>
#include <QStatusBar>
#include <algorithm>

#include "app/boardframe.h"
#include "app/mainwindow.h"
#include "app/startup.h"
#include "dialogs/adjigdlg.h"
#include "dialogs/jigsdlg.h"
#include "dialogs/piclibrary.h"
#include "model/catalogue.h"
#include "store/configuration.h"
#include "store/encriptor.h"
#include "store/session.h"
#include "store/sessioncore.h"
#include "store/strutils.h"
#include "ui/accessible.h"
#include "ui/boardview.h"
#include "ui/msgdlg.h"
#include "ui/tipbanner.h"
#include "ui/uitext.h"
#include "ui/zoom.h"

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
  Session().Config.Jig = Session().PendingPicture.PicFile;
  Session().Config.JigGrid = Session().PendingPicture.ShowGrid;
  Session().CurrentDifficulty = Session().PendingPicture.Difficulty;
  Session().Config.JigName = Session().PendingPicture.PicName;
  game = Session().PendingPicture.Difficulty + 1;
  // A damaged library entry names no grid of ours; the dialog listed it as 4x6, and
  // that is what is played rather than an empty board.
  grid = Session().PendingPicture.Grid >= 1 && Session().PendingPicture.Grid <= 3
             ? Session().PendingPicture.Grid
             : 1;
  Session().PendingPicture.Pending = false;
}

// Holds a window's painting while its board is taken down and built again, then paints
// it once: a shown window would otherwise repaint the cells of every control it frees
// and builds, and show the board half built.
class THeldPainting {
 public:
  explicit THeldPainting(QWidget& window) : FWindow(window), FHeld(window.updatesEnabled()) {
    if (FHeld) FWindow.setUpdatesEnabled(false);
  }
  ~THeldPainting() {
    if (FHeld) FWindow.setUpdatesEnabled(true);
  }
  THeldPainting(const THeldPainting&) = delete;
  THeldPainting& operator=(const THeldPainting&) = delete;

 private:
  QWidget& FWindow;
  bool FHeld;
};

}  // namespace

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
  if (Session().PictureMode && Session().PendingPicture.Pending) TakePendingPicture(game, grid);
  // With its picture gone a picture game plays another picture at that one's size, at a
  // difficulty of the picture games.
  const std::optional<TPictureReplacement> replaced = ReplaceMissingPicture();
  if (replaced) {
    grid = replaced->Grid;
    const int difficulty = game ? game : Session().CurrentGame;
    if (difficulty < 1 || difficulty > 5) game = 1;
  }
  if (options.NewColours) FColourDraw = DrawColourSet();
  BeginGame(SetupFor(game, grid, options), options);
  if (replaced) FStatus->Show(TStatusPanel::Hint, replaced->Notice);
}

TGameSetup TPuz1::SetupFor(int game, int grid, const TStartOptions& options) const {
  TGameSetup setup;
  const TPuzzleId& shown = Game().Setup().Puzzle;
  if (game == 0 && grid == 0 && Board() && shown.IsUser() && shown.Game == 0) {
    // A puzzle known only by its rings has no number to start it by again.
    setup.Puzzle = shown;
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
  setup.ColourSet = FColourDraw;
  if (options.Shuffle)
    setup.Shuffle = NewShuffleRecipe(options.Demo ? 0 : ShuffleTurnsOf(ReadShuffleLevel(*Session().Store)));
  return setup;
}

void TPuz1::ChooseShuffleLevel(TShuffleLevel level) {
  WriteShuffleLevel(*Session().Store, level);
  Session().Store->Flush(false);
  FMenus->TickShuffleLevel(level);
  NewGameItemClick();
}

void TPuz1::BeginGame(const TGameSetup& setup, TStartOptions options) {
  const THeldPainting held(*this);
  // Controls built in a hidden panel come up with it at once (ShowPlayState shows it); shown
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
  ShowPlayState();
  PlayMenuStates();
  FMenus->TickShownPuzzle(Session().CurrentGame, Session().CurrentGrid);
  StartMusic();
  // Screen readers: a new board to play.
  if (GameInPlay()) Announce(this, NewGameAnnouncement(Q(info.Title), Board()->Rows, Board()->Cols));
}

void TPuz1::ShowGameTitle(const TPuzzleInfo& info, int grid) {
  if (FPlay.Builder().Active()) {
    setWindowTitle(Q(Session().Store->ReadString("BUILDER") + " [" + FPlay.Builder().PuzzleName() + " " +
                     GridName(grid ? grid : Session().CurrentGrid) + "]"));
  } else if (Session().PictureMode) {
    setWindowTitle(Q(Session().Store->ReadString("PRODUCT") + " [" + Session().Config.JigName + ", " +
                     DifficultyWord(Session().CurrentGame) + "]"));
    Session().CurrentDifficulty = Session().CurrentGame;
  } else if (Game().Setup().Puzzle.IsUser() && Game().Setup().Puzzle.Game == 0) {
    // A puzzle from a game code that none of the player's own puzzles matches.
    setWindowTitle(Q(Session().Store->ReadString("PRODUCT")) + QStringLiteral(" [") +
                   TxtOr("SHAREDPZLTTL", QT_TRANSLATE_NOOP("Torvane", "Shared puzzle")) +
                   QStringLiteral(" ") + Q(GridName(Game().Setup().Puzzle.Grid)) + QStringLiteral("]"));
  } else {
    setWindowTitle(Q(Session().Store->ReadString("PRODUCT") + " [" + info.Title + "]"));
  }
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
  if (!ExecuteAddJigDlg(MessageAnchor(this))) return;
  // The new picture comes up at once, as if chosen in Select game at the difficulty and grid
  // lines in use: it is the library's last entry, in the first slot that was free.
  const std::vector<TLibraryPicture> library = ListPictureLibrary();
  if (library.empty()) return;
  const TLibraryPicture& added = library.back();
  TPendingPicture choice;
  choice.Pending = true;
  choice.PicFile = added.File;
  choice.PicName = added.Display();
  choice.ShowGrid = Session().Config.JigGrid;
  choice.Difficulty = std::clamp(Session().CurrentDifficulty - 1, 0, 4);
  choice.Grid = added.Grid;
  Session().PendingPicture = choice;
  StartGame(0, 0, {.NewColours = true});
  SaveState();
}

void TPuz1::ShowTip() {
  FTip->ShowOver(FStatus->HintArea(*this),
                 TxtOr("TIPTXT", QT_TRANSLATE_NOOP(
                                     "Torvane", "Stuck? Press H for a hint: the rotor to turn next glows.")));
}
