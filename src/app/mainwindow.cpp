// Start-up, layout of the window and its border, the status line, and shutdown.
#include "app/mainwindow.h"

#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QMenuBar>
#include <QScreen>
#include <QStatusBar>

#include "platform/audio.h"
#include "platform/music.h"
#include "dialogs/dialogglobals.h"
#include "model/catalogue.h"
#include "store/configuration.h"
#include "store/encriptor.h"
#include "ui/boardview.h"
#include "ui/imagelist.h"
#include "ui/msgdlg.h"
#include "ui/placement.h"
#include "ui/uitext.h"

bool Idle = true;
std::string DefaultHint;

namespace {

// Where the window stands as designed; the position modes move it from here.
constexpr QPoint DesignedPosition{304, 184};

QString BorderName(const char* prefix, char side, int index) {
  return QStringLiteral("%1%2_%3").arg(QLatin1String(prefix)).arg(QLatin1Char(side)).arg(index);
}

}  // namespace

TPuz1::TPuz1() {
  setObjectName("Puz1");
  // The form's components
  CreateMenus();
  CreatePanels();
  FValidTimer.setSingleShot(true);
  FValidTimer.setInterval(100);
  connect(&FValidTimer, &QTimer::timeout, this, &TPuz1::ValidTimerTimer);
  FDemoTimer.setSingleShot(true);
  FDemoTimer.setInterval(185);
  connect(&FDemoTimer, &QTimer::timeout, this, &TPuz1::DemoTimerTimer);
  MediaPlayer = std::make_unique<TMediaPlayer>();
  FMusic = std::make_unique<TMusicState>();
  FMusic->Player = MediaPlayer.get();
  connect(MediaPlayer.get(), &TMediaPlayer::Notify, this, &TPuz1::MediaPlayerNotify);

  PendingPicture = TPendingPicture{};
  PictureBitmap = QImage();
  FBuilderMode = 0;
  FBoard.reset();
  CellPitch = Config.FishSize;
  PieceSize = 32;
  DefaultHint = Config.Text("DEFAHINT");

  FModified = false;
  FDemoRequested = false;
  FMoveCount = 0;
  FSelection.clear();
  FLoweredBevels.clear();
  Idle = true;

  setWindowTitle(Txt("PRODUCT"));
  ReadWindowSettings();
  FMusic->MusicFailed = false;

  int game = Store->ReadInteger("LASTPUZZLE");
  int grid = Store->ReadInteger("LASTLEVEL");
  CurrentGame = game;
  CurrentGrid = grid;
  if (!GetPuzzleInfo(game, grid).Available) {
    CurrentGame = 1;
    CurrentGrid = 1;
  }
  CurrentDifficulty = CurrentGame;

  StartGame(CurrentGame, CurrentGrid, false, true, false, false);
  move(DesignedPosition);
  ApplyWindowPosition();
  BuildSelectMenu(Config.GroupingMenu);
  ApplyMenuTexts();
}

TPuz1::~TPuz1() {
  FValidTimer.stop();
  FDemoTimer.stop();
  try {
    SaveState();
  } catch (const std::exception& e) {
    qWarning("torvane: %s", e.what());
  }
  FreeBoardView();
  StopMusic();
  FLoweredBevels.clear();
  PictureBitmap = QImage();
}

void TPuz1::showEvent(QShowEvent* event) {
  QMainWindow::showEvent(event);
  // Centring needs the frame the window manager puts around the window, which is
  // known only once it has put it there.
  if (!FShown && Config.WinPos == 1)
    WhenFramed(this, [this] {
      if (Config.WinPos == 1) ApplyWindowPosition();
    });
  FShown = true;
}

void TPuz1::closeEvent(QCloseEvent* event) {
  if (!ConfirmAbandon()) {
    event->ignore();
    return;
  }
  FValidTimer.stop();
  FDemoTimer.stop();
  try {
    SaveState();
  } catch (const std::exception& e) {
    ShowMessageDialog(MessageAnchor(this), TMsgKind::Error, QString::fromStdString(e.what()));
  }
  event->accept();
}

void TPuz1::ExitItemClick() { close(); }

QAction* TPuz1::AddItem(QMenu* menu, const char* name, const QString& caption, const QKeySequence& key,
                        int image, void (TPuz1::*handler)()) {
  QAction* action = menu->addAction(caption);
  action->setObjectName(QLatin1String(name));
  if (!key.isEmpty()) {
    action->setShortcut(key);
    action->setShortcutContext(Qt::WindowShortcut);
  }
  if (image >= 0 && MenuImages) action->setIcon(QIcon(MenuImages->Pixmap(image)));
  if (handler) connect(action, &QAction::triggered, this, [this, handler] { (this->*handler)(); });
  return action;
}

