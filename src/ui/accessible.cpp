/*
 * Tells a screen reader what the game shows. Once installed, Factory picks an interface for a
 * widget by its class and object name, and the interfaces work out names and counts from the live
 * board when asked. The board panel owns a TBoardHolder, which links it to the board, the keyboard
 * cursor's rotor and the cell interfaces; without one the panel reads as an empty table. News
 * travels the other way: the functions at the end build sentences, and Announce stores one in a
 * zero-size child of the status bar and reports a name change.
 */
#include "ui/accessible.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMainWindow>
#include <QPointer>
#include <QStatusBar>
#include <QWindow>
#include <algorithm>
#include <map>
#include <set>

#include "model/board.h"
#include "store/session.h"
#include "store/strutils.h"
#include "ui/boardview.h"
#include "ui/ctls.h"
#include "ui/imagelist.h"
#include "ui/uitext.h"

namespace {

// Object names the factory knows its objects by.
const QString BoardPanelName = QStringLiteral("FBoardPanel");
// HolderOf and LiveLineOf find their objects by these names alone, so no sibling object may carry
// the same one.
const QString HolderName = QStringLiteral("AccessibleBoard");
const QString LiveLineName = QStringLiteral("LiveLine");

// The word `index` (0 first) of a comma-separated list text, or nothing.
QString ListWord(const QString& list, int index) {
  // ExtractWord counts from 1, hence the + 1: index 2 of the English marks gives "square".
  return Q(Trim(ExtractWord(index + 1, S(list), ',')));
}

// Rows count from 1. With the English texts, set 1 and row 3 give "olive".
QString ColourName(int set, int row) {
  static const char* const english[] = {
      QT_TRANSLATE_NOOP("Torvane", "red,orange,yellow,green,blue,purple"),
      QT_TRANSLATE_NOOP("Torvane", "terracotta,ochre,olive,teal,blue,mauve"),
      QT_TRANSLATE_NOOP("Torvane", "pink,orange,yellow,green,sky blue,violet")};
  static const char* const keys[] = {"ROWCOLOURS1", "ROWCOLOURS2", "ROWCOLOURS3"};
  // Keeps the index inside both arrays. The builder's set 3 would come out as set 2 here, so
  // CellName and rowDescription deal with it before they ask for a colour.
  set = std::clamp(set, 0, 2);
  return ListWord(TxtOr(keys[set], english[set]), row - 1);
}

// The mark depends on the row alone: row 4 is a diamond in every colour set, so a piece can be
// told without its colour.
QString MarkName(int row) {
  return ListWord(
      TxtOr("ROWMARKS", QT_TRANSLATE_NOOP("Torvane", "circle,triangle,square,diamond,star,cross")), row - 1);
}

// What the board panel's table reads, kept on the panel as a child object: the board,
// the rotor the keyboard cursor is on, and the cells made so far.
class TBoardHolder : public QObject {
 public:
  // The panel is the parent and deletes the holder with itself.
  explicit TBoardHolder(QWidget* panel) : QObject(panel) { setObjectName(HolderName); }
  ~TBoardHolder() override {
    // Qt keeps a registered interface until it is deleted by its id. The cells have no QObject
    // whose end would trigger that, so the holder has to do it.
    for (const auto& [key, id] : Cells) QAccessible::deleteAccessibleInterface(id);
  }

