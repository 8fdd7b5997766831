/*
 * Drives one game through starting, turning, undoing, hints, solving, demonstration, puzzle
 * building and saving, and reports each step to a view. Commands check the mode first, then change
 * FGame, then tell the view what moved and whether the mode changed. The mode is worked out from
 * FKind, the game, the hint player and a few flags, so those must be set before NoteMode runs.
 * TPlay is itself the host of FHints and FDemo, whose timers and searches call back into it
 * between commands. Starting another game therefore first ends what they were doing for the old
 * board.
 */
#include "play/play.h"

#include <algorithm>
#include <utility>

#include "game/best.h"
#include "model/board.h"
#include "model/keystore.h"
#include "model/userboard.h"
#include "solver/boardinput.h"

namespace {

bool IsOwnPuzzle(const TPuzzleId& puzzle) {
  return puzzle.Family == TFamily::Numbered && puzzle.Game >= FirstUserGame;
}

}  // namespace

// Depends on state alone, so a caller can work out the commands without a game. Paused, for
// example, leaves play true but moves false: Pause and CopyCode stay on while Undo, Redo, Restart,
// Hint and Solve are off. Solving turns off only Hint and Solve of these.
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
  commands.BuilderOpen = state.Mode == TPlayMode::Builder;
  commands.Choose = !commands.BuilderOpen;
  commands.EditOwn = state.OwnPuzzle && !commands.BuilderOpen;
  return commands;
}

// FHints and FDemo receive this object as their host while it is still being built, which works
// because their constructors only store the reference. The demonstration gets no seed function, so
// it seeds its rotor choices from the clock until one is set.
TPlay::TPlay(TPlayView& view, TPlayAsker& asker, TPlayTimers& timers, TSolveWorker& worker, TTimeSource now,
             TPlayTimings timings)
    : FView(view),
      FAsker(asker),
      FTimers(timers),
      FTimings(timings),
      FWorker(worker),
      FGame(std::move(now)),
      FHints(static_cast<THintHost&>(*this), timers, worker),
      FDemo(static_cast<TDemoHost&>(*this), timers, timings.DemoStepMs, nullptr) {}

// These callbacks capture this, so none may stay armed past the destructor. FHints and FDemo
// cancel their own timers when they are destroyed.
TPlay::~TPlay() {
  for (int timer : {FWinTimer, FTipTimer, FDemoStartTimer})
    if (timer) FTimers.Cancel(timer);
}

// The order of the tests matters. Solving comes before Won, so the solve turn that orders the
// board still reads as Solving and not as the player's win. FKind comes first, so a builder or
// demonstration board never counts as in play.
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
  return {Mode(), FGame.CanUndo(), FGame.CanRedo(), !FGame.History().empty(),
          IsOwnPuzzle(FGame.Setup().Puzzle)};
}

// Tells the view only about a real change, so it may be called after any step. Call it once all
// flags are set, or a passing mode is reported.
void TPlay::NoteMode() {
  const TPlayMode mode = Mode();
  if (mode == FShownMode) return;
  FShownMode = mode;
  FView.ModeChanged(mode);
}

bool TPlay::ConfirmAbandon() {
  if (Mode() == TPlayMode::Builder) return !FBuilder.Modified() || Ask(TQuestion::AbandonGame);
  // A shuffle not yet turned loses nothing, as Restart knows.
  return !InPlay() || FGame.History().empty() || Ask(TQuestion::AbandonGame);
}

void TPlay::Start(const TGameSetup& setup, TStartKind kind) {
  StartWith(setup, kind, {});
}

void TPlay::StartWith(const TGameSetup& setup, TStartKind kind, const TEnteredPuzzle& puzzle) {
  // Drop puzzle goes back to the game shown before (one known only by its rings: the first).
  if (FGame.Board()) {
    // A reference into the game's own setup, to be read before FGame.Start below replaces it.
    const TPuzzleId& shown = FGame.Setup().Puzzle;
    FBuilder.SetReturnGame(std::max(shown.Game, 1), std::max(shown.Grid, 1));
  }
  FBuilder.Start(kind == TStartKind::Builder, puzzle.Category, puzzle.Name);
  FChoosing = false;
  FDemo.Prepare(kind == TStartKind::Demo);
  // Must run before FGame.Start: ending a running solve calls SolveEnded, which looks at whether
  // the board is won and has to see the old one.
  FHints.Forget();
  for (int* timer : {&FWinTimer, &FTipTimer, &FDemoStartTimer})
    if (*timer) FTimers.Cancel(std::exchange(*timer, 0));
  FGame.Start(setup, FStore);
  FKind = kind;
  FPaused = FAtRest = FClockWaits = FThinking = false;
  FHintsUsed = 0;
  FShownHint.reset();
  // By now the flags and counters belong to the new game, so whatever the view asks for in these
  // calls is up to date.
  FView.BoardReplaced();
  NoteMode();
  AskPar();
  // The demonstration's turns begin once its board has been seen for a moment.
  if (kind == TStartKind::Demo)
    FDemoStartTimer = FTimers.After(FTimings.DeferMs, [this] {
      FDemoStartTimer = 0;
      StartDemo();
    });
}

