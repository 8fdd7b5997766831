// Start-up, the menus, the window's size, the status line, and shutdown.
#include "app/mainwindow.h"

#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QLayout>
#include <QMenuBar>
#include <QScreen>
#include <QStatusBar>

#include "app/boardframe.h"
#include "app/celebration.h"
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
constexpr int kClockPanelWidth = 50;

}  // namespace

TPuz1::TPuz1(TTimeSource now, TPlayTimings timings)
    : FCelebration(std::make_unique<TCelebration>()),
      FPlay(static_cast<TPlayView&>(*this), static_cast<TPlayAsker&>(*this), FTimers, FWorker, std::move(now),
            timings) {
  setObjectName("Puz1");
  // The form's components
  CreateMenus();
  CreatePanels();
  FValidTimer.setSingleShot(true);
  FValidTimer.setInterval(100);
  connect(&FValidTimer, &QTimer::timeout, this, &TPuz1::ValidTimerTimer);
  // One shot, armed for the clock's next second; precise, so that it never wakes early.
  FClockTimer.setSingleShot(true);
  FClockTimer.setTimerType(Qt::PreciseTimer);
  connect(&FClockTimer, &QTimer::timeout, this, &TPuz1::ClockTimerTimer);
  MediaPlayer = std::make_unique<TMediaPlayer>();
  FMusic = std::make_unique<TMusicState>();
  FMusic->Player = MediaPlayer.get();
  connect(MediaPlayer.get(), &TMediaPlayer::Notify, this, &TPuz1::MediaPlayerNotify);

  Session().PendingPicture = TPendingPicture{};
  FZoomChoice = Session().Config.Zoom > 0 ? std::clamp(Session().Config.Zoom, MinZoom, MaxZoom) : 0;
  SetBoardMetrics();

  FLoweredBevels.clear();
  FPlay.SetSeeds(FreshSeed);
  FPlay.SetStore(Session().Store.get());
  if (Session().Store && Session().Store->ReadFlag("HINTENABLED"))
    FPlay.SetOneTimeTip(Session().Config.TurnHintCount);

  setWindowTitle(Txt("PRODUCT"));
  ReadWindowSettings();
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
  ApplyWindowPosition();
  // A window closed maximised opens maximised, its normal place kept for when it is restored.
  if (Session().Store->ReadFlag("MAXIMIZED")) setWindowState(windowState() | Qt::WindowMaximized);
  BuildSelectMenu(Session().Config.GroupingMenu);
  ApplyMenuTexts();
}

TPuz1::~TPuz1() {
  FValidTimer.stop();
  FClockTimer.stop();
  FPlay.StopDemo();
  try {
    SaveState();
  } catch (const std::exception& e) {
    qWarning("torvane: %s", e.what());
  }
  FreeBoardView();
  FPlay.Clear();
  StopMusic();
  FLoweredBevels.clear();
}

