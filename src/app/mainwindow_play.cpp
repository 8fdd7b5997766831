// The commands of the game in play: undo, redo, restart, pause and the clock, the
// win with its result, game codes, best results, and keeping a game across a close.
#include <QWindowStateChangeEvent>

#include "app/boardframe.h"
#include "app/gamecodes.h"
#include "app/gamemusic.h"
#include "app/mainwindow.h"
#include "app/winmessage.h"
#include "dialogs/bestdlg.h"
#include "dialogs/piclibrary.h"
#include "game/resume.h"
#include "store/configuration.h"
#include "store/encriptor.h"
#include "store/session.h"
#include "store/sessioncore.h"
#include "ui/accessible.h"
#include "ui/boardview.h"
#include "ui/msgdlg.h"
#include "ui/placement.h"
#include "ui/tipbanner.h"
#include "ui/uitext.h"

namespace {

// A short shuffle's par: proved shortest, or the shortest solution the game knows.
QString ParText(const std::optional<TPar>& par) {
  if (!par) return TxtOr("PARWAITTXT", QT_TRANSLATE_NOOP("Torvane", "Par …"));
  return (par->Proved ? TxtOr("PARTXT", QT_TRANSLATE_NOOP("Torvane", "Par %1"))
                      : TxtOr("PARBOUNDTXT", QT_TRANSLATE_NOOP("Torvane", "Par ≤%1")))
      .arg(par->Turns);
}

}  // namespace

void TPuz1::PlayMenuStates() {
  FMenus->ShowStates(FPlay.Commands());
  if (FPlay.Builder().Active() && Board()) BuilderMenuStates();
}

void TPuz1::PauseItemClick() {
  if (!FScreen->Sliding()) FPlay.SetPaused(!Paused());
}

void TPuz1::ModeChanged(TPlayMode mode) {
  ShowPaused(mode == TPlayMode::Paused);
  PlayMenuStates();
}

void TPuz1::ShowPaused(bool paused) {
  if (FScreen->Frame().BoardCovered() == paused) return;
  FScreen->Frame().CoverBoard(paused,
                              TxtOr("PAUSEDTXT", QT_TRANSLATE_NOOP("Torvane", "Paused - press P to go on")));
  SetHint(paused ? S(TxtOr("PAUSEDHINT", QT_TRANSLATE_NOOP("Torvane", "The game is paused.")))
                 : DefaultHint());
  FollowWindowFocus();
  // Screen readers: the board is hidden or back.
  Announce(this, PauseAnnouncement(paused));
}

void TPuz1::ShowPar() {
  const std::optional<TShuffleRecipe>& shuffle = Game().Setup().Shuffle;
  const TPlayMode mode = FPlay.Mode();
  const bool played = mode != TPlayMode::Idle && mode != TPlayMode::Demo && mode != TPlayMode::Builder;
  FStatus->ShowPar(played && shuffle && shuffle->Turns > 0 ? ParText(FPlay.Par()) : QString());
}

void TPuz1::changeEvent(QEvent* event) {
  QMainWindow::changeEvent(event);
  if (event->type() == QEvent::ActivationChange || event->type() == QEvent::WindowStateChange)
    FollowWindowFocus();
}

void TPuz1::FollowWindowFocus() {
  FPlay.SetAway(isMinimized() || !isActiveWindow());
  FStatus->ShowClock();
}

void TPuz1::Won(const TWinResult& result) {
  // The game is over now, not when the win shows: clicks the player queued behind
  // the winning one must find the buttons dead.
  LockRotorButtons(*Board(), FScreen->BoardPanel(), true);
  // Screen readers: the win, before its celebration and message.
  Announce(this, WinAnnouncement(TurnsAndTime(result.Turns, result.Ms)));
}

void TPuz1::StoreChanged() {
  if (Session().Store) Session().Store->Flush(false);
}

void TPuz1::Celebrate(const TWinResult&) {
  SetHint(DefaultHint());
  PlayEffect("won.dat");
  FScreen->Celebrate(FPlay.Timings().CelebrationMs, [this] {
    ShowWinMessage(*this, FPlay.LastWin());
    StartGame(0, 0);
  });
}

void TPuz1::MessageWanted(TPlayMessage message) {
  if (message == TPlayMessage::NoSolution) {
    SetHint(S(
        TxtOr("HINTNONETXT", QT_TRANSLATE_NOOP("Torvane", "No solution found in time. Please try again."))));
    return;
  }
  if (message == TPlayMessage::Unsolvable) {
    SetHint(
        S(TxtOr("HINTCANNOTTXT", QT_TRANSLATE_NOOP("Torvane", "This board cannot be solved from here."))));
    return;
  }
  // The one-time tip, over the status line: it asks nothing, so play goes on.
  FTip->ShowOver(FStatus->HintArea(*this),
                 TxtOr("TIPTXT", QT_TRANSLATE_NOOP(
                                     "Torvane", "Stuck? Press H for a hint: the rotor to turn next glows.")));
  Session().Store->WriteFlag("HINTENABLED", false);
  Session().Store->Flush(false);
}

void TPuz1::EnterCodeItemClick() {
  if (FScreen->Sliding() || FPlay.Builder().Active() || FPlay.Demo().Running()) return;
  const std::optional<TGameSetup> setup = AskGameCode(*this);
  if (!setup || !ConfirmAbandon()) return;
  UsePicture(setup->Puzzle);
  FColourDraw = setup->ColourSet;
  BeginGame(*setup, {.Shuffle = true});
  SaveState();
}

void TPuz1::BestResultsItemClick() {
  if (FPlay.Demo().Running()) return;
  ExecuteBestDlg(MessageAnchor(this));
}

bool TPuz1::ResumeKeptGame() {
  const std::optional<TGameSnapshot> snapshot =
      LoadResume(*Session().Store, FamilyOfFolder(), FindLibraryPicture);
  if (!snapshot) return false;
  TPuzzleId before;
  before.Family = TFamily::Picture;
  before.PicFile = Session().Config.Jig;
  before.PicName = Session().Config.JigName;
  before.ShowGrid = Session().Config.JigGrid;
  UsePicture(snapshot->Setup.Puzzle);
  const int colours = FColourDraw;
  FColourDraw = snapshot->Setup.ColourSet;
  FStarting = {.Shuffle = true};
  if (!FPlay.Resume(*snapshot)) {
    FColourDraw = colours;
    UsePicture(before);
    return false;
  }
  return true;
}
