/*
 * Builds the window's menus from two static tables and keeps them in step with the game. The
 * constructor walks the menu table and, for each menu, the command rows that MenuOf assigns to it,
 * creating named actions that report their command to one callback. Later calls find these actions
 * again by object name, so the names in the tables are the link between the rows and the live
 * menus. ApplyTexts refreshes captions and hides what the current family of games doesn't use; it
 * also hangs the puzzle submenu, which BuildSelectMenu fills, on its item. The remaining calls set
 * ticks and enabled states, and all of them rely on the constructor having run over the full
 * tables.
 */
#include "app/commandmenus.h"

#include <QActionGroup>
#include <QMenu>
#include <QMenuBar>
#include <array>

#include "model/text.h"
#include "store/session.h"
#include "store/sessioncore.h"
#include "ui/imagelist.h"
#include "ui/uitext.h"

namespace {

// Where a caption comes from: the data file (Key), the data file or else English (Key
// and English: items newer than many a player's data file), or the program's own
// translation (English alone).
struct TCaption {
  // At least one of the two must be set: with no Key, CaptionText translates English without
  // testing it.
  const char* Key = nullptr;
  const char* English = nullptr;
};

// Which family of games shows an item.
enum class TShownFor { Both, Pictures, Numbered };

// The rows are filled by position, so a new field belongs at the end, with a default, or each row
// has to change.
struct TCommandRow {
  TCommand Command;
  // The object name by which Item finds the action; it must be unique among the window's actions,
  // or a lookup may return the wrong one.
  const char* Name;
  TCaption Caption;
  std::array<QKeyCombination, 2> Keys;
  // Index into MenuImages; 0 is a real picture, so a negative number stands for no picture.
  int Image;
  TShownFor ShownFor = TShownFor::Both;
  // The separator that follows the item, by name; none when empty.
  const char* SeparatorAfter = nullptr;
  // The item whose submenu holds this one, by name; none: the menu itself.
  const char* Within = nullptr;
};

// Name goes to the QMenu and Title to the action that opens it; ApplyTexts looks up Title to renew
// the caption.
struct TMenuRow {
  TMenuId Menu;
  const char* Name;  // the menu's; its title is "...Item" as the original names it
  const char* Title;
  TCaption Caption;
};

// Fills an unused shortcut slot; KeysOf drops it by its key.
constexpr QKeyCombination None(Qt::Key_unknown);
constexpr QKeyCombination Ctrl(Qt::Key key) {
  return QKeyCombination(Qt::CTRL, key);
}

// Only marks the text for translation extraction and leaves the literal as it is; the translation
// is looked up when CaptionText runs, so these tables can be built before a language is loaded.
#define TR(text) QT_TRANSLATE_NOOP("Torvane", text)
// clang-format off
const TMenuRow kMenus[] = {
    {TMenuId::Game, "GameMenu", "GameItem", {"GAMEITM", nullptr}},
    {TMenuId::View, "ViewMenu", "ViewItem", {"VIEWITM", TR("&View")}},
    {TMenuId::Web, "WebMenu", "WebItem", {nullptr, TR("&Web")}},
    {TMenuId::Help, "HelpMenu", "HelpItem", {"HLPITM", nullptr}},
};

// In the order the menus show them.
const TCommandRow kCommands[] = {
    {TCommand::NewGame, "NewGameItem", {"NEWGAMEITM", nullptr}, {Qt::Key_F5, None}, 0},
    {TCommand::Restart, "RestartItem", {"RESTARTITM", TR("Res&tart")}, {Ctrl(Qt::Key_R), None}, 21},
    {TCommand::SelectGame, "SelectGameItem", {"SELGAMEITM", nullptr}, {None, None}, 1},
    {TCommand::Shuffle, "ShuffleItem", {"SHUFFLEITM", TR("Shu&ffle")}, {None, None}, -1},
    {TCommand::ShuffleGentle, "ShuffleGentleItem", {"SHUFGENTLEITM", TR("&Gentle (%1 turns)")}, {None, None}, -1, TShownFor::Both, nullptr, "ShuffleItem"},
    {TCommand::ShuffleMedium, "ShuffleMediumItem", {"SHUFMEDIUMITM", TR("&Medium (%1 turns)")}, {None, None}, -1, TShownFor::Both, nullptr, "ShuffleItem"},
    {TCommand::ShuffleFull, "ShuffleFullItem", {"SHUFFULLITM", TR("&Full")}, {None, None}, -1, TShownFor::Both, nullptr, "ShuffleItem"},
    {TCommand::AddPicture, "AddpictureItem", {nullptr, TR("&Add picture..")}, {Qt::Key_F7, None}, 2, TShownFor::Pictures},
    {TCommand::ShowDemo, "ShowDemoItem", {"SHOWDEMOITM", nullptr}, {Qt::Key_F8, None}, 10, TShownFor::Both, "N4"},
    {TCommand::Undo, "UndoItem", {"UNDOITM", TR("&Undo")}, {Ctrl(Qt::Key_Z), None}, 19},
    {TCommand::Redo, "RedoItem", {"REDOITM", TR("Re&do")}, {QKeyCombination(Qt::CTRL | Qt::SHIFT, Qt::Key_Z), Ctrl(Qt::Key_Y)}, 20},
    {TCommand::Pause, "PauseItem", {"PAUSEITM", TR("&Pause")}, {Qt::Key_P, None}, 22},
    {TCommand::Hint, "HintItem", {"HINTITM", TR("&Hint")}, {Qt::Key_H, None}, 28},
    {TCommand::Solve, "SolveItem", {"SOLVEITM", TR("So&lve")}, {Qt::Key_S, None}, 29, TShownFor::Both, "N5"},
    {TCommand::CopyCode, "CopyCodeItem", {"COPYCODEITM", TR("Cop&y game code")}, {Ctrl(Qt::Key_C), None}, 23},
    {TCommand::EnterCode, "EnterCodeItem", {"ENTERCODEITM", TR("Enter &game code...")}, {Ctrl(Qt::Key_V), None}, 24},
    {TCommand::BestResults, "BestResultsItem", {"BESTITM", TR("&Best results...")}, {None, None}, 18, TShownFor::Both, "N2"},
    {TCommand::CreatePuzzle, "CreatePuzzleItem", {"CREPZLITM", nullptr}, {Qt::Key_F3, None}, 2, TShownFor::Numbered},
    {TCommand::DeletePuzzle, "DeletePuzzleItem", {"DELPZLITM", nullptr}, {Qt::Key_Delete, None}, 3, TShownFor::Numbered},
    {TCommand::EditPuzzle, "EditPuzzleItem", {"EDITPZLITM", nullptr}, {Qt::Key_F4, None}, 4, TShownFor::Numbered},
    {TCommand::RenamePuzzle, "RenamePuzzleItem", {"RENPZLITM", nullptr}, {Qt::Key_F6, None}, 5, TShownFor::Numbered},
    {TCommand::DropPuzzle, "DropPuzzleItem", {"DROPPZLITM", nullptr}, {Qt::Key_Escape, None}, 6, TShownFor::Numbered},
    {TCommand::SavePuzzle, "SavePuzzleItem", {"SAVEPZLITM", nullptr}, {Qt::Key_F2, None}, 7, TShownFor::Numbered, "N9"},
    {TCommand::Options, "OptionsItem", {"OPTIONSITM", nullptr}, {Qt::Key_F9, None}, 8, TShownFor::Both, "N8"},
    {TCommand::Exit, "ExitItem", {"EXITITM", nullptr}, {QKeyCombination(Qt::ALT, Qt::Key_X), None}, 9},
    // Ctrl++ wants Shift on many keyboards: Ctrl+= zooms in as well.
    {TCommand::ZoomIn, "ZoomInItem", {"ZOOMINITM", TR("Zoom &in")}, {Ctrl(Qt::Key_Plus), Ctrl(Qt::Key_Equal)}, 25},
    {TCommand::ZoomOut, "ZoomOutItem", {"ZOOMOUTITM", TR("Zoom &out")}, {Ctrl(Qt::Key_Minus), None}, 26},
    {TCommand::ActualSize, "ActualSizeItem", {"ACTUALSIZEITM", TR("&Actual size")}, {Ctrl(Qt::Key_0), None}, 27},
    {TCommand::HomePage, "HomePageItem", {nullptr, TR("&Home page..")}, {Ctrl(Qt::Key_H), None}, 14},
    {TCommand::OtherGames, "OtherGamesItem", {nullptr, TR("&Other games..")}, {Ctrl(Qt::Key_O), None}, 17, TShownFor::Both, "N3"},
    {TCommand::Emailme, "EmailmeItem", {nullptr, TR("&Email me..")}, {Ctrl(Qt::Key_E), None}, 15},
    {TCommand::HelpContents, "HelpContentsItem", {"HLPCNTITM", nullptr}, {Qt::Key_F1, None}, 12, TShownFor::Both, "N1"},
    {TCommand::About, "AboutItem", {"ABOUTITM", nullptr}, {None, None}, 13},
};
// clang-format on
#undef TR

// Texts are fetched afresh at each call and nothing is cached, so calling again picks up whatever
// text source is then in force.
QString CaptionText(const TCaption& caption) {
  if (!caption.Key) return Tr(caption.English);
  return caption.English ? TxtOr(caption.Key, caption.English) : Txt(caption.Key);
}

// The levels of shuffle by their items; their captions name the turns of the short ones.
struct TLevelItem {
  TCommand Command;
  TShuffleLevel Level;
};
// RowCaption, the constructor's tick group and TickShuffleLevel all read this table, so a level
// missing here would get neither its number of turns nor a tick.
constexpr TLevelItem kLevelItems[] = {{TCommand::ShuffleGentle, TShuffleLevel::Gentle},
                                      {TCommand::ShuffleMedium, TShuffleLevel::Medium},
                                      {TCommand::ShuffleFull, TShuffleLevel::Full}};

// Puts the number of turns into the %1 of a short level: if ShuffleTurnsOf gave 12, "&Gentle (%1
// turns)" would read "&Gentle (12 turns)". Full is left out because its caption has no %1, and
// QString::arg warns when there is no place to fill.
QString RowCaption(const TCommandRow& row) {
  const QString caption = CaptionText(row.Caption);
  for (const TLevelItem& item : kLevelItems)
    if (item.Command == row.Command && item.Level != TShuffleLevel::Full)
      return caption.arg(ShuffleTurnsOf(item.Level));
  return caption;
}

// Painting the menus' pictures took the start about 2 ms before the window could be shown: each
// is painted when its menu first opens, before the menu measures its items.
void GiveIconOnFirstShow(QMenu& menu, QAction& action, int image) {
  // The action is the connection's context, so the captured reference can't be used after the
  // action is gone. The connection ends after its first call, and an icon set by then is kept.
  QObject::connect(
      &menu, &QMenu::aboutToShow, &action,
      [&action, image] {
        if (action.icon().isNull() && MenuImages) action.setIcon(QIcon(MenuImages->Pixmap(image)));
      },
      Qt::SingleShotConnection);
}

// The order matters: Qt treats the first key as the primary one and shows it in the menu. Redo
// yields Ctrl+Shift+Z, then Ctrl+Y; a row with None twice yields an empty list.
QList<QKeySequence> KeysOf(const TCommandRow& row) {
  QList<QKeySequence> keys;
  for (const QKeyCombination key : row.Keys)
    if (key.key() != Qt::Key_unknown) keys.append(QKeySequence(key));
  return keys;
}

// Only the puzzle on screen is checkable: a checkable item shows an empty box when it is
// not ticked, and a column of empty boxes hides the one mark that matters.
void MarkPuzzleItem(QAction& item, bool current) {
  item.setCheckable(current);
  item.setChecked(current);
}

// Game 3, grid 12 gives "PZ_3_12". TickShownPuzzle relies on both the prefix and the full name, so
// items must be named here and nowhere else.
QString PuzzleItemName(int game, int grid) {
  return QStringLiteral("PZ_%1_%2").arg(game).arg(grid);
}

}  // namespace

