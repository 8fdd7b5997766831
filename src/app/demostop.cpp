#include "app/demostop.h"

#include <QCoreApplication>
#include <QEvent>

#include "play/play.h"

TDemoStopSign::TDemoStopSign(TPlay& play, TIsSign isSign) : FPlay(play), FIsSign(std::move(isSign)) {
  if (QCoreApplication::instance()) QCoreApplication::instance()->installEventFilter(this);
}

TDemoStopSign::~TDemoStopSign() {
  if (QCoreApplication::instance()) QCoreApplication::instance()->removeEventFilter(this);
}

bool TDemoStopSign::eventFilter(QObject* watched, QEvent* event) {
  const TDemoPlayer& demo = FPlay.Demo();
  if (!demo.Running() || demo.StopAsked() || !FIsSign(watched, *event))
    return QObject::eventFilter(watched, event);
  // The sign is swallowed: the click must not reach a tile the new board replaces, and
  // the board is not freed under the widget that is still handling the event.
  FPlay.InterruptDemo(true);
  event->accept();
  return true;
}
