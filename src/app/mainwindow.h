#pragma once
// The main window: the menus, the status bar, and the game flow that ties the
// board in play to the objects that hold the rest of the state: the board frame
// widget (border and board panel, boardframe.h) and the play layer (play/play.h),
// which also holds the builder and the demo player. The members live in several files by concern:
// start-up, menus and layout (mainwindow.cpp), game flow (mainwindow_game.cpp),
// moves (mainwindow_moves.cpp), the commands of the game in play: undo, redo,
// restart, pause, the clock, game codes, best results and resuming
// (mainwindow_play.cpp), demo (mainwindow_demo.cpp), builder
// (mainwindow_builder.cpp), sound (mainwindow_sound.cpp), the web and help
// commands (mainwindow_web.cpp) and Hint and Solve (mainwindow_hint.cpp). The game in
// play and its flow belong to the play layer (play/play.h): the window forwards the
// player's input to it, shows what it reports and asks the questions it has.
#include <QMainWindow>
#include <QPointer>
#include <QTimer>
#include <memory>
#include <string>
#include <vector>

#include "app/boardscreen.h"
#include "app/commandmenus.h"
#include "app/demostop.h"
#include "app/qtplay.h"
#include "app/statusline.h"
#include "app/windowgeometry.h"
#include "game/best.h"
#include "game/cursor.h"
#include "game/game.h"
#include "game/shufflelevel.h"
#include "model/board.h"
#include "play/play.h"
#include "ui/ctls.h"

class QAction;
class QLabel;
class QMenu;
class TBoardFrame;
class TBuilderOverlay;
class TCelebration;
class TRingOverlay;
class TTipBanner;
struct TPuzzleInfo;
struct TRingPreview;
class TMediaPlayer;
struct TMusicState;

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

  // Hint and Solve (mainwindow_hint.cpp)
  const TThreadSolveWorker& Worker() const { return FWorker; }
  // The turn the last hint showed, until the board changes.
  const std::optional<TSolverTurn>& ShownHint() const { return FPlay.ShownHint(); }
  int HintsUsed() const { return FPlay.HintsUsed(); }

  // Builder
  void BuilderRotorClick(QObject* button, Qt::MouseButton mouseButton);
  void BuilderTileClick(QObject* control);
  void BuilderTileHover(QObject* control, bool entering);
  // The pick order and the finished rings over the board; nothing outside the builder.
  void ShowBuilderMarks();
  TBuilderOverlay* BuilderOverlay() const;

  // Sound and music
  void PlaySoundFile(const std::string& file);
  void StartMusic();
  void StopMusic();
  void MediaPlayerNotify();

  // The one-time tip, over the status line: it asks nothing, so play goes on.
  void ShowTip();
  TTipBanner* TipBanner() const { return FTip; }

  // State the tests and the other parts of the window look at.
  // The board on screen, or none: the game object owns it (StartGame has it made,
  // FreeBoardView drops it); the builder and the demo work on it too.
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
  int MoveCount() const { return FPlay.TurnsMade(); }
  TMusicState& Music() { return *FMusic; }

 protected:
  void closeEvent(QCloseEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void changeEvent(QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void CreatePanels();
  void LayoutWindow();
  void GiveFrameItsRoom();
  // The hint panel of the status bar takes the width the counter and the clock leave.
  void LayoutStatusBar();

  // The board laid out anew at the session's zoom, and what stands over it.
  void RelayoutBoard();
  // The setup StartGame plays: game and grid (0: the current ones) of this family.
  // shuffle: the shuffle of a game to play at the player's level; a demonstration's is full.
  TGameSetup SetupFor(int game, int grid, const TStartOptions& options) const;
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
  // A game the player is playing: shuffled, not won, neither the builder nor the demo.
  bool GameInPlay() const { return FPlay.InPlay(); }
  void CopyCodeItemClick();
  void PlayTurnSound(TTurnDir dir);
  void ShowWinMessage();
  // The clock waits while the window is minimised, inactive or paused.
  void FollowWindowFocus();
  void ShowPaused(bool paused);
  // The counter, the clock and the pause of the board just put up.
  void ShowPlayState();
  // The game kept at the last close; false when there is none that can be shown.
  bool ResumeKeptGame();
  // On close: keeps the game in play when the option is on, or forgets any kept one.
  void KeepOrForgetGame();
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
  // The status line's text in place of the default one while a hint is shown, searched
  // for or a solve plays; otherwise when none of them is.
  std::string HintStatus(const std::string& otherwise) const;

  // Panels of the window
  std::unique_ptr<TBoardScreen> FScreen;  // everything below the menu bar and above the status bar
  TCommandMenus* FMenus = nullptr;        // children of the menu bar and the status bar
  TStatusLine* FStatus = nullptr;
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

  std::unique_ptr<TMediaPlayer> MediaPlayer;
  std::unique_ptr<TMusicState> FMusic;
  bool FShown = false;
};