// When the snapshot cannot be restored, the builder, the demonstration and the mode flags stay as
// they were, but the kept solution and any running solve or search are already gone.
bool TPlay::Resume(const TGameSnapshot& snapshot) {
  FHints.Forget();
  if (!FGame.Restore(snapshot, FStore)) return false;
  FBuilder.Start(false, {}, {});
  if (FDemoStartTimer) FTimers.Cancel(std::exchange(FDemoStartTimer, 0));
  FDemo.Prepare(false);
  FKind = TStartKind::Shuffled;
  FPaused = FAtRest = FThinking = false;
  // Keeps FollowClock from resuming the clock when the player unpauses or comes back; the first
  // move that succeeds clears it in Moved.
  FClockWaits = true;
  FHintsUsed = 0;
  FShownHint.reset();
  FView.BoardReplaced();
  NoteMode();
  AskPar();
  return true;
}

// Each call takes a new number, even when it then asks for nothing, so a late answer for an
// earlier game is dropped. If game 4 asks and game 5 starts before the worker answers, the
// callback holds 4, finds 5 and returns.
void TPlay::AskPar() {
  const unsigned game = ++FGameCount;
  FPar.reset();
  const std::optional<TShuffleRecipe>& shuffle = FGame.Setup().Shuffle;
  if (FKind != TStartKind::Shuffled || !shuffle || shuffle->Turns == 0) return;
  // From the shuffled start, wherever a resumed game stands now.
  const bool picture = FGame.Setup().Puzzle.Family == TFamily::Picture;
  const TSolverInput start = SolverInputOf(*BuildBoard(FGame.Setup(), FStore),
                                           picture ? TSolverGoal::Picture : TSolverGoal::Numbered);
  FWorker.Par(start, shuffle->Turns, [this, game](TPar par) {
    if (game != FGameCount) return;
    FPar = par;
    FView.ParKnown(par);
  });
}

// Raising FGameCount makes a par still being worked out arrive for nothing. The hints are
// forgotten while the board still exists, since ending a solve asks FGame whether it is won.
void TPlay::Clear() {
  if (FDemoStartTimer) FTimers.Cancel(std::exchange(FDemoStartTimer, 0));
  FDemo.Prepare(false);
  FHints.Forget();
  ++FGameCount;
  FPar.reset();
  FGame.Clear();
  FKind = TStartKind::Ordered;
  NoteMode();
}

// Shared by the player's moves and the turns of a solve. Dropping the hint cancels a search from
// the old position but does not stop a solve, whose turns run on a timer of their own.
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
  // StartWith does not reset the count, so it runs on across games and the equality holds for a
  // single turn. If that very turn wins, the message is not shown.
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

// An undo can also bring the board into order, so it goes through the same win handling as a turn.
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
  // A command that is off and a question answered with no both give an empty change. Ask also
  // stops a running solve, so its turns cannot go on after the board is set back.
  if (!Commands().Restart || !Ask(TQuestion::RestartGame)) return {};
  const TChange change = FGame.Restart();
  if (change) Moved(TMoveKind::Restart, change);
  NoteMode();
  return change;
}

void TPlay::Won(const TChange& change) {
  // FPar is still empty here if the worker has not answered yet; a par arriving later does not
  // alter this record.
  FLastWin = {FGame.Counter(), FGame.Clock().ElapsedMs(), {}, FHintsUsed, FPar};
  if (FStore) {
    FLastWin.Outcome = TBestResults(*FStore).RecordWin(FGame, change, TodayText());
    ForgetResume(*FStore);
    FView.StoreChanged();
  }
  FView.Won(FLastWin);
  FWinTimer = FTimers.After(FTimings.DeferMs, [this] {
    FWinTimer = 0;
    // The mode is checked again because the game may be gone by now: after Clear it is Idle and
    // nothing is celebrated.
    if (Mode() == TPlayMode::Won) FView.Celebrate(FLastWin);
  });
}

void TPlay::SetPaused(bool paused) {
  // A solve in progress cannot be paused this way; the call is ignored.
  if (Mode() != TPlayMode::Playing && Mode() != TPlayMode::Paused) return;
  FPaused = paused;
  FollowClock();
  NoteMode();
}

void TPlay::SetAway(bool away) {
  FAway = away;
  FollowClock();
}

// Pause and absence stop the clock independently. If the player pauses, leaves and comes back,
// FAway is false again but FPaused still holds the clock.
void TPlay::FollowClock() {
  TClock& clock = FGame.Clock();
  if (FPaused || FAway)
    clock.Pause();
  else if (!FClockWaits)
    clock.Resume();
}

