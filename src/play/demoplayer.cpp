#include "play/demoplayer.h"

#include <utility>

#include "model/board.h"
#include "model/random.h"

TDemoPlayer::TDemoPlayer(TDemoHost& host, TPlayTimers& timers, int stepMs,
                         std::function<std::uint32_t()> seeds)
    : FHost(host), FTimers(timers), FStepMs(stepMs), FSeeds(std::move(seeds)) {}

TDemoPlayer::~TDemoPlayer() {
  Disarm();
}

void TDemoPlayer::Arm(int delayMs) {
  Disarm();
  FTimer = FTimers.After(delayMs, [this] {
    FTimer = 0;
    Tick();
  });
}

void TDemoPlayer::Disarm() {
  for (int* timer : {&FTimer, &FEndTimer})
    if (*timer) FTimers.Cancel(std::exchange(*timer, 0));
}

void TDemoPlayer::Prepare(bool running) {
  // The board of the old demonstration is gone: none of its ticks may reach the new one.
  Disarm();
  FStopAsked = false;
  FRunning = running;
  ++FRun;
}

void TDemoPlayer::Start() {
  FSteps = 0;
  FPhase = 0;
  Arm(FStepMs);
}

void TDemoPlayer::Stop() {
  Disarm();
}

void TDemoPlayer::Interrupt() {
  if (FRunning) Finish();
}

void TDemoPlayer::InterruptSoon() {
  if (!FRunning || FStopAsked) return;
  FStopAsked = true;
  Disarm();
  FEndTimer = FTimers.After(0, [this] {
    FEndTimer = 0;
    if (FStopAsked) Finish();
  });
}

void TDemoPlayer::Finish() {
  Disarm();
  FStopAsked = false;
  FHost.DemoFinished();
  FRunning = false;
}

void TDemoPlayer::Tick() {
  const TBoard& board = FHost.DemoBoard();
  // A board without any ring (a damaged user puzzle) has nothing to show: end at once.
  if (board.Rows * board.Cols < FSteps || !HasActiveRotor(board)) {
    Finish();
    return;
  }
  const int run = FRun;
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
      // A breath: the player's input waiting meanwhile is handled before the next turn.
      FPhase = 0;
      break;
  }
  // What the host did may have stopped this demonstration or put up another board.
  if (run == FRun && FRunning && !FStopAsked) Arm(FStepMs);
}

void TDemoPlayer::ChooseRotor() {
  const TBoard& board = FHost.DemoBoard();
  TRandom random(FSeeds ? FSeeds() : ClockSeed());
  TBtn* rotor;
  do {
    const int column = random.Below(board.Cols - 1) + 1;
    const int row = random.Below(board.Rows - 1) + 1;
    rotor = board.RotorAt(row, column);
  } while (rotor->Count() == 0);
  FRotor = rotor;
}
