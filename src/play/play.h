#pragma once
// The play layer: the game in play and the flow around it, free of any front end.
// TPlay owns the game (board, history, clock), the hint player, the one mode of play,
// the hints taken and the one shown, the one-time tip's count and the result of the
// last win. A front end forwards the player's input to its commands, shows what its
// view hears, and answers its questions; the commands also return what they changed.
#include <cstdint>
#include <optional>

#include "game/game.h"
#include "game/resume.h"
#include "play/builder.h"
#include "play/demoplayer.h"
#include "play/hintplayer.h"
#include "play/ports.h"

class TKeyStore;

// How long the deferred parts of play wait, in milliseconds of the play timers. Tests
// set them to 0 so that nothing waits out a show made for the player's eyes.
struct TPlayTimings {
  int DeferMs = 100;         // the win and the one-time tip after their turn, a demonstration's first
  int CelebrationMs = 1000;  // the pieces lighting up row by row before the win message
  int DemoStepMs = 185;      // one of the four phases of a demonstration turn
};

// What a game start puts up.
enum class TStartKind {
  Ordered,   // the ordered board, nothing to play
  Shuffled,  // a shuffled game to play
  Builder,   // the ordered board for the builder
  Demo,      // a shuffled board that plays itself
};

// Which commands of play can be given.
struct TCommandStates {
  bool Hint = false, Solve = false, Undo = false, Redo = false, Restart = false;
  bool Pause = false, Paused = false, CopyCode = false;
  // Another board can be chosen (a new game, a code, the demo, the builder): the
  // builder is not open.
  bool Choose = false;
  // The builder is open: its puzzle can be saved or dropped.
  bool BuilderOpen = false;
  // The player's own puzzle is on screen: it can be edited, renamed or deleted.
  bool EditOwn = false;
  bool operator==(const TCommandStates&) const = default;
};

// The state the commands depend on, and the commands it allows.
struct TPlayState {
  TPlayMode Mode = TPlayMode::Idle;
  bool CanUndo = false, CanRedo = false, HasHistory = false;
  bool OwnPuzzle = false;  // one of the player's numbered puzzles is on screen
};
TCommandStates EnabledCommands(const TPlayState& state);

// What the status line says when nothing else is to be said.
enum class TRestingHint {
  Default,        // the game's resting text
  ChooseCommand,  // the builder's command menu is open
  PickTiles,      // the builder picks the tiles of a ring
};

// Where a puzzle of the player's is to be filed, after its properties were asked.
struct TPuzzleFiling {
  enum TOutcome { Cancelled, LibraryFull, Filed } Outcome = Cancelled;
  int Game = 0;  // the number it is filed under
  TEnteredPuzzle Puzzle;
};

class TPlay : private THintHost, private TDemoHost {
 public:
  TPlay(TPlayView& view, TPlayAsker& asker, TPlayTimers& timers, TSolveWorker& worker, TTimeSource now,
        TPlayTimings timings = {});
  ~TPlay();
  TPlay(const TPlay&) = delete;
  TPlay& operator=(const TPlay&) = delete;

  // Where kept games and best results are written and user puzzles' rings are read;
  // none: nothing is kept. The front end writes it to disk.
  void SetStore(TKeyStore* store) { FStore = store; }
  // The one-time tip comes after this many turns of the player's; 0: never (again).
  void SetOneTimeTip(int afterTurns) { FTipAfter = afterTurns; }

  // Asks the player whether to give up what is on the board, when anything would be
  // lost: a game in play with a turn made, or the builder's changes. True when there is
  // nothing to lose.
  bool ConfirmAbandon();
  // Puts up the board of setup (the question asked before, by the caller).
  void Start(const TGameSetup& setup, TStartKind kind);
  // The game of a snapshot, its clock waiting for the next turn; false (and nothing
  // changed) when the snapshot does not fit its board.
  bool Resume(const TGameSnapshot& snapshot);
  // Drops the board (the front end has freed its view).
  void Clear();

  // The player turns a rotor. Nothing happens unless a game is in play.
  TChange Turn(int row, int col, TTurnDir dir);
  TChange Undo();
  TChange Redo();
  // Asks first; the change is empty when the player declined or nothing was turned.
  TChange Restart();
  void SetPaused(bool paused);
  // The front end's window lost or regained the focus (or was minimised): the clock
  // waits meanwhile, as it does while paused.
  void SetAway(bool away);

  void AskHint();
  // Works out the hint for the board as it stands in the background, before anyone asks
  // (as after every turn of the player's); the next change cancels it.
  void PrepareHint();
  void Solve();
  // Ends a solve where it stands, or calls off one that waits for its search. Every
  // question of play does so before it is asked.
  void StopSolve();
  // A demonstration turn, counted and timed by the game like any other.
  TChange DemoTurn(int row, int col, TTurnDir dir);
  // The demonstration is over.
  void EndDemo();
  // The demonstration's turns begin now; a Demo start begins them by itself after DeferMs.
  void StartDemo();
  // No more demonstration turns, without putting the board back (the front end closes).
  void StopDemo();
  // The player's stop: a running demonstration ends at once; soon: once the front end
  // is done with the input that gave the sign (its board is replaced).
  void InterruptDemo(bool soon = false);
  const TDemoPlayer& Demo() const { return FDemo; }
  TDemoPlayer& Demo() { return FDemo; }
  // Where the seeds of random choices (the demonstration's rotors) come from; by default
  // the clock.
  void SetSeeds(std::function<std::uint32_t()> seeds) { FDemo.SetSeeds(std::move(seeds)); }

