#pragma once
// Stand-ins for a front end: timers on a clock that moves only when told, a worker
// that searches when told, a view that writes down what it hears, and an asker with
// answers given in advance.
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "model/keystore.h"
#include "play/play.h"

namespace playfix {

class TFakeTimers : public TPlayTimers {
 public:
  std::int64_t Now() const override { return FNow; }
  int At(std::int64_t deadline, TCallback callback) override {
    FPending[++FLast] = {deadline, std::move(callback)};
    return FLast;
  }
  void Cancel(int handle) override { FPending.erase(handle); }
  // Moves the clock on by ms, firing what falls due on the way, earliest first.
  void Advance(std::int64_t ms) {
    const std::int64_t end = FNow + ms;
    for (;;) {
      auto next = FPending.end();
      for (auto it = FPending.begin(); it != FPending.end(); ++it)
        if (it->second.Deadline <= end &&
            (next == FPending.end() || it->second.Deadline < next->second.Deadline))
          next = it;
      if (next == FPending.end()) break;
      FNow = std::max(FNow, next->second.Deadline);
      TCallback callback = std::move(next->second.Callback);
      FPending.erase(next);
      callback();
    }
    FNow = end;
  }
  // Fires the timers due now that were set before the call, as one turn of an event
  // loop does; those they set come at the next.
  void RunDue() {
    std::vector<int> due;
    for (const auto& [handle, timer] : FPending)
      if (timer.Deadline <= FNow) due.push_back(handle);
    for (int handle : due) {
      auto it = FPending.find(handle);
      if (it == FPending.end()) continue;
      TCallback callback = std::move(it->second.Callback);
      FPending.erase(it);
      callback();
    }
  }

 private:
  struct TTimer {
    std::int64_t Deadline;
    TCallback Callback;
  };
  std::int64_t FNow = 0;
  int FLast = 0;
  std::map<int, TTimer> FPending;
};

class TFakeWorker : public TSolveWorker {
 public:
  void Search(const TSolverInput& from, std::chrono::milliseconds budget, TDone done) override {
    FFrom = from;
    FBudget = budget;
    FDone = std::move(done);
    ++Searches;
  }
  void Cancel() override {
    if (FDone) ++Cancels;
    FDone = nullptr;
  }
  void Hurry() override { ++Hurries; }
  bool Busy() const { return static_cast<bool>(FDone); }
  // The search runs to its end and reports, as a worker thread's answer would.
  void Finish() {
    std::atomic<bool> stop{false};
    TSolveResult result = SolveAsTheGame(FFrom, FBudget, stop);
    TDone done = std::move(FDone);
    FDone = nullptr;
    done(std::move(result));
  }
  int Searches = 0, Cancels = 0, Hurries = 0;

  // Pars are kept until told, each answered then, as late answers of a thread would be.
  void Par(const TSolverInput& start, int known, TParDone done) override {
    ParFrom = start;
    FPars.push_back({start, known, std::move(done)});
  }
  bool ParAsked() const { return !FPars.empty(); }
  void FinishPar() {
    std::atomic<bool> stop{false};
    for (TParAsked& asked : std::exchange(FPars, {})) asked.Done(FindPar(asked.From, asked.Known, stop));
  }
  TSolverInput ParFrom;  // the last asked for

 private:
  struct TParAsked {
    TSolverInput From;
    int Known;
    TParDone Done;
  };
  std::vector<TParAsked> FPars;
  TSolverInput FFrom;
  std::chrono::milliseconds FBudget{0};
  TDone FDone;
};

class TFakeView : public TPlayView {
 public:
  void BoardReplaced() override { Log.push_back("board"); }
  void PiecesMoved(TMoveKind kind, const TChange& change) override {
    static const char* names[] = {"turn", "solve turn", "demo turn", "undo", "redo", "restart"};
    Log.push_back(std::string(names[static_cast<int>(kind)]) + (change.Won ? " won" : ""));
  }
  void ModeChanged(TPlayMode mode) override { Modes.push_back(mode); }
  void HintChanged(const std::optional<TSolverTurn>&, const std::optional<TSolverTurn>& now) override {
    Hint = now;
    Log.push_back(now ? "hint" : "no hint");
  }
  void Thinking() override { Log.push_back("thinking"); }
  void Won(const TWinResult& result) override {
    Win = result;
    Log.push_back("won");
  }
  void Celebrate(const TWinResult&) override { Log.push_back("celebrate"); }
  void ParKnown(const TPar&) override { Log.push_back("par"); }
  void MessageWanted(TPlayMessage message) override {
    static const char* names[] = {"tip", "no solution", "unsolvable"};
    Log.push_back(names[static_cast<int>(message)]);
  }
  void SolvePace(const std::optional<TSlidePace>& pace) override {
    Log.push_back(pace ? "fast" : "normal pace");
  }
  void StoreChanged() override { ++StoreWrites; }
  int SlidePitch() const override { return 45; }
  TSlidePace NormalPace() const override { return {5, 10}; }
  void DemoRotorShown(int row, int col, bool on) override {
    Log.push_back((on ? "demo on " : "demo off ") + std::to_string(row * 10 + col));
  }
  void DemoPress(int, int, TTurnDir dir, bool down) override {
    if (down) Presses.push_back(dir);
  }
  void DemoEnded() override { Log.push_back("demo ended"); }
  void BuilderChanged() override { ++BuilderChanges; }
  void PuzzlesChanged(int filedGame) override { Filed.push_back(filedGame); }
  void Retext() override { Log.push_back("retext"); }

