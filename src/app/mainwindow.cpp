// Start-up, the menus, the window's size, the status line, and shutdown.
#include "app/mainwindow.h"

#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QLayout>
#include <QMenuBar>
#include <QResizeEvent>
#include <QScreen>
#include <QStatusBar>

#include "app/boardframe.h"
#include "app/celebration.h"
#include "app/weblinks.h"
#include "game/resume.h"
#include "model/catalogue.h"
#include "platform/audio.h"
#include "platform/music.h"
#include "store/configuration.h"
#include "store/encriptor.h"
#include "store/session.h"
#include "store/sessioncore.h"
#include "ui/accessible.h"
#include "ui/boardview.h"
#include "ui/imagelist.h"
#include "ui/msgdlg.h"
#include "ui/placement.h"
#include "ui/ringoverlay.h"
#include "ui/tipbanner.h"
#include "ui/uitext.h"
#include "ui/zoom.h"

namespace {

// Where the window stands as designed; the position modes move it from here.
constexpr QPoint DesignedPosition{304, 184};

}  // namespace

TPuz1::TPuz1(TTimeSource now, TPlayTimings timings)
    : FPlay(static_cast<TPlayView&>(*this), static_cast<TPlayAsker&>(*this), FTimers, FWorker, std::move(now),
            timings) {
  setObjectName("Puz1");
  // The form's components
  FMenus = new TCommandMenus(
      *menuBar(), [this](TCommand command) { Run(command); },
      [this](TMenuId menu) {
        if (menu == TMenuId::Game) {
          GameItemClick();
          FMenus->TickShuffleLevel(ReadShuffleLevel(*Session().Store));
        }
        if (menu == TMenuId::View) FMenus->ShowZoomStates(FGeometry.States());
      },
      [this](int game, int grid) {
        StartGame(game, grid, {.NewColours = true});
        SaveState();
      });
  CreatePanels();
  MediaPlayer = std::make_unique<TMediaPlayer>();
  FMusic = std::make_unique<TMusicState>();
  FMusic->Player = MediaPlayer.get();
  connect(MediaPlayer.get(), &TMediaPlayer::Notify, this, &TPuz1::MediaPlayerNotify);

  Session().PendingPicture = TPendingPicture{};
  SetBoardMetrics();

  FPlay.SetSeeds(FreshSeed);
  FPlay.SetStore(Session().Store.get());
  if (Session().Store && Session().Store->ReadFlag("HINTENABLED"))
    FPlay.SetOneTimeTip(Session().Config.TurnHintCount);

  setWindowTitle(Txt("PRODUCT"));
  ReadWindowSettingsFromStore();
  FMusic->MusicFailed = false;

  Session().CurrentGame = Session().Config.LastPuzzle;
  Session().CurrentGrid = Session().Config.LastLevel;
  if (!GetPuzzleInfo(Session().CurrentGame, Session().CurrentGrid).Available) {
    Session().CurrentGame = 1;
    Session().CurrentGrid = 1;
  }
  Session().CurrentDifficulty = Session().CurrentGame;

  if (!ResumeKeptGame()) StartGame(Session().CurrentGame, Session().CurrentGrid, {.NewColours = true});
  move(DesignedPosition);
  FGeometry.ApplyPosition();
  // A window closed maximised opens maximised, its normal place kept for when it is restored.
  if (Session().Store->ReadFlag("MAXIMIZED")) setWindowState(windowState() | Qt::WindowMaximized);
  FMenus->BuildSelectMenu(Session().Config.GroupingMenu, Session().PictureMode);
  FMenus->ApplyTexts(Session().PictureMode);
}

TPuz1::~TPuz1() {
  FPlay.StopDemo();
  try {
    SaveState();
  } catch (const std::exception& e) {
    qWarning("torvane: %s", e.what());
  }
  FScreen->Free();
  FPlay.Clear();
  StopMusic();
}

void TPuz1::showEvent(QShowEvent* event) {
  QMainWindow::showEvent(event);
  // Centring needs the frame the window manager puts around the window, which is
  // known only once it has put it there.
  if (!FShown && Session().Config.WinPos == 1)
    WhenFramed(this, [this] {
      if (Session().Config.WinPos == 1) FGeometry.ApplyPosition();
    });
  FShown = true;
}

void TPuz1::closeEvent(QCloseEvent* event) {
  // A game that is kept is not abandoned: nothing to ask.
  const bool keep = Session().Store && ResumeEnabled(*Session().Store) && GameInPlay();
  // A solve's timer would go on turning under the question below.
  FPlay.StopSolve();
  if (!keep && !ConfirmAbandon()) {
    event->ignore();
    return;
  }
  FScreen->Celebration().Cancel();
  FPlay.StopDemo();
  FWorker.Cancel();
  try {
    KeepOrForgetGame();
    SaveState();
  } catch (const std::exception& e) {
    ShowMessageDialog(MessageAnchor(this), TMsgKind::Error, QString::fromStdString(e.what()));
  }
  event->accept();
}