  // A function and not a pointer, so each question reaches the board of that moment. It may be
  // empty or return null, and BoardOf turns both into null.
  std::function<const TBoard*()> Board;
  // Becomes null by itself when the button is destroyed, so no stale button is compared in
  // state().
  QPointer<QWidget> Cursor;
  // Cells by row * 100 + column, and the name each last had.
  std::map<int, QAccessible::Id> Cells;
};

TBoardHolder* HolderOf(const QWidget* panel) {
  if (!panel) return nullptr;
  // The cast is not checked; the object name alone vouches for the type.
  return static_cast<TBoardHolder*>(panel->findChild<QObject*>(HolderName, Qt::FindDirectChildrenOnly));
}

// Null when the panel has no holder, no board function or no board at present. The callers treat
// these cases alike.
const TBoard* BoardOf(const QWidget* panel) {
  const TBoardHolder* holder = HolderOf(panel);
  return holder && holder->Board ? holder->Board() : nullptr;
}

// The colour set a numbered board is drawn in (3: the builder's tiles), read from the
// picture of its first piece.
int ColourSetOf(const TBoard& board) {
  // Eight image numbers belong to each set, so ImageIndex 17 gives 17 / 8 = set 2. A missing tile,
  // or an image that is no TCustImg, counts as set 0.
  const TPnt* tile = board.TileAt(1, 1);
  const auto* image = tile ? dynamic_cast<const TCustImg*>(tile->Image) : nullptr;
  return image ? image->ImageIndex / 8 : 0;
}

// A picture piece is named by its home cell, a numbered piece by the row it belongs to, and a
// builder's tile by the cell it lies in. The picture test comes first because the image number of
// a picture piece is not meant as a colour set. An empty cell has an empty name.
QString CellName(const TBoard& board, int row, int col) {
  const TPnt* tile = board.TileAt(row, col);
  if (!tile) return {};
  if (tile->Picture) return PicturePieceName(tile->HomeY, tile->HomeX, board.Cols);
  const int set = ColourSetOf(board);
  if (set > 2)
    return TxtOr("BLDTILENAME", QT_TRANSLATE_NOOP("Torvane", "tile, row %1, column %2")).arg(row).arg(col);
  return NumberedPieceName(set, tile->Value);
}

// The rotor buttons of the board in reading order.
std::vector<QWidget*> RotorButtons(const TBoard& board) {
  std::vector<QWidget*> buttons;
  // Rotor positions end one short of the board's rows and columns: 4 rows and 5 columns give at
  // most 3 * 4 = 12 buttons. A rotor whose Button is no widget is left out, so the list can be
  // shorter.
  for (int r = 1; r < board.Rows; ++r)
    for (int c = 1; c < board.Cols; ++c)
      if (auto* button = dynamic_cast<QWidget*>(board.RotorAt(r, c)->Button)) buttons.push_back(button);
  return buttons;
}

// One cell of the board's table: the tile at (row, col) as it is now.
class TCellAccessible : public QAccessibleInterface, public QAccessibleTableCellInterface {
 public:
  TCellAccessible(QWidget* panel, int row, int col) : FPanel(panel), FRow(row), FCol(col) {}

  // A cell interface outlives the board it was made for. One for row 6 turns invalid when a board
  // of 4 rows comes up, and is valid again with the next board that has a row 6.
  bool isValid() const override {
    const TBoard* board = BoardOf(FPanel);
    return board && FRow <= board->Rows && FCol <= board->Cols;
  }
  // A cell is no widget of its own. Therefore it is registered by hand in CellOf and recognised by
  // its role in indexOfChild.
  QObject* object() const override { return nullptr; }
  QWindow* window() const override { return FPanel ? FPanel->window()->windowHandle() : nullptr; }
  QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(FPanel); }
  QAccessibleInterface* child(int) const override { return nullptr; }
  int childCount() const override { return 0; }
  int indexOfChild(const QAccessibleInterface*) const override { return -1; }
  QAccessibleInterface* childAt(int, int) const override { return nullptr; }
  QString text(QAccessible::Text t) const override {
    const TBoard* board = BoardOf(FPanel);
    if (t != QAccessible::Name || !board) return {};
    return CellName(*board, FRow, FCol);
  }
  void setText(QAccessible::Text, const QString&) override {}
  QRect rect() const override {
    if (!FPanel) return {};
    // The pitch is read at each call, so the rectangle follows a change of zoom or game.
    // CellOrigin gives panel coordinates, while Qt expects screen coordinates.
    const int pitch = Session().CellPitch;
    return {FPanel->mapToGlobal(QPoint(CellOrigin(FCol), CellOrigin(FRow))), QSize(pitch, pitch)};
  }
  QAccessible::Role role() const override { return QAccessible::Cell; }
  QAccessible::State state() const override {
    QAccessible::State state;
    if (!FPanel || !FPanel->isVisible()) state.invisible = true;
    state.readOnly = true;
    return state;
  }
  void* interface_cast(QAccessible::InterfaceType type) override {
    // The cast to the second base matters: the caller gets a void pointer and takes it for that
    // base, whose address differs from that of the object's first base.
    return type == QAccessible::TableCellInterface ? static_cast<QAccessibleTableCellInterface*>(this)
                                                   : nullptr;
  }

  bool isSelected() const override { return false; }
  QList<QAccessibleInterface*> columnHeaderCells() const override { return {}; }
  QList<QAccessibleInterface*> rowHeaderCells() const override { return {}; }
  // FRow and FCol count from 1 like the board, while Qt's table counts from 0.
  int columnIndex() const override { return FCol - 1; }
  int rowIndex() const override { return FRow - 1; }
  int columnExtent() const override { return 1; }
  int rowExtent() const override { return 1; }
  QAccessibleInterface* table() const override { return parent(); }

  // The name last told to the screen reader.
  QString Told;

 private:
  QPointer<QWidget> FPanel;
  int FRow, FCol;
};

