// The window's side of the demonstration: starting it, showing the turns the play
// layer's demo player makes like the player's own, and telling the player's stop signs.
#include <QKeyEvent>

#include "app/boardframe.h"
#include "app/mainwindow.h"
#include "ui/boardview.h"

void TPuz1::ShowDemoItemClick() {
  if (!FDemoStop)
    FDemoStop = std::make_unique<TDemoStopSign>(
        FPlay, [this](const QObject* receiver, const QEvent& event) { return StopsDemo(receiver, event); });
  StartGame(0, 0, {.Shuffle = true, .Demo = true});
}

void TPuz1::DemoRotorShown(int row, int col, bool on) {
  FScreen->HighlightRotor(Board()->RotorAt(row, col), on, false);
}

void TPuz1::DemoPress(int row, int col, TTurnDir dir, bool down) {
  // The button is locked, but shows the press of the turn it stands for.
  auto* button =
      FScreen->BoardPanel()->findChild<TCustBtn*>(ButtonName(row, col), Qt::FindDirectChildrenOnly);
  if (!button) return;
  button->Press(dir == TTurnDir::Forward ? Qt::RightButton : Qt::LeftButton, down);
  button->repaint();
  if (down) return;
  button->ResetImage();
  button->repaint();
}

void TPuz1::DemoEnded() {
  StartGame(0, 0);
  SetHint(DefaultHint());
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
