#include "app/qtplay.h"

#include <algorithm>
#include <climits>

int TQtPlayTimers::At(std::int64_t deadline, TCallback callback) {
  const int handle = ++FLast;
  auto timer = std::make_unique<QTimer>();
  timer->setSingleShot(true);
  timer->setInterval(static_cast<int>(std::clamp<std::int64_t>(deadline - Now(), 0, INT32_MAX)));
  connect(timer.get(), &QTimer::timeout, this, [this, handle, callback = std::move(callback)] {
    // The timer goes before its callback runs: the callback may set new ones.
    auto it = FTimers.find(handle);
    if (it == FTimers.end()) return;
    it->second.release()->deleteLater();
    FTimers.erase(it);
    callback();
  });
  timer->start();
  FTimers[handle] = std::move(timer);
  return handle;
}

void TQtPlayTimers::Cancel(int handle) {
  FTimers.erase(handle);
}

TWorkerThread::~TWorkerThread() {
  Cancel();
}

void TWorkerThread::Join() {
  if (!FThread.joinable()) return;
  // The solver looks at the flag every few milliseconds.
  FStop = true;
  FThread.join();
  FStop = false;
}

void TWorkerThread::Cancel() {
  ++FGeneration;
  Join();
}

void TThreadSolveWorker::Cancel() {
  FSearches.Cancel();
}

void TThreadSolveWorker::Hurry() {
  *FHurry = true;
}

void TThreadSolveWorker::Search(const TSolverInput& from, std::chrono::milliseconds budget, TDone done) {
  // A search of its own flag: Run joins the one before, so no older search can see it.
  FHurry = std::make_shared<std::atomic<bool>>(false);
  FSearches.Run<TSolveResult>(
      [from, budget, hurry = FHurry](const std::atomic<bool>& stop) {
        TSolveResult result = SolveAsTheGame(from, budget, stop, hurry.get());
        ReleaseSolverMemory();
        return result;
      },
      std::move(done));
}

void TThreadSolveWorker::Par(const TSolverInput& start, int known, TParDone done) {
  FPars.Run<TPar>(
      [start, known](const std::atomic<bool>& stop) {
        const TPar par = FindPar(start, known, stop);
        ReleaseSolverMemory();
        return par;
      },
      std::move(done));
}