// Makes a cell's interface at the first request and returns the same one afterwards. The reuse
// matters because Told must survive from one board change to the next.
TCellAccessible* CellOf(QWidget* panel, int row, int col) {
  TBoardHolder* holder = HolderOf(panel);
  if (!holder) return nullptr;
  // Row 2, column 3 has the key 203. Keys stay distinct as long as columns stay below 100.
  const int key = row * 100 + col;
  auto found = holder->Cells.find(key);
  if (found == holder->Cells.end()) {
    auto* cell = new TCellAccessible(panel, row, col);
    // Registration hands the interface to Qt; the holder keeps only the id, which its destructor
    // needs.
    found = holder->Cells.emplace(key, QAccessible::registerAccessibleInterface(cell)).first;
  }
  return static_cast<TCellAccessible*>(QAccessible::accessibleInterface(found->second));
}

// The board panel: a table of the board's cells, then the rotor buttons.
class TBoardAccessible : public QAccessibleWidget, public QAccessibleTableInterface {
 public:
  explicit TBoardAccessible(QWidget* panel) : QAccessibleWidget(panel, QAccessible::Table) {}

  void* interface_cast(QAccessible::InterfaceType type) override {
    if (type == QAccessible::TableInterface) return static_cast<QAccessibleTableInterface*>(this);
    return QAccessibleWidget::interface_cast(type);
  }
  QString text(QAccessible::Text t) const override {
    const TBoard* board = BoardOf(widget());
    if (t == QAccessible::Name) return TxtOr("BOARDNAME", QT_TRANSLATE_NOOP("Torvane", "Board"));
    if (t == QAccessible::Description && board)
      return TxtOr("BOARDDSC", QT_TRANSLATE_NOOP("Torvane", "%1 rows, %2 columns"))
          .arg(board->Rows)
          .arg(board->Cols);
    return QAccessibleWidget::text(t);
  }

  // Children are numbered cells first, row by row, then rotor buttons. On a board of 4 rows and 5
  // columns the cells are 0..19 and the first button is 20. child and indexOfChild must keep to
  // the same numbering.
  int childCount() const override {
    const TBoard* board = BoardOf(widget());
    return board ? board->Rows * board->Cols + static_cast<int>(RotorButtons(*board).size()) : 0;
  }
  QAccessibleInterface* child(int index) const override {
    const TBoard* board = BoardOf(widget());
    if (!board || index < 0) return nullptr;
    const int cells = board->Rows * board->Cols;
    // With 5 columns, index 7 is row 7 / 5 + 1 = 2 and column 7 % 5 + 1 = 3.
    if (index < cells) return CellOf(widget(), index / board->Cols + 1, index % board->Cols + 1);
    const std::vector<QWidget*> buttons = RotorButtons(*board);
    const auto b = static_cast<std::size_t>(index - cells);
    return b < buttons.size() ? QAccessible::queryAccessibleInterface(buttons[b]) : nullptr;
  }
  int indexOfChild(const QAccessibleInterface* child) const override {
    const TBoard* board = BoardOf(widget());
    if (!board || !child) return -1;
    // Cells must be sorted out by role first, as their object() is null and the search among the
    // buttons could not find them.
    if (child->role() == QAccessible::Cell) {
      auto* cell = const_cast<QAccessibleInterface*>(child)->tableCellInterface();
      // The inverse of child: zero-based row 1 and column 2 give 1 * 5 + 2 = 7 with 5 columns.
      return cell ? cell->rowIndex() * board->Cols + cell->columnIndex() : -1;
    }
    const std::vector<QWidget*> buttons = RotorButtons(*board);
    const auto found = std::find(buttons.begin(), buttons.end(), child->object());
    return found == buttons.end() ? -1
                                  : board->Rows * board->Cols + static_cast<int>(found - buttons.begin());
  }
  QAccessibleInterface* childAt(int x, int y) const override {
    const TBoard* board = BoardOf(widget());
    if (!board) return nullptr;
    const QPoint local = widget()->mapFromGlobal(QPoint(x, y));
    // Buttons are tried before cells, since the division below finds a cell for every point on the
    // board and would hide the buttons lying over it.
    for (QWidget* button : RotorButtons(*board))
      if (button->geometry().contains(local)) return QAccessible::queryAccessibleInterface(button);
    // CellPitch is 0 until a board view sets it; the lower limit of 1 avoids a division by zero.
    const int pitch = std::max(1, Session().CellPitch);
    const int row = local.y() / pitch + 1, col = local.x() / pitch + 1;
    // Negative coordinates need their own test: integer division rounds towards zero, so -3 / 45 +
    // 1 would pass as row 1.
    if (local.x() < 0 || local.y() < 0 || row > board->Rows || col > board->Cols) return nullptr;
    return CellOf(widget(), row, col);
  }

