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

void TPuz1::HintChanged(const std::optional<TSolverTurn>& before, const std::optional<TSolverTurn>& now) {
  FScreen->ShowHint(before, now);
  SetHint(DefaultHint());
  if (!now) return;
  // Screen readers: the hint in words.
  Announce(this, HintAnnouncement(now->Row, now->Col, now->Dir == TSolverDir::Back));
}

void TPuz1::Thinking() {
  SetHint(DefaultHint());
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

void TPuz1::SolvePace(const std::optional<TSlidePace>& pace) {
  FScreen->SetSlidePace(pace);
  if (!pace && Game().Won()) {
    // Ordered and at rest, as after a win, but no celebration, message or result:
    // the player did not solve it.
    LockRotorButtons(*Board(), FScreen->BoardPanel(), true);
    FScreen->HighlightRotor(nullptr, false, true);
  }
  SetHint(DefaultHint());
  PlayMenuStates();
  FScreen->UpdateRingPreview();
}

int TPuz1::SlidePitch() const {
  return Session().CellPitch;
}

TSlidePace TPuz1::NormalPace() const {
  return FScreen->NormalPace();
}