// Depends on the declaration order of TCommand: each menu's commands form one run, and the tests
// go from the last run to the first. A command declared before ZoomIn lands in the Game menu, so a
// new one must be declared inside the run of its menu.
TMenuId MenuOf(TCommand command) {
  if (command >= TCommand::HelpContents) return TMenuId::Help;
  if (command >= TCommand::HomePage) return TMenuId::Web;
  if (command >= TCommand::ZoomIn) return TMenuId::View;
  return TMenuId::Game;
}

// The bar must already sit in its window: the window is taken here once, and the later searches by
// name start from it. As a child of the bar, this object is deleted with it.
TCommandMenus::TCommandMenus(QMenuBar& bar, TRun run, TOpening opening, TPuzzleChosen chosen)
    : QObject(&bar), FWindow(*bar.window()), FChosen(std::move(chosen)) {
  for (const TMenuRow& m : kMenus) {
    QMenu* menu = bar.addMenu(CaptionText(m.Caption));
    menu->setObjectName(QLatin1String(m.Name));
    menu->menuAction()->setObjectName(QLatin1String(m.Title));
    connect(menu, &QMenu::aboutToShow, this, [opening, id = m.Menu] { opening(id); });
    for (const TCommandRow& row : kCommands) {
      if (MenuOf(row.Command) != m.Menu) continue;
      // A row with Within needs its holder to exist with a submenu already, so the Shuffle row
      // must stand before its three levels in kCommands.
      QMenu* holder = row.Within ? Item(row.Within)->menu() : menu;
      QAction* action = holder->addAction(RowCaption(row));
      action->setObjectName(QLatin1String(row.Name));
      if (const QList<QKeySequence> keys = KeysOf(row); !keys.isEmpty()) {
        action->setShortcuts(keys);
        // The keys work while the window is active, without the menu being open.
        action->setShortcutContext(Qt::WindowShortcut);
      }
      if (MenuImages && row.Image >= 0) GiveIconOnFirstShow(*menu, *action, row.Image);
      // Listens to triggered and not toggled, so ticks set from code don't run a command.
      connect(action, &QAction::triggered, this, [run, command = row.Command] { run(command); });
      if (row.Command == TCommand::Shuffle) {
        // QAction::setMenu takes no ownership, hence the window as parent.
        auto* levels = new QMenu(&FWindow);
        levels->setObjectName(QStringLiteral("ShuffleMenu"));
        action->setMenu(levels);
      }
      // Named so that ApplyTexts can find it and hide it together with its row.
      if (row.SeparatorAfter) menu->addSeparator()->setObjectName(QLatin1String(row.SeparatorAfter));
    }
  }
  Action(TCommand::Pause)->setCheckable(true);
  // An action group is exclusive by default: ticking one level unticks the others, and a click on
  // the ticked one leaves it ticked.
  auto* levels = new QActionGroup(this);
  for (const TLevelItem& item : kLevelItems) {
    Action(item.Command)->setCheckable(true);
    levels->addAction(Action(item.Command));
  }
  // Numbered puzzles choose from a submenu, picture games from a dialog: the item gets
  // its submenu in ApplyTexts once the family is known.
  FSelectMenu = new QMenu(QStringLiteral("&Select game"), &FWindow);
  FSelectMenu->setObjectName("SelectGameMenu");
}

