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
#include "play/hintplayer.h"
#include "play/ports.h"

class TKeyStore;

// How long the deferred parts of play wait, in milliseconds of the play timers. Tests
// set them to 0 so that nothing waits out a show made for the player's eyes.
struct TPlayTimings {
  int DeferMs = 100;         // the win after its turn, the one-time tip after its turn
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
  bool operator==(const TCommandStates&) const = default;
};

// The state the commands depend on, and the commands it allows.
struct TPlayState {
  TPlayMode Mode = TPlayMode::Idle;
  bool CanUndo = false, CanRedo = false, HasHistory = false;
};
TCommandStates EnabledCommands(const TPlayState& state);

class TPlay : private THintHost {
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
  // The builder holds changes that a new game would lose.
  void SetBuilderModified(bool modified) { FBuilderModified = modified; }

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
  void Solve();
  // Ends a solve where it stands, or calls off one that waits for its search. Every
  // question of play does so before it is asked.
  void StopSolve();
  // A demonstration turn, counted and timed by the game like any other.
  TChange DemoTurn(int row, int col, TTurnDir dir);
  // The demonstration is over.
  void EndDemo();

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
  // The player's turns since the game start, for the one-time tip.
  int TurnsMade() const { return FTurnsMade; }
  // A resumed game's clock stays where it stood until the next turn, whatever the focus.
  bool ClockWaitsForTurn() const { return FClockWaits; }

 private:
  bool Ask(TQuestion question);
  TChange Moved(TMoveKind kind, const TChange& change);
  void Won(const TChange& change);
  void ForgetHint();
  void PrepareHint();
  void FollowClock();
  void NoteMode();
  TSolverInput Position() const;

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

  TPlayView& FView;
  TPlayAsker& FAsker;
  TPlayTimers& FTimers;
  TPlayTimings FTimings;
  TKeyStore* FStore = nullptr;
  TGame FGame;
  TStartKind FKind = TStartKind::Ordered;
  bool FPaused = false, FAway = false, FClockWaits = false;
  // A solve ended on the solved board: ordered and at rest, nothing to play.
  bool FAtRest = false;
  bool FBuilderModified = false;
  int FTipAfter = 0, FTurnsMade = 0;
  int FHintsUsed = 0;
  std::optional<TSolverTurn> FShownHint;
  bool FThinking = false;
  TWinResult FLastWin;
  int FWinTimer = 0, FTipTimer = 0;
  TPlayMode FShownMode = TPlayMode::Idle;
  // Declared after the game: it goes first.
  THintPlayer FHints;
};
