// The best results window: a list of the stored results with their dates, Reset and
// Close.
#include "dialogs/bestdlg.h"

#include <QHeaderView>
#include <QPushButton>
#include <QStyle>
#include <QTreeWidget>

#include "dialogs/inputdialog.h"
#include "dialogs/jigsdlg.h"
#include "game/best.h"
#include "game/clock.h"
#include "game/shufflelevel.h"
#include "model/catalogue.h"
#include "store/configuration.h"
#include "store/encriptor.h"
#include "store/session.h"
#include "store/sessioncore.h"
#include "ui/buttonrow.h"
#include "ui/msgdlg.h"
#include "ui/placement.h"
#include "ui/uitext.h"

namespace {

constexpr int kListWidth = 600;
constexpr int kListHeight = 260;
constexpr int kMargin = 8;

// The player's puzzle stored with these rings now, 0 when none is.
int StoredPuzzleWith(const TBestKey& key) {
  // A user puzzle's key holds the grid and a fingerprint of its rings but is not matched by game
  // number, so the stored puzzles are scanned in ascending order. PuzzleExists comes first, so
  // rings are asked for only where a puzzle is stored on that grid. When two puzzles have the same
  // rings, the lowest number wins.
  for (int game = FirstUserGame; game <= Session().HighestGameNumber; ++game)
    if (PuzzleExists(game, key.Grid) &&
        RingsFingerprint(key.Grid, StoredRings(game, key.Grid)) == key.Fingerprint)
      return game;
  return 0;
}

// What key.Number means depends on the kind: a difficulty for Picture, a game number for Kind. For
// User it is not read at all, and the game is found through StoredPuzzleWith.
QString PuzzleTitle(const TBestKey& key) {
  const QString grid = Q(GridName(key.Grid));
  switch (key.Kind) {
    case TBestKey::TKind::User:
      // The title is looked up on each fill, so it is the one stored now. A result of 0 counts as
      // false here and falls through to the text for a puzzle that is gone.
      if (const int game = StoredPuzzleWith(key)) return Q(GetPuzzleInfo(game, key.Grid).Title);
      return TxtOr("BESTGONETXT", QT_TRANSLATE_NOOP("Torvane", "A puzzle no longer stored")) +
             QStringLiteral(" ") + grid;
    case TBestKey::TKind::Picture:
      return TxtOr("BESTPICTXT", QT_TRANSLATE_NOOP("Torvane", "Picture")) + QStringLiteral(", ") +
             Tr(DifficultyName(key.Number)) + QStringLiteral(" ") + grid;
    // Leaves the switch for the return below it, which therefore ends every path that has not
    // returned yet.
    case TBestKey::TKind::Kind:
      break;
  }
  return Q(GetPuzzleInfo(key.Number, key.Grid).Title);
}

// The level of shuffle the results were won at.
QString LevelName(int turns) {
  // A number of turns that matches no level is shown as Full.
  switch (ShuffleLevelOf(turns).value_or(TShuffleLevel::Full)) {
    case TShuffleLevel::Gentle:
      return TxtOr("SHUFGENTLETXT", QT_TRANSLATE_NOOP("Torvane", "Gentle"));
    case TShuffleLevel::Medium:
      return TxtOr("SHUFMEDIUMTXT", QT_TRANSLATE_NOOP("Torvane", "Medium"));
    case TShuffleLevel::Full:
      break;
  }
  return TxtOr("SHUFFULLTXT", QT_TRANSLATE_NOOP("Torvane", "Full"));
}

// The two marks of an entry are separate optionals, so a row can have one without the other; the
// missing one shows "-" here and an empty date in MarkDate.
QString MarkValue(const std::optional<TBestMark>& mark, bool time) {
  if (!mark) return QStringLiteral("-");
  return time ? Q(FormatClock(mark->Value)) : QString::number(mark->Value);
}

QString MarkDate(const std::optional<TBestMark>& mark) {
  return mark ? Q(mark->Date) : QString();
}

// Fill builds the rows both at construction and after a reset, reading the store each time.
// WasReset carries the outcome to ExecuteBestDlg once the window has closed.
class TBestDlg : public TInputDialog {
 public:
  TBestDlg() : TInputDialog("BestDlg") {
    setWindowTitle(TxtOr("BESTCAPTION", QT_TRANSLATE_NOOP("Torvane", "Best results")));
    List = new QTreeWidget(this);
    List->setObjectName(QStringLiteral("BestList"));
    List->setRootIsDecorated(false);
    List->setSelectionMode(QAbstractItemView::NoSelection);
    // The keyboard reads the results row by row.
    List->setFocusPolicy(Qt::StrongFocus);
    // Reads the caption back, so it has to come after setWindowTitle.
    List->setAccessibleName(windowTitle());
    List->setHeaderLabels({TxtOr("BESTPZLCOL", QT_TRANSLATE_NOOP("Torvane", "Puzzle")),
                           TxtOr("SHUFFLETTL", QT_TRANSLATE_NOOP("Torvane", "Shuffle")),
                           TxtOr("BESTTURNSCOL", QT_TRANSLATE_NOOP("Torvane", "Fewest turns")),
                           TxtOr("BESTDATECOL", QT_TRANSLATE_NOOP("Torvane", "Date")),
                           TxtOr("BESTTIMECOL", QT_TRANSLATE_NOOP("Torvane", "Shortest time")),
                           TxtOr("BESTDATECOL", QT_TRANSLATE_NOOP("Torvane", "Date"))});
    List->setGeometry(kMargin, kMargin, kListWidth, kListHeight);

    const TButtonRow row = CreateButtonRow(this, 2, false);
    // The first button resets and the second closes: Enter must not wipe the list.
    Reset = row.BitBtn1;
    Reset->setObjectName(QStringLiteral("ResetBtn"));
    Reset->setText(TxtOr("BESTRESETTTL", QT_TRANSLATE_NOOP("Torvane", "&Reset")));
    Reset->setIcon(style()->standardIcon(QStyle::SP_DialogResetButton, nullptr, Reset));
    Reset->setDefault(false);
    Close = row.BitBtn2;
    Close->setText(TxtOr("CLOSETTL", QT_TRANSLATE_NOOP("Torvane", "Close")));
    Close->setIcon(style()->standardIcon(QStyle::SP_DialogCloseButton, nullptr, Close));
    Close->setDefault(true);
    connect(Reset, &QPushButton::clicked, this, [this] { ResetClick(); });
    // The list plus a margin on each side gives 600 + 2 * 8 = 616 across; the height is 260 + 16 =
    // 276 plus the configured height of the button row.
    setFixedSize(kListWidth + 2 * kMargin, kListHeight + 2 * kMargin + Session().Config.BpHeight);
    // Needs both List and Reset to exist, since it also enables or disables the button.
    Fill();
    WatchControlsForHelp();
  }

