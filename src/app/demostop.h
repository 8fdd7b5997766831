#pragma once
// The player's sign to stop a demonstration: while one runs, every event of the
// program passes here first, and the sign (a key or a click meant for the board) is
// swallowed and ends the demonstration once the event that gave it is done.
#include <QObject>
#include <functional>

class QEvent;
class TPlay;

class TDemoStopSign : public QObject {
 public:
  using TIsSign = std::function<bool(const QObject* receiver, const QEvent& event)>;
  TDemoStopSign(TPlay& play, TIsSign isSign);
  ~TDemoStopSign() override;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  TPlay& FPlay;
  TIsSign FIsSign;
};
