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

TThreadSolveWorker::~TThreadSolveWorker() {
  Cancel();
}

void TThreadSolveWorker::Join() {
  if (!FThread.joinable()) return;
  // The solver looks at the flag every few milliseconds.
  FStop = true;
  FThread.join();
  FStop = false;
}

void TThreadSolveWorker::Cancel() {
  ++FGeneration;
  Join();
}

void TThreadSolveWorker::Search(const TSolverInput& from, std::chrono::milliseconds budget, TDone done) {
  Join();
  const unsigned generation = ++FGeneration;
  FWorkerDone = false;
  FThread = std::thread([this, generation, from, budget, done = std::move(done)] {
    TSolveResult result = SolveAsTheGame(from, budget, FStop);
    ReleaseSolverMemory();
    // Taken on the GUI thread, by which time the board may have moved on. Should this
    // object be gone by then, Qt drops the call with it.
    QMetaObject::invokeMethod(
        this,
        [this, generation, done, result = std::move(result)]() mutable {
          if (generation == FGeneration) done(std::move(result));
        },
        Qt::QueuedConnection);
    FWorkerDone = true;
  });
}
