// The player's moves: rotor buttons, hover highlighting, the turn and its slide.
#include <QRegion>
#include <QScopedValueRollback>
#include <QThread>
#include <chrono>
#include <thread>

#include "app/mainwindow.h"
#include "store/configuration.h"
#include "store/encriptor.h"
#include "store/session.h"
#include "ui/accessible.h"
#include "ui/boardview.h"
#include "ui/uitext.h"

namespace {

int Sign(int v) {
  return (v > 0) - (v < 0);
}

}  // namespace

void TPuz1::BuildRotorButtons() {
  auto hover = [this](QObject* b, bool entering) { RotorHover(b, entering); };
  for (int r = 1; r < Board()->Rows; ++r) {
    for (int c = 1; c < Board()->Cols; ++c) {
      TBtn* rotor = Board()->RotorAt(r, c);
      TCustBtn* button = nullptr;
      if (FPlay.Builder().Active()) {
        button = CreateRotorButton(
            BoardPanel(), r, c, *rotor, false, hover,
            [this](QObject* b, Qt::MouseButton m) { BuilderRotorClick(b, m); },
            rotor->Count() == 0 ? QStringLiteral("54") : QStringLiteral("5C"));
        button->LeftOnly = true;
      } else if (rotor->Count() > 0) {
        button = CreateRotorButton(
            BoardPanel(), r, c, *rotor, Idle(), hover,
            [this](QObject* b, Qt::MouseButton m) { RotorClick(b, m); },
            Session().PictureMode ? QStringLiteral("60") : QStringLiteral("50"));
      }
      if (button)
        button->setAccessibleName(
            TxtOr("ROTORNAME", QT_TRANSLATE_NOOP("Torvane", "Rotor row %1, column %2, %3 tiles"))
                .arg(r)
                .arg(c)
                .arg(rotor->Count()));
    }
  }
}

void TPuz1::RotorClick(QObject* button, Qt::MouseButton mouseButton) {
  // A slide never runs an event loop; should a nested one ever deliver a click, the
  // ring being moved must not be turned under it.
  // Nor while a solve plays: its next turn expects the board it left.
  if (FSliding || FPlay.Solving()) return;
  TBtn* rotor = RotorOfButton(*Board(), button);
  if (!rotor || FPlay.Mode() != TPlayMode::Playing) return;
  const TTurnDir dir = mouseButton == Qt::LeftButton ? TTurnDir::Back : TTurnDir::Forward;
  PlayTurnSound(dir);
  if (!FPlay.Turn(rotor->Y, rotor->X, dir)) return;
  PlayMenuStates();
  UpdateRingPreview();
}

void TPuz1::PiecesMoved(TMoveKind kind, const TChange& change) {
  switch (kind) {
    case TMoveKind::Turn:
      HighlightRotor(change.Rotor, true, Idle());
      break;
    case TMoveKind::Undo:
    case TMoveKind::Redo:
      HighlightRotor(nullptr, false, Idle());
      PlayTurnSound(change.Dir);
      break;
    case TMoveKind::Restart:
      HighlightRotor(nullptr, false, Idle());
      break;
    case TMoveKind::SolveTurn:
      // Quick slides come too fast for a sound each.
      if (FSlidePace == NormalPace()) PlayTurnSound(change.Dir);
      break;
    case TMoveKind::DemoTurn:
      break;
  }
  ShowChange(change);
  // Screen readers: what the turn, the undo or the redo did.
  if (kind == TMoveKind::Turn || kind == TMoveKind::Undo || kind == TMoveKind::Redo)
    Announce(this, TurnAnnouncement(*Board(), change.Rotor, Game().Counter(),
                                    kind == TMoveKind::Turn   ? 0
                                    : kind == TMoveKind::Undo ? 1
                                                              : 2));
}

void TPuz1::PlayTurnSound(TTurnDir dir) {
  PlaySoundFile(dir == TTurnDir::Back ? "btnl.dat" : "btnr.dat");
}

void TPuz1::ShowChange(const TChange& change) {
  if (change.Kind == TChange::TKind::Turned) {
    AnimateTurn(*change.Rotor);
  } else if (change.Kind == TChange::TKind::Rearranged) {
    for (int r = 1; r <= Board()->Rows; ++r)
      for (int c = 1; c <= Board()->Cols; ++c)
        if (QWidget* piece = PieceControl(*Board()->TileAt(r, c)))
          piece->move(PieceOrigin(c), PieceOrigin(r));
    BoardPanel()->repaint();
  }
  FStatus->ShowTurns(Game().Counter());
  FStatus->ShowClock();
  AccessibleBoardChanged(BoardPanel());
}