  // The table
  QAccessibleInterface* caption() const override { return nullptr; }
  QAccessibleInterface* summary() const override { return nullptr; }
  QAccessibleInterface* cellAt(int row, int column) const override {
    const TBoard* board = BoardOf(widget());
    if (!board || row < 0 || column < 0 || row >= board->Rows || column >= board->Cols) return nullptr;
    return CellOf(widget(), row + 1, column + 1);
  }
  int rowCount() const override {
    const TBoard* board = BoardOf(widget());
    return board ? board->Rows : 0;
  }
  int columnCount() const override {
    const TBoard* board = BoardOf(widget());
    return board ? board->Cols : 0;
  }
  QString rowDescription(int row) const override {
    const TBoard* board = BoardOf(widget());
    // Only a numbered board has row targets. Picture games and the builder, whose set is above 2,
    // get no description.
    if (!board || Session().PictureMode || ColourSetOf(*board) > 2) return {};
    return RowTargetName(ColourSetOf(*board), row + 1);
  }
  QString columnDescription(int) const override { return {}; }
  // The board has no selection, so the table reports nothing selected and refuses each request to
  // select.
  int selectedCellCount() const override { return 0; }
  int selectedColumnCount() const override { return 0; }
  int selectedRowCount() const override { return 0; }
  QList<QAccessibleInterface*> selectedCells() const override { return {}; }
  QList<int> selectedColumns() const override { return {}; }
  QList<int> selectedRows() const override { return {}; }
  bool isColumnSelected(int) const override { return false; }
  bool isRowSelected(int) const override { return false; }
  bool selectRow(int) override { return false; }
  bool selectColumn(int) override { return false; }
  bool unselectRow(int) override { return false; }
  bool unselectColumn(int) override { return false; }
  // Nothing needs updating here: sizes are read from the board when asked, and cells are kept by
  // position.
  void modelChange(QAccessibleTableModelChangeEvent*) override {}
};

// The translated text is also the action's identifier, which the methods of TRotorAccessible
// compare with. The texts for back and forward must therefore differ in every language, or
// doAction would turn back for both.
QString TurnBackAction() {
  return TxtOr("TURNBACKACT", QT_TRANSLATE_NOOP("Torvane", "Turn back"));
}
QString TurnForwardAction() {
  return TxtOr("TURNFWDACT", QT_TRANSLATE_NOOP("Torvane", "Turn forward"));
}

// A rotor button: a push button whose two actions turn its ring as the two mouse buttons do.
class TRotorAccessible : public QAccessibleWidget {
 public:
  explicit TRotorAccessible(TCustBtn* button) : QAccessibleWidget(button, QAccessible::Button) {}

  // The cast holds because Factory makes this interface for the class TCustBtn only.
  TCustBtn* Button() const { return static_cast<TCustBtn*>(widget()); }
  // Looks up the rotor at each question, through the button's parent, which must be the panel that
  // carries the holder. Without a rotor, text falls back to what Qt says of the widget.
  const TBtn* Rotor() const {
    const TBoard* board = BoardOf(widget()->parentWidget());
    return board ? RotorOfButton(*board, widget()) : nullptr;
  }

  QString text(QAccessible::Text t) const override {
    const TBtn* rotor = Rotor();
    if (t == QAccessible::Name && rotor)
      return TxtOr("ROTORNAME", QT_TRANSLATE_NOOP("Torvane", "Rotor row %1, column %2, %3 tiles"))
          .arg(rotor->Y)
          .arg(rotor->X)
          .arg(rotor->Count());
    if (t == QAccessible::Description && rotor) return RingDescription(*rotor);
    return QAccessibleWidget::text(t);
  }
  QAccessible::State state() const override {
    QAccessible::State state = QAccessibleWidget::state();
    state.focusable = true;
    const TBoardHolder* holder = HolderOf(widget()->parentWidget());
    // Focus here means the keyboard cursor kept in the holder, not Qt's focus widget, so the base
    // class's answer is overwritten. In an inactive window no rotor counts as focused.
    state.focused = holder && holder->Cursor == widget() && widget()->window()->isActiveWindow();
    if (Button()->Locked) state.disabled = true;
    return state;
  }

