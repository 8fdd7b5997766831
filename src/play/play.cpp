#include "play/play.h"

#include <utility>

#include "game/best.h"
#include "model/board.h"
#include "model/keystore.h"
#include "solver/boardinput.h"

TCommandStates EnabledCommands(const TPlayState& state) {
  const bool play =
      state.Mode == TPlayMode::Playing || state.Mode == TPlayMode::Paused || state.Mode == TPlayMode::Solving;
  const bool moves = play && state.Mode != TPlayMode::Paused;
  const bool help = moves && state.Mode != TPlayMode::Solving;
  TCommandStates commands;
  commands.Hint = commands.Solve = help;
  commands.Undo = moves && state.CanUndo;
  commands.Redo = moves && state.CanRedo;
  commands.Restart = moves && state.HasHistory;
  commands.Pause = play;
  commands.Paused = state.Mode == TPlayMode::Paused;
  commands.CopyCode = play;
  return commands;
}

TPlay::TPlay(TPlayView& view, TPlayAsker& asker, TPlayTimers& timers, TSolveWorker& worker, TTimeSource now,
             TPlayTimings timings)
    : FView(view),
      FAsker(asker),
      FTimers(timers),
      FTimings(timings),
      FGame(std::move(now)),
      FHints(static_cast<THintHost&>(*this), timers, worker) {}

TPlay::~TPlay() {
  if (FWinTimer) FTimers.Cancel(FWinTimer);
  if (FTipTimer) FTimers.Cancel(FTipTimer);
}

TPlayMode TPlay::Mode() const {
  switch (FKind) {
    case TStartKind::Ordered:
      return TPlayMode::Idle;
    case TStartKind::Builder:
      return TPlayMode::Builder;
    case TStartKind::Demo:
      return TPlayMode::Demo;
    case TStartKind::Shuffled:
      break;
  }
  if (!FGame.Board()) return TPlayMode::Idle;
  if (FHints.Solving()) return TPlayMode::Solving;
  if (FGame.Won()) return FAtRest ? TPlayMode::Idle : TPlayMode::Won;
  return FPaused ? TPlayMode::Paused : TPlayMode::Playing;
}

bool TPlay::InPlay() const {
  const TPlayMode mode = Mode();
  return mode == TPlayMode::Playing || mode == TPlayMode::Paused || mode == TPlayMode::Solving;
}

TPlayState TPlay::State() const {
  return {Mode(), FGame.CanUndo(), FGame.CanRedo(), !FGame.History().empty()};
}

void TPlay::NoteMode() {
  const TPlayMode mode = Mode();
  if (mode == FShownMode) return;
  FShownMode = mode;
  FView.ModeChanged(mode);
}

bool TPlay::ConfirmAbandon() {
  if (Mode() == TPlayMode::Builder) return !FBuilderModified || Ask(TQuestion::AbandonGame);
  // A shuffle not yet turned loses nothing, as Restart knows.
  return !InPlay() || FGame.History().empty() || Ask(TQuestion::AbandonGame);
}

void TPlay::Start(const TGameSetup& setup, TStartKind kind) {
  FHints.Forget();
  for (int* timer : {&FWinTimer, &FTipTimer})
    if (*timer) FTimers.Cancel(std::exchange(*timer, 0));
  FGame.Start(setup, FStore);
  FKind = kind;
  FPaused = FAtRest = FClockWaits = FThinking = false;
  FBuilderModified = false;
  FHintsUsed = 0;
  FShownHint.reset();
  FView.BoardReplaced();
  NoteMode();
}

bool TPlay::Resume(const TGameSnapshot& snapshot) {
  FHints.Forget();
  if (!FGame.Restore(snapshot, FStore)) return false;
  FKind = TStartKind::Shuffled;
  FPaused = FAtRest = FThinking = false;
  FClockWaits = true;
  FHintsUsed = 0;
  FShownHint.reset();
  FView.BoardReplaced();
  NoteMode();
  return true;
}

void TPlay::Clear() {
  FHints.Forget();
  FGame.Clear();
  FKind = TStartKind::Ordered;
  NoteMode();
}

TChange TPlay::Moved(TMoveKind kind, const TChange& change) {
  FClockWaits = false;
  ForgetHint();
  FView.PiecesMoved(kind, change);
  return change;
}

TChange TPlay::Turn(int row, int col, TTurnDir dir) {
  if (Mode() != TPlayMode::Playing) return {};
  const TChange change = FGame.Turn(row, col, dir);
  if (!change) return change;
  Moved(TMoveKind::Turn, change);
  if (++FTurnsMade == FTipAfter && !change.Won)
    FTipTimer = FTimers.After(FTimings.DeferMs, [this] {
      FTipTimer = 0;
      FView.MessageWanted(TPlayMessage::OneTimeHint);
    });
  if (change.Won) Won(change);
  NoteMode();
  PrepareHint();
  return change;
}

TChange TPlay::Undo() {
  if (!Commands().Undo) return {};
  const TChange change = FGame.Undo();
  if (!change) return change;
  Moved(TMoveKind::Undo, change);
  if (change.Won) Won(change);
  NoteMode();
  PrepareHint();
  return change;
}

TChange TPlay::Redo() {
  if (!Commands().Redo) return {};
  const TChange change = FGame.Redo();
  if (!change) return change;
  Moved(TMoveKind::Redo, change);
  if (change.Won) Won(change);
  NoteMode();
  PrepareHint();
  return change;
}

