#include "app/boardscreen.h"

#include <QMainWindow>
#include <QRegion>
#include <QScopedValueRollback>
#include <chrono>
#include <thread>

#include "app/boardframe.h"
#include "app/celebration.h"
#include "store/configuration.h"
#include "store/session.h"
#include "ui/accessible.h"
#include "ui/boardview.h"
#include "ui/imagelist.h"
#include "ui/ringoverlay.h"
#include "ui/ringpreview.h"
#include "ui/uitext.h"

namespace {

int Sign(int v) {
  return (v > 0) - (v < 0);
}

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

Qt::MouseButton ButtonOf(TSolverDir dir) {
  return dir == TSolverDir::Back ? Qt::LeftButton : Qt::RightButton;
}

}  // namespace

TBoardScreen::TBoardScreen(QMainWindow& window, const TPlay& play, TOnHover onBorderHover)
    : FPlay(play), FCelebration(std::make_unique<TCelebration>()) {
  FFrame = new TBoardFrame(&window, std::move(onBorderHover));
  window.setCentralWidget(FFrame);
  FRingOverlay = new TRingOverlay(FFrame->BoardPanel());
  // Screen readers read the board on screen.
  AttachAccessibleBoard(FFrame->BoardPanel(), [this] { return Board(); });
}

TBoardScreen::~TBoardScreen() = default;

TBoard* TBoardScreen::Board() const {
  return FPlay.Game().Board();
}

QWidget* TBoardScreen::BoardPanel() const {
  return FFrame->BoardPanel();
}

void TBoardScreen::BuildTiles(int colourSet, bool builder, TOnPick onTileClick, TOnHover onTileHover) {
  FLoweredBevels.clear();
  BuildTileView(*Board(), BoardPanel(), FFrame->Picture(), colourSet, std::move(onTileClick),
                std::move(onTileHover), builder);
  FFrame->BuildBorderFrame({Board()->Rows, Board()->Cols, builder, colourSet});
}

void TBoardScreen::BuildRotorButtons(bool builder, bool locked, TOnHover onHover, TOnButtonClick onClick) {
  for (int r = 1; r < Board()->Rows; ++r) {
    for (int c = 1; c < Board()->Cols; ++c) {
      TBtn* rotor = Board()->RotorAt(r, c);
      TCustBtn* button = nullptr;
      if (builder) {
        button = CreateRotorButton(BoardPanel(), r, c, *rotor, false, onHover, onClick,
                                   rotor->Count() == 0 ? QStringLiteral("54") : QStringLiteral("5C"));
        button->LeftOnly = true;
      } else if (rotor->Count() > 0) {
        button = CreateRotorButton(BoardPanel(), r, c, *rotor, locked, onHover, onClick,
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

void TBoardScreen::Free() {
  FCelebration->Cancel();
  if (!Board()) return;
  FLoweredBevels.clear();
  FHoverRotor.reset();
  FCursorRotor.reset();
  FRingOverlay->ShowState({}, {});
  SetAccessibleCursor(BoardPanel(), nullptr);
  FreeRotorButtons(*Board());
}

void TBoardScreen::HighlightRotor(TBtn* rotor, bool on, bool idle) {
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

void TBoardScreen::ShowChange(const TChange& change) {
  if (change.Kind == TChange::TKind::Turned) {
    AnimateTurn(*change.Rotor);
  } else if (change.Kind == TChange::TKind::Rearranged) {
    for (int r = 1; r <= Board()->Rows; ++r)
      for (int c = 1; c <= Board()->Cols; ++c)
        if (QWidget* piece = PieceControl(*Board()->TileAt(r, c)))
          piece->move(PieceOrigin(c), PieceOrigin(r));
    BoardPanel()->repaint();
  }
}

void TBoardScreen::AnimateTurn(TBtn& rotor) {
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

bool TBoardScreen::AnimationStep(TBtn& rotor) {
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

TSlidePace TBoardScreen::NormalPace() const {
  // A zoomed board moves its pieces as far in as many steps.
  return {std::max(1, Scaled(Session().Config.DeltaMove)), Session().Config.Smooth - 1};
}

void TBoardScreen::Hover(const TBtn* rotor) {
  FHoverRotor.reset();
  if (rotor) FHoverRotor = TLatticePoint{rotor->Y, rotor->X};
  UpdateRingPreview();
  KeepHintLook();
}

TCustBtn* TBoardScreen::CursorButton() const {
  return ButtonAt(Board(), FCursorRotor);
}

void TBoardScreen::MoveCursor(std::optional<TCursorMove> move) {
  if (!CursorButton())
    FCursorRotor = CursorStart(ButtonPoints(*Board()), Board()->Rows, Board()->Cols);
  else if (move)
    FCursorRotor = ::MoveCursor(ButtonPoints(*Board()), *FCursorRotor, *move, Board()->Rows, Board()->Cols);
  CursorMoved();
}

void TBoardScreen::CursorMoved() {
  if (!FCursorRotor) return;
  // The cursor lowers its ring's bevels as the pointer does.
  HighlightRotor(Board()->RotorAt(FCursorRotor->Row, FCursorRotor->Col), true, false);
  UpdateRingPreview();
  // Screen readers follow the cursor as the focus.
  SetAccessibleCursor(BoardPanel(), CursorButton());
}

void TBoardScreen::UpdateRingPreview() {
  if (!Board() || FSliding || !FPlay.InPlay() || FPlay.Solving()) {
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

void TBoardScreen::HideRingOverlayNow() {
  if (!FRingOverlay->isVisible()) return;
  FRingOverlay->hide();
  BoardPanel()->repaint();
}

TCustBtn* TBoardScreen::HintButton(const std::optional<TSolverTurn>& hint) const {
  if (!hint || !Board()) return nullptr;
  const TBtn* rotor = Board()->RotorAt(hint->Row, hint->Col);
  return rotor ? dynamic_cast<TCustBtn*>(rotor->Button) : nullptr;
}

void TBoardScreen::ShowHint(const std::optional<TSolverTurn>& before, const std::optional<TSolverTurn>& now) {
  if (TCustBtn* button = HintButton(before); button && !(before == now)) button->ResetImage();
  if (now) {
    // The keyboard cursor moves to the hinted rotor, so that the key the status line names
    // turns the ring the hint means.
    FCursorRotor = TLatticePoint{now->Row, now->Col};
    SetAccessibleCursor(BoardPanel(), CursorButton());
  }
  KeepHintLook();
  if (now) UpdateRingPreview();
}

void TBoardScreen::KeepHintLook() {
  const std::optional<TSolverTurn>& hint = FPlay.ShownHint();
  if (TCustBtn* button = HintButton(hint)) button->Press(ButtonOf(hint->Dir), true);
}

void TBoardScreen::EmphasiseHint(TRingPreview& preview) const {
  const std::optional<TSolverTurn>& hint = FPlay.ShownHint();
  if (!hint) return;
  (hint->Dir == TSolverDir::Back ? preview.Forward : preview.Back).clear();
}

void TBoardScreen::Celebrate(int durationMs, std::function<void()> done) {
  TCelebration::TRows rows(Board()->Rows);
  for (int r = 1; r <= Board()->Rows; ++r)
    for (int c = 1; c <= Board()->Cols; ++c) rows[r - 1].push_back(PieceControl(*Board()->TileAt(r, c)));
  FCelebration->Start(*BoardPanel(), rows, durationMs, std::move(done));
}