  QStringList actionNames() const override {
    // In the builder a rotor button is pressed, with the left button only.
    if (Button()->LeftOnly) return {pressAction()};
    return {TurnBackAction(), TurnForwardAction()};
  }
  QString localizedActionName(const QString& name) const override {
    // Only Qt's own press action has a fixed name that needs translating; the two turn names are
    // in the player's language already.
    return name == pressAction() ? QAccessibleWidget::localizedActionName(name) : name;
  }
  QString localizedActionDescription(const QString& name) const override {
    if (name == TurnBackAction())
      return TxtOr(
          "TURNBACKDSC",
          QT_TRANSLATE_NOOP("Torvane", "Turns the ring one place back, as the left mouse button does"));
    if (name == TurnForwardAction())
      return TxtOr(
          "TURNFWDDSC",
          QT_TRANSLATE_NOOP("Torvane", "Turns the ring one place forward, as the right mouse button does"));
    return QAccessibleWidget::localizedActionDescription(name);
  }
  QStringList keyBindingsForAction(const QString& name) const override {
    // The keys are only reported here. doAction calls the button's handler directly and does not
    // go through them.
    if (name == TurnBackAction()) return {QStringLiteral("Z")};
    if (name == TurnForwardAction()) return {QStringLiteral("X")};
    return {};
  }
  void doAction(const QString& name) override {
    TCustBtn* button = Button();
    // The mouse cannot reach a locked button, nor one behind an open dialog.
    if (button->Locked || !button->OnButtonClick) return;
    // A button inside the open dialog itself still works, because only a foreign modal window
    // stops the action.
    if (QWidget* modal = QApplication::activeModalWidget(); modal && modal != button->window()) return;
    // Press counts as the left button, which serves the builder's single action. The right button
    // is refused where LeftOnly is set, even if the action is asked for by name.
    if (name == TurnBackAction() || name == pressAction())
      button->OnButtonClick(button, Qt::LeftButton);
    else if (name == TurnForwardAction() && !button->LeftOnly)
      button->OnButtonClick(button, Qt::RightButton);
  }
};

// A control whose name and role are worked out when asked: the border's row targets,
// the status panels, the live line.
class TNamedAccessible : public QAccessibleWidget {
 public:
  // The name function must be callable, as text calls it without a test; the description may be
  // left out. Both may capture the plain widget pointer, since Qt drops the interface together
  // with its widget.
  TNamedAccessible(QWidget* w, QAccessible::Role role, std::function<QString()> name,
                   std::function<QString()> description = {})
      : QAccessibleWidget(w, role), FName(std::move(name)), FDescription(std::move(description)) {}

  QString text(QAccessible::Text t) const override {
    if (t == QAccessible::Name) return FName();
    if (t == QAccessible::Description && FDescription) return FDescription();
    return QAccessibleWidget::text(t);
  }

 private:
  std::function<QString()> FName, FDescription;
};

// A status panel: its label, then what it shows.
QString StatusPanelName(const QLabel* label) {
  // A label outside the STB group reads as its bare text. Within the group, whatever is not STB1,
  // STB2 or STB3 gets the caption for the hint.
  const QString name = label->objectName();
  // The par panel says what it is itself ("Par 12").
  if (!name.startsWith(QLatin1String("STB")) || name == QLatin1String("STB3")) return label->text();
  const QString caption =
      name == QLatin1String("STB1")   ? TxtOr("STBTURNSLBL", QT_TRANSLATE_NOOP("Torvane", "Turns"))
      : name == QLatin1String("STB2") ? TxtOr("STBTIMELBL", QT_TRANSLATE_NOOP("Torvane", "Time"))
                                      : TxtOr("STBHINTLBL", QT_TRANSLATE_NOOP("Torvane", "Hint"));
  // An empty panel reads "Time" and not "Time: ".
  if (label->text().isEmpty()) return caption;
  // Giving both texts in one arg call keeps a "%1" or "%2" inside the shown text from being
  // replaced.
  return TxtOr("STBPANELTXT", QT_TRANSLATE_NOOP("Torvane", "%1: %2")).arg(caption, label->text());
}

// The border panels show row targets at the sides (none in a picture game or the
// builder); the plates, the hatching and the top and bottom cells are only drawing.
class TBorderAccessible : public QAccessibleWidget {
 public:
  explicit TBorderAccessible(QWidget* panel) : QAccessibleWidget(panel, QAccessible::Grouping) {}

  // Collects the targets anew at each question, in the order of the panel's children. child and
  // indexOfChild share that order, so their numbers agree.
  std::vector<QWidget*> Targets() const {
    std::vector<QWidget*> targets;
    const QString name = widget()->objectName();
    if (name != QLatin1String("FLeftPanel") && name != QLatin1String("FRightPanel")) return targets;
    for (QObject* child : widget()->children())
      if (auto* image = qobject_cast<TCustImg*>(child); image && image->Images == TargetTiles)
        targets.push_back(image);
    return targets;
  }
  int childCount() const override { return static_cast<int>(Targets().size()); }
  QAccessibleInterface* child(int index) const override {
    const std::vector<QWidget*> targets = Targets();
    return index >= 0 && index < static_cast<int>(targets.size())
               ? QAccessible::queryAccessibleInterface(targets[static_cast<std::size_t>(index)])
               : nullptr;
  }
  int indexOfChild(const QAccessibleInterface* child) const override {
    const std::vector<QWidget*> targets = Targets();
    const auto found = std::find(targets.begin(), targets.end(), child ? child->object() : nullptr);
    return found == targets.end() ? -1 : static_cast<int>(found - targets.begin());
  }
  QAccessibleInterface* childAt(int x, int y) const override {
    // Qt passes screen coordinates, so each target's rectangle is moved to the screen before the
    // test.
    for (QWidget* target : Targets())
      if (QRect(target->mapToGlobal(QPoint(0, 0)), target->size()).contains(x, y))
        return QAccessible::queryAccessibleInterface(target);
    return nullptr;
  }
};

