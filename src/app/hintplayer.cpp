#include "app/hintplayer.h"

#include <algorithm>

TSlidePace SolvePace(int turns, int pitch, TSlidePace normal, int budgetMs) {
  const int step = std::max(1, normal.Step);
  const int steps = std::max(1, (pitch + step - 1) / step);
  if (turns <= 0 || static_cast<long long>(turns) * steps * normal.PauseMs <= budgetMs) return normal;
  const int perTurn = budgetMs / turns;
  const int fewer = std::clamp(perTurn / std::max(1, normal.PauseMs), 1, steps);
  return {(pitch + fewer - 1) / fewer, std::min(normal.PauseMs, perTurn / fewer)};
}

THintPlayer::THintPlayer(THintHost& host) : FHost(host) {
  KeepSolverMemoryReturnable();
  FThinkingTimer.setSingleShot(true);
  FThinkingTimer.setInterval(ThinkingMs);
  connect(&FThinkingTimer, &QTimer::timeout, this, [this] {
    if (FSearching) FHost.ShowThinking();
  });
  // No pause of its own between the turns: the slides set the pace.
  FSolveTimer.setInterval(0);
  connect(&FSolveTimer, &QTimer::timeout, this, &THintPlayer::PlayNextTurn);
}

THintPlayer::~THintPlayer() {
  StopWorker();
}

void THintPlayer::Ask(const TSolverInput& now, TWant want) {
  if (Solving()) return;
  if (FSearching && now.Contents == FAsked.Contents) {
    // The search under way answers this too; a solve asked meanwhile plays it.
    if (!FAsking || want == TWant::Solve) FWant = want;
    if (!FAsking) FThinkingTimer.start();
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
  FThinkingTimer.start();
}

void THintPlayer::Prepare(const TSolverInput& now) {
  if (Solving() || (FSearching && now.Contents == FAsked.Contents)) return;
  if (TSolution kept = FSolution; kept.HintFor(now)) return;  // the kept one passes through it
  FAsking = false;
  StartSearch(now);
}

void THintPlayer::Cancel() {
  ++FGeneration;
  FSearching = false;
  FThinkingTimer.stop();
  StopWorker();
}

void THintPlayer::Forget() {
  StopSolve();
  Cancel();
  FSolution = {};
}

void THintPlayer::StopSolve() {
  if (!Solving()) return;
  FSolveTimer.stop();
  FHost.SolveEnded(false);
}

void THintPlayer::StartSearch(const TSolverInput& now) {
  StopWorker();
  FAsked = now;
  FSearching = true;
  const unsigned generation = ++FGeneration;
  FWorkerDone = false;
  FWorker = std::thread([this, generation, input = now] {
    TSolveResult result = SolveAsTheGame(input, kGameBudget, FStop);
    ReleaseSolverMemory();
    // Taken on the GUI thread, by which time the board may have moved on: Found tells.
    // Should this object be gone by then, Qt drops the call with it.
    QMetaObject::invokeMethod(
        this,
        [this, generation, input, result = std::move(result)]() mutable {
          Found(generation, input, std::move(result));
        },
        Qt::QueuedConnection);
    FWorkerDone = true;
  });
}

void THintPlayer::StopWorker() {
  if (!FWorker.joinable()) return;
  // The solver looks at the flag every few milliseconds.
  FStop = true;
  FWorker.join();
  FStop = false;
}

void THintPlayer::Found(unsigned generation, const TSolverInput& from, TSolveResult result) {
  if (generation != FGeneration) return;
  FSearching = false;
  FThinkingTimer.stop();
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
  FSolveTimer.start();
  FHost.SolveStarting(
      SolvePace(static_cast<int>(FSolveTurns.size()), FHost.SlidePitch(), FHost.NormalPace(), SolveSlidesMs));
}

void THintPlayer::PlayNextTurn() {
  const bool played = FSolveNext < FSolveTurns.size() && FHost.PlaySolveTurn(FSolveTurns[FSolveNext]);
  if (played) ++FSolveNext;
  if (played && FSolveNext < FSolveTurns.size()) return;
  FSolveTimer.stop();
  FHost.SolveEnded(played);
}