void TPuz1::showEvent(QShowEvent* event) {
  QMainWindow::showEvent(event);
  // Centring needs the frame the window manager puts around the window, which is
  // known only once it has put it there.
  if (!FShown && Session().Config.WinPos == 1)
    WhenFramed(this, [this] {
      if (Session().Config.WinPos == 1) ApplyWindowPosition();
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
  FValidTimer.stop();
  FCelebration->Cancel();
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

void TPuz1::ExitItemClick() {
  close();
}

namespace {

// Painting the menus' pictures took the start about 2 ms before the window could be shown: each
// is painted when its menu first opens, before the menu measures its items.
void GiveIconOnFirstShow(QMenu& menu, QAction& action, int image) {
  QObject::connect(
      &menu, &QMenu::aboutToShow, &action,
      [&action, image] {
        if (action.icon().isNull() && MenuImages) action.setIcon(QIcon(MenuImages->Pixmap(image)));
      },
      Qt::SingleShotConnection);
}

}  // namespace

QAction* TPuz1::AddItem(QMenu* menu, const char* name, const QString& caption, const QKeySequence& key,
                        int image, void (TPuz1::*handler)()) {
  QAction* action = menu->addAction(caption);
  action->setObjectName(QLatin1String(name));
  if (!key.isEmpty()) {
    action->setShortcut(key);
    action->setShortcutContext(Qt::WindowShortcut);
  }
  if (image >= 0 && MenuImages) GiveIconOnFirstShow(*menu, *action, image);
  if (handler)
    connect(action, &QAction::triggered, this, [this, menu, handler] {
      // A game command given during the demonstration ends it first, then runs as on
      // the ordered board it leaves.
      if (menu == FGameMenu) FPlay.InterruptDemo();
      // So does a solve, for any command but its own (which is off while it plays).
      if (menu == FGameMenu && handler != &TPuz1::SolveItemClick) FPlay.StopSolve();
      (this->*handler)();
    });
  return action;
}

void TPuz1::CreateMenus() {
  QMenuBar* bar = menuBar();
  FGameMenu = bar->addMenu(QStringLiteral("&Game"));
  FGameMenu->setObjectName("GameMenu");
  FGameMenu->menuAction()->setObjectName("GameItem");
  connect(FGameMenu, &QMenu::aboutToShow, this, &TPuz1::GameItemClick);
  AddItem(FGameMenu, "NewGameItem", "&New game", Qt::Key_F5, 0, &TPuz1::NewGameItemClick);
  AddItem(FGameMenu, "RestartItem", "", QKeySequence(Qt::CTRL | Qt::Key_R), 21, &TPuz1::RestartItemClick);
  // Numbered puzzles choose from a submenu, picture games from a dialog: the item gets
  // its submenu in ApplyMenuTexts once the family is known.
  FSelectMenu = new QMenu(QStringLiteral("&Select game"), this);
  FSelectMenu->setObjectName("SelectGameMenu");
  AddItem(FGameMenu, "SelectGameItem", "&Select game", QKeySequence(), 1, &TPuz1::SelectGameItemClick);
  AddItem(FGameMenu, "AddpictureItem", "&Add picture..", Qt::Key_F7, 2, &TPuz1::AddpictureItemClick);
  AddItem(FGameMenu, "ShowDemoItem", "Sho&w demo", Qt::Key_F8, 10, &TPuz1::ShowDemoItemClick);
  FGameMenu->addSeparator()->setObjectName("N4");
  AddItem(FGameMenu, "UndoItem", "", QKeySequence(Qt::CTRL | Qt::Key_Z), 19, &TPuz1::UndoItemClick);
  AddItem(FGameMenu, "RedoItem", "", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), 20,
          &TPuz1::RedoItemClick)
      ->setShortcuts({QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), QKeySequence(Qt::CTRL | Qt::Key_Y)});
  AddItem(FGameMenu, "PauseItem", "", Qt::Key_P, 22, &TPuz1::PauseItemClick)->setCheckable(true);
  AddItem(FGameMenu, "HintItem", "", Qt::Key_H, 28, &TPuz1::HintItemClick);
  AddItem(FGameMenu, "SolveItem", "", Qt::Key_S, 29, &TPuz1::SolveItemClick);
  FGameMenu->addSeparator()->setObjectName("N5");
  AddItem(FGameMenu, "CopyCodeItem", "", QKeySequence(Qt::CTRL | Qt::Key_C), 23, &TPuz1::CopyCodeItemClick);
  AddItem(FGameMenu, "EnterCodeItem", "", QKeySequence(Qt::CTRL | Qt::Key_V), 24, &TPuz1::EnterCodeItemClick);
  AddItem(FGameMenu, "BestResultsItem", "", QKeySequence(), 18, &TPuz1::BestResultsItemClick);
  FGameMenu->addSeparator()->setObjectName("N2");
  AddItem(FGameMenu, "CreatePuzzleItem", "Create puzzle ...", Qt::Key_F3, 2, &TPuz1::CreatePuzzleItemClick);
  AddItem(FGameMenu, "DeletePuzzleItem", "Delete puzzle", Qt::Key_Delete, 3, &TPuz1::DeletePuzzleItemClick);
  AddItem(FGameMenu, "EditPuzzleItem", "Edit puzzle", Qt::Key_F4, 4, &TPuz1::EditPuzzleItemClick);
  AddItem(FGameMenu, "RenamePuzzleItem", "Rename puzzle", Qt::Key_F6, 5, &TPuz1::RenamePuzzleItemClick);
  AddItem(FGameMenu, "DropPuzzleItem", "Drop puzzle", Qt::Key_Escape, 6, &TPuz1::DropPuzzleItemClick);
  AddItem(FGameMenu, "SavePuzzleItem", "Save puzzle", Qt::Key_F2, 7, &TPuz1::SavePuzzleItemClick);
  FGameMenu->addSeparator()->setObjectName("N9");
  AddItem(FGameMenu, "OptionsItem", "&Options...", Qt::Key_F9, 8, &TPuz1::OptionsItemClick);
  FGameMenu->addSeparator()->setObjectName("N8");
  AddItem(FGameMenu, "ExitItem", "&Exit", QKeySequence(Qt::ALT | Qt::Key_X), 9, &TPuz1::ExitItemClick);

  QMenu* view = bar->addMenu(QStringLiteral("&View"));
  view->setObjectName("ViewMenu");
  view->menuAction()->setObjectName("ViewItem");
  connect(view, &QMenu::aboutToShow, this, &TPuz1::ViewMenuStates);
  // Ctrl++ wants Shift on many keyboards: Ctrl+= zooms in as well.
  AddItem(view, "ZoomInItem", "", QKeySequence(Qt::CTRL | Qt::Key_Plus), 25, &TPuz1::ZoomInItemClick)
      ->setShortcuts({QKeySequence(Qt::CTRL | Qt::Key_Plus), QKeySequence(Qt::CTRL | Qt::Key_Equal)});
  AddItem(view, "ZoomOutItem", "", QKeySequence(Qt::CTRL | Qt::Key_Minus), 26, &TPuz1::ZoomOutItemClick);
  AddItem(view, "ActualSizeItem", "", QKeySequence(Qt::CTRL | Qt::Key_0), 27, &TPuz1::ActualSizeItemClick);

  QMenu* web = bar->addMenu(QStringLiteral("&Web"));
  web->setObjectName("WebMenu");
  web->menuAction()->setObjectName("WebItem");
  AddItem(web, "HomePageItem", "&Home page..", QKeySequence(Qt::CTRL | Qt::Key_H), 14,
          &TPuz1::HomePageItemClick);
  AddItem(web, "OtherGamesItem", "&Other games..", QKeySequence(Qt::CTRL | Qt::Key_O), 17,
          &TPuz1::OtherGamesItemClick);
  web->addSeparator()->setObjectName("N3");
  AddItem(web, "EmailmeItem", "&Email me..", QKeySequence(Qt::CTRL | Qt::Key_E), 15,
          &TPuz1::EmailmeItemClick);

  QMenu* help = bar->addMenu(QStringLiteral("&Help"));
  help->setObjectName("HelpMenu");
  help->menuAction()->setObjectName("HelpItem");
  AddItem(help, "HelpContentsItem", "&Contents ...", Qt::Key_F1, 12, &TPuz1::HelpContentsItemClick);
  help->addSeparator()->setObjectName("N1");
  AddItem(help, "AboutItem", "&About ...", QKeySequence(), 13, &TPuz1::AboutItemClick);
}

QAction* TPuz1::Item(const char* name) const {
  return findChild<QAction*>(QLatin1String(name));
}

QWidget* TPuz1::BoardPanel() const {
  return FFrame->BoardPanel();
}

void TPuz1::CreatePanels() {
  setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                 Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint);
  FFrame = new TBoardFrame(this, [this](QObject* sender, bool entered) { BorderHover(sender, entered); });
  setCentralWidget(FFrame);
  FRingOverlay = new TRingOverlay(FFrame->BoardPanel());
  FTip = new TTipBanner(this);
  // Screen readers read the board on screen.
  AttachAccessibleBoard(FFrame->BoardPanel(), [this] { return Board(); });

  QStatusBar* stb = statusBar();
  stb->setObjectName("STB");
  QFont small = stb->font();
  small.setPointSize(8);
  stb->setFont(small);
  stb->setSizeGripEnabled(false);
  FStatus0 = new QLabel(stb);
  FStatus0->setObjectName("STB0");
  FStatus1 = new QLabel(QStringLiteral("0"), stb);
  FStatus1->setObjectName("STB1");
  FStatus1->setAlignment(Qt::AlignCenter);
  FStatus1->setFixedWidth(50);
  FStatus0->setFrameShape(QFrame::StyledPanel);
  FStatus0->setFrameShadow(QFrame::Sunken);
  FStatus1->setFrameShape(QFrame::StyledPanel);
  FStatus1->setFrameShadow(QFrame::Sunken);
  FStatus2 = new QLabel(QString::fromStdString(FormatClock(0)), stb);
  FStatus2->setObjectName("STB2");
  FStatus2->setAlignment(Qt::AlignCenter);
  FStatus2->setFixedWidth(kClockPanelWidth);
  FStatus2->setFrameShape(QFrame::StyledPanel);
  FStatus2->setFrameShadow(QFrame::Sunken);
  FStatus0->setTextFormat(Qt::PlainText);
  stb->addWidget(FStatus0);
  stb->addPermanentWidget(FStatus1);
  stb->addPermanentWidget(FStatus2);
}

