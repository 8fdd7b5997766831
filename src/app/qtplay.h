#pragma once
// The play layer's timers and solver worker on the desktop: single-shot QTimers on the
// GUI thread, and a thread whose answer comes back through the GUI thread's event queue.
#include <QObject>
#include <QTimer>
#include <atomic>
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

class TThreadSolveWorker : public QObject, public TSolveWorker {
 public:
  // Stops and joins the thread: it never outlives what it answers to.
  ~TThreadSolveWorker() override;
  void Search(const TSolverInput& from, std::chrono::milliseconds budget, TDone done) override;
  void Cancel() override;
  // The thread has finished its last search (its answer may still be on its way).
  bool WorkerDone() const { return FWorkerDone; }

 private:
  void Join();

  std::thread FThread;
  std::atomic<bool> FStop{false};
  std::atomic<bool> FWorkerDone{true};
  // Counts the searches started and cancelled: an answer of an older one is stale.
  unsigned FGeneration = 0;
};