  // The builder. Puts up setup's ordered board for the puzzle entered, filed under its
  // category and name (the front end names an unnamed one by its catalogue).
  void StartBuilder(const TGameSetup& setup, const TEnteredPuzzle& puzzle);
  const TBuilder& Builder() const { return FBuilder; }
  // Create puzzle: the player enters the new puzzle's properties; where it is to be
  // built (the front end starts the builder there).
  TPuzzleFiling EnterNewPuzzle();
  // A left click on the rotor at row, col: its command menu, and the command chosen
  // carried out.
  TBuilderCommand BuilderRotorClick(int row, int col);
  // A click on the tile at row, col while a ring is being defined picks it, or unpicks
  // it; whether it is picked now. None: no ring is being defined.
  std::optional<bool> PickTile(int row, int col);
  // Some rotor has a ring and there are changes to save.
  bool CanSavePuzzle() const;
  // Files the puzzle built as game, grid, replacing what was there; the builder is done
  // with it. False when there is nothing to save.
  bool SavePuzzle(int game, int grid);
  // Drop puzzle: asks when changes would be lost; the game to go back to, or none.
  std::optional<TGamePair> DropPuzzle();
  // The player's puzzle game, grid: removed (after asking), or renamed and perhaps
  // filed under another number (its properties asked). Not in the builder or the demo.
  bool DeletePuzzle(int game, int grid);
  TPuzzleFiling RenamePuzzle(int game, int grid);

  TRestingHint RestingHint() const;
  // The texts are in another language now: the view writes everything again.
  void LanguageChanged();

  // At close: keeps the game in play in the store when that is on, else forgets any.
  void KeepOrForget();

  TPlayMode Mode() const;
  // A shuffled game the player is playing (paused or not).
  bool InPlay() const;
  TPlayState State() const;
  TCommandStates Commands() const { return EnabledCommands(State()); }
  const TGame& Game() const { return FGame; }
  TGame& Game() { return FGame; }
  const TPlayTimings& Timings() const { return FTimings; }
  int HintsUsed() const { return FHintsUsed; }
  const std::optional<TSolverTurn>& ShownHint() const { return FShownHint; }
  bool Thinking() const { return FThinking; }
  bool Searching() const { return FHints.Searching(); }
  bool Solving() const { return FHints.Solving(); }
  const TWinResult& LastWin() const { return FLastWin; }
  // The par of a short shuffle, once worked out; none for the full shuffle, or while the
  // worker is still at it.
  const std::optional<TPar>& Par() const { return FPar; }
  // The player's turns since the game start, for the one-time tip.
  int TurnsMade() const { return FTurnsMade; }
  // A resumed game's clock stays where it stood until the next turn, whatever the focus.
  bool ClockWaitsForTurn() const { return FClockWaits; }

 private:
  bool Ask(TQuestion question);
  void StartWith(const TGameSetup& setup, TStartKind kind, const TEnteredPuzzle& puzzle);
  TChange Moved(TMoveKind kind, const TChange& change);
  void Won(const TChange& change);
  void ForgetHint();
  void FollowClock();
  void NoteMode();
  TSolverInput Position() const;
  // Asks the worker for the par of the shuffle in play, when it is a short one.
  void AskPar();

  // The hint player's side.
  void ShowHintTurn(const TSolverTurn& turn) override;
  void ShowThinking() override;
  void ShowNoSolution() override;
  void ShowUnsolvable() override;
  void SolveStarting(TSlidePace pace) override;
  bool PlaySolveTurn(const TSolverTurn& turn) override;
  void SolveEnded(bool complete) override;
  int SlidePitch() const override;
  TSlidePace NormalPace() const override;

  // The demonstration's side.
  TBoard& DemoBoard() override;
  void HighlightDemoRotor(TBtn& rotor, bool on) override;
  void PlayDemoTurn(TBtn& rotor, bool right) override;
  void DemoFinished() override;
  // The player may file puzzles: a store, and neither the builder nor the demo on.
  bool MayFile(int game) const;

  TPlayView& FView;
  TPlayAsker& FAsker;
  TPlayTimers& FTimers;
  TPlayTimings FTimings;
  TSolveWorker& FWorker;
  TKeyStore* FStore = nullptr;
  TGame FGame;
  TStartKind FKind = TStartKind::Ordered;
  bool FPaused = false, FAway = false, FClockWaits = false;
  // A solve ended on the solved board: ordered and at rest, nothing to play.
  bool FAtRest = false;
  int FTipAfter = 0, FTurnsMade = 0;
  int FHintsUsed = 0;
  std::optional<TSolverTurn> FShownHint;
  bool FThinking = false;
  TWinResult FLastWin;
  std::optional<TPar> FPar;
  // Counts the games started: a par that comes back for an earlier one is dropped.
  unsigned FGameCount = 0;
  int FWinTimer = 0, FTipTimer = 0, FDemoStartTimer = 0;
  TPlayMode FShownMode = TPlayMode::Idle;
  TBuilder FBuilder;
  // The builder's command menu is open.
  bool FChoosing = false;
  // Declared after the game: they go first.
  THintPlayer FHints;
  TDemoPlayer FDemo;
};