// Searches the whole tree under the window, submenus included, and gives null when no action has
// the name. Callers use the result unchecked, so they may pass only names from the tables, and
// only after the constructor has created them.
QAction* TCommandMenus::Item(const char* name) const {
  return FWindow.findChild<QAction*>(QLatin1String(name));
}

// Null for a command without a row in kCommands; callers in this class don't test for it.
QAction* TCommandMenus::Action(TCommand command) const {
  for (const TCommandRow& row : kCommands)
    if (row.Command == command) return Item(row.Name);
  return nullptr;
}

void TCommandMenus::ApplyTexts(bool pictureMode) {
  for (const TMenuRow& m : kMenus) Item(m.Title)->setText(CaptionText(m.Caption));
  for (const TCommandRow& row : kCommands) {
    QAction* action = Item(row.Name);
    QString caption = RowCaption(row);
    // The dots tell that a dialog opens; they are added here because the same row opens a submenu
    // for numbered puzzles.
    if (pictureMode && row.Command == TCommand::SelectGame) caption += QStringLiteral("..");
    action->setText(caption);
    // A Numbered row compares false with pictureMode: with pictures false == true hides it, with
    // numbered puzzles false == false shows it.
    const bool shown =
        row.ShownFor == TShownFor::Both || (row.ShownFor == TShownFor::Pictures) == pictureMode;
    action->setVisible(shown);
    // A separator behind a one-family row goes with that row, as N9 does with SavePuzzle, so no
    // stray line remains. Separators after rows for both families stay untouched.
    if (row.SeparatorAfter && row.ShownFor != TShownFor::Both) Item(row.SeparatorAfter)->setVisible(shown);
  }
  // Picture games choose in a dialog, numbered puzzles in a submenu.
  Action(TCommand::SelectGame)->setMenu(pictureMode ? nullptr : FSelectMenu);
}

