#pragma once
// Hint and Solve for the game in play. The solver runs on a worker thread over a copy
// of the board and its answer comes back through the GUI thread's event queue, so the
// window never waits for it. A solution is kept while the player follows it: the next
// hint needs no new search. A solve plays its turns from a timer, one per tick, so the
// window handles its events (Esc among them) between the turns and never inside a slide.
#include <QObject>
#include <QTimer>
#include <atomic>
#include <chrono>
#include <cstddef>
#include <optional>
#include <thread>
#include <vector>

#include "solver/solver.h"

// How a slide moves its pieces: Step pixels at a time, with a pause of PauseMs after
// each step.
struct TSlidePace {
  int Step = 1;
  int PauseMs = 0;
  bool operator==(const TSlidePace&) const = default;
};

// The pace of a solve of `turns` turns on cells of `pitch` pixels: the normal one while
// all its slides fit in budgetMs, else fewer and larger steps (and shorter pauses when
// one step a turn is still too slow), so that even the longest solution is soon over.
TSlidePace SolvePace(int turns, int pitch, TSlidePace normal, int budgetMs);

class THintHost {
 public:
  // The next turn of a solution from the position the hint was asked for.
  virtual void ShowHintTurn(const TSolverTurn& turn) = 0;
  // The search has been going on long enough for the player to be told.
  virtual void ShowThinking() = 0;
  // The solver found nothing within its budget.
  virtual void ShowNoSolution() = 0;
  // The rings cannot take this position to the goal.
  virtual void ShowUnsolvable() = 0;
  // A solve begins: its turns are about to be played at this pace.
  virtual void SolveStarting(TSlidePace pace) = 0;
  // Plays one turn of a solve; false ends the solve there.
  virtual bool PlaySolveTurn(const TSolverTurn& turn) = 0;
  // The solve is over: complete when every turn was played, else stopped.
  virtual void SolveEnded(bool complete) = 0;
  // The cell pitch and the normal pace a solve's pace is worked out from.
  virtual int SlidePitch() const = 0;
  virtual TSlidePace NormalPace() const = 0;

 protected:
  ~THintHost() = default;
};

class THintPlayer : public QObject {
 public:
  enum class TWant { Hint, Solve };
  // A search that takes longer than this is shown as thinking.
  static constexpr int ThinkingMs = 100;
  // All the slides of a solve together take about this long at most.
  static constexpr int SolveSlidesMs = 15000;

  explicit THintPlayer(THintHost& host);
  // Stops and joins the worker: it never outlives the board's window.
  ~THintPlayer() override;

  // A hint or the whole solution from position now: at once when the kept solution
  // passes through it, else when the worker has found one. A request while the worker
  // searches from the same position waits for that search.
  void Ask(const TSolverInput& now, TWant want);
  // Works out the solution from position now in the background, before anyone asks: a
  // hint asked from it later comes at once. Asked for after every turn of the player's;
  // the next turn cancels it.
  void Prepare(const TSolverInput& now);
  // The board changed or a new game began: a search in progress is of no use any more,
  // and what it might still deliver is dropped. The kept solution stays for a player
  // who comes back to one of its positions.
  void Cancel();
  // A new game: the kept solution is of another board.
  void Forget();
  // Ends a solve where it stands.
  void StopSolve();

  bool Searching() const { return FSearching; }
  bool Solving() const { return FSolveTimer.isActive(); }
  // The worker has finished its last search (its answer may still be on its way).
  bool WorkerDone() const { return FWorkerDone; }

 private:
  void StartSearch(const TSolverInput& now);
  void StopWorker();
  void Found(unsigned generation, const TSolverInput& from, TSolveResult result);
  void Answer(const TSolverInput& now);
  void Play(std::vector<TSolverTurn> turns);
  void PlayNextTurn();

  THintHost& FHost;
  std::thread FWorker;
  std::atomic<bool> FStop{false};
  std::atomic<bool> FWorkerDone{true};
  // Counts the searches started and cancelled: an answer of an older one is stale.
  unsigned FGeneration = 0;
  bool FSearching = false;
  TWant FWant = TWant::Hint;
  bool FAsking = false;  // someone waits for the search under way (not only prepared)
  TSolverInput FAsked;  // the position the search runs from
  TSolution FSolution;
  QTimer FThinkingTimer;
  QTimer FSolveTimer;
  std::vector<TSolverTurn> FSolveTurns;
  std::size_t FSolveNext = 0;
};