void TPuz1::CreateMenus() {
  QMenuBar* bar = menuBar();
  FGameMenu = bar->addMenu(QStringLiteral("&Game"));
  FGameMenu->setObjectName("GameMenu");
  FGameMenu->menuAction()->setObjectName("GameItem");
  connect(FGameMenu, &QMenu::aboutToShow, this, &TPuz1::GameItemClick);
  AddItem(FGameMenu, "NewGameItem", "&New game", Qt::Key_F5, 0, &TPuz1::NewGameItemClick);
  // Numbered puzzles choose from a submenu, picture games from a dialog: the item gets
  // its submenu in ApplyMenuTexts once the family is known.
  FSelectMenu = new QMenu(QStringLiteral("&Select game"), this);
  FSelectMenu->setObjectName("SelectGameMenu");
  AddItem(FGameMenu, "SelectGameItem", "&Select game", QKeySequence(), 1, &TPuz1::SelectGameItemClick);
  AddItem(FGameMenu, "AddpictureItem", "&Add picture..", Qt::Key_F7, 2, &TPuz1::AddpictureItemClick);
  AddItem(FGameMenu, "ShowDemoItem", "S&how demo", Qt::Key_F8, 10, &TPuz1::ShowDemoItemClick);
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

  QMenu* web = bar->addMenu(QStringLiteral("&Web"));
  web->setObjectName("WebMenu");
  web->menuAction()->setObjectName("WebItem");
  AddItem(web, "HomePageItem", "&Home page..", QKeySequence(Qt::CTRL | Qt::Key_H), 14,
          &TPuz1::HomePageItemClick);
  AddItem(web, "OtherGamesItem", "&Other games..", QKeySequence(Qt::CTRL | Qt::Key_O), 17,
          &TPuz1::OtherGamesItemClick);
  web->addSeparator()->setObjectName("N3");
  AddItem(web, "EmailmeItem", "&Email me..", QKeySequence(Qt::CTRL | Qt::Key_E), 15, &TPuz1::EmailmeItemClick);

  QMenu* help = bar->addMenu(QStringLiteral("&Help"));
  help->setObjectName("HelpMenu");
  help->menuAction()->setObjectName("HelpItem");
  AddItem(help, "HelpContentsItem", "&Contents ...", Qt::Key_F1, 12, &TPuz1::HelpContentsItemClick);
  help->addSeparator()->setObjectName("N1");
  AddItem(help, "AboutItem", "&About ...", QKeySequence(), 13, &TPuz1::AboutItemClick);
}

QAction* TPuz1::Item(const char* name) const { return findChild<QAction*>(QLatin1String(name)); }

void TPuz1::CreatePanels() {
  setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                 Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
  FClient = new QWidget(this);
  FClient->setObjectName("Client");
  setCentralWidget(FClient);
  LLP = new QWidget(FClient);
  LLP->setObjectName("LLP");
  RRP = new QWidget(FClient);
  RRP->setObjectName("RRP");
  MMP = new QWidget(FClient);
  MMP->setObjectName("MMP");
  auto hover = [this](QObject* sender, bool entered) { BorderHover(sender, entered); };
  FLeftPanel = new TCustPnl(MMP, hover);
  FLeftPanel->setObjectName("FLeftPanel");
  FRightPanel = new TCustPnl(MMP, hover);
  FRightPanel->setObjectName("FRightPanel");
  FTopPanel = new TCustPnl(MMP, hover);
  FTopPanel->setObjectName("FTopPanel");
  FBottomPanel = new TCustPnl(MMP, hover);
  FBottomPanel->setObjectName("FBottomPanel");
  FBoardPanel = new QWidget(MMP);
  FBoardPanel->setObjectName("FBoardPanel");
  FBoardPanel->setContextMenuPolicy(Qt::PreventContextMenu);
  MMP->setContextMenuPolicy(Qt::PreventContextMenu);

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
  FStatus0->setTextFormat(Qt::PlainText);
  stb->addWidget(FStatus0);
  stb->addPermanentWidget(FStatus1);
}

QString TPuz1::StatusText(int panel) const { return panel == 0 ? FStatus0->text() : FStatus1->text(); }

void TPuz1::SetStatusText(int panel, const QString& text) {
  QLabel* label = panel == 0 ? FStatus0 : FStatus1;
  label->setText(text);
  label->repaint();
}