// Needs a board. The callers here check Commands().Hint or Solve first, which are on only in
// Playing, a mode that implies one.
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
  // A plain hint still being searched for keeps Asked true, so its thinking notice stays.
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
  // Noted before the fields are cleared, so the view hears of a change only if a hint or the
  // thinking notice was up.
  const bool shown = FShownHint || FThinking;
  const std::optional<TSolverTurn> before = FShownHint;
  FShownHint.reset();
  FThinking = false;
  FHints.Cancel();
  if (shown) FView.HintChanged(before, std::nullopt);
}

void TPlay::ShowHintTurn(const TSolverTurn& turn) {
  // FShownHint lasts until the next move. Two requests on one board count as one hint; after a
  // turn has cleared it, the next hint raises the count to 2.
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

// The hint player already counts as solving here, so NoteMode reports Solving. ForgetHint leaves
// the timer of the first turn armed.
void TPlay::SolveStarting(TSlidePace pace) {
  ForgetHint();
  FGame.MarkSolveUsed();
  FView.SolvePace(pace);
  NoteMode();
}

// Returning false ends the solve at this turn, either because the mode has changed or because the
// turn did nothing.
bool TPlay::PlaySolveTurn(const TSolverTurn& turn) {
  if (Mode() != TPlayMode::Solving) return false;
  const TTurnDir dir = turn.Dir == TSolverDir::Back ? TTurnDir::Back : TTurnDir::Forward;
  const TChange change = FGame.Turn(turn.Row, turn.Col, dir);
  if (!change) return false;
  // A solved board at the end is no win of the player's: SolveEnded puts it to rest.
  Moved(TMoveKind::SolveTurn, change);
  return true;
}

// The board decides, not the flag passed in. FAtRest must be set before NoteMode: the hint player
// has stopped solving by now, and an ordered board would otherwise be reported as Won.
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

// Goes to the view directly and not through Moved, since a demonstration has no hint to forget.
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

void TPlay::StartDemo() {
  // When called ahead of the timer, this keeps the timer from starting the demonstration a second
  // time and setting its count of turns back to 0.
  if (FDemoStartTimer) FTimers.Cancel(std::exchange(FDemoStartTimer, 0));
  if (FDemo.Running()) FDemo.Start();
}

void TPlay::StopDemo() {
  FDemo.Stop();
}

void TPlay::InterruptDemo(bool soon) {
  if (soon)
    FDemo.InterruptSoon();
  else
    FDemo.Interrupt();
}

TBoard& TPlay::DemoBoard() {
  return *FGame.Board();
}

void TPlay::HighlightDemoRotor(TBtn& rotor, bool on) {
  FView.DemoRotorShown(rotor.Y, rotor.X, on);
}

void TPlay::PlayDemoTurn(TBtn& rotor, bool right) {
  const int row = rotor.Y, col = rotor.X;
  const TTurnDir dir = right ? TTurnDir::Forward : TTurnDir::Back;
  // The rotor shows the press of the turn it stands for while its ring slides.
  FView.DemoPress(row, col, dir, true);
  DemoTurn(row, col, dir);
  FView.DemoPress(row, col, dir, false);
}

void TPlay::DemoFinished() {
  // The mode turns Idle before the view hears of the end, though FDemo.Running stays true until
  // this returns.
  EndDemo();
  FView.DemoEnded();
}

void TPlay::StartBuilder(const TGameSetup& setup, const TEnteredPuzzle& puzzle) {
  StartWith(setup, TStartKind::Builder, puzzle);
}

// Includes the check for a store, so callers may dereference FStore once this is true.
bool TPlay::MayFile(int game) const {
  return FStore && game >= FirstUserGame && Mode() != TPlayMode::Builder && Mode() != TPlayMode::Demo;
}

// Only finds a number; nothing is written to the store. Without a store, or when the entry is
// called off, the filing comes back in its default state. A number of 0 means the library is full.
TPuzzleFiling TPlay::EnterNewPuzzle() {
  TPuzzleFiling filing;
  if (!FStore) return filing;
  const std::optional<TEnteredPuzzle> entered = FAsker.EnterPuzzle(std::nullopt);
  if (!entered) return filing;
  filing.Puzzle = *entered;
  filing.Game = TBuilder::NumberForEnteredPuzzle(*FStore, *entered);
  filing.Outcome = filing.Game ? TPuzzleFiling::Filed : TPuzzleFiling::LibraryFull;
  return filing;
}

TBuilderCommand TPlay::BuilderRotorClick(int row, int col) {
  TBtn* rotor = Mode() == TPlayMode::Builder ? FGame.Board()->RotorAt(row, col) : nullptr;
  if (!rotor) return bcNone;
  const TBuilderMenuKind kind = FBuilder.MenuFor(*rotor);
  // Makes RestingHint ask for a command for as long as the menu is up.
  FChoosing = true;
  FView.BuilderChanged();
  const TBuilderCommand command = FAsker.ChooseBuilderCommand(row, col, kind);
  FChoosing = false;
  // The menu offers only what kind allows; anything else closes it.
  const bool offered = command == bcDelete || (command == bcDefine && kind == bkDefine) ||
                       (command == bcComplete && kind == bkCompleteOrDelete);
  if (command != bcDefine) FBuilder.MenuClosed();
  // Guards against an answer that does not fit the menu: bcComplete from a bkDefine menu, for
  // example, changes no ring and returns bcNone.
  if (!offered) {
    FView.BuilderChanged();
    return bcNone;
  }
  switch (command) {
    case bcDefine:
      FBuilder.BeginDefining(*rotor);
      break;
    case bcComplete:
      // The picks must be attached first, because BackToEditing discards them.
      FBuilder.AttachPicks(*rotor, *FGame.Board());
      FBuilder.BackToEditing();
      break;
    default:
      // Delete: the ring goes, and so does a definition under way.
      rotor->Tiles.clear();
      FBuilder.BackToEditing();
      break;
  }
  FView.BuilderChanged();
  return command;
}

// Toggles a tile and returns its new state: two clicks on the same tile give true, then false. An
// empty result means the click was not for the builder or hit no tile.
std::optional<bool> TPlay::PickTile(int row, int col) {
  if (Mode() != TPlayMode::Builder || FBuilder.Mode() != TBuilderMode::Defining) return std::nullopt;
  if (!FGame.Board()->TileAt(row, col)) return std::nullopt;
  const TRingCell cell{row, col};
  const bool picked = !FBuilder.Picked(cell);
  FBuilder.SetPicked(cell, picked);
  FView.BuilderChanged();
  return picked;
}

bool TPlay::CanSavePuzzle() const {
  return Mode() == TPlayMode::Builder && FBuilder.CanSave(*FGame.Board());
}

bool TPlay::SavePuzzle(int game, int grid) {
  if (!FStore || !CanSavePuzzle()) return false;
  FBuilder.Save(*FGame.Board(), game, grid, *FStore);
  // Save is const and leaves the modified flag alone. Clearing it here lets ConfirmAbandon pass
  // without a question.
  FBuilder.Saved();
  FView.PuzzlesChanged(game);
  return true;
}

// Only names the game to go back to. The builder stays active until the caller starts that game.
std::optional<TGamePair> TPlay::DropPuzzle() {
  if (Mode() != TPlayMode::Builder || !ConfirmAbandon()) return std::nullopt;
  return TGamePair{FBuilder.ReturnGame(), FBuilder.ReturnGrid()};
}

bool TPlay::DeletePuzzle(int game, int grid) {
  if (!MayFile(game) || !Ask(TQuestion::DeletePuzzle)) return false;
  TBuilder::DeletePuzzle(*FStore, game, grid);
  FView.PuzzlesChanged(0);
  return true;
}

TPuzzleFiling TPlay::RenamePuzzle(int game, int grid) {
  TPuzzleFiling filing;
  if (!MayFile(game)) return filing;
  const std::optional<TEnteredPuzzle> entered =
      FAsker.EnterPuzzle(TBuilder::StoredPuzzle(*FStore, game, grid));
  if (!entered) return filing;
  filing.Puzzle = *entered;
  filing.Game = TBuilder::NumberForEnteredPuzzle(*FStore, *entered);
  // Returns before the store is touched, so a full library leaves the puzzle under its old name
  // and number.
  if (!filing.Game) {
    filing.Outcome = TPuzzleFiling::LibraryFull;
    return filing;
  }
  filing.Outcome = TPuzzleFiling::Filed;
  TBuilder::RenamePuzzle(*FStore, game, grid, filing.Game, *entered);
  FView.PuzzlesChanged(filing.Game);
  return filing;
}

TRestingHint TPlay::RestingHint() const {
  if (Mode() != TPlayMode::Builder) return TRestingHint::Default;
  // Tested before the builder's mode, because the menu can also open while a ring is being
  // defined.
  if (FChoosing) return TRestingHint::ChooseCommand;
  return FBuilder.Mode() == TBuilderMode::Defining ? TRestingHint::PickTiles : TRestingHint::Default;
}

void TPlay::LanguageChanged() {
  FView.Retext();
}

void TPlay::KeepOrForget() {
  if (!FStore) return;
  // Paused and solving games are kept too. In any other mode the stored game is removed, so a
  // finished one is not resumed later.
  if (InPlay())
    SaveResume(*FStore, FGame);
  else
    ForgetResume(*FStore);
}
