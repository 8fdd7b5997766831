// Keyboard play and the ring preview: the cursor the arrow keys move over the rotor
// buttons, the turns Z, X and Space make, and the ring drawn over the board for the
// button under the pointer or the cursor.
#include <QKeyEvent>

#include "app/mainwindow.h"
#include "store/session.h"
#include "ui/accessible.h"
#include "ui/boardview.h"
#include "ui/ringoverlay.h"
#include "ui/uitext.h"

namespace {

// The lattice points of the rotors that have a button, in reading order.
std::vector<TLatticePoint> ButtonPoints(const TBoard& board) {
  std::vector<TLatticePoint> points;
  for (int r = 1; r < board.Rows; ++r)
    for (int c = 1; c < board.Cols; ++c)
      if (board.RotorAt(r, c)->Button) points.push_back({r, c});
  return points;
}

TCustBtn* ButtonAt(const TBoard* board, const std::optional<TLatticePoint>& point) {
  if (!board || !point) return nullptr;
  TBtn* rotor = board->RotorAt(point->Row, point->Col);
  return rotor ? dynamic_cast<TCustBtn*>(rotor->Button) : nullptr;
}

std::optional<TCursorMove> ArrowMove(int key) {
  switch (key) {
    case Qt::Key_Left:
      return TCursorMove::Left;
    case Qt::Key_Right:
      return TCursorMove::Right;
    case Qt::Key_Up:
      return TCursorMove::Up;
    case Qt::Key_Down:
      return TCursorMove::Down;
    default:
      return std::nullopt;
  }
}

}  // namespace

TCustBtn* TPuz1::CursorButton() const {
  return ButtonAt(Board(), FCursorRotor);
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
  if (!GameInPlay() || Paused() || FSliding || FPlay.Solving()) return false;
  const Qt::KeyboardModifiers others = modifiers & ~(Qt::KeypadModifier | Qt::ShiftModifier);
  const bool shift = modifiers & Qt::ShiftModifier;
  if (others) return false;
  const std::optional<TCursorMove> move = shift ? std::nullopt : ArrowMove(key);
  const bool back = (key == Qt::Key_Z && !shift) || (key == Qt::Key_Space && shift);
  const bool forward = (key == Qt::Key_X && !shift) || (key == Qt::Key_Space && !shift);
  if (!move && !back && !forward) return false;
  // The first key only shows where the cursor stands: a turn the player cannot see
  // coming would be a surprise.
  if (!CursorButton()) {
    FCursorRotor = CursorStart(ButtonPoints(*Board()), Board()->Rows, Board()->Cols);
    CursorMoved();
    return true;
  }
  if (move) {
    FCursorRotor = MoveCursor(ButtonPoints(*Board()), *FCursorRotor, *move, Board()->Rows, Board()->Cols);
    CursorMoved();
  } else {
    RotorClick(CursorButton(), back ? Qt::LeftButton : Qt::RightButton);
  }
  return true;
}

void TPuz1::CursorMoved() {
  if (!FCursorRotor) return;
  // The cursor lowers its ring's bevels as the pointer does.
  HighlightRotor(Board()->RotorAt(FCursorRotor->Row, FCursorRotor->Col), true, false);
  SetHint(S(TxtOr("KEYHINT", QT_TRANSLATE_NOOP("Torvane", "Z turns back, X turns forward"))));
  UpdateRingPreview();
  // Screen readers follow the cursor as the focus.
  SetAccessibleCursor(BoardPanel(), CursorButton());
}

void TPuz1::UpdateRingPreview() {
  if (!FRingOverlay) return;
  if (!Board() || FSliding || !GameInPlay() || FPlay.Solving()) {
    FRingOverlay->ShowState({}, {});
    return;
  }
  TCustBtn* hovered = ButtonAt(Board(), FHoverRotor);
  TCustBtn* cursor = CursorButton();
  TCustBtn* hinted = HintButton(FPlay.ShownHint());
  // A hint shows its ring until the pointer asks for another one.
  TCustBtn* shown = hovered && !hovered->Locked ? hovered : hinted ? hinted : cursor;
  TRingPreview preview;
  if (shown) preview = RingPreview(RingCells(*RotorOfButton(*Board(), shown)), Session().CellPitch);
  if (shown && shown == hinted) EmphasiseHint(preview);
  FRingOverlay->ShowState(std::move(preview), cursor ? cursor->geometry() : QRect());
}

void TPuz1::HideRingOverlayNow() {
  if (!FRingOverlay || !FRingOverlay->isVisible()) return;
  FRingOverlay->hide();
  BoardPanel()->repaint();
}

void TPuz1::ForgetRingPreview() {
  FHoverRotor.reset();
  FCursorRotor.reset();
  if (FRingOverlay) FRingOverlay->ShowState({}, {});
  SetAccessibleCursor(BoardPanel(), nullptr);
}