void TPuz1::SetHint(const std::string& text) {
  std::string shown = text;
  if (Idle) shown = Config.Text(FDemoRunning ? "DEMOMODTXT" : "NEWGAMHINT");
  FStatus0->setText(Q(shown));
  statusBar()->repaint();
}

void TPuz1::ReadWindowSettings() {
  ReadWindowSettingsFromStore();
  // A step below one pixel would never bring a piece home.
  if (Config.DeltaMove < 1) Config.DeltaMove = 1;
}

void TPuz1::ApplyWindowPosition() {
  switch (Config.WinPos) {
    case 0:
      move(0, 0);
      break;
    case 1:
      if (QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen())
        move(CentredFrame(size() + FrameDecoration(this), screen->availableGeometry()));
      break;
    case 2:
      move(Config.Left, Config.Top);
      break;
    default:
      break;
  }
}

void TPuz1::ApplyMenuTexts() {
  struct {
    const char* item;
    const char* key;
  } const texts[] = {{"GameItem", "GAMEITM"},          {"NewGameItem", "NEWGAMEITM"},
                     {"SelectGameItem", "SELGAMEITM"}, {"CreatePuzzleItem", "CREPZLITM"},
                     {"DeletePuzzleItem", "DELPZLITM"}, {"EditPuzzleItem", "EDITPZLITM"},
                     {"DropPuzzleItem", "DROPPZLITM"}, {"RenamePuzzleItem", "RENPZLITM"},
                     {"ShowDemoItem", "SHOWDEMOITM"},  {"SavePuzzleItem", "SAVEPZLITM"},
                     {"OptionsItem", "OPTIONSITM"},    {"ExitItem", "EXITITM"},
                     {"HelpItem", "HLPITM"},           {"HelpContentsItem", "HLPCNTITM"},
                     {"AboutItem", "ABOUTITM"}};
  for (const auto& t : texts) {
    if (QAction* action = Item(t.item)) {
      QString caption = Txt(t.key);
      if (PictureMode && std::string_view(t.item) == "SelectGameItem") caption += QStringLiteral("..");
      action->setText(caption);
    }
  }
  Item("AddpictureItem")->setVisible(PictureMode);
  for (const char* name : {"CreatePuzzleItem", "DeletePuzzleItem", "EditPuzzleItem", "RenamePuzzleItem",
                           "DropPuzzleItem", "SavePuzzleItem", "N9"})
    Item(name)->setVisible(!PictureMode);
  // Picture games choose in a dialog, numbered puzzles in a submenu.
  Item("SelectGameItem")->setMenu(PictureMode ? nullptr : FSelectMenu);
}

void TPuz1::LayoutWindow() {
  const int rows = FBoard->Rows, cols = FBoard->Cols;
  const int border = Config.BorderSize;
  const int mmpWidth = CellPitch * (cols + 2) - 1;
  const int mmpHeight = CellPitch * (rows + 2) - 1;
  const int stbHeight = statusBar()->sizeHint().height();
  const int clientWidth = mmpWidth + 2 * border;
  const int clientHeight = mmpHeight + stbHeight;

  LLP->setGeometry(0, 0, border, mmpHeight);
  MMP->setGeometry(border, 0, mmpWidth, mmpHeight);
  RRP->setGeometry(border + mmpWidth, 0, border, mmpHeight);
  // Top and bottom span the full width, left and right the rows between them.
  FTopPanel->setGeometry(0, 0, mmpWidth, CellPitch);
  FBottomPanel->setGeometry(0, mmpHeight - CellPitch, mmpWidth, CellPitch);
  FLeftPanel->setGeometry(0, CellPitch, CellPitch, mmpHeight - 2 * CellPitch);
  FRightPanel->setGeometry(mmpWidth - CellPitch, CellPitch, CellPitch, mmpHeight - 2 * CellPitch);
  FBoardPanel->setGeometry(CellPitch, CellPitch, mmpWidth - 2 * CellPitch, mmpHeight - 2 * CellPitch);
  FClient->setFixedSize(clientWidth, mmpHeight);

  setFixedSize(clientWidth, MenuBarHeight(this) + clientHeight);
  FStatus0->setFixedWidth(std::max(0, (cols + 1) * CellPitch + border));
  FStatus1->setText(QStringLiteral("0"));
}

