// The window's side of the demonstration: starting it, showing the turns the demo
// player makes like the player's own, and telling the player's stop signs.
#include <QKeyEvent>

#include "app/boardframe.h"
#include "app/mainwindow.h"
#include "ui/boardview.h"

void TPuz1::ShowDemoItemClick() {
  StartGame(0, 0, {.Shuffle = true, .Demo = true});
}

void TPuz1::StartDemo() {
  SetHint(DefaultHint);
  FDemo.Start();
}

TBoard& TPuz1::DemoBoard() {
  return *Board();
}

void TPuz1::HighlightDemoRotor(TBtn& rotor, bool on) {
  FScreen->HighlightRotor(&rotor, on, false);
}

void TPuz1::PlayDemoTurn(TBtn& rotor, bool right) {
  const Qt::MouseButton direction = right ? Qt::RightButton : Qt::LeftButton;
  // The button is locked, but shows the press of the turn it stands for.
  auto* button =
      FScreen->BoardPanel()->findChild<TCustBtn*>(ButtonName(rotor.Y, rotor.X), Qt::FindDirectChildrenOnly);
  if (button) {
    button->Press(direction, true);
    button->repaint();
  }
  // Through the game like every other turn: one board, one counter.
  FPlay.DemoTurn(rotor.Y, rotor.X, right ? TTurnDir::Forward : TTurnDir::Back);
  if (button) {
    button->Press(direction, false);
    button->repaint();
    button->ResetImage();
    button->repaint();
  }
}

void TPuz1::DemoFinished() {
  FPlay.EndDemo();
  StartGame(0, 0);
  SetHint(DefaultHint);
}

bool TPuz1::StopsDemo(const QObject* receiver, const QEvent& event) const {
  // Only this window's own widgets: a key in a dialog or an open menu is theirs.
  const auto* widget = qobject_cast<const QWidget*>(receiver);
  if (!widget || widget->window() != this) return false;
  switch (event.type()) {
    case QEvent::KeyPress:
      return static_cast<const QKeyEvent&>(event).key() == Qt::Key_Escape;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
      // Any button on a tile, a rotor button or the border.
      return widget == &FScreen->Frame() || FScreen->Frame().isAncestorOf(widget);
    default:
      return false;
  }
}
