#pragma once
// What the play layer needs from a front end, each behind a small interface: a clock
// with one-shot timers, a worker that searches solutions away from the thread of play,
// a view that shows what changed, and someone to ask the player. The desktop builds
// them on QTimer, a thread and its windows; a browser could on setTimeout, a Web
// Worker and its page.
#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "game/best.h"
#include "game/game.h"
#include "model/catalogue.h"
#include "play/builder.h"
#include "solver/par.h"
#include "solver/solver.h"

// The one mode of play.
enum class TPlayMode {
  Idle,     // an ordered board, or one at rest after a solve: nothing to play
  Playing,  // a shuffled game the player is playing
  Paused,   // ... with the clock stopped and the board hidden
  Won,      // the winning turn was made; the celebration and the message follow
  Demo,     // the board plays itself
  Builder,  // the player designs a puzzle on the board
  Solving,  // a solution is being played, turn by turn
};

// Milliseconds on the play clock, and timers that call back once at a deadline on it.
// Callbacks run on the thread of play, never inside a command of the play layer.
class TPlayTimers {
 public:
  using TCallback = std::function<void()>;
  virtual std::int64_t Now() const = 0;
  // Calls callback once at or after deadline (a deadline in the past: soon). Returns a
  // handle above 0.
  virtual int At(std::int64_t deadline, TCallback callback) = 0;
  // Forgets a timer that has not fired; an unknown or spent handle is ignored.
  virtual void Cancel(int handle) = 0;
  int After(int delayMs, TCallback callback) { return At(Now() + delayMs, std::move(callback)); }

 protected:
  ~TPlayTimers() = default;
};

// Searches solutions away from the thread of play.
class TSolveWorker {
 public:
  using TDone = std::function<void(TSolveResult)>;
  // Starts the game's search of `from` (SolveAsTheGame within budget); done is called on
  // the thread of play with the answer, unless the search is cancelled first. One search
  // at a time: a new one cancels the one before.
  virtual void Search(const TSolverInput& from, std::chrono::milliseconds budget, TDone done) = 0;
  // The search under way, if any, stops soon and its done is never called.
  virtual void Cancel() = 0;
  // Someone waits for the search under way: it answers soon with the shortest solution
  // it has found so far (or the first it finds). A worker that cannot be told so lets the
  // search run its course.
  virtual void Hurry() {}

  using TParDone = std::function<void(TPar)>;
  // Works out the par of a short shuffle's start (FindPar with the shuffle's steps as
  // `known`), apart from the searches above: they neither wait for it nor cancel it. A
  // new one cancels the one before. A front end with no thread to spare has it worked out
  // here and now, as this does.
  virtual void Par(const TSolverInput& start, int known, TParDone done) {
    const std::atomic<bool> goOn{false};
    done(FindPar(start, known, goOn));
  }

 protected:
  ~TSolveWorker() = default;
};

// What a change of the board was: the player's turn, one of a solve or the demo, an
// undo, a redo, or a restart.
enum class TMoveKind { Turn, SolveTurn, DemoTurn, Undo, Redo, Restart };

// How a slide moves its pieces: Step pixels at a time, with a pause of PauseMs after
// each step.
struct TSlidePace {
  int Step = 1;
  int PauseMs = 0;
  bool operator==(const TSlidePace&) const = default;
};

// What the last win came to, for the win message.
struct TWinResult {
  int Turns = 0;
  std::int64_t Ms = 0;
  TBestOutcome Outcome;
  int Hints = 0;
  // A short shuffle's par, when it was known by the win.
  std::optional<TPar> Par;
};

// The messages the play layer wants shown.
enum class TPlayMessage {
  OneTimeHint,  // the tip shown once, after the first few turns
  NoSolution,   // a hint or solve found nothing in time
  Unsolvable,   // the rings cannot take this position to the goal
};

class TPlayView {
 public:
  // A new, restarted-from-nothing or resumed board is in the game; its pieces, counter
  // and clock are to be drawn afresh.
  virtual void BoardReplaced() = 0;
  // Pieces moved: a Turned change slides its ring, a Rearranged one puts every piece
  // on its cell. The counter is the game's.
  virtual void PiecesMoved(TMoveKind kind, const TChange& change) = 0;
  virtual void ModeChanged(TPlayMode mode) = 0;
  // The hint shown changed: the next turn of a solution, or none any more.
  virtual void HintChanged(const std::optional<TSolverTurn>& before,
                           const std::optional<TSolverTurn>& now) = 0;
  // The search for a hint has taken long enough for the player to be told.
  virtual void Thinking() = 0;
  // The winning turn was made; the result is recorded.
  virtual void Won(const TWinResult& result) = 0;
  // The par of the short shuffle in play has been worked out (TPlay::Par). A front end
  // that shows no par has nothing to do.
  virtual void ParKnown(const TPar&) {}
  // A moment after the winning turn: the celebration, then the win message.
  virtual void Celebrate(const TWinResult& result) = 0;
  virtual void MessageWanted(TPlayMessage message) = 0;
  // The slides of a solve go at their own pace; none: the player's own again.
  virtual void SolvePace(const std::optional<TSlidePace>& pace) = 0;
  // Something was written to the store (a result, a kept game forgotten): the front end
  // saves it when it suits.
  virtual void StoreChanged() = 0;
  // The cell pitch and the normal slide pace, for the pace of a solve.
  virtual int SlidePitch() const = 0;
  virtual TSlidePace NormalPace() const = 0;

  // The demonstration chose the rotor at row, col for its next turn (on), or let it go.
  virtual void DemoRotorShown(int /*row*/, int /*col*/, bool /*on*/) {}
  // The rotor the demonstration turns shows the press of dir (down) while it turns.
  virtual void DemoPress(int /*row*/, int /*col*/, TTurnDir /*dir*/, bool /*down*/) {}
  // The demonstration is over: the front end puts the ordered board back.
  virtual void DemoEnded() {}
  // What the builder holds changed: its mode, the picks, a ring, what may be saved.
  virtual void BuilderChanged() {}
  // The player's puzzles in the store changed; filedGame is the number a puzzle was just
  // filed under (0: one was deleted). The front end writes the store out.
  virtual void PuzzlesChanged(int /*filedGame*/) {}
  // The language of the texts changed: everything shown is to be written again in it.
  virtual void Retext() {}

 protected:
  ~TPlayView() = default;
};

// The questions of play.
enum class TQuestion {
  AbandonGame,   // a game is in play, or the builder holds changes: give it up?
  RestartGame,   // back to the shuffled board, turns and time lost?
  DeletePuzzle,  // remove the player's puzzle shown from the store?
};

class TPlayAsker {
 public:
  virtual bool Confirm(TQuestion question) = 0;
  // The builder's command menu at the rotor of row, col, offering what kind allows.
  virtual TBuilderCommand ChooseBuilderCommand(int /*row*/, int /*col*/, TBuilderMenuKind /*kind*/) {
    return bcNone;
  }
  // The properties of a puzzle of the player's: a new one (renaming: none), or new ones
  // for the puzzle renaming describes. None: the player cancelled.
  virtual std::optional<TEnteredPuzzle> EnterPuzzle(const std::optional<TEnteredPuzzle>& /*renaming*/) {
    return std::nullopt;
  }

 protected:
  ~TPlayAsker() = default;
};
