#include "app/demoplayer.h"

#include <QCoreApplication>
#include <QEvent>

#include "model/board.h"
#include "model/random.h"
#include "store/sessioncore.h"

TDemoPlayer::TDemoPlayer(TDemoHost& host) : FHost(host) {
  FTimer.setSingleShot(true);
  FTimer.setInterval(185);
  connect(&FTimer, &QTimer::timeout, this, &TDemoPlayer::DemoTimerTimer);
}

void TDemoPlayer::Prepare(bool running) {
  // The board of the old demonstration is gone: none of its ticks may reach the new one.
  FTimer.stop();
  FStopAsked = false;
  FRunning = running;
  ++FRun;
  Watch(running);
}

void TDemoPlayer::Start() {
  FSteps = 0;
  FPhase = 0;
  FTimer.start();
}

void TDemoPlayer::Stop() {
  FTimer.stop();
  Watch(false);
}

void TDemoPlayer::Interrupt() {
  if (FRunning) Finish();
}

void TDemoPlayer::Finish() {
  FTimer.stop();
  FStopAsked = false;
  Watch(false);
  FHost.DemoFinished();
  FRunning = false;
}

void TDemoPlayer::Watch(bool on) {
  if (on == FWatching || !QCoreApplication::instance()) return;
  if (on)
    QCoreApplication::instance()->installEventFilter(this);
  else
    QCoreApplication::instance()->removeEventFilter(this);
  FWatching = on;
}

bool TDemoPlayer::eventFilter(QObject* watched, QEvent* event) {
  if (!FRunning || FStopAsked || !FHost.StopsDemo(watched, *event))
    return QObject::eventFilter(watched, event);
  // The sign is swallowed: the click must not reach a tile the new board replaces, and
  // the board is not freed under the widget that is still handling the event.
  FTimer.stop();
  FStopAsked = true;
  QMetaObject::invokeMethod(
      this,
      [this] {
        if (FStopAsked) Finish();
      },
      Qt::QueuedConnection);
  event->accept();
  return true;
}

void TDemoPlayer::DemoTimerTimer() {
  FTimer.stop();
  const TBoard& board = FHost.DemoBoard();
  // A board without any ring (a damaged user puzzle) has nothing to show: end at once.
  if (board.Rows * board.Cols < FSteps || !HasActiveRotor(board)) {
    Finish();
    return;
  }
  switch (FPhase) {
    case 0:
      ChooseRotor();
      FHost.HighlightDemoRotor(*FRotor, true);
      FPhase = 1;
      break;
    case 1:
      FHost.PlayDemoTurn(*FRotor, FSteps % 2 == 1);
      ++FSteps;
      FPhase = 2;
      break;
    case 2:
      FHost.HighlightDemoRotor(*FRotor, false);
      FPhase = 3;
      break;
    default: {
      FPhase = 0;
      const int run = FRun;
      QCoreApplication::processEvents();
      // The pending events may have stopped this demonstration or put up a new board.
      if (run != FRun || !FRunning || FStopAsked) return;
      break;
    }
  }
  FTimer.start();
}

void TDemoPlayer::ChooseRotor() {
  const TBoard& board = FHost.DemoBoard();
  TRandom random(FreshSeed());
  TBtn* rotor;
  do {
    const int column = random.Below(board.Cols - 1) + 1;
    const int row = random.Below(board.Rows - 1) + 1;
    rotor = board.RotorAt(row, column);
  } while (rotor->Count() == 0);
  FRotor = rotor;
}