  std::vector<std::string> Log;
  std::vector<TPlayMode> Modes;
  std::optional<TSolverTurn> Hint;
  std::optional<TWinResult> Win;
  int StoreWrites = 0;
  std::vector<TTurnDir> Presses;  // the demonstration's turns as its buttons show them
  int BuilderChanges = 0;
  std::vector<int> Filed;
};

class TScriptedAsker : public TPlayAsker {
 public:
  bool Confirm(TQuestion question) override {
    Asked.push_back(question);
    if (WhileAsked) WhileAsked();
    if (Answers.empty()) return false;
    const bool answer = Answers.front();
    Answers.pop_front();
    return answer;
  }
  TBuilderCommand ChooseBuilderCommand(int row, int col, TBuilderMenuKind kind) override {
    Menus.push_back({row * 10 + col, kind});
    if (WhileChoosing) WhileChoosing();
    if (Commands.empty()) return bcNone;
    const TBuilderCommand command = Commands.front();
    Commands.pop_front();
    return command;
  }
  std::optional<TEnteredPuzzle> EnterPuzzle(const std::optional<TEnteredPuzzle>& renaming) override {
    Renaming.push_back(renaming);
    if (Entries.empty()) return std::nullopt;
    std::optional<TEnteredPuzzle> entry = Entries.front();
    Entries.pop_front();
    return entry;
  }
  std::deque<bool> Answers;
  std::vector<TQuestion> Asked;
  // What the front end's event loop does while a question waits for its answer.
  std::function<void()> WhileAsked;
  // The builder's menus: the rotor (row and column digits) and kind offered, and the
  // commands chosen in turn (none left: closed).
  struct TMenu {
    int Rotor;
    TBuilderMenuKind Kind;
    bool operator==(const TMenu&) const = default;
  };
  std::vector<TMenu> Menus;
  std::deque<TBuilderCommand> Commands;
  std::function<void()> WhileChoosing;
  // The puzzle properties entered in turn (none left: cancelled), and what each ask started from.
  std::deque<std::optional<TEnteredPuzzle>> Entries;
  std::vector<std::optional<TEnteredPuzzle>> Renaming;
};

// A front end around one TPlay: the stand-ins above, a store in memory, and the game
// clock on the fake timers' clock.
struct TFrontEnd {
  TFakeTimers Timers;
  TFakeWorker Worker;
  TFakeView View;
  TScriptedAsker Asker;
  TMemoryKeyStore Store;
  TPlay Play{View, Asker, Timers, Worker, [this] { return Timers.Now(); }, TPlayTimings{100, 1000, 185}};
  TFrontEnd() { Play.SetStore(&Store); }
};

inline TGameSetup Numbered(int game, int grid, std::uint32_t seed) {
  TGameSetup setup;
  setup.Puzzle.Game = game;
  setup.Puzzle.Grid = grid;
  setup.Shuffle = ShuffleRecipeFor(seed, TShuffleTuning{});
  return setup;
}

// One ring down the first column, (1,1) (2,1) (3,1): every shuffle of it is one turn
// or two away from solved; and rotor (1,5) with the single cell (1,6), whose turns
// change nothing. The seed is the first that leaves it unsolved.
inline TGameSetup Tiny() {
  for (std::uint32_t seed = 1;; ++seed) {
    TGameSetup setup = Numbered(0, 1, seed);
    setup.Puzzle.Rings = {{1, 1, {{1, 1}, {2, 1}, {3, 1}}}, {1, 5, {{1, 6}}}};
    if (!BuildBoard(setup, nullptr)->IsSolved(TGoal::Rows)) return setup;
  }
}

// Turns the tiny puzzle's ring forward until it is solved; the number of turns.
inline int WinTiny(TPlay& play) {
  int turns = 0;
  while (!play.Game().Won() && turns < 3) {
    play.Turn(1, 1, TTurnDir::Forward);
    ++turns;
  }
  return turns;
}

}  // namespace playfix