void TPuz1::RotorHover(QObject* button, bool entering) {
  TBtn* rotor = Board() ? RotorOfButton(*Board(), button) : nullptr;
  if (!entering) {
    SetHint(DefaultHint());
  } else if (FPlay.Builder().Mode() == TBuilderMode::Off) {
    SetHint(Session().Config.Text("TURNTEXT"));
  } else if (FPlay.Builder().Mode() == TBuilderMode::Editing) {
    SetHint(Session().Config.Text(rotor && rotor->Count() > 0 ? "EDITHINT" : "BLDHINT"));
  } else {
    SetHint(Session().Config.Text(rotor == FPlay.Builder().DefinedRotor() ? "COMPHINT" : "CREHINT"));
  }
  if (FPlay.Builder().Mode() == TBuilderMode::Off) {
    FHoverRotor.reset();
    if (entering && rotor) FHoverRotor = TLatticePoint{rotor->Y, rotor->X};
    UpdateRingPreview();
    KeepHintLook();
  }
  if (!rotor || rotor->Count() == 0 || FPlay.Builder().MenuOpen() ||
      FPlay.Builder().Mode() == TBuilderMode::Defining)
    return;
  // A won board waiting for its message is as dead as an idle one.
  const auto* custom = qobject_cast<const TCustBtn*>(button);
  const bool locked = Idle() || (custom && custom->Locked);
  if (entering && !locked) PlaySoundFile("btnovr.dat");
  HighlightRotor(rotor, entering, locked);
}

void TPuz1::HighlightRotor(TBtn* rotor, bool on, bool idle) {
  if (Session().PictureMode) return;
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
    SetHint(DefaultHint());
  } else if (FPlay.Builder().Mode() == TBuilderMode::Off) {
    SetHint(Session().Config.Text("ASSTEXT"));
  } else if (FPlay.Builder().Mode() == TBuilderMode::Editing) {
    SetHint(DefaultHint());
  } else {
    SetHint(Session().Config.Text("CREHINT"));
  }
}

void TPuz1::AnimateTurn(TBtn& rotor) {
  // No event loop of any kind runs here: it would also deliver timers, and a deferred
  // win would free the board this loop still moves. The player's clicks wait in the
  // window system's queue and are handled as ordinary moves once the turn is over.
  {
    const QScopedValueRollback sliding(FSliding, true);
    HideRingOverlayNow();
    // Each step is drawn when its turn comes, counted from the slide's start: the time a step
    // takes to paint comes out of the pause after it, so a slide lasts its steps times the pause
    // (a step that could not be painted in its pause is followed at once by the next).
    const auto pause = std::chrono::milliseconds(FSlidePace.value_or(NormalPace()).PauseMs);
    const auto start = std::chrono::steady_clock::now();
    for (int step = 1; !AnimationStep(rotor); ++step)
      if (pause.count() > 0) std::this_thread::sleep_until(start + step * pause);
  }
  UpdateRingPreview();
}

bool TPuz1::AnimationStep(TBtn& rotor) {
  const int step = FSlidePace.value_or(NormalPace()).Step;
  int snapped = 0;
  QRegion moved;
  for (TPnt* tile : rotor.Tiles) {
    const int tx = PieceOrigin(tile->X), ty = PieceOrigin(tile->Y);
    QWidget* control = PieceControl(*tile);
    if (!control) {
      ++snapped;
      continue;
    }
    const QRect from = control->geometry();
    const int dx = from.x() - tx, dy = from.y() - ty;
    if (std::abs(dx) < step && std::abs(dy) < step) {
      control->move(tx, ty);
      ++snapped;
    } else {
      control->move(from.x() - step * Sign(dx), from.y() - step * Sign(dy));
    }
    if (control->geometry() != from) moved += from.united(control->geometry());
  }
  // Paint the pieces and the cells they leave now: with no event loop running, an
  // update() would only reach the screen once the whole slide is over.
  if (!moved.isEmpty()) BoardPanel()->repaint(moved);
  return snapped >= rotor.Count();
}
