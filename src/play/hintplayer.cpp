#include "play/hintplayer.h"

#include <algorithm>

TSlidePace SolvePace(int turns, int pitch, TSlidePace normal, int budgetMs) {
  const int step = std::max(1, normal.Step);
  const int steps = std::max(1, (pitch + step - 1) / step);
  if (turns <= 0 || static_cast<long long>(turns) * steps * normal.PauseMs <= budgetMs) return normal;
  const int perTurn = budgetMs / turns;
  const int fewer = std::clamp(perTurn / std::max(1, normal.PauseMs), 1, steps);
  return {(pitch + fewer - 1) / fewer, std::min(normal.PauseMs, perTurn / fewer)};
}

THintPlayer::THintPlayer(THintHost& host, TPlayTimers& timers, TSolveWorker& worker)
    : FHost(host), FTimers(timers), FWorker(worker) {
  KeepSolverMemoryReturnable();
}

THintPlayer::~THintPlayer() {
  StopTimer(FThinkingTimer);
  StopTimer(FSolveTimer);
  FWorker.Cancel();
}

void THintPlayer::StopTimer(int& handle) {
  if (handle) FTimers.Cancel(handle);
  handle = 0;
}

void THintPlayer::Ask(const TSolverInput& now, TWant want) {
  if (Solving()) return;
  if (FSearching && now.Contents == FAsked.Contents) {
    // The search under way answers this too; a solve asked meanwhile plays it. A hint
    // should not wait out the search's whole second for a shorter way: it takes the best
    // found so far.
    if (!FAsking || want == TWant::Solve) FWant = want;
    if (!FAsking) StartThinkingTimer();
    if (!FAsking && want == TWant::Hint) FWorker.Hurry();
    FAsking = true;
    return;
  }
  FWant = want;
  if (FSolution.HintFor(now)) {
    Answer(now);
    return;
  }
  FAsking = true;
  StartSearch(now);
  StartThinkingTimer();
}

void THintPlayer::Prepare(const TSolverInput& now) {
  if (Solving() || (FSearching && now.Contents == FAsked.Contents)) return;
  if (TSolution kept = FSolution; kept.HintFor(now)) return;  // the kept one passes through it
  FAsking = false;
  StartSearch(now);
}

void THintPlayer::StartThinkingTimer() {
  StopTimer(FThinkingTimer);
  FThinkingTimer = FTimers.After(ThinkingMs, [this] {
    FThinkingTimer = 0;
    if (FSearching) FHost.ShowThinking();
  });
}

void THintPlayer::Cancel() {
  FSearching = false;
  StopTimer(FThinkingTimer);
  FWorker.Cancel();
}

void THintPlayer::Forget() {
  StopSolve();
  Cancel();
  FSolution = {};
}

void THintPlayer::StopSolve() {
  if (FSearching && FAsking && FWant == TWant::Solve) {
    // Asked for while its search runs, the solve has not begun: it is called off, and
    // what the search finds is kept for a hint.
    FAsking = false;
    StopTimer(FThinkingTimer);
  }
  if (!Solving()) return;
  StopTimer(FSolveTimer);
  FSolving = false;
  FHost.SolveEnded(false);
}

void THintPlayer::StartSearch(const TSolverInput& now) {
  FAsked = now;
  FSearching = true;
  FWorker.Search(now, kGameBudget, [this, now](TSolveResult result) { Found(now, std::move(result)); });
}

void THintPlayer::Found(const TSolverInput& from, TSolveResult result) {
  FSearching = false;
  StopTimer(FThinkingTimer);
  if (!FAsking) {
    // Prepared only: kept for the hint to come; a failure is worked out again when asked.
    if (result.Status == TSolveStatus::Solved && !result.Turns.empty())
      FSolution = TSolution(from, std::move(result.Turns));
    return;
  }
  FAsking = false;
  if (result.Status == TSolveStatus::Unsolvable) {
    FHost.ShowUnsolvable();
    return;
  }
  if (result.Status != TSolveStatus::Solved || result.Turns.empty()) {
    FHost.ShowNoSolution();
    return;
  }
  FSolution = TSolution(from, std::move(result.Turns));
  Answer(from);
}

void THintPlayer::Answer(const TSolverInput& now) {
  const std::optional<TSolverTurn> next = FSolution.HintFor(now);
  if (!next) {
    FHost.ShowNoSolution();
  } else if (FWant == TWant::Hint) {
    FHost.ShowHintTurn(*next);
  } else {
    Play(FSolution.Remaining());
  }
}

void THintPlayer::Play(std::vector<TSolverTurn> turns) {
  FSolveTurns = std::move(turns);
  FSolveNext = 0;
  // Solving from here on: the host's menus see it.
  FSolving = true;
  FSolveTimer = FTimers.After(0, [this] { PlayNextTurn(); });
  FHost.SolveStarting(
      SolvePace(static_cast<int>(FSolveTurns.size()), FHost.SlidePitch(), FHost.NormalPace(), SolveSlidesMs));
}

void THintPlayer::PlayNextTurn() {
  FSolveTimer = 0;
  const bool played = FSolveNext < FSolveTurns.size() && FHost.PlaySolveTurn(FSolveTurns[FSolveNext]);
  if (played) ++FSolveNext;
  if (played && FSolveNext < FSolveTurns.size()) {
    // No pause of its own between the turns: the slides set the pace.
    FSolveTimer = FTimers.After(0, [this] { PlayNextTurn(); });
    return;
  }
  FSolving = false;
  FHost.SolveEnded(played);
}
