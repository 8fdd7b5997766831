#pragma once
// The play layer's timers and solver worker on the desktop: single-shot QTimers on the
// GUI thread, and a thread whose answer comes back through the GUI thread's event queue.
#include <QObject>
#include <QTimer>
#include <atomic>
#include <functional>
#include <map>
#include <memory>
#include <thread>

#include "game/clock.h"
#include "play/ports.h"

class TQtPlayTimers : public QObject, public TPlayTimers {
 public:
  std::int64_t Now() const override { return SteadyMilliseconds(); }
  int At(std::int64_t deadline, TCallback callback) override;
  void Cancel(int handle) override;

 private:
  int FLast = 0;
  std::map<int, std::unique_ptr<QTimer>> FTimers;
};

// One piece of work at a time on a thread of its own; the answer comes back through the
// GUI thread's event queue, and is dropped when newer work or a cancel came in between.
class TWorkerThread : public QObject {
 public:
  // Stops and joins the thread: it never outlives what it answers to.
  ~TWorkerThread() override;
  template <class TResult>
  void Run(std::function<TResult(const std::atomic<bool>& stop)> work, std::function<void(TResult)> done) {
    Join();
    const unsigned generation = ++FGeneration;
    FDone = false;
    FThread = std::thread([this, generation, work = std::move(work), done = std::move(done)] {
      TResult result = work(FStop);
      // Taken on the GUI thread, by which time the board may have moved on. Should this
      // object be gone by then, Qt drops the call with it.
      QMetaObject::invokeMethod(
          this,
          [this, generation, done, result = std::move(result)]() mutable {
            if (generation == FGeneration) done(std::move(result));
          },
          Qt::QueuedConnection);
      FDone = true;
    });
  }
  void Cancel();
  // The thread has finished its last work (its answer may still be on its way).
  bool Done() const { return FDone; }

 private:
  void Join();

  std::thread FThread;
  std::atomic<bool> FStop{false};
  std::atomic<bool> FDone{true};
  // Counts the pieces of work started and cancelled: an answer of an older one is stale.
  unsigned FGeneration = 0;
};

// Hints and solves on one thread, the par of a short shuffle on another, so that neither
// waits for the other.
class TThreadSolveWorker : public QObject, public TSolveWorker {
 public:
  void Search(const TSolverInput& from, std::chrono::milliseconds budget, TDone done) override;
  void Cancel() override;
  void Hurry() override;
  void Par(const TSolverInput& start, int known, TParDone done) override;
  // The thread has finished its last search (its answer may still be on its way).
  bool WorkerDone() const { return FSearches.Done(); }

 private:
  TWorkerThread FSearches, FPars;
  // Set by Hurry, cleared for every new search; read by the search under way.
  std::shared_ptr<std::atomic<bool>> FHurry = std::make_shared<std::atomic<bool>>(false);
};
