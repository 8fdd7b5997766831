#pragma once
// The self-playing demonstration: four timer phases per turn (choose a rotor, turn
// it, release it, breathe) until the board has seen rows x columns + 1 turns, or
// until the player stops it. The player decides what happens when; its host shows
// it and owns the board.
#include <cstdint>
#include <functional>

#include "play/ports.h"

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

class TDemoPlayer {
 public:
  // Each phase lasts stepMs on timers; seeds gives the seed of each rotor choice.
  TDemoPlayer(TDemoHost& host, TPlayTimers& timers, int stepMs, std::function<std::uint32_t()> seeds);
  ~TDemoPlayer();
  TDemoPlayer(const TDemoPlayer&) = delete;
  TDemoPlayer& operator=(const TDemoPlayer&) = delete;

  // Every game start says whether the new board runs a demonstration; whatever ran
  // on the board before is over.
  void Prepare(bool running);
  bool Running() const { return FRunning; }
  // Begins the turns.
  void Start();
  // No more turns, without putting the board back (the window is closing).
  void Stop();
  // The player's stop: a running demonstration ends at once, as if it had made all
  // its turns.
  void Interrupt();
  // The player's stop sign arrived in the middle of something the board must outlive
  // (an event still being handled): no more turns now, the end follows on the next
  // round of the timers.
  void InterruptSoon();
  bool StopAsked() const { return FStopAsked; }
  int Steps() const { return FSteps; }
  // A phase is due.
  bool Ticking() const { return FTimer != 0; }
  int StepMs() const { return FStepMs; }
  // The pace from the next phase on.
  void SetStepMs(int stepMs) { FStepMs = stepMs; }
  void SetSeeds(std::function<std::uint32_t()> seeds) { FSeeds = std::move(seeds); }

 private:
  void Tick();
  void Arm(int delayMs);
  void Disarm();
  void ChooseRotor();
  void Finish();

  TDemoHost& FHost;
  TPlayTimers& FTimers;
  int FStepMs;
  std::function<std::uint32_t()> FSeeds;
  int FTimer = 0;     // the next phase
  int FEndTimer = 0;  // the end after a stop sign
  int FPhase = 0;
  int FSteps = 0;
  TBtn* FRotor = nullptr;
  bool FRunning = false;
  // A stop sign arrived; the board is put back on the next round of the timers.
  bool FStopAsked = false;
  int FRun = 0;  // counts the game starts, to tell a board put up meanwhile
};
