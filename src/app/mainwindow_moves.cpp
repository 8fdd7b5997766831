// The player's moves: rotor buttons, hover highlighting, the turn and its slide.
#include <QCoreApplication>
#include <QThread>

#include "app/mainwindow.h"
#include "store/configuration.h"
#include "store/encriptor.h"
#include "ui/boardview.h"

void TPuz1::BuildRotorButtons() {
  auto hover = [this](QObject* b, bool entering) { RotorHover(b, entering); };
  for (int r = 1; r < Board()->Rows; ++r) {
    for (int c = 1; c < Board()->Cols; ++c) {
      TBtn* rotor = Board()->RotorAt(r, c);
      if (FBuilder.Active()) {
        TCustBtn* button = CreateRotorButton(BoardPanel(), r, c, *rotor, false, hover,
                                             [this](QObject* b, Qt::MouseButton m) { BuilderRotorClick(b, m); },
                                             rotor->Count() == 0 ? QStringLiteral("54") : QStringLiteral("5C"));
        button->LeftOnly = true;
      } else if (rotor->Count() > 0) {
        CreateRotorButton(BoardPanel(), r, c, *rotor, Idle, hover,
                          [this](QObject* b, Qt::MouseButton m) { RotorClick(b, m); },
                          PictureMode ? QStringLiteral("60") : QStringLiteral("50"));
      }
    }
  }
}

void TPuz1::RotorClick(QObject* button, Qt::MouseButton mouseButton) {
  TBtn* rotor = RotorOfButton(*FBoard, button);
  if (!rotor) return;
  if (mouseButton == Qt::LeftButton) {
    PlaySoundFile("btnl.dat");
    rotor->TurnBack();
  } else {
    PlaySoundFile("btnr.dat");
    rotor->TurnForward();
  }
  HighlightRotor(rotor, true, Idle);
  AnimateTurn(*rotor);
  SetStatusText(1, QString::number(StatusText(1).toInt() + 1));
  ++FMoveCount;
  if (Store->ReadFlag("HINTENABLED") && FMoveCount == Config.TurnHintCount) ArmValidTimer(vtHint);
  if (FBoard->IsSolved()) ArmValidTimer(vtWin);
}

void TPuz1::RotorHover(QObject* button, bool entering) {
  TBtn* rotor = Board() ? RotorOfButton(*Board(), button) : nullptr;
  if (!entering) {
    SetHint(DefaultHint);
  } else if (FBuilder.Mode() == TBuilderMode::Off) {
    SetHint(Config.Text("TURNTEXT"));
  } else if (FBuilder.Mode() == TBuilderMode::Editing) {
    SetHint(Config.Text(rotor && rotor->Count() > 0 ? "EDITHINT" : "BLDHINT"));
  } else {
    SetHint(Config.Text(rotor == FBuilder.DefinedRotor() ? "COMPHINT" : "CREHINT"));
  }
  if (!rotor || rotor->Count() == 0 || FBuilder.MenuOpen() || FBuilder.Mode() == TBuilderMode::Defining)
    return;
  if (entering && !Idle) PlaySoundFile("btnovr.dat");
  HighlightRotor(rotor, entering, Idle);
}

void TPuz1::HighlightRotor(TBtn* rotor, bool on, bool idle) {
  if (PictureMode) return;
  for (TCustBvl* bevel : FLoweredBevels) bevel->SetStyle(TBevelStyle::Raised);
  FLoweredBevels.clear();
  if (!on || idle || !rotor) return;
  for (TPnt* tile : rotor->Tiles) {
    if (auto* bevel = dynamic_cast<TCustBvl*>(tile->Frame)) {
      bevel->SetStyle(TBevelStyle::Lowered);
      FLoweredBevels.push_back(bevel);
    }
  }
}

void TPuz1::BorderHover(QObject*, bool entering) {
  if (!entering) {
    SetHint(DefaultHint);
  } else if (FBuilder.Mode() == TBuilderMode::Off) {
    SetHint(Config.Text("ASSTEXT"));
  } else if (FBuilder.Mode() == TBuilderMode::Editing) {
    SetHint(DefaultHint);
  } else {
    SetHint(Config.Text("CREHINT"));
  }
}

void TPuz1::AnimateTurn(TBtn& rotor) {
  const int pause = Config.Smooth - 1;
  while (!AnimationStep(rotor)) {
    // Let the vacated cells repaint, but keep the player's clicks queued: they are
    // played as ordinary moves once this turn has finished.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    if (pause > 0) QThread::msleep(static_cast<unsigned long>(pause));
  }
  QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

bool TPuz1::AnimationStep(TBtn& rotor) {
  const int step = std::max(1, Config.DeltaMove);
  int snapped = 0;
  const int count = rotor.Count();
  for (TPnt* tile : rotor.Tiles) {
    const int tx = PieceOrigin(tile->X), ty = PieceOrigin(tile->Y);
    QWidget* control = PieceControl(*tile);
    if (!control) {
      if (++snapped >= count) return true;
      continue;
    }
    const int dx = control->x() - tx, dy = control->y() - ty;
    if (std::abs(dx) < step && std::abs(dy) < step) {
      control->move(tx, ty);
      if (++snapped >= count) return true;
    } else {
      int left = control->x(), top = control->y();
      if (dx > 0) left -= step;
      if (dx < 0) left += step;
      if (dy > 0) top -= step;
      if (dy < 0) top += step;
      control->move(left, top);
      control->repaint();
    }
  }
  return false;
}
