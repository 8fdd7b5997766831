#pragma once
// The short show on the board between the winning turn and the win message: the pieces
// light up row by row, top to bottom, driven by a timer so the window stays live. A
// click or a key press in the window cuts it short; either way the window hears once
// that it is over. The pieces are followed by guarded pointers and drawn where they
// stand at each step, so a board freed or re-laid out meanwhile does no harm.
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <functional>
#include <vector>

class QWidget;
class TCelebrationOverlay;

class TCelebration : public QObject {
 public:
  using TRows = std::vector<std::vector<QWidget*>>;
  // The whole show lasts about this long, whatever the number of rows, unless its
  // caller says otherwise.
  static constexpr int DurationMs = 1000;

  TCelebration();
  ~TCelebration() override;

  // Lights rows (the piece controls of each board row, top row first) over panel in
  // about durationMs, then calls done. A show still running is cancelled first.
  void Start(QWidget& panel, const TRows& rows, int durationMs, std::function<void()> done);
  // Ends the show at the next turn of the event loop, the rows lit so far staying as
  // they are; done is called then.
  void Skip();
  // Ends the show at once without calling done (the board is going away).
  void Cancel();
  bool Running() const { return FTimer.isActive(); }
  // Rows lit so far (0 before the first step) out of Steps().
  int Step() const { return FStep; }
  int Steps() const { return static_cast<int>(FRows.size()); }
  // Shows the board as it is after step rows have lit (the timer calls this).
  void ShowStep(int step);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Tick();
  void Finish(bool notify);

  QTimer FTimer;
  QPointer<QWidget> FWindow;
  QPointer<TCelebrationOverlay> FOverlay;
  std::vector<std::vector<QPointer<QWidget>>> FRows;
  std::function<void()> FDone;
  int FStep = 0;
  bool FSkipped = false;
};
