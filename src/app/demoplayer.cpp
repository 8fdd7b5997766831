#include "app/demoplayer.h"

#include <QCoreApplication>

#include "model/board.h"
#include "model/random.h"

TDemoPlayer::TDemoPlayer(TDemoHost& host) : FHost(host) {
  FTimer.setSingleShot(true);
  FTimer.setInterval(185);
  connect(&FTimer, &QTimer::timeout, this, &TDemoPlayer::DemoTimerTimer);
}

void TDemoPlayer::Start() {
  FSteps = 0;
  FPhase = 0;
  FTimer.start();
}

void TDemoPlayer::DemoTimerTimer() {
  FTimer.stop();
  const TBoard& board = FHost.DemoBoard();
  // A board without any ring (a damaged user puzzle) has nothing to show: end at once.
  if (board.Rows * board.Cols < FSteps || !HasActiveRotor(board)) {
    FHost.DemoFinished();
    FRunning = false;
    return;
  }
  Randomize();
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
    default:
      QCoreApplication::processEvents();
      FPhase = 0;
      break;
  }
  FTimer.start();
}

void TDemoPlayer::ChooseRotor() {
  const TBoard& board = FHost.DemoBoard();
  TBtn* rotor;
  do {
    const int column = Random(board.Cols - 1) + 1;
    const int row = Random(board.Rows - 1) + 1;
    rotor = board.RotorAt(row, column);
  } while (rotor->Count() == 0);
  FRotor = rotor;
}
