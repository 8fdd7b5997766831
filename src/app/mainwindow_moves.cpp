// The player's moves: rotor clicks and keys of keyboard play, hovering over rotors and
// the border, and showing what a move changed.
#include <QKeyEvent>

#include "app/keymap.h"
#include "app/mainwindow.h"
#include "store/configuration.h"
#include "store/session.h"
#include "ui/accessible.h"
#include "ui/boardview.h"
#include "ui/uitext.h"

void TPuz1::RotorClick(QObject* button, Qt::MouseButton mouseButton) {
  // A slide never runs an event loop; should a nested one ever deliver a click, the
  // ring being moved must not be turned under it.
  // Nor while a solve plays: its next turn expects the board it left.
  if (FScreen->Sliding() || FPlay.Solving()) return;
  TBtn* rotor = RotorOfButton(*Board(), button);
  if (!rotor || FPlay.Mode() != TPlayMode::Playing) return;
  const TTurnDir dir = mouseButton == Qt::LeftButton ? TTurnDir::Back : TTurnDir::Forward;
  PlayTurnSound(dir);
  if (!FPlay.Turn(rotor->Y, rotor->X, dir)) return;
  PlayMenuStates();
  FScreen->UpdateRingPreview();
}

void TPuz1::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Escape && FPlay.Solving()) {
    FPlay.StopSolve();
    event->accept();
  } else if (PlayKey(event->key(), event->modifiers()))
    event->accept();
  else
    QMainWindow::keyPressEvent(event);
}

bool TPuz1::PlayKey(int key, Qt::KeyboardModifiers modifiers) {
  if (!GameInPlay() || Paused() || FScreen->Sliding() || FPlay.Solving()) return false;
  const std::optional<TPlayKey> playKey = PlayKeyOf(key, modifiers);
  if (!playKey) return false;
  // The first key only shows where the cursor stands: a turn the player cannot see
  // coming would be a surprise.
  if (!FScreen->CursorButton() || playKey->Move) {
    FScreen->MoveCursor(playKey->Move);
    SetHint(S(TxtOr("KEYHINT", QT_TRANSLATE_NOOP("Torvane", "Z turns back, X turns forward"))));
  } else {
    RotorClick(FScreen->CursorButton(), playKey->Turn == TTurnDir::Back ? Qt::LeftButton : Qt::RightButton);
  }
  return true;
}

void TPuz1::PiecesMoved(TMoveKind kind, const TChange& change) {
  switch (kind) {
    case TMoveKind::Turn:
      FScreen->HighlightRotor(change.Rotor, true, Idle());
      break;
    case TMoveKind::Undo:
    case TMoveKind::Redo:
      FScreen->HighlightRotor(nullptr, false, Idle());
      PlayTurnSound(change.Dir);
      break;
    case TMoveKind::Restart:
      FScreen->HighlightRotor(nullptr, false, Idle());
      break;
    case TMoveKind::SolveTurn:
      // Quick slides come too fast for a sound each.
      if (FScreen->AtNormalPace()) PlayTurnSound(change.Dir);
      break;
    case TMoveKind::DemoTurn:
      break;
  }
  FScreen->ShowChange(change);
  FStatus->ShowTurns(Game().Counter());
  FStatus->ShowClock();
  AccessibleBoardChanged(FScreen->BoardPanel());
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
  if (FPlay.Builder().Mode() == TBuilderMode::Off) FScreen->Hover(entering ? rotor : nullptr);
  if (!rotor || rotor->Count() == 0 || FPlay.Builder().MenuOpen() ||
      FPlay.Builder().Mode() == TBuilderMode::Defining)
    return;
  // A won board waiting for its message is as dead as an idle one.
  const auto* custom = qobject_cast<const TCustBtn*>(button);
  const bool locked = Idle() || (custom && custom->Locked);
  if (entering && !locked) PlaySoundFile("btnovr.dat");
  FScreen->HighlightRotor(rotor, entering, locked);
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
