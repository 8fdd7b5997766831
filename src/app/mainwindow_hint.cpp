// Hint and Solve: asking the play layer, showing its hint on the board (the rotor's
// pressed look, its ring with the one arrow to follow, the status line), and playing
// a solve's turns as the player's own, only quicker.
#include "app/mainwindow.h"
#include "store/configuration.h"
#include "store/session.h"
#include "ui/accessible.h"
#include "ui/boardview.h"
#include "ui/ringpreview.h"
#include "ui/uitext.h"

namespace {

Qt::MouseButton ButtonOf(TSolverDir dir) {
  return dir == TSolverDir::Back ? Qt::LeftButton : Qt::RightButton;
}

}  // namespace

void TPuz1::HintChanged(const std::optional<TSolverTurn>& before, const std::optional<TSolverTurn>& now) {
  if (TCustBtn* button = HintButton(before); button && !(before == now)) button->ResetImage();
  if (now) {
    // The keyboard cursor moves to the hinted rotor, so that the key the status line names
    // turns the ring the hint means.
    FCursorRotor = TLatticePoint{now->Row, now->Col};
    SetAccessibleCursor(BoardPanel(), CursorButton());
  }
  KeepHintLook();
  SetHint(DefaultHint());
  if (!now) return;
  UpdateRingPreview();
  // Screen readers: the hint in words.
  Announce(this, HintAnnouncement(now->Row, now->Col, now->Dir == TSolverDir::Back));
}

void TPuz1::Thinking() {
  SetHint(DefaultHint());
}

TCustBtn* TPuz1::HintButton(const std::optional<TSolverTurn>& hint) const {
  if (!hint || !Board()) return nullptr;
  const TBtn* rotor = Board()->RotorAt(hint->Row, hint->Col);
  return rotor ? dynamic_cast<TCustBtn*>(rotor->Button) : nullptr;
}

void TPuz1::KeepHintLook() {
  const std::optional<TSolverTurn>& hint = FPlay.ShownHint();
  if (TCustBtn* button = HintButton(hint)) button->Press(ButtonOf(hint->Dir), true);
}

std::string TPuz1::HintStatus(const std::string& otherwise) const {
  if (const std::optional<TSolverTurn>& hint = FPlay.ShownHint())
    return S(
        hint->Dir == TSolverDir::Back
            ? TxtOr("HINTBACKTXT", QT_TRANSLATE_NOOP("Torvane", "Hint: left click (Z) on the glowing rotor"))
            : TxtOr("HINTFWDTXT",
                    QT_TRANSLATE_NOOP("Torvane", "Hint: right click (X) on the glowing rotor")));
  if (FPlay.Thinking()) return S(TxtOr("HINTWAITTXT", QT_TRANSLATE_NOOP("Torvane", "Thinking...")));
  if (FPlay.Solving())
    return S(TxtOr("SOLVINGTXT", QT_TRANSLATE_NOOP("Torvane", "Solving - press Esc to stop")));
  return otherwise;
}

void TPuz1::EmphasiseHint(TRingPreview& preview) const {
  const std::optional<TSolverTurn>& hint = FPlay.ShownHint();
  if (!hint) return;
  (hint->Dir == TSolverDir::Back ? preview.Forward : preview.Back).clear();
}

void TPuz1::SolvePace(const std::optional<TSlidePace>& pace) {
  FSlidePace = pace;
  if (!pace && Game().Won()) {
    // Ordered and at rest, as after a win, but no celebration, message or result:
    // the player did not solve it.
    LockRotorButtons(*Board(), BoardPanel(), true);
    HighlightRotor(nullptr, false, true);
  }
  SetHint(DefaultHint());
  PlayMenuStates();
  UpdateRingPreview();
}

int TPuz1::SlidePitch() const {
  return Session().CellPitch;
}

TSlidePace TPuz1::NormalPace() const {
  // A zoomed board moves its pieces as far in as many steps.
  return {std::max(1, Scaled(Session().Config.DeltaMove)), Session().Config.Smooth - 1};
}