QString TPuz1::StatusText(int panel) const {
  return (panel == 0 ? FStatus0 : panel == 1 ? FStatus1 : FStatus2)->text();
}

void TPuz1::SetStatusText(int panel, const QString& text) {
  QLabel* label = panel == 0 ? FStatus0 : panel == 1 ? FStatus1 : FStatus2;
  label->setText(text);
  label->repaint();
}

void TPuz1::SetHint(const std::string& text) {
  std::string shown = text;
  if (Idle())
    shown = Session().Config.Text(FPlay.Demo().Running() ? "DEMOMODTXT" : "NEWGAMHINT");
  else if (text == DefaultHint())
    shown = HintStatus(text);
  FStatus0->setText(Q(shown));
  statusBar()->repaint();
}

void TPuz1::ReadWindowSettings() {
  ReadWindowSettingsFromStore();
}

void TPuz1::ApplyWindowPosition() {
  switch (Session().Config.WinPos) {
    case 0:
      move(0, 0);
      break;
    case 1:
      if (QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen())
        move(CentredFrame(size() + FrameDecoration(this), screen->availableGeometry()));
      break;
    case 2:
      move(Session().Config.Left, Session().Config.Top);
      break;
    default:
      break;
  }
}

void TPuz1::ApplyMenuTexts() {
  struct {
    const char* item;
    const char* key;
  } const texts[] = {{"GameItem", "GAMEITM"},
                     {"NewGameItem", "NEWGAMEITM"},
                     {"SelectGameItem", "SELGAMEITM"},
                     {"CreatePuzzleItem", "CREPZLITM"},
                     {"DeletePuzzleItem", "DELPZLITM"},
                     {"EditPuzzleItem", "EDITPZLITM"},
                     {"DropPuzzleItem", "DROPPZLITM"},
                     {"RenamePuzzleItem", "RENPZLITM"},
                     {"ShowDemoItem", "SHOWDEMOITM"},
                     {"SavePuzzleItem", "SAVEPZLITM"},
                     {"OptionsItem", "OPTIONSITM"},
                     {"ExitItem", "EXITITM"},
                     {"HelpItem", "HLPITM"},
                     {"HelpContentsItem", "HLPCNTITM"},
                     {"AboutItem", "ABOUTITM"}};
  // Items newer than many a player's data file: English when the file has no caption.
  struct {
    const char* item;
    const char* key;
    const char* english;
  } const newer[] = {{"UndoItem", "UNDOITM", QT_TRANSLATE_NOOP("Torvane", "&Undo")},
                     {"RedoItem", "REDOITM", QT_TRANSLATE_NOOP("Torvane", "Re&do")},
                     {"RestartItem", "RESTARTITM", QT_TRANSLATE_NOOP("Torvane", "Res&tart")},
                     {"PauseItem", "PAUSEITM", QT_TRANSLATE_NOOP("Torvane", "&Pause")},
                     {"HintItem", "HINTITM", QT_TRANSLATE_NOOP("Torvane", "&Hint")},
                     {"SolveItem", "SOLVEITM", QT_TRANSLATE_NOOP("Torvane", "So&lve")},
                     {"CopyCodeItem", "COPYCODEITM", QT_TRANSLATE_NOOP("Torvane", "Cop&y game code")},
                     {"EnterCodeItem", "ENTERCODEITM", QT_TRANSLATE_NOOP("Torvane", "Enter &game code...")},
                     {"BestResultsItem", "BESTITM", QT_TRANSLATE_NOOP("Torvane", "&Best results...")},
                     {"ViewItem", "VIEWITM", QT_TRANSLATE_NOOP("Torvane", "&View")},
                     {"ZoomInItem", "ZOOMINITM", QT_TRANSLATE_NOOP("Torvane", "Zoom &in")},
                     {"ZoomOutItem", "ZOOMOUTITM", QT_TRANSLATE_NOOP("Torvane", "Zoom &out")},
                     {"ActualSizeItem", "ACTUALSIZEITM", QT_TRANSLATE_NOOP("Torvane", "&Actual size")}};
  for (const auto& t : newer)
    if (QAction* action = Item(t.item)) action->setText(TxtOr(t.key, t.english));
  // Items the data file has no caption for: the program's own translation.
  struct {
    const char* item;
    const char* english;
  } const own[] = {{"AddpictureItem", QT_TRANSLATE_NOOP("Torvane", "&Add picture..")},
                   {"WebItem", QT_TRANSLATE_NOOP("Torvane", "&Web")},
                   {"HomePageItem", QT_TRANSLATE_NOOP("Torvane", "&Home page..")},
                   {"OtherGamesItem", QT_TRANSLATE_NOOP("Torvane", "&Other games..")},
                   {"EmailmeItem", QT_TRANSLATE_NOOP("Torvane", "&Email me..")}};
  for (const auto& t : own)
    if (QAction* action = Item(t.item)) action->setText(Tr(t.english));
  for (const auto& t : texts) {
    if (QAction* action = Item(t.item)) {
      QString caption = Txt(t.key);
      if (Session().PictureMode && std::string_view(t.item) == "SelectGameItem")
        caption += QStringLiteral("..");
      action->setText(caption);
    }
  }
  Item("AddpictureItem")->setVisible(Session().PictureMode);
  for (const char* name : {"CreatePuzzleItem", "DeletePuzzleItem", "EditPuzzleItem", "RenamePuzzleItem",
                           "DropPuzzleItem", "SavePuzzleItem", "N9"})
    Item(name)->setVisible(!Session().PictureMode);
  // Picture games choose in a dialog, numbered puzzles in a submenu.
  Item("SelectGameItem")->setMenu(Session().PictureMode ? nullptr : FSelectMenu);
}

