// The puzzle properties dialog: category, name and board size of a puzzle of the
// player's own, when creating it and when renaming it.
#include "dialogs/puzprefsdlg.h"

#include <QComboBox>
#include <QDialog>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <algorithm>

#include "dialogs/helpform.h"
#include "dialogs/inputdialog.h"
#include "model/catalogue.h"
#include "store/configuration.h"
#include "store/session.h"
#include "store/sessioncore.h"
#include "store/strutils.h"
#include "ui/buttonrow.h"
#include "ui/ctls.h"
#include "ui/msgdlg.h"
#include "ui/placement.h"
#include "ui/uitext.h"

namespace {

// Calls fn(game, grid) for every pair of CategoryGames(category), in order.
template <typename Fn>
void ForEachPuzzle(const std::string& category, Fn fn) {
  for (const auto [game, grid] : SplitGamePairs(CategoryGames(category))) fn(game, grid);
}

// Both sides of a name comparison pass through here when the old name is tested against the typed
// one, so outer blanks and letter case make no difference.
std::string TrimUpper(const std::string& text) {
  return UpperCase(Trim(text));
}

// The first game of category whose name is name, case ignored; 0 if none.
int MatchingGameOf(const std::string& category, const std::string& name) {
  int matching = 0;
  // The walk has no early exit. The test for 0 keeps the first match and makes the later pairs
  // pass without effect.
  ForEachPuzzle(category, [&](int game, int grid) {
    if (matching == 0 && SameTextNoCase(GetPuzzleInfo(game, grid).Name, name)) matching = game;
  });
  return matching;
}

}  // namespace

// The constructor builds and fills the controls through FormCreate, and FormShow sizes and places
// them. OK is handled by BitBtn1Click, which accepts just when the input passes its checks. The
// result stays in the controls, from which ExecutePuzprefsDlg reads it once exec has returned.
class TPuzprefsDlg : public TInputDialog {
 public:
  TPuzprefsDlg(bool renameMode, TEnteredPuzzle current)
      : TInputDialog("PuzprefsDlg"), FRenameMode(renameMode), FCurrent(std::move(current)) {
    // This must come after the initialisers, because FormCreate reads FRenameMode and FCurrent to
    // decide what the boxes start with.
    FormCreate();
  }

  QComboBox* CatBox;
  QComboBox* NameEdit;
  QComboBox* BoardBox;
  QLabel* Label1;
  QLabel* Label2;
  QLabel* Label3;
  TCustImg* Icon;
  TButtonRow Row;

  // The board list holds grids 1 to 3 in order, so index 0 is grid 1. With nothing selected the
  // result is -1, which BitBtn1Click refuses.
  int SelectedGrid() const { return BoardBox->currentIndex() >= 0 ? BoardBox->currentIndex() + 1 : -1; }

  void FormShow() override {
    const std::string captions = Session().Config.Text("CREPZLTTL");
    // The text holds both titles split at "~": word 1 for creating, word 2 for renaming.
    setWindowTitle(Q(ExtractWord(FRenameMode ? 2 : 1, captions, '~')));
    // The labels sit left of the boxes, which end two pixels before the right edge.
    const int left = 160;
    // Puts the label's text 12 pixels left of its box and centres it on the box's height, give or
    // take nudge. A text 60 pixels wide starts at 160 - 60 - 12 = 88. Each later call uses the
    // geometry of the box before it, so the calls must stay in this order.
    auto place = [&](QLabel* label, QComboBox* box, int top, int nudge) {
      box->setGeometry(left, top, 169, box->sizeHint().height());
      label->adjustSize();
      label->move(left - TextWidth(label, label->text()) - 12,
                  top + (box->height() - label->height()) / 2 + nudge);
    };
    place(Label1, CatBox, 4, 2);
    place(Label2, NameEdit, CatBox->y() + CatBox->height() + 4, -2);
    place(Label3, BoardBox, NameEdit->y() + NameEdit->height() + 4, -2);
    const int height = BoardBox->y() + BoardBox->height() + Row.Height + 8;
    // Measured on the widest caption, so that no label runs into the icon.
    const int labels = std::max({TextWidth(Label1, Label1->text()), TextWidth(Label2, Label2->text()),
                                 TextWidth(Label3, Label3->text())});
    // With a widest caption of 90 this gives 90 + 169 + 56 = 315, unless the button row needs
    // more.
    const int width = std::max(labels + CatBox->width() + 32 + 24, Row.Width());
    // The controls were placed for a box edge at 160 and are now moved together to suit the final
    // width. For a width of 315 the shift is 315 - 169 - 2 - 160 = -16, so the boxes run from 144
    // to 313.
    const int shift = width - CatBox->width() - 2 - left;
    for (QWidget* w :
         {static_cast<QWidget*>(CatBox), static_cast<QWidget*>(NameEdit), static_cast<QWidget*>(BoardBox),
          static_cast<QWidget*>(Label1), static_cast<QWidget*>(Label2), static_cast<QWidget*>(Label3)})
      w->move(w->x() + shift, w->y());
    setFixedSize(width, height);
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    // The names on offer depend on the category typed so far, so they are gathered anew whenever
    // the name box gets the focus. The event still goes on to the base class.
    if (watched == NameEdit && event->type() == QEvent::FocusIn) NameEditEnter();
    return TInputDialog::eventFilter(watched, event);
  }