// A label that takes the keyboard focus is a command (the builder's menu): Enter picks
// it, and so does its action, as a key the label gets once the screen reader's call is over.
class TCommandAccessible : public QAccessibleWidget {
 public:
  explicit TCommandAccessible(QLabel* label) : QAccessibleWidget(label, QAccessible::MenuItem) {}

  QString text(QAccessible::Text t) const override {
    if (t == QAccessible::Name) return LabelName(static_cast<QLabel*>(widget())->text());
    return QAccessibleWidget::text(t);
  }
  QStringList actionNames() const override { return {pressAction()}; }
  void doAction(const QString& name) override {
    if (name != pressAction()) return;
    // The event must come from the heap because postEvent takes ownership of it. If the label is
    // destroyed before delivery, Qt discards the event.
    QCoreApplication::postEvent(widget(), new QKeyEvent(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier));
  }
};

// A panel that shows a caption (a line of a message) reads as that text; any other is
// only a container.
class TPanelAccessible : public QAccessibleWidget {
 public:
  explicit TPanelAccessible(TCustPnl* panel) : QAccessibleWidget(panel, QAccessible::Pane) {}

  // The caption can change after the interface is made, so the role is worked out at each question
  // and the Pane given to the constructor is only a start.
  QAccessible::Role role() const override {
    return Caption().isEmpty() ? QAccessible::Pane : QAccessible::StaticText;
  }
  QString text(QAccessible::Text t) const override {
    if (t == QAccessible::Name && !Caption().isEmpty()) return Caption();
    return QAccessibleWidget::text(t);
  }

 private:
  QString Caption() const { return static_cast<TCustPnl*>(widget())->Caption(); }
};

// The live line: a control of no size in the status bar whose name is the last announcement.
class TLiveLine : public QWidget {
 public:
  // The class has no meta-object of its own, so Factory sees it as a plain QWidget and knows it by
  // its object name. The name must be set before an interface is first asked for, which the
  // constructor ensures.
  explicit TLiveLine(QWidget* parent) : QWidget(parent) {
    setObjectName(LiveLineName);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    setGeometry(0, 0, 0, 0);
  }
  QString Text;
};

// Qt calls this with the widget's class name and, after a null answer, goes on with the names of
// its base classes and with its own factories. Null therefore means the usual interface, not none.
// The new interface belongs to Qt, which keeps it for the widget's life.
QAccessibleInterface* Factory(const QString& className, QObject* object) {
  auto* widget = qobject_cast<QWidget*>(object);
  if (!widget) return nullptr;
  const QString name = widget->objectName();
  if (className == QLatin1String("TCustBtn")) return new TRotorAccessible(static_cast<TCustBtn*>(widget));
  if (className == QLatin1String("QWidget") && name == BoardPanelName) return new TBoardAccessible(widget);
  if (className == QLatin1String("QWidget") && name == LiveLineName) {
    auto* line = static_cast<TLiveLine*>(widget);
    return new TNamedAccessible(
        widget, QAccessible::StatusBar, [line] { return line->Text; },
        [] { return TxtOr("LIVELINEDSC", QT_TRANSLATE_NOOP("Torvane", "Announcements")); });
  }
  // This test must stand before the plain TCustPnl one, which would otherwise take the border
  // panels as well.
  if (className == QLatin1String("TCustPnl") && name.startsWith(QLatin1String("F")) &&
      name.endsWith(QLatin1String("Panel")))
    return new TBorderAccessible(widget);
  if (className == QLatin1String("TCustPnl")) return new TPanelAccessible(static_cast<TCustPnl*>(widget));
  // The focus policy is read once, when the interface is made, so a command label must have it
  // before it is first asked about.
  if (className == QLatin1String("TCustLbl") && (widget->focusPolicy() & Qt::TabFocus))
    return new TCommandAccessible(static_cast<QLabel*>(widget));
  // Named when asked, not when made: a control may be asked for before it has its name.
  if (className == QLatin1String("TCustImg") && qobject_cast<TCustPnl*>(widget->parentWidget())) {
    auto* image = static_cast<TCustImg*>(widget);
    return new TNamedAccessible(widget, QAccessible::StaticText, [image] {
      // Image 10 on a side panel is set 10 / 8 = 1 and row 10 % 8 + 1 = 3, in English "row 3
      // target: olive square". Other images in a panel get an empty name.
      const QString side = image->objectName().left(3);
      const bool target =
          image->Images == TargetTiles && (side == QLatin1String("HL_") || side == QLatin1String("HR_"));
      return target ? RowTargetName(image->ImageIndex / 8, image->ImageIndex % 8 + 1) : QString();
    });
  }
  if (className == QLatin1String("QLabel") && qobject_cast<QStatusBar*>(widget->parentWidget())) {
    auto* label = static_cast<QLabel*>(widget);
    return new TNamedAccessible(widget, QAccessible::StaticText, [label] { return StatusPanelName(label); });
  }
  return nullptr;
}