void TPuz1::LayoutWindow() {
  FFrame->LayoutFor(Board()->Rows, Board()->Cols);
  setMinimumSize(WindowSizeAt(MinZoom));
  // A maximised window keeps its size; any other just fits the board.
  if (!isMaximized() && !isFullScreen()) FitWindowToBoard();
  GiveFrameItsRoom();
  LayoutStatusBar();
  FStatus1->setText(QStringLiteral("0"));
}

void TPuz1::GiveFrameItsRoom() {
  // Laid out for the board, the frame took the board's size: the window's layout gives
  // it all the room between the bars again, the board centred in it.
  if (!layout()) return;
  layout()->invalidate();
  layout()->activate();
}

void TPuz1::LayoutStatusBar() {
  // At the designed size the hint panel ends one cell and a margin short of the window's
  // right edge, less the clock's panel; a wider window widens the hint alone.
  const int rest = DesignedPitch() + Session().Config.BorderSize - 1 + kClockPanelWidth;
  FStatus0->setFixedWidth(std::max(0, width() - rest));
}

void TPuz1::FreeBoardView() {
  FCelebration->Cancel();
  if (!Board()) return;
  FLoweredBevels.clear();
  ForgetRingPreview();
  // The board itself stays until the next one is built: the game replaces it then.
  FreeRotorButtons(*Board());
}