 private:
  void FormCreate() {
    Icon = CreateDialogIcon(this, QStringLiteral("48"));
    Label1 = new QLabel(FieldLabel(Txt("PZLCATLL")), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label2 = new QLabel(FieldLabel(Txt("PZLNAMLL")), this);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label3 = new QLabel(FieldLabel(Txt("BRDSZLL")), this);
    Label3->setObjectName(QStringLiteral("Label3"));
    CatBox = new QComboBox(this);
    CatBox->setObjectName(QStringLiteral("CatBox"));
    CatBox->setEditable(true);
    // Without NoInsert, pressing Enter would add the typed text to the list as an entry.
    CatBox->setInsertPolicy(QComboBox::NoInsert);
    NameEdit = new QComboBox(this);
    NameEdit->setObjectName(QStringLiteral("NameEdit"));
    NameEdit->setEditable(true);
    NameEdit->setInsertPolicy(QComboBox::NoInsert);
    NameEdit->installEventFilter(this);
    BoardBox = new QComboBox(this);
    BoardBox->setObjectName(QStringLiteral("BoardBox"));
    Label1->setBuddy(CatBox);
    Label2->setBuddy(NameEdit);
    Label3->setBuddy(BoardBox);

    // The order matters, since SelectedGrid turns the index straight into a grid number.
    for (int grid = 1; grid <= 3; ++grid) BoardBox->addItem(Q(GridName(grid)));
    BoardBox->setCurrentIndex(0);
    BoardBox->setEnabled(true);
    for (const std::string& category : SplitCategories(CategoryList())) CatBox->addItem(Q(category));
    // Qt selects the first item added to an empty combo box, so the selection and the text are
    // cleared to start with no category.
    CatBox->setCurrentIndex(-1);
    CatBox->setEditText(QString());
    if (FRenameMode) {
      CatBox->setEditText(Q(FCurrent.Category));
      NameEdit->setEditText(Q(FCurrent.Name));
      // A grid outside 1 to 3 leaves the box without a selection instead of showing a wrong size.
      BoardBox->setCurrentIndex(FCurrent.Grid >= 1 && FCurrent.Grid <= 3 ? FCurrent.Grid - 1 : -1);
      BoardBox->setEnabled(false);
    }
    Row = CreateButtonRow(this, 3, false);
    connect(Row.BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
    connect(Row.BitBtn3, &QPushButton::clicked, this, [] { ShowHelp(); });
    WatchControlsForHelp();
  }

  // Rebuilds the drop-down from the current category while keeping what the player has typed. The
  // text is saved first because clear() empties the edit field too.
  void NameEditEnter() {
    const QString text = NameEdit->currentText();
    NameEdit->clear();
    QStringList names;
    ForEachPuzzle(S(CatBox->currentText()), [&](int game, int grid) {
      const QString name = Q(GetPuzzleInfo(game, grid).Name);
      // A puzzle that exists in several grids comes up once per grid, but its name is listed once.
      if (!names.contains(name, Qt::CaseInsensitive)) names << name;
    });
    NameEdit->addItems(names);
    // Adding items selects the first one and shows it in the edit field, so the selection is
    // dropped before the typed text goes back.
    NameEdit->setCurrentIndex(-1);
    NameEdit->setEditText(text);
  }

  // A name may be used once per grid across the categories: with "Tiger" on grid 1, "tiger" is
  // refused for grid 1 but accepted for grid 2.
  void BitBtn1Click() {
    const int grid = SelectedGrid();
    const std::string typed = TrimUpper(S(NameEdit->currentText()));
    bool unique = true;
    for (const std::string& category : SplitCategories(CategoryList())) {
      ForEachPuzzle(category, [&](int game, int pairGrid) {
        if (UpperCase(GetPuzzleInfo(game, pairGrid).Name) != typed) return;
        if (pairGrid == grid) unique = false;
        // When renaming, the old name finds the puzzle itself in the catalogue. This lifts that
        // clash, so the category or the letter case can change while the name stays.
        if (FRenameMode && !unique && TrimUpper(FCurrent.Name) == typed) unique = true;
      });
    }
    const char* message = nullptr;
    // Missing input is reported before a clash, so an empty field gets its own message.
    if (Trim(S(CatBox->currentText())).empty() || typed.empty() || grid < 0)
      message = "CATEMPMSG";
    else if (!unique)
      message = "SAMEMSG";
    if (message) {
      ShowMessageDialog(MessageAnchor(this), TMsgKind::Error, Txt(message));
      NameEdit->setFocus();
      // Returning without accept() keeps the dialog open with the input in place.
      return;
    }
    accept();
  }

  bool FRenameMode;
  TEnteredPuzzle FCurrent;  // the puzzle being renamed
};

std::optional<TEnteredPuzzle> ExecutePuzprefsDlg(QPoint pos, bool renameMode, const TEnteredPuzzle& current) {
  TPuzprefsDlg dialog(renameMode, current);
  PlaceFrameAt(&dialog, pos);
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  TEnteredPuzzle entered;
  entered.Category = NormalizeTitle(S(dialog.CatBox->currentText()));
  entered.Name = NormalizeTitle(S(dialog.NameEdit->currentText()));
  entered.Grid = dialog.SelectedGrid();
  // The grid plays no part in this lookup. If "Tiger" exists as game 9 on grid 1 and is now
  // entered for grid 2 in the same category, the result is 9; a name new to the category gives 0.
  entered.MatchingGame = MatchingGameOf(entered.Category, entered.Name);
  return entered;
}
