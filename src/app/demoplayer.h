#pragma once
// The self-playing demonstration: four timer phases per turn (choose a rotor, turn
// it, release it, breathe) until the board has seen rows x columns + 1 turns, or
// until the player stops it. The player decides what happens when; its host shows
// it and owns the board.
#include <QObject>
#include <QTimer>

class QEvent;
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
  // Whether event, on its way to receiver, is the player's sign to stop the
  // demonstration (a key or a click meant for the demonstration's board).
  virtual bool StopsDemo(const QObject* receiver, const QEvent& event) const = 0;

 protected:
  ~TDemoHost() = default;
};

class TDemoPlayer : public QObject {
 public:
  explicit TDemoPlayer(TDemoHost& host);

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
  int Steps() const { return FSteps; }
  QTimer& Timer() { return FTimer; }

  // One phase; the timer calls it.
  void DemoTimerTimer();

 protected:
  // While the demonstration runs, every event of the program passes here first.
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void ChooseRotor();
  void Finish();
  void Watch(bool on);

  TDemoHost& FHost;
  QTimer FTimer;
  int FPhase = 0;
  int FSteps = 0;
  TBtn* FRotor = nullptr;
  bool FRunning = false;
  // A stop sign arrived; the board is put back once the event that gave it is done.
  bool FStopAsked = false;
  bool FWatching = false;
  int FRun = 0;  // counts the game starts, to tell a board put up meanwhile
};