void TPuz1::SaveState() {
  if (!Session().Store) return;
  const bool maximised = isMaximized();
  // A maximised window stands at the screen's corner: the place it had before is kept.
  if (Session().Config.WinPos == 2 && !maximised) {
    Session().Store->WriteInteger("LEFT", x());
    Session().Store->WriteInteger("TOP", y());
  }
  // Written only for a maximised window, so a player who never maximises has no such entry.
  if (maximised)
    Session().Store->WriteFlag("MAXIMIZED", true);
  else if (!Session().Store->ReadString("MAXIMIZED").empty())
    Session().Store->DeleteKey("MAXIMIZED");
  if (FZoomChoice > 0) Session().Store->WriteInteger("ZOOM", FZoomChoice);
  if (Session().Config.LastGame && PuzzleExists(Session().CurrentGame, Session().CurrentGrid)) {
    Session().Store->WriteInteger("LASTPUZZLE", Session().CurrentGame);
    Session().Store->WriteInteger("LASTLEVEL", Session().CurrentGrid);
    Session().Store->WriteString("JIG", Session().Config.Jig);
    Session().Store->WriteString("JIGNAME", Session().Config.JigName);
    Session().Store->WriteFlag("JIGGRID", Session().Config.JigGrid);
  }
  Session().Store->Flush(false);
}