void TCommandMenus::ClearSelectMenu() {
  // Deleting the actions and submenus takes their own subitems with them.
  const auto actions = FSelectMenu->actions();
  for (QAction* action : actions) {
    FSelectMenu->removeAction(action);
    // A submenu owns the action that stands for it, so the menu is deleted and its action goes
    // along; deleting the action alone would leave the menu behind.
    if (QMenu* sub = action->menu(); sub && sub->parent() == FSelectMenu)
      delete sub;
    else if (action->parent() == FSelectMenu)
      delete action;
  }
}

// Rebuilds from nothing, so it can be called again after the puzzles or the grouping change. With
// pictures the menu is left empty.
void TCommandMenus::BuildSelectMenu(bool grouping, bool pictureMode) {
  ClearSelectMenu();
  if (pictureMode) return;
  const std::vector<std::string> categories = SplitCategories(CategoryList());
  // The game of the item added last; a change of it draws a separator.
  int lastGame = 0;
  for (int i = 1; i <= static_cast<int>(categories.size()); ++i) {
    const std::string& category = categories[static_cast<size_t>(i - 1)];
    QMenu* target = FSelectMenu;
    QMenu* group = nullptr;
    if (grouping) {
      group = new QMenu(Q(category), FSelectMenu);
      group->setObjectName(QStringLiteral("RG_%1").arg(i));
      group->menuAction()->setObjectName(QStringLiteral("RG_%1").arg(i));
      group->menuAction()->setProperty("Tag", 1);
      FSelectMenu->addMenu(group);
      target = group;
    }
    int k = 0;
    for (const auto [game, grid] : SplitGamePairs(CategoryGames(category))) {
      ++k;
      // Starts the comparison afresh so that no menu opens with a separator: at the first item of
      // each submenu when grouped, else only at the very first item. Pairs (1,1), (1,2), (2,1)
      // give two items, a separator named SEP_1, then the third. Ungrouped, the value carries over
      // from one category to the next, so a line appears between them only if the game changes.
      if ((!grouping && k == 1 && i == 1) || (grouping && k == 1)) lastGame = game;
      if (game != lastGame) {
        QAction* sep = new QAction(target);
        sep->setSeparator(true);
        sep->setObjectName(QStringLiteral("SEP_%1").arg(lastGame));
        sep->setProperty("Tag", 1);
        target->addAction(sep);
        lastGame = game;
      }
      QAction* item = new QAction(Q(GetPuzzleInfo(game, grid).Title), target);
      item->setObjectName(PuzzleItemName(game, grid));
      item->setProperty("Tag", 1);
      MarkPuzzleItem(*item, game == Session().CurrentGame && grid == Session().CurrentGrid);
      connect(item, &QAction::triggered, this, [this, game, grid] {
        FChosen(game, grid);
        // A declined confirmation starts nothing, yet the click toggled the item it hit.
        TickShownPuzzle(Session().CurrentGame, Session().CurrentGrid);
      });
      target->addAction(item);
    }
    // A category without puzzles would leave a submenu that opens on nothing.
    if (grouping && k == 0) {
      FSelectMenu->removeAction(group->menuAction());
      delete group;
    }
  }
}

