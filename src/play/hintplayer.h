#pragma once
// Hint and Solve for the game in play. The solver runs on the front end's worker over
// a copy of the board and its answer comes back on the thread of play, so nothing
// waits for it. A solution is kept while the player follows it: the next hint needs no
// new search. A solve plays its turns from a timer, one per tick, so the front end
// handles its events (a stop among them) between the turns and never inside a slide.
#include <chrono>
#include <cstddef>
#include <optional>
#include <vector>

#include "play/ports.h"
#include "solver/solver.h"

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

class THintPlayer {
 public:
  enum class TWant { Hint, Solve };
  // A search that takes longer than this is shown as thinking.
  static constexpr int ThinkingMs = 100;
  // All the slides of a solve together take about this long at most.
  static constexpr int SolveSlidesMs = 15000;

  THintPlayer(THintHost& host, TPlayTimers& timers, TSolveWorker& worker);
  ~THintPlayer();
  THintPlayer(const THintPlayer&) = delete;
  THintPlayer& operator=(const THintPlayer&) = delete;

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
  // Ends a solve where it stands, or calls off one that waits for its search.
  void StopSolve();
  bool Searching() const { return FSearching; }
  // Someone waits for the search under way: a hint, or a solve.
  bool Asked() const { return FSearching && FAsking; }
  bool Solving() const { return FSolving; }

 private:
  void StartSearch(const TSolverInput& now);
  void Found(const TSolverInput& from, TSolveResult result);
  void Answer(const TSolverInput& now);
  void Play(std::vector<TSolverTurn> turns);
  void PlayNextTurn();
  void StopTimer(int& handle);
  void StartThinkingTimer();

  THintHost& FHost;
  TPlayTimers& FTimers;
  TSolveWorker& FWorker;
  bool FSearching = false;
  bool FAsking = false;  // someone waits for the search under way (not only prepared)
  TWant FWant = TWant::Hint;
  TSolverInput FAsked;  // the position the search runs from
  TSolution FSolution;
  int FThinkingTimer = 0;
  int FSolveTimer = 0;
  bool FSolving = false;
  std::vector<TSolverTurn> FSolveTurns;
  std::size_t FSolveNext = 0;
};
