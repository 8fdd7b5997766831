// The self-playing demonstration: random turns shown like the player's own.
#include <QCoreApplication>

#include "app/mainwindow.h"
#include "model/random.h"
#include "store/configuration.h"
#include "ui/boardview.h"

namespace {

bool AnyRotorHoldsTiles(const TBoard& board) {
  for (int r = 1; r < board.Rows; ++r)
    for (int c = 1; c < board.Cols; ++c)
      if (board.RotorAt(r, c)->Count() > 0) return true;
  return false;
}

}  // namespace

void TPuz1::ShowDemoItemClick() { StartGame(0, 0, {.Shuffle = true, .Demo = true}); }

void TPuz1::StartDemo() {
  FDemoSteps = 0;
  SetHint(DefaultHint);
  EnableGameMenus(false);
  FDemoTag = 0;
  FDemoTimer.start();
}

void TPuz1::DemoTimerTimer() {
  FDemoTimer.stop();
  // A board without any ring (a damaged user puzzle) has nothing to show: end at once.
  if (FBoard->Rows * FBoard->Cols < FDemoSteps || !AnyRotorHoldsTiles(*FBoard)) {
    EnableGameMenus(true);
    StartGame(0, 0);
    FDemoRunning = false;
    SetHint(DefaultHint);
    return;
  }
  Randomize();
  switch (FDemoTag) {
    case 0: {
      TBtn* rotor;
      do {
        const int column = Random(FBoard->Cols - 1) + 1;
        const int row = Random(FBoard->Rows - 1) + 1;
        rotor = FBoard->RotorAt(row, column);
      } while (rotor->Count() == 0);
      FDemoRotor = rotor;
      HighlightRotor(rotor, true, false);
      FDemoTag = 1;
      break;
    }
    case 1: {
      const bool right = FDemoSteps % 2 == 1;
      const Qt::MouseButton direction = right ? Qt::RightButton : Qt::LeftButton;
      auto* button = BoardPanel()->findChild<TCustBtn*>(ButtonName(FDemoRotor->Y, FDemoRotor->X),
                                                       Qt::FindDirectChildrenOnly);
      if (button) {
        button->Press(direction, true);
        button->repaint();
      }
      if (right)
        FDemoRotor->TurnForward();
      else
        FDemoRotor->TurnBack();
      AnimateTurn(*FDemoRotor);
      if (button) {
        button->Press(direction, false);
        button->repaint();
        button->ResetImage();
        button->repaint();
      }
      SetStatusText(1, QString::number(StatusText(1).toInt() + 1));
      ++FDemoSteps;
      FDemoTag = 2;
      break;
    }
    case 2:
      HighlightRotor(FDemoRotor, false, false);
      FDemoTag = 3;
      break;
    default:
      QCoreApplication::processEvents();
      FDemoTag = 0;
      break;
  }
  FDemoTimer.start();
}