void TCommandMenus::TickShuffleLevel(TShuffleLevel level) {
  for (const TLevelItem& item : kLevelItems) Action(item.Command)->setChecked(item.Level == level);
}

// The search is recursive, so it also reaches items inside category submenus; the prefix keeps
// separators and the categories' own actions out. A pair with no item just clears the mark.
void TCommandMenus::TickShownPuzzle(int game, int grid) {
  const QString current = PuzzleItemName(game, grid);
  for (QAction* a : FSelectMenu->findChildren<QAction*>())
    if (a->objectName().startsWith(QLatin1String("PZ_"))) MarkPuzzleItem(*a, a->objectName() == current);
}

// Commands missing from this table, such as Options and Exit, keep the state they have. Several
// rows share one flag: Choose governs starting, choosing and shuffling alike.
void TCommandMenus::ShowStates(const TCommandStates& commands) {
  const struct {
    TCommand Command;
    bool Enabled;
  } states[] = {{TCommand::Hint, commands.Hint},
                {TCommand::Solve, commands.Solve},
                {TCommand::Undo, commands.Undo},
                {TCommand::Redo, commands.Redo},
                {TCommand::Restart, commands.Restart},
                {TCommand::Pause, commands.Pause},
                {TCommand::CopyCode, commands.CopyCode},
                {TCommand::EnterCode, commands.Choose},
                {TCommand::NewGame, commands.Choose},
                {TCommand::SelectGame, commands.Choose},
                {TCommand::Shuffle, commands.Choose},
                {TCommand::CreatePuzzle, commands.Choose},
                {TCommand::ShowDemo, commands.Choose},
                {TCommand::DeletePuzzle, commands.EditOwn},
                {TCommand::EditPuzzle, commands.EditOwn},
                {TCommand::RenamePuzzle, commands.EditOwn},
                {TCommand::SavePuzzle, commands.BuilderOpen},
                {TCommand::DropPuzzle, commands.BuilderOpen}};
  for (const auto& state : states) Action(state.Command)->setEnabled(state.Enabled);
  // Sets the tick from the game's state, overriding the toggle that a click on the checkable item
  // made by itself.
  Action(TCommand::Pause)->setChecked(commands.Paused);
}

// These three commands don't occur in ShowStates, so the two calls can come in either order.
void TCommandMenus::ShowZoomStates(const TZoomStates& zoom) {
  Action(TCommand::ZoomIn)->setEnabled(zoom.ZoomIn);
  Action(TCommand::ZoomOut)->setEnabled(zoom.ZoomOut);
  Action(TCommand::ActualSize)->setEnabled(zoom.ActualSize);
}
