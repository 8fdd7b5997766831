#pragma once
// The self-playing demonstration: four timer phases per turn (choose a rotor, turn
// it, release it, breathe) until the board has seen rows x columns + 1 turns. The
// player decides what happens when; its host shows it and owns the board.
#include <QObject>
#include <QTimer>

class TBoard;
class TBtn;

class TDemoHost {
 public:
  // The board the demonstration turns.
  virtual TBoard& DemoBoard() = 0;
  // Shows the rotor chosen for the next turn (on), or lets it go again (off).
  virtual void HighlightDemoRotor(TBtn& rotor, bool on) = 0;
  // Turns the rotor as the click of that button would and shows the slide.
  virtual void PlayDemoTurn(TBtn& rotor, bool right) = 0;
  // The demonstration is over: the host puts the ordered board back (Running is
  // still true meanwhile, so nothing asks to abandon the demonstration).
  virtual void DemoFinished() = 0;

 protected:
  ~TDemoHost() = default;
};

class TDemoPlayer : public QObject {
 public:
  explicit TDemoPlayer(TDemoHost& host);

  // Every game start says whether the new board runs a demonstration.
  void Prepare(bool running) { FRunning = running; }
  bool Running() const { return FRunning; }
  // Begins the turns.
  void Start();
  void Stop() { FTimer.stop(); }
  int Steps() const { return FSteps; }
  QTimer& Timer() { return FTimer; }

  // One phase; the timer calls it.
  void DemoTimerTimer();

 private:
  void ChooseRotor();

  TDemoHost& FHost;
  QTimer FTimer;
  int FPhase = 0;
  int FSteps = 0;
  TBtn* FRotor = nullptr;
  bool FRunning = false;
};