void TPuz1::AddBorderCell(int index, int tag, TCustPnl* panel) {
  const char side = panel == FLeftPanel ? 'L' : panel == FRightPanel ? 'R' : panel == FTopPanel ? 'T' : 'B';
  const bool pictureNoGrid = PictureMode && !Config.JigGrid && FBuilderMode == 0;
  const int offset = pictureNoGrid ? 0 : 1;
  QPoint origin;
  switch (side) {
    case 'L': origin = {0, (index - 1) * CellPitch}; break;
    case 'R': origin = {offset, (index - 1) * CellPitch}; break;
    case 'T': origin = {(index - 1) * CellPitch, 0}; break;
    default: origin = {(index - 1) * CellPitch, offset}; break;
  }
  auto hover = [this](QObject* sender, bool entered) { BorderHover(sender, entered); };
  auto* bevel = new TCustBvl(panel, TOnPick(), TOnHover());
  bevel->setObjectName(BorderName("HB", side, index));
  bevel->SetStyle(TBevelStyle::Raised);
  bevel->setGeometry(origin.x(), origin.y(), CellPitch - 1, CellPitch - 1);
  bevel->setProperty("Tag", tag);
  bevel->show();

  const bool picture = PictureMode && FBuilderMode == 0;
  if (!picture) {
    auto* shape = new TCustShp(panel, hover);
    shape->setObjectName(BorderName("HSH", side, index));
    shape->setGeometry(origin.x() + 1, origin.y() + 1, CellPitch - 3, CellPitch - 3);
    shape->SetBrushStyle(Qt::DiagCrossPattern);
    shape->SetBrushColor(palette().color(QPalette::Base));
    shape->SetPenColor(palette().color(QPalette::Button));
    shape->setProperty("Tag", tag);
    shape->show();
  }
  const int inset = (CellPitch - PieceSize) / 2;
  QWidget* image;
  if (picture) {
    auto* pic = new TCustPic(panel, hover);
    int x = 0, y = 0;
    switch (side) {
      case 'L': x = 0; y = index; break;
      case 'R': x = FBoard->Cols + 1; y = index; break;
      case 'T': x = index - 1; y = 0; break;
      default: x = index - 1; y = FBoard->Rows + 1; break;
    }
    QPixmap square;
    CutPiece(PictureBitmap, square, x, y);
    pic->SetPicture(square);
    bevel->SetShape(TBevelShape::Spacer);
    image = pic;
  } else {
    auto* img = new TCustImg(panel, hover);
    SetTileImage(img, QString::number(ColourSet()) + QString::number(tag));
    image = img;
  }
  image->setObjectName(BorderName("H", side, index));
  image->setGeometry(origin.x() + inset, origin.y() + inset, PieceSize, PieceSize);
  image->setProperty("Tag", tag);
  image->show();
}

void TPuz1::BuildBorderFrame() {
  const bool builder = FBuilderMode != 0;
  for (int r = 1; r <= FBoard->Rows; ++r) {
    AddBorderCell(r, builder ? 2 : r - 1, FLeftPanel);
    AddBorderCell(r, builder ? 2 : r - 1, FRightPanel);
  }
  for (int c = 1; c <= FBoard->Cols + 2; ++c) {
    AddBorderCell(c, builder ? 2 : 6, FTopPanel);
    AddBorderCell(c, builder ? 2 : 7, FBottomPanel);
  }
}

void TPuz1::FreeBorderFrame() {
  // The side panels hold nothing but the border cells ("H", "HB", "HSH" + side + index).
  for (TCustPnl* panel : {FLeftPanel, FRightPanel, FTopPanel, FBottomPanel}) {
    const auto cells = panel->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly);
    for (QWidget* cell : cells)
      if (cell->objectName().startsWith(u'H')) delete cell;
  }
}

void TPuz1::FreeBoardView() {
  if (!FBoard) return;
  FreeBorderFrame();
  FLoweredBevels.clear();
  FreeRotorButtons(*FBoard);
  FBoard.reset();
}

void TPuz1::SaveState() {
  if (!Store) return;
  if (Config.WinPos == 2) {
    Store->WriteInteger("LEFT", x());
    Store->WriteInteger("TOP", y());
  }
  if (Config.LastGame && PuzzleExists(CurrentGame, CurrentGrid)) {
    Store->WriteInteger("LASTPUZZLE", CurrentGame);
    Store->WriteInteger("LASTLEVEL", CurrentGrid);
    Store->WriteString("JIG", Config.Jig);
    Store->WriteString("JIGNAME", Config.JigName);
    Store->WriteFlag("JIGGRID", Config.JigGrid);
  }
  Store->Flush(false);
}