void TPuz1::Run(TCommand command) {
  if (MenuOf(command) == TMenuId::Game) {
    // A game command given during the demonstration ends it first, then runs as on
    // the ordered board it leaves.
    FPlay.InterruptDemo();
    // So does a solve, for any command but its own (which is off while it plays).
    if (command != TCommand::Solve) FPlay.StopSolve();
  }
  // The moves of play wait for a slide to be over.
  const bool still = !FScreen->Sliding();
  switch (command) {
    case TCommand::NewGame:
      return NewGameItemClick();
    case TCommand::Restart:
      if (still) FPlay.Restart();
      return PlayMenuStates();
    case TCommand::SelectGame:
      return SelectGameItemClick();
    case TCommand::Shuffle:
      return;  // its submenu holds the levels
    case TCommand::ShuffleGentle:
      return ChooseShuffleLevel(TShuffleLevel::Gentle);
    case TCommand::ShuffleMedium:
      return ChooseShuffleLevel(TShuffleLevel::Medium);
    case TCommand::ShuffleFull:
      return ChooseShuffleLevel(TShuffleLevel::Full);
    case TCommand::AddPicture:
      return AddpictureItemClick();
    case TCommand::ShowDemo:
      return ShowDemoItemClick();
    case TCommand::Undo:
      if (still) FPlay.Undo();
      return PlayMenuStates();
    case TCommand::Redo:
      if (still) FPlay.Redo();
      return PlayMenuStates();
    case TCommand::Pause:
      return PauseItemClick();
    case TCommand::Hint:
      if (still) FPlay.AskHint();
      return;
    case TCommand::Solve:
      if (still) FPlay.Solve();
      return;
    case TCommand::CopyCode:
      return CopyCodeItemClick();
    case TCommand::EnterCode:
      return EnterCodeItemClick();
    case TCommand::BestResults:
      return BestResultsItemClick();
    case TCommand::CreatePuzzle:
      return CreatePuzzleItemClick();
    case TCommand::DeletePuzzle:
      return DeletePuzzleItemClick();
    case TCommand::EditPuzzle:
      return EditPuzzleItemClick();
    case TCommand::RenamePuzzle:
      return RenamePuzzleItemClick();
    case TCommand::DropPuzzle:
      return DropPuzzleItemClick();
    case TCommand::SavePuzzle:
      return SavePuzzleItemClick();
    case TCommand::Options:
      return OptionsItemClick();
    case TCommand::Exit:
      close();
      return;
    case TCommand::ZoomIn:
      if (FGeometry.States().ZoomIn) ZoomTo(ZoomStepUp(FGeometry.ZoomPercent()));
      return;
    case TCommand::ZoomOut:
      return ZoomTo(ZoomStepDown(FGeometry.ZoomPercent()));
    case TCommand::ActualSize:
      return ZoomTo(MinZoom);
    case TCommand::HomePage:
    case TCommand::OtherGames:
    case TCommand::Emailme:
    case TCommand::HelpContents:
    case TCommand::About:
      return OpenLink(*this, command);
  }
}

void TPuz1::CreatePanels() {
  setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                 Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint);
  FScreen = std::make_unique<TBoardScreen>(
      *this, FPlay, [this](QObject* sender, bool entered) { BorderHover(sender, entered); });
  FTip = new TTipBanner(this);

  FStatus = new TStatusLine(*statusBar(), Game().Clock());
}

void TPuz1::SetHint(const std::string& text) {
  std::string shown = text;
  if (Idle())
    shown = Session().Config.Text(FPlay.Demo().Running() ? "DEMOMODTXT" : "NEWGAMHINT");
  else if (text == DefaultHint())
    shown = HintStatus(text);
  FStatus->Show(TStatusPanel::Hint, Q(shown));
}

void TPuz1::LayoutWindow() {
  FScreen->Frame().LayoutFor(Board()->Rows, Board()->Cols);
  setMinimumSize(FGeometry.WindowSizeAt(MinZoom));
  // A maximised window keeps its size; any other just fits the board.
  if (!isMaximized() && !isFullScreen()) FGeometry.FitWindowToBoard();
  GiveFrameItsRoom();
  LayoutStatusBar();
  FStatus->ShowTurns(0);
}

void TPuz1::GiveFrameItsRoom() {
  // Laid out for the board, the frame took the board's size: the window's layout gives
  // it all the room between the bars again, the board centred in it.
  if (!layout()) return;
  // activate() does nothing on a layout that believes itself up to date, so it has to be
  // invalidated first; the frame then gets its room now and not at a later event.
  layout()->invalidate();
  layout()->activate();
}

void TPuz1::LayoutStatusBar() {
  // At the designed size the hint panel ends one cell and a margin short of the window's
  // right edge, less the clock's panel; a wider window widens the hint alone.
  FStatus->FitWidth(width(), DesignedPitch() + Session().Config.BorderSize - 1 + TStatusLine::ClockWidth());
}

void TPuz1::SaveState() {
  if (!Session().Store) return;
  FGeometry.Save();
  if (Session().Config.LastGame && PuzzleExists(Session().CurrentGame, Session().CurrentGrid)) {
    Session().Store->WriteInteger("LASTPUZZLE", Session().CurrentGame);
    Session().Store->WriteInteger("LASTLEVEL", Session().CurrentGrid);
    Session().Store->WriteString("JIG", Session().Config.Jig);
    Session().Store->WriteString("JIGNAME", Session().Config.JigName);
    Session().Store->WriteFlag("JIGGRID", Session().Config.JigGrid);
  }
  Session().Store->Flush(false);
}

void TPuz1::RelayoutBoard() {
  if (!Board()) return;
  FScreen->Frame().Relayout();
  RelayoutBoardView(*Board(), FScreen->BoardPanel(), FScreen->Frame().Picture());
  GiveFrameItsRoom();
  LayoutStatusBar();
  FMenus->ShowZoomStates(FGeometry.States());
  // What is drawn over the board follows it.
  FScreen->UpdateRingPreview();
  ShowBuilderMarks();
}

void TPuz1::ZoomTo(int percent) {
  FGeometry.Choose(percent);
  RelayoutBoard();
  FGeometry.FitWindowToBoard();
}

void TPuz1::resizeEvent(QResizeEvent* event) {
  QMainWindow::resizeEvent(event);
  LayoutStatusBar();
  if (TipBanner()->isVisible()) TipBanner()->Cover(FStatus->HintArea(*this));
  if (FGeometry.FollowResize(event->size())) RelayoutBoard();
}