// The event is built from the interface and not from an object, because board cells have no
// object.
void TellNameChanged(QAccessibleInterface* iface) {
  QAccessibleEvent event(iface, QAccessible::NameChanged);
  QAccessible::updateAccessibility(&event);
}

// Null before the first announcement, or without a window.
TLiveLine* LiveLineOf(const QMainWindow* window) {
  return window ? window->statusBar()->findChild<TLiveLine*>(LiveLineName, Qt::FindDirectChildrenOnly)
                : nullptr;
}

}  // namespace

// Has to run before a widget's interface is first asked for: Qt keeps the interface it made then,
// and a factory installed later would not replace it.
void InstallAccessibility() {
  static bool installed = false;
  if (installed) return;
  installed = true;
  QAccessible::installFactory(Factory);
}

// May be called again for the same panel. The holder and its cells stay, and only the source of
// the board is exchanged, which the cells notice at their next question.
void AttachAccessibleBoard(QWidget* boardPanel, std::function<const TBoard*()> board) {
  TBoardHolder* holder = HolderOf(boardPanel);
  if (!holder) holder = new TBoardHolder(boardPanel);
  holder->Board = std::move(board);
}

void SetAccessibleCursor(QWidget* boardPanel, QWidget* button) {
  TBoardHolder* holder = HolderOf(boardPanel);
  if (!holder || holder->Cursor == button) return;
  // The cursor is stored even when no screen reader runs, so that state() is right if one starts
  // later.
  holder->Cursor = button;
  if (!QAccessible::isActive()) return;
  // When the cursor leaves the rotors, the focus is reported back on the widget that really has
  // it.
  QWidget* focus = button ? button : QApplication::focusWidget();
  if (!focus) return;
  QAccessibleEvent event(focus, QAccessible::Focus);
  QAccessible::updateAccessibility(&event);
}

// Call it after the tiles have moved. It looks only at cells that were asked for before and
// reports those whose name differs from Told, so a turn of four tiles sends at most four events
// and not one for each cell. Told starts empty, so a cell's first pass reports it.
void AccessibleBoardChanged(QWidget* boardPanel) {
  TBoardHolder* holder = HolderOf(boardPanel);
  if (!holder || !QAccessible::isActive()) return;
  for (const auto& [key, id] : holder->Cells) {
    auto* cell = static_cast<TCellAccessible*>(QAccessible::accessibleInterface(id));
    // Cells outside a smaller board are skipped, as there is no tile to name them by.
    if (!cell || !cell->isValid()) continue;
    const QString name = cell->text(QAccessible::Name);
    if (name == cell->Told) continue;
    cell->Told = name;
    TellNameChanged(cell);
  }
}

void Announce(QMainWindow* window, const QString& text) {
  if (!window) return;
  TLiveLine* line = LiveLineOf(window);
  if (!line) {
    line = new TLiveLine(window->statusBar());
    // A child added to a window already on screen stays hidden until it is shown.
    line->show();
  }
  // The text is set before the event, because the screen reader asks for the name in answer to it.
  // The same text twice is reported twice, as nothing is compared here.
  line->Text = text;
  if (QAccessible::isActive())
    if (QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(line)) TellNameChanged(iface);
}

QString LastAnnouncement(const QMainWindow* window) {
  const TLiveLine* line = LiveLineOf(window);
  return line ? line->Text : QString();
}

// The two-text arg fills %1 and %2, and the row then takes %3. Set 0 and row 3 give "yellow
// square, belongs to row 3" in English.
QString NumberedPieceName(int set, int row) {
  return TxtOr("PIECENAME", QT_TRANSLATE_NOOP("Torvane", "%1 %2, belongs to row %3"))
      .arg(ColourName(set, row), MarkName(row))
      .arg(row);
}

// Pieces are numbered row by row from 1: home row 2, column 3 with 5 columns is piece (2 - 1) * 5
// + 3 = 8.
QString PicturePieceName(int homeRow, int homeCol, int cols) {
  return TxtOr("PICPIECENAME", QT_TRANSLATE_NOOP("Torvane", "piece %1, home row %2, column %3"))
      .arg((homeRow - 1) * cols + homeCol)
      .arg(homeRow)
      .arg(homeCol);
}