  QTreeWidget* List;
  QPushButton* Reset;
  QPushButton* Close;
  bool WasReset = false;

 private:
  void Fill() {
    List->clear();
    const auto all = TBestResults(*Session().Store).All();
    for (const auto& [key, entry] : all) {
      // Giving List as the parent appends the row and hands it to the tree, which deletes it at
      // the next clear().
      auto* item = new QTreeWidgetItem(
          List, {PuzzleTitle(key), LevelName(key.Turns), MarkValue(entry.Turns, false), MarkDate(entry.Turns),
                 MarkValue(entry.Time, true), MarkDate(entry.Time)});
      for (int column = 1; column < List->columnCount(); ++column)
        item->setTextAlignment(column, Qt::AlignCenter);
    }
    if (all.empty()) {
      auto* none = new QTreeWidgetItem(
          List, {TxtOr("BESTNONETXT", QT_TRANSLATE_NOOP("Torvane", "No game has been won yet."))});
      // Only the first column has text, so it spans the whole row instead of being cut to the
      // puzzle column.
      none->setFirstColumnSpanned(true);
      none->setDisabled(true);
    }
    for (int column = 1; column < List->columnCount(); ++column)
      List->headerItem()->setTextAlignment(column, Qt::AlignCenter);
    // With the last section stretching, the final date column would take spare width; switched
    // off, that width goes to the puzzle titles in column 0.
    List->header()->setStretchLastSection(false);
    List->header()->setSectionResizeMode(0, QHeaderView::Stretch);
    for (int column = 1; column < List->columnCount(); ++column)
      List->header()->setSectionResizeMode(column, QHeaderView::ResizeToContents);
    Reset->setEnabled(!all.empty());
  }

  void ResetClick() {
    // Declining leaves the store, the rows and WasReset as they were.
    if (!ShowMessageDialog(pos() + QPoint(kMargin, kMargin), TMsgKind::Confirmation,
                           TxtOr("BESTRESETTXT", QT_TRANSLATE_NOOP("Torvane",
                                                                   "Forget every best result?~"
                                                                   "This cannot be undone."))))
      return;
    // Fill reads the results from the store, so it must run after they are reset; it then shows
    // the placeholder row and disables Reset.
    TBestResults(*Session().Store).Reset();
    Session().Store->Flush(false);
    WasReset = true;
    Fill();
  }
};

}  // namespace

bool ExecuteBestDlg(QPoint pos) {
  TBestDlg dialog;
  PlaceFrameAt(&dialog, pos);
  dialog.exec();
  // The answer comes from the flag and not from exec(), so a reset is reported however the window
  // was closed.
  return dialog.WasReset;
}