TChange TPlay::Restart() {
  if (!Commands().Restart || !Ask(TQuestion::RestartGame)) return {};
  const TChange change = FGame.Restart();
  if (change) Moved(TMoveKind::Restart, change);
  NoteMode();
  return change;
}

void TPlay::Won(const TChange& change) {
  FLastWin = {FGame.Counter(), FGame.Clock().ElapsedMs(), {}, FHintsUsed};
  if (FStore) {
    FLastWin.Outcome = TBestResults(*FStore).RecordWin(FGame, change, TodayText());
    ForgetResume(*FStore);
    FView.StoreChanged();
  }
  FView.Won(FLastWin);
  FWinTimer = FTimers.After(FTimings.DeferMs, [this] {
    FWinTimer = 0;
    if (Mode() == TPlayMode::Won) FView.Celebrate(FLastWin);
  });
}

void TPlay::SetPaused(bool paused) {
  if (Mode() != TPlayMode::Playing && Mode() != TPlayMode::Paused) return;
  FPaused = paused;
  FollowClock();
  NoteMode();
}

void TPlay::SetAway(bool away) {
  FAway = away;
  FollowClock();
}

void TPlay::FollowClock() {
  TClock& clock = FGame.Clock();
  if (FPaused || FAway)
    clock.Pause();
  else if (!FClockWaits)
    clock.Resume();
}

TSolverInput TPlay::Position() const {
  const bool picture = FGame.Setup().Puzzle.Family == TFamily::Picture;
  return SolverInputOf(*FGame.Board(), picture ? TSolverGoal::Picture : TSolverGoal::Numbered);
}

void TPlay::AskHint() {
  if (Commands().Hint) FHints.Ask(Position(), THintPlayer::TWant::Hint);
}

void TPlay::Solve() {
  if (Commands().Solve) FHints.Ask(Position(), THintPlayer::TWant::Solve);
}

void TPlay::StopSolve() {
  FHints.StopSolve();
  if (FThinking && !FHints.Asked()) {
    // The solve called off was the one thinking: the status line says so no more.
    FThinking = false;
    FView.HintChanged(FShownHint, FShownHint);
  }
}

bool TPlay::Ask(TQuestion question) {
  // The board holds still while the player answers: a solve's turns, or one whose search
  // ends meanwhile, would slide under the question and keep it from being drawn.
  StopSolve();
  return FAsker.Confirm(question);
}

void TPlay::PrepareHint() {
  // The hint for the new position is worked out before anyone asks; the next turn cancels it.
  if (Commands().Hint) FHints.Prepare(Position());
}

void TPlay::ForgetHint() {
  const bool shown = FShownHint || FThinking;
  const std::optional<TSolverTurn> before = FShownHint;
  FShownHint.reset();
  FThinking = false;
  FHints.Cancel();
  if (shown) FView.HintChanged(before, std::nullopt);
}

void TPlay::ShowHintTurn(const TSolverTurn& turn) {
  if (!InPlay()) return;
  // Asking again on the same board shows the same hint: it is not another one used.
  if (!FShownHint) ++FHintsUsed;
  FGame.MarkHintUsed();
  const std::optional<TSolverTurn> before = FShownHint;
  FShownHint = turn;
  FThinking = false;
  FView.HintChanged(before, FShownHint);
}

void TPlay::ShowThinking() {
  FThinking = true;
  FView.Thinking();
}

void TPlay::ShowNoSolution() {
  FThinking = false;
  FView.MessageWanted(TPlayMessage::NoSolution);
}

void TPlay::ShowUnsolvable() {
  FThinking = false;
  FView.MessageWanted(TPlayMessage::Unsolvable);
}

void TPlay::SolveStarting(TSlidePace pace) {
  ForgetHint();
  FGame.MarkSolveUsed();
  FView.SolvePace(pace);
  NoteMode();
}

bool TPlay::PlaySolveTurn(const TSolverTurn& turn) {
  if (Mode() != TPlayMode::Solving) return false;
  const TTurnDir dir = turn.Dir == TSolverDir::Back ? TTurnDir::Back : TTurnDir::Forward;
  const TChange change = FGame.Turn(turn.Row, turn.Col, dir);
  if (!change) return false;
  // A solved board at the end is no win of the player's: SolveEnded puts it to rest.
  Moved(TMoveKind::SolveTurn, change);
  return true;
}

void TPlay::SolveEnded(bool) {
  FView.SolvePace(std::nullopt);
  if (FGame.Won()) {
    // Ordered and at rest, as after a win, but no celebration, message or result.
    FAtRest = true;
    if (FStore) {
      ForgetResume(*FStore);
      FView.StoreChanged();
    }
  }
  NoteMode();
}

int TPlay::SlidePitch() const {
  return FView.SlidePitch();
}

TSlidePace TPlay::NormalPace() const {
  return FView.NormalPace();
}

TChange TPlay::DemoTurn(int row, int col, TTurnDir dir) {
  if (Mode() != TPlayMode::Demo) return {};
  const TChange change = FGame.Turn(row, col, dir);
  if (change) FView.PiecesMoved(TMoveKind::DemoTurn, change);
  return change;
}

void TPlay::EndDemo() {
  if (FKind == TStartKind::Demo) FKind = TStartKind::Ordered;
  NoteMode();
}

void TPlay::KeepOrForget() {
  if (!FStore) return;
  if (InPlay())
    SaveResume(*FStore, FGame);
  else
    ForgetResume(*FStore);
}
