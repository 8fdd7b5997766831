// Hint and Solve: asking the hint player, showing its hint on the board (the rotor's
// pressed look, its ring with the one arrow to follow, the status line), and playing
// a solve's turns as the player's own, only quicker.
#include "app/mainwindow.h"
#include "game/resume.h"
#include "solver/boardinput.h"
#include "store/encriptor.h"
#include "store/session.h"
#include "ui/accessible.h"
#include "ui/boardview.h"
#include "ui/ringpreview.h"
#include "ui/uitext.h"

namespace {

TSolverGoal GoalOfGame() {
  return Session().PictureMode ? TSolverGoal::Picture : TSolverGoal::Numbered;
}

Qt::MouseButton ButtonOf(TSolverDir dir) {
  return dir == TSolverDir::Back ? Qt::LeftButton : Qt::RightButton;
}

}  // namespace

void TPuz1::HintItemClick() {
  if (FSliding || !Item("HintItem")->isEnabled()) return;
  FHints->Ask(SolverInputOf(*Board(), GoalOfGame()), THintPlayer::TWant::Hint);
}

void TPuz1::PrepareHint() {
  if (!GameInPlay() || !Item("HintItem")->isEnabled()) return;
  FHints->Prepare(SolverInputOf(*Board(), GoalOfGame()));
}

void TPuz1::SolveItemClick() {
  if (FSliding || !Item("SolveItem")->isEnabled()) return;
  FHints->Ask(SolverInputOf(*Board(), GoalOfGame()), THintPlayer::TWant::Solve);
}

void TPuz1::ShowHintTurn(const TSolverTurn& turn) {
  if (!GameInPlay()) return;
  // Asking again on the same board shows the same hint: it is not another one used.
  if (!FHintTurn) ++FHintsUsed;
  FGame.MarkHintUsed();
  if (TCustBtn* before = HintButton(); before && !(turn == *FHintTurn)) before->ResetImage();
  FHintTurn = turn;
  FThinking = false;
  // The keyboard cursor moves to the hinted rotor, so that the key the status line names
  // turns the ring the hint means.
  FCursorRotor = TLatticePoint{turn.Row, turn.Col};
  SetAccessibleCursor(BoardPanel(), CursorButton());
  KeepHintLook();
  SetHint(DefaultHint);
  UpdateRingPreview();
  // Screen readers: the hint in words.
  Announce(this, HintAnnouncement(turn.Row, turn.Col, turn.Dir == TSolverDir::Back));
}

void TPuz1::ShowThinking() {
  FThinking = true;
  SetHint(DefaultHint);
}

void TPuz1::ShowNoSolution() {
  FThinking = false;
  SetHint(
      S(TxtOr("HINTNONETXT", QT_TRANSLATE_NOOP("Torvane", "No solution found in time. Please try again."))));
}

void TPuz1::ShowUnsolvable() {
  FThinking = false;
  SetHint(S(TxtOr("HINTCANNOTTXT", QT_TRANSLATE_NOOP("Torvane", "This board cannot be solved from here."))));
}

TCustBtn* TPuz1::HintButton() const {
  if (!FHintTurn || !Board()) return nullptr;
  const TBtn* rotor = Board()->RotorAt(FHintTurn->Row, FHintTurn->Col);
  return rotor ? dynamic_cast<TCustBtn*>(rotor->Button) : nullptr;
}

void TPuz1::KeepHintLook() {
  if (TCustBtn* button = HintButton()) button->Press(ButtonOf(FHintTurn->Dir), true);
}

void TPuz1::ForgetHint() {
  const bool shown = FHintTurn || FThinking;
  if (TCustBtn* button = HintButton()) button->ResetImage();
  FHintTurn.reset();
  FThinking = false;
  FHints->Cancel();
  if (shown) SetHint(DefaultHint);
}

std::string TPuz1::HintStatus(const std::string& otherwise) const {
  if (FHintTurn)
    return S(
        FHintTurn->Dir == TSolverDir::Back
            ? TxtOr("HINTBACKTXT", QT_TRANSLATE_NOOP("Torvane", "Hint: left click (Z) on the glowing rotor"))
            : TxtOr("HINTFWDTXT",
                    QT_TRANSLATE_NOOP("Torvane", "Hint: right click (X) on the glowing rotor")));
  if (FThinking) return S(TxtOr("HINTWAITTXT", QT_TRANSLATE_NOOP("Torvane", "Thinking...")));
  if (FHints && FHints->Solving())
    return S(TxtOr("SOLVINGTXT", QT_TRANSLATE_NOOP("Torvane", "Solving - press Esc to stop")));
  return otherwise;
}

void TPuz1::EmphasiseHint(TRingPreview& preview) const {
  if (!FHintTurn) return;
  (FHintTurn->Dir == TSolverDir::Back ? preview.Forward : preview.Back).clear();
}

void TPuz1::SolveStarting(TSlidePace pace) {
  ForgetHint();
  FGame.MarkSolveUsed();
  FSlidePace = pace;
  SetHint(DefaultHint);
  PlayMenuStates();
  UpdateRingPreview();
}

bool TPuz1::PlaySolveTurn(const TSolverTurn& turn) {
  if (!GameInPlay() || FPaused || FSliding) return false;
  const TTurnDir dir = turn.Dir == TSolverDir::Back ? TTurnDir::Back : TTurnDir::Forward;
  // Quick slides come too fast for a sound each.
  if (FSlidePace == NormalPace()) PlayTurnSound(dir);
  const TChange change = FGame.Turn(turn.Row, turn.Col, dir);
  if (!change) return false;
  ShowChange(change);
  PlayMenuStates();
  return true;
}

void TPuz1::SolveEnded(bool) {
  FSlidePace.reset();
  if (FGame.Won()) {
    // Ordered and at rest, as after a win, but no celebration, message or result:
    // the player did not solve it.
    Idle = true;
    LockRotorButtons(*Board(), BoardPanel(), true);
    HighlightRotor(nullptr, false, true);
    ForgetResume(*Session().Store);
    Session().Store->Flush(false);
  }
  SetHint(DefaultHint);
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
