#pragma once
// The main window: the wiring between the play layer (play/play.h), which owns the game
// in play and its flow, and the widgets that show it: the menus built from one table of
// commands (commandmenus.h), the status line (statusline.h), the board on screen
// (boardscreen.h) and the window's size and place (windowgeometry.h). The window forwards
// the player's input to the play layer and shows what its view hears. Its members live
// in several files by concern: start-up, commands and layout (mainwindow.cpp), starting
// games (mainwindow_game.cpp), moves and keys (mainwindow_moves.cpp), the game in play
// (mainwindow_play.cpp), hint and solve (mainwindow_hint.cpp), options and language
// (mainwindow_web.cpp), the demo (mainwindow_demo.cpp) and the builder
// (mainwindow_builder.cpp).
#include <QMainWindow>
#include <QPointer>
#include <QTimer>
#include <memory>
#include <string>

#include "app/boardscreen.h"
#include "app/commandmenus.h"
#include "app/demostop.h"
#include "app/gamemusic.h"
#include "app/qtplay.h"
#include "app/statusline.h"
#include "app/windowgeometry.h"
#include "game/shufflelevel.h"
#include "model/board.h"
#include "play/play.h"

class TBuilderOverlay;
class TTipBanner;
struct TPuzzleInfo;

// What kind of board StartGame puts up; none set is the ordered board, idle, in the
// colours it had.
struct TStartOptions {
  bool Shuffle = false;     // shuffled, to be played (or watched, with Demo)
  bool NewColours = false;  // draw the colour set anew
  bool Builder = false;     // the unshuffled board, for the builder
  bool Demo = false;        // a demonstration runs on it once it is shown
  bool Agreed = false;      // the player has already agreed to leave the board: no question
  // The puzzle the builder opens: the category and name entered for it, or none, when
  // the catalogue's are taken.
  TEnteredPuzzle Puzzle = {};
};

// The puzzle a builder start on setup opens: the one entered, else the catalogue's.
TEnteredPuzzle PuzzleToBuild(const TGameSetup& setup, const TEnteredPuzzle& entered);

class TPuz1 : public QMainWindow, private TPlayView, private TPlayAsker {
  Q_OBJECT

 public:
  // Builds the window and shows the game kept at the last close, or else the last
  // game ordered and idle. The data file must be open and its configuration loaded.
  // The clock of the games reads now; the deferred parts of play wait as timings say
  // (tests give a fake clock and shorter waits).
  explicit TPuz1(TTimeSource now = SteadyMilliseconds, TPlayTimings timings = {});
  ~TPuz1() override;
  // Who answers the play layer's questions: none, the message dialogs (tests script them).
  void SetAsker(TPlayAsker* asker) { FAsker = asker; }

  // Game flow
  void StartGame(int game, int grid, TStartOptions options = {});
  bool ConfirmAbandon();
  int ColourSet() const;
  void SaveState();
  void SetHint(const std::string& text);

  // Menu commands
  void NewGameItemClick();
  void SelectGameItemClick();
  void AddpictureItemClick();
  void ShowDemoItemClick();
  void CreatePuzzleItemClick();
  void DeletePuzzleItemClick();
  void EditPuzzleItemClick();
  void RenamePuzzleItemClick();
  void DropPuzzleItemClick();
  void SavePuzzleItemClick();
  void GameItemClick();
  void OptionsItemClick();
  // A command of the menus (or of its keys).
  void Run(TCommand command);
  // Shows the texts of the language the data file has just been rewritten in.
  void ApplyLanguage();
  void PauseItemClick();
  void EnterCodeItemClick();
  void BestResultsItemClick();
  // The player chose a zoom (percent): the board and the window follow.
  void ZoomTo(int percent);

  // Moves
  void RotorClick(QObject* button, Qt::MouseButton mouseButton);
  void RotorHover(QObject* button, bool entering);
  void BorderHover(QObject* control, bool entering);

  const TThreadSolveWorker& Worker() const { return FWorker; }

  // Builder
  void BuilderRotorClick(QObject* button, Qt::MouseButton mouseButton);
  void BuilderTileClick(QObject* control);
  void BuilderTileHover(QObject* control, bool entering);
  // The pick order and the finished rings over the board; nothing outside the builder.
  void ShowBuilderMarks();
  TBuilderOverlay* BuilderOverlay() const;

  TTipBanner* TipBanner() const { return FTip; }

