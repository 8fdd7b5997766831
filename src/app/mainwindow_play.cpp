// The commands of the game in play: undo, redo, restart, pause and the clock, the
// win with its result, game codes, best results, and keeping a game across a close.
#include <QClipboard>
#include <QGuiApplication>
#include <QInputDialog>
#include <QMenu>
#include <QScreen>
#include <QWindowStateChangeEvent>

#include "app/boardframe.h"
#include "app/celebration.h"
#include "app/mainwindow.h"
#include "dialogs/bestdlg.h"
#include "dialogs/piclibrary.h"
#include "game/gamecode.h"
#include "game/resume.h"
#include "store/configuration.h"
#include "store/encriptor.h"
#include "store/session.h"
#include "store/sessioncore.h"
#include "ui/accessible.h"
#include "ui/boardview.h"
#include "ui/msgdlg.h"
#include "ui/placement.h"
#include "ui/uitext.h"

namespace {

TFamily FamilyOfFolder() {
  return PictureFileExists() ? TFamily::Picture : TFamily::Numbered;
}

// Between the window's frame and the win message's.
constexpr int WinMessageGap = 8;

QString TurnsAndTime(int turns, std::int64_t ms) {
  const QString text = turns == 1 ? TxtOr("WINTURNTXT", QT_TRANSLATE_NOOP("Torvane", "%1 turn in %2."))
                                  : TxtOr("WINTURNSTXT", QT_TRANSLATE_NOOP("Torvane", "%1 turns in %2."));
  return text.arg(turns).arg(Q(FormatClock(ms)));
}

// The hints the game took, after its turns and time; empty when it took none.
QString HintsNote(int hints) {
  if (hints == 0) return {};
  return (hints == 1 ? TxtOr("WINHINTTXT", QT_TRANSLATE_NOOP("Torvane", "%1 hint used."))
                     : TxtOr("WINHINTSTXT", QT_TRANSLATE_NOOP("Torvane", "%1 hints used.")))
      .arg(hints);
}

// What the win did to the best results; empty when it did not count or beat nothing.
QString BestNote(const TBestOutcome& outcome) {
  if (!outcome.Counted || !(outcome.NewTurns || outcome.NewTime)) return {};
  if (!outcome.Before.Turns && !outcome.Before.Time)
    return TxtOr("WINFIRSTTXT", QT_TRANSLATE_NOOP("Torvane", "Your first result on this board!"));
  if (outcome.NewTurns && outcome.NewTime)
    return TxtOr("WINBESTBOTHTXT", QT_TRANSLATE_NOOP("Torvane", "New best: fewest turns and shortest time!"));
  if (outcome.NewTurns)
    return TxtOr("WINBESTTURNSTXT", QT_TRANSLATE_NOOP("Torvane", "New best: fewest turns!"));
  return TxtOr("WINBESTTIMETXT", QT_TRANSLATE_NOOP("Torvane", "New best: shortest time!"));
}

// A short shuffle's par: proved shortest, or the shortest solution the game knows.
QString ParText(const std::optional<TPar>& par) {
  if (!par) return TxtOr("PARWAITTXT", QT_TRANSLATE_NOOP("Torvane", "Par …"));
  return (par->Proved ? TxtOr("PARTXT", QT_TRANSLATE_NOOP("Torvane", "Par %1"))
                      : TxtOr("PARBOUNDTXT", QT_TRANSLATE_NOOP("Torvane", "Par ≤%1")))
      .arg(par->Turns);
}

// How far from par the game finished; empty without a par. A par that is only the shortest
// solution known can be beaten, and the message says so instead of claiming a par.
QString ParNote(const std::optional<TPar>& par, int turns) {
  if (!par) return {};
  const int over = turns - par->Turns;
  if (par->Proved)
    return over <= 0
               ? TxtOr("WINPAREQTXT", QT_TRANSLATE_NOOP("Torvane", "You matched par: %1 turns!"))
                     .arg(par->Turns)
               : TxtOr("WINPAROVERTXT", QT_TRANSLATE_NOOP("Torvane", "Par is %1 turns: you took %2 more."))
                     .arg(par->Turns)
                     .arg(over);
  if (over < 0)
    return TxtOr(
               "WINBOUNDBEATTXT",
               QT_TRANSLATE_NOOP("Torvane", "Shorter than the shortest solution the game knows (%1 turns)!"))
        .arg(par->Turns);
  if (over == 0)
    return TxtOr("WINBOUNDEQTXT",
                 QT_TRANSLATE_NOOP("Torvane", "As short as the shortest solution the game knows: %1 turns."))
        .arg(par->Turns);
  return TxtOr("WINBOUNDOVERTXT", QT_TRANSLATE_NOOP("Torvane",
                                                    "The shortest solution the game knows takes %1 "
                                                    "turns: you took %2 more."))
      .arg(par->Turns)
      .arg(over);
}

// The success text with this game's turns, time and hints after its first line and the
// news about par and the best results before its second (the message shows two lines).
QString WinMessage(const QString& success, const TWinResult& win) {
  const QString first = success.section(u'~', 0, 0), second = success.section(u'~', 1, 1);
  const QString line1 = (first + QStringLiteral(" ") + TurnsAndTime(win.Turns, win.Ms) + QStringLiteral(" ") +
                         HintsNote(win.Hints))
                            .trimmed();
  const QString line2 = (ParNote(win.Par, win.Turns) + QStringLiteral(" ") + BestNote(win.Outcome) +
                         QStringLiteral(" ") + second)
                            .trimmed();
  return line2.isEmpty() ? line1 : line1 + QStringLiteral("~") + line2;
}

QString CodeErrorMessage(TCodeError error) {
  return TxtOr("BADCODETXT", QT_TRANSLATE_NOOP("Torvane", "This game code cannot be played.")) +
         QStringLiteral("~") + TxtOr(CodeErrorKey(error), CodeErrorText(error));
}

// The code on the clipboard, or, when the clipboard holds nothing like one, the code
// the player types or pastes into a small dialog; nullopt when that is cancelled.
std::optional<std::string> CodeToEnter(QWidget* window) {
  const std::string clip = S(QGuiApplication::clipboard()->text());
  const TCodeError error = DecodeGameCode(clip, FamilyOfFolder(), FindLibraryPicture).Error;
  if (error != TCodeError::Empty && error != TCodeError::Foreign) return clip;
  QInputDialog dialog(window);
  dialog.setObjectName("CodeDlg");
  dialog.setWindowTitle(TxtOr("CODEDLGTTL", QT_TRANSLATE_NOOP("Torvane", "Enter game code")));
  dialog.setLabelText(
      TxtOr("CODEDLGTXT", QT_TRANSLATE_NOOP("Torvane", "Game code (it starts with TV2- or TV1-):")));
  dialog.setInputMode(QInputDialog::TextInput);
  // Sized before it is placed: a size that changes when it is shown makes the window system
  // take the point for the client's, and the title bar would stand over the menu bar.
  dialog.adjustSize();
  PlaceFrameAt(&dialog, MessageAnchor(window));
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  return S(dialog.textValue());
}

// What a code does not say: which of the player's own puzzles it is, the picture's
// title in the library, and the grid lines as the player has them.
void CompleteSetup(TGameSetup& setup) {
  TPuzzleId& puzzle = setup.Puzzle;
  if (puzzle.IsUser()) puzzle.Game = FindUserPuzzle(puzzle.Grid, puzzle.Rings);
  if (puzzle.Family != TFamily::Picture) return;
  puzzle.PicName = puzzle.PicFile;
  for (const TLibraryPicture& picture : ListPictureLibrary())
    if (picture.File == puzzle.PicFile) puzzle.PicName = picture.Display();
  puzzle.ShowGrid = Session().Config.JigGrid;
}

// The board view of a picture game reads its picture from the configuration.
void UsePicture(const TPuzzleId& puzzle) {
  if (puzzle.Family != TFamily::Picture) return;
  Session().Config.Jig = puzzle.PicFile;
  Session().Config.JigName = puzzle.PicName;
  Session().Config.JigGrid = puzzle.ShowGrid;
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

void TPuz1::ShowPlayState() {
  // A new board is never paused; its clock stands as the game object has it.
  FScreen->Frame().CoverBoard(false, {});
  FStatus->ShowTurns(Game().Counter());
  FStatus->ShowClock();
  ShowPar();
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
  PlaySoundFile("won.dat");
  FScreen->Celebrate(FPlay.Timings().CelebrationMs, [this] {
    ShowWinMessage();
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
  ShowTip();
  Session().Store->WriteFlag("HINTENABLED", false);
  Session().Store->Flush(false);
}

void TPuz1::ShowWinMessage() {
  // Beside the window, so that the solved board stays in sight; where every message
  // stands when the screen leaves no room for that.
  TMsgDlg dialog;
  const TWinResult& win = FPlay.LastWin();
  dialog.Prepare(MessageAnchor(this), TMsgKind::Information, WinMessage(Txt("SUCCESSTXT"), win));
  const QRect area = screen()->availableGeometry();
  const QSize frameSize = dialog.size() + FrameDecoration(&dialog);
  if (const std::optional<QPoint> spot = FrameBeside(frameGeometry(), frameSize, area, WinMessageGap))
    PlaceFrameAt(&dialog, *spot);
  dialog.exec();
}

void TPuz1::CopyCodeItemClick() {
  if (!GameInPlay()) return;
  const QString code = Q(EncodeGameCode(Game().Setup()));
  QGuiApplication::clipboard()->setText(code);
  SetHint(S(TxtOr("CODECOPIEDTXT", QT_TRANSLATE_NOOP("Torvane", "Game code copied: %1")).arg(code)));
}

void TPuz1::EnterCodeItemClick() {
  if (FScreen->Sliding() || FPlay.Builder().Active() || FPlay.Demo().Running()) return;
  const std::optional<std::string> text = CodeToEnter(this);
  if (!text) return;
  TDecodedCode code = DecodeGameCode(*text, FamilyOfFolder(), FindLibraryPicture);
  if (code.Error != TCodeError::None) {
    ShowMessageDialog(MessageAnchor(this), TMsgKind::Error, CodeErrorMessage(code.Error));
    return;
  }
  CompleteSetup(code.Setup);
  if (!ConfirmAbandon()) return;
  UsePicture(code.Setup.Puzzle);
  FColourDraw = code.Setup.ColourSet;
  BeginGame(code.Setup, {.Shuffle = true});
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

void TPuz1::KeepOrForgetGame() {
  FPlay.KeepOrForget();
}