// arg fills the lowest marker left, so the row must go in first here, before colour and mark take
// %2 and %3.
QString RowTargetName(int set, int row) {
  return TxtOr("TARGETNAME", QT_TRANSLATE_NOOP("Torvane", "row %1 target: %2 %3"))
      .arg(row)
      .arg(ColourName(set, row), MarkName(row));
}

// Lists the places the tiles are in now, in the order of Tiles, with Y as the row and X as the
// column.
QString RingDescription(const TBtn& rotor) {
  QStringList tiles;
  for (const TPnt* tile : rotor.Tiles)
    tiles << TxtOr("RINGTILE", QT_TRANSLATE_NOOP("Torvane", "row %1 column %2")).arg(tile->Y).arg(tile->X);
  return TxtOr("RINGDSC", QT_TRANSLATE_NOOP("Torvane", "%1 tiles: %2"))
      .arg(rotor.Count())
      .arg(tiles.join(QStringLiteral(", ")));
}

// Rows count from 1, and each cell of the row must hold a tile. A picture piece counts only in its
// exact home cell, a numbered piece anywhere in its row: values 2, 2, 1, 2 in row 2 give 3.
int PiecesAtHome(const TBoard& board, int row) {
  int home = 0;
  for (int c = 1; c <= board.Cols; ++c) {
    const TPnt* tile = board.TileAt(row, c);
    if (Session().PictureMode ? tile->HomeY == row && tile->HomeX == c : tile->Value == row) ++home;
  }
  return home;
}

// Must be called after the turn, since it reads where the tiles are now. Kind 1 is an undo, 2 a
// redo, and any other value an ordinary turn. Without a rotor it reports every row of the board.
QString TurnAnnouncement(const TBoard& board, const TBtn* rotor, int counter, int kind) {
  // The set names each row once and in ascending order: four tiles lying in rows 2 and 3 give two
  // pieces of news, not four.
  std::set<int> rows;
  if (rotor)
    for (const TPnt* tile : rotor->Tiles) rows.insert(tile->Y);
  else
    for (int r = 1; r <= board.Rows; ++r) rows.insert(r);
  QStringList news;
  for (int row : rows)
    news << TxtOr("ANNROWTXT", QT_TRANSLATE_NOOP("Torvane", "row %1 now holds %2 of %3 of its pieces"))
                .arg(row)
                .arg(PiecesAtHome(board, row))
                .arg(board.Cols);
  const QString rowsNews = news.join(QStringLiteral("; "));
  if (kind == 1)
    return TxtOr("ANNUNDOTXT", QT_TRANSLATE_NOOP("Torvane", "Undone, back to turn %1: %2"))
        .arg(counter)
        .arg(rowsNews);
  if (kind == 2)
    return TxtOr("ANNREDOTXT", QT_TRANSLATE_NOOP("Torvane", "Redone, turn %1: %2"))
        .arg(counter)
        .arg(rowsNews);
  return TxtOr("ANNTURNTXT", QT_TRANSLATE_NOOP("Torvane", "Turn %1: %2")).arg(counter).arg(rowsNews);
}

QString HintAnnouncement(int row, int col, bool back) {
  return (back ? TxtOr("ANNHINTBACK",
                       QT_TRANSLATE_NOOP("Torvane", "Hint: turn back the rotor at row %1, column %2"))
               : TxtOr("ANNHINTFWD",
                       QT_TRANSLATE_NOOP("Torvane", "Hint: turn forward the rotor at row %1, column %2")))
      .arg(row)
      .arg(col);
}

// All three values go into one arg call, because the title is free text. With chained calls a
// title such as "Top %2" would have its marker replaced by the number of rows.
QString NewGameAnnouncement(const QString& title, int rows, int cols) {
  return TxtOr("ANNNEWGAME", QT_TRANSLATE_NOOP("Torvane", "New game: %1, %2 rows and %3 columns, shuffled."))
      .arg(title, QString::number(rows), QString::number(cols));
}

QString PauseAnnouncement(bool paused) {
  return paused ? TxtOr("PAUSEDHINT", QT_TRANSLATE_NOOP("Torvane", "The game is paused."))
                : TxtOr("ANNRESUMED", QT_TRANSLATE_NOOP("Torvane", "The game goes on."));
}

// The caller supplies turns and time as finished text; nothing is counted here.
QString WinAnnouncement(const QString& turnsAndTime) {
  return TxtOr("ANNWIN", QT_TRANSLATE_NOOP("Torvane", "Solved! %1")).arg(turnsAndTime);
}