  // State the tests and the other parts of the window look at.
  // The board on screen, or none: the game object owns it (StartGame has it made); the
  // builder and the demo work on it too.
  TBoard* Board() const { return FPlay.Game().Board(); }
  const TGame& Game() const { return FPlay.Game(); }
  const TPlay& Play() const { return FPlay; }
  bool Paused() const { return FPlay.Mode() == TPlayMode::Paused; }
  // No game is in progress: an ordered board, the demo, a won or solved board.
  bool Idle() const;
  TBoardScreen& Screen() { return *FScreen; }
  const TStatusLine& Status() const { return *FStatus; }
  const TCommandMenus& Menus() const { return *FMenus; }
  const TBuilder& Builder() const { return FPlay.Builder(); }
  TDemoPlayer& Demo() { return FPlay.Demo(); }
  TMusicState& Music() { return FMusic.State(); }

 protected:
  void closeEvent(QCloseEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void changeEvent(QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void LayoutWindow();

  // The board laid out anew at the session's zoom, and what stands over it.
  void RelayoutBoard();
  // New games from now on get this level's shuffle; one starts at once.
  void ChooseShuffleLevel(TShuffleLevel level);
  // The par panel: shown for a short shuffle, with its par once known.
  void ShowPar();
  // Replaces the board on screen by the game object's board of setup.
  void BeginGame(const TGameSetup& setup, TStartOptions options);
  // Puts the game object's board on screen, with its title, menus and status.
  void ShowGame(TStartOptions options);
  // The title of the game on screen; gridArg is StartGame's grid (0: the current one).
  void ShowGameTitle(const TPuzzleInfo& info, int gridArg);
  // The menus show which commands the state of play allows.
  void PlayMenuStates();
  // The clock waits while the window is minimised, inactive or paused.
  void FollowWindowFocus();
  void ShowPaused(bool paused);
  // The game kept at the last close; false when there is none that can be shown.
  bool ResumeKeptGame();
  // A key of keyboard play: true when it was one and did its part.
  bool PlayKey(int key, Qt::KeyboardModifiers modifiers);
  // The status text shown when the pointer leaves a control.
  std::string DefaultHint() const;
  void BuilderMenuStates();
  void ReskinBuilderButton(TCustBtn* button, const QString& code);
  // Whether event, on its way to receiver, is the player's sign to stop the
  // demonstration (a key or a click meant for the demonstration's board).
  bool StopsDemo(const QObject* receiver, const QEvent& event) const;
  // The demonstration's and the builder's side of the view.
  void DemoRotorShown(int row, int col, bool on) override;
  void DemoPress(int row, int col, TTurnDir dir, bool down) override;
  void DemoEnded() override;
  void BuilderChanged() override;
  void PuzzlesChanged(int filedGame) override;
  void Retext() override;
  // The play layer's view of the window.
  void BoardReplaced() override;
  void PiecesMoved(TMoveKind kind, const TChange& change) override;
  void ModeChanged(TPlayMode mode) override;
  void HintChanged(const std::optional<TSolverTurn>& before, const std::optional<TSolverTurn>& now) override;
  void Thinking() override;
  void Won(const TWinResult& result) override;
  void ParKnown(const TPar&) override { ShowPar(); }
  void Celebrate(const TWinResult& result) override;
  void MessageWanted(TPlayMessage message) override;
  void SolvePace(const std::optional<TSlidePace>& pace) override;
  void StoreChanged() override;
  int SlidePitch() const override;
  TSlidePace NormalPace() const override;
  // The play layer's questions, asked with the message dialog, the builder's menu and
  // the puzzle properties dialog.
  bool Confirm(TQuestion question) override;
  TBuilderCommand ChooseBuilderCommand(int row, int col, TBuilderMenuKind kind) override;
  std::optional<TEnteredPuzzle> EnterPuzzle(const std::optional<TEnteredPuzzle>& renaming) override;

  // Panels of the window
  std::unique_ptr<TBoardScreen> FScreen;  // everything below the menu bar and above the status bar
  TCommandMenus* FMenus = nullptr;        // child of the menu bar
  TStatusLine* FStatus = nullptr;         // child of the status bar
  TWindowGeometry FGeometry{*this, [this] { return Board(); }};

  TTipBanner* FTip = nullptr;  // child of the window, over the status bar
  int FColourDraw = 0;         // the colour set 0..2 drawn for the games to come
  QPointer<TBuilderOverlay> FBuilderOverlay;

  // What the next game start puts up, for the board the play layer reports.
  TStartOptions FStarting;
  TPlayAsker* FAsker = nullptr;
  TQtPlayTimers FTimers;
  TThreadSolveWorker FWorker;
  // Declared after its timers and worker: destroyed first, while they still stand.
  TPlay FPlay;
  // Watches for the player's sign to stop a demonstration; goes before the play layer.
  std::unique_ptr<TDemoStopSign> FDemoStop;

  TGameMusic FMusic;
  bool FShown = false;
};
