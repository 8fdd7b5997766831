// The commands of the game in play in the real main window: their enable states,
// undo, redo and restart with the counter and the clock, pause, the win message and
// best results, keeping a game across a close, and game codes through the clipboard.
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QInputDialog>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTreeWidget>
#include <QtTest>

#include "app_fixture.h"
#include "common/testkit.h"
#include "game/best.h"
#include "game/gamecode.h"
#include "game/resume.h"
#include "game/shufflelevel.h"
#include "model/random.h"
#include "solver/boardinput.h"
#include "store/session.h"
#include "store/sessioncore.h"

namespace {

// A clock the test moves on by hand.
struct TFakeTime {
  // In milliseconds: moving it on by 65000 takes the window's clock from 0:00 to 1:05.
  std::int64_t Now = 1000;
  TTimeSource Source() {
    // The lambda keeps a pointer to this object, so the object must stay where it is and outlive
    // the window that is given the source. The tests declare it before their TPuz1 for that
    // reason: locals are destroyed in reverse order.
    return [this] { return Now; };
  }
};

// Every tile's content in reading order: what a player sees of the board.
struct TPiece {
  int Value, HomeX, HomeY;
  TControl* Image;
  // Compares all four fields, the image by its address. Two equal lists therefore mean the same
  // controls on the same cells, not just tiles with equal values.
  bool operator==(const TPiece&) const = default;
};

// Reads the board's own tiles, not the widgets on the panel. Rows and columns count from 1, and
// every cell must hold a tile, as its pointer is used at once.
std::vector<TPiece> Pieces(const TBoard& board) {
  std::vector<TPiece> pieces;
  for (int r = 1; r <= board.Rows; ++r)
    for (int c = 1; c <= board.Cols; ++c) {
      const TPnt* t = board.TileAt(r, c);
      pieces.push_back({t->Value, t->HomeX, t->HomeY, t->Image});
    }
  return pieces;
}

// The homes only, comparable across boards (the view controls differ).
std::vector<int> Homes(const TBoard& board) {
  std::vector<int> homes;
  // One number per home: HomeY 2 and HomeX 3 give 23. No two homes share a number as long as HomeX
  // stays within 0 to 9.
  for (const TPiece& p : Pieces(board)) homes.push_back(p.HomeY * 10 + p.HomeX);
  return homes;
}

std::vector<std::string> Settings(const std::vector<std::string>& extra = {}) {
  auto settings = QuietSettings();
  settings.insert(settings.end(), extra.begin(), extra.end());
  return settings;
}

void Click(TPuz1& w, int row, int col, Qt::MouseButton button) {
  QTest::mouseClick(RotorButton(w, row, col), button);
}

// The i-th rotor button of the board in reading order (kinds differ in which they have).
void ClickNth(TPuz1& w, int i, Qt::MouseButton button) {
  // findChildren lists the panel's direct children in the order they were added, so i, counted
  // from 0, relies on the buttons being created in reading order. Past the end, value() gives a
  // null pointer instead of reading outside the list.
  QTest::mouseClick(w.Screen().BoardPanel()->findChildren<TCustBtn*>().value(i), button);
}

// Puts every piece of a shuffled game home and then turns rotor (1, 1) forward: the
// game is still the shuffled one, one left click from solved.
void OneTurnFromSolved(TPuz1& w) {
  // Both steps work on the board directly, not through a click, so the game does not count them:
  // the win that follows with one left click is reported as 1 turn.
  PutEveryPieceHome(*w.Board());
  w.Board()->RotorAt(1, 1)->TurnForward();
}

// Uses the item's own column count, not the header's, so a line of plain text such as the one
// shown for an empty list comes back as a row of one cell.
QStringList Row(const QTreeWidgetItem* item) {
  QStringList row;
  for (int i = 0; i < item->columnCount(); ++i) row << item->text(i);
  return row;
}

// The rows of the best results window, read while it is open; Reset is answered as told.
struct TBestSeen {
  QList<QStringList> Before, After;
  bool ResetEnabled = false;
};

// The callback has to be set up before the command, because the command returns only once the
// dialog is closed. The callback runs while the dialog is open and must end with reject(), or the
// test would hang there. Without a reset, After is simply a second reading of the same rows.
TBestSeen LookAtBestResults(TPuz1& w, bool reset, bool confirm) {
  TBestSeen seen;
  testkit::WhenModalNamed(QStringLiteral("BestDlg"), [&](QWidget* dlg) {
    auto* list = dlg->findChild<QTreeWidget*>(QStringLiteral("BestList"));
    for (int i = 0; i < list->topLevelItemCount(); ++i) seen.Before << Row(list->topLevelItem(i));
    auto* resetButton = dlg->findChild<QPushButton*>(QStringLiteral("ResetBtn"));
    seen.ResetEnabled = resetButton->isEnabled();
    if (reset) {
      // Must exist before the click, since the question opens and is answered inside click(). Its
      // scope ends with the block, so it answers nothing later.
      TMessageAnswerer answer(confirm);
      resetButton->click();
    }
    for (int i = 0; i < list->topLevelItemCount(); ++i) seen.After << Row(list->topLevelItem(i));
    static_cast<QDialog*>(dlg)->reject();
  });
  w.BestResultsItemClick();
  return seen;
}

}  // namespace

// Each test opens its TGameFolder before it builds a TPuz1, because the window reads its settings,
// puzzles and kept game from the open store. The folder is also declared first, so that it
// outlives the window. Questions are answered by a TMessageAnswerer that is alive at that moment;
// its Count tells whether one was asked at all.
class PlayTest : public QObject {
  Q_OBJECT

 private slots:
  // A fixed seed gives every run the same shuffles, so a test cannot pass or fail by the luck of
  // the draw.
  void init() { SetTestSeed(77); }
  void cleanup() {
    SetTestSeed(std::nullopt);
    // Several tests put a game code on the clipboard; left there, it would be found by the next
    // test that enters a code.
    QGuiApplication::clipboard()->clear();
  }

  void theCommandsFollowTheGame() {
    TGameFolder folder;
    QVERIFY(folder.Open());
    TPuz1 w;
    QVERIFY(ShowActive(w));
    // One digit per command in the order of the list, so a failed comparison shows all seven
    // states at once. "1011111" reads: undo on, redo off, all the rest on.
    auto states = [&w] {
      QString s;
      for (const char* name : {"UndoItem", "RedoItem", "RestartItem", "PauseItem", "CopyCodeItem",
                               "EnterCodeItem", "BestResultsItem"})
        s += w.Menus().Item(name)->isEnabled() ? QLatin1Char('1') : QLatin1Char('0');
      return s;
    };
    // Undo, redo, restart, pause, copy code, enter code, best results.
    QCOMPARE(states(), QStringLiteral("0000011"));  // idle
    w.NewGameItemClick();
    QCOMPARE(states(), QStringLiteral("0001111"));  // nothing turned yet
    Click(w, 1, 1, Qt::LeftButton);
    QCOMPARE(states(), QStringLiteral("1011111"));
    Key(w, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(states(), QStringLiteral("0111111"));  // the turn is undone but not forgotten
    Key(w, Qt::Key_P);
    QCOMPARE(states(), QStringLiteral("0001111"));  // paused: no moves
    QVERIFY(w.Menus().Item("PauseItem")->isChecked());
    Key(w, Qt::Key_P);
    // A different rotor and direction from the undone turn, so this cannot pass for a redo of it.
    Click(w, 2, 2, Qt::RightButton);
    QCOMPARE(states(), QStringLiteral("1011111"));  // a new turn ends the redo

    const TScriptedAnswers leave(w);  // leave without the question
    w.StartGame(9, 1, {.Builder = true});
    QVERIFY(w.Builder().Active());
    QCOMPARE(states(), QStringLiteral("0000001"));
    // The builder has to be left before the demo can be shown from an idle window.
    w.DropPuzzleItemClick();
    w.ShowDemoItemClick();
    QVERIFY(w.Demo().Running());
    QCOMPARE(states(), QStringLiteral("0000011"));  // as idle: a command stops the demo
    w.Demo().Stop();
  }

  void undoRedoAndRestartMoveTheBoardTheCounterAndTheClock() {
    TGameFolder folder;
    QVERIFY(folder.Open());
    TFakeTime time;
    TPuz1 w(time.Source());
    QVERIFY(ShowActive(w));
    w.NewGameItemClick();
    // The three snapshots start, afterFirst and afterSecond are what every later undo, redo and
    // restart is compared with.
    const auto start = Pieces(*w.Board());
    QCOMPARE(w.Status().Text(TStatusPanel::Clock), QStringLiteral("0:00"));
    time.Now += 5000;  // no turn yet: the clock has not started
    Click(w, 1, 1, Qt::LeftButton);
    const auto afterFirst = Pieces(*w.Board());
    // The first turn was made at 1000 + 5000 = 6000 and the second is made at 71000, so the clock
    // shows 65 seconds, 1:05. The undo one second later makes it 1:06.
    time.Now += 65000;
    Click(w, 2, 3, Qt::RightButton);
    const auto afterSecond = Pieces(*w.Board());
    QCOMPARE(w.Status().Text(TStatusPanel::Turns), QStringLiteral("2"));
    QCOMPARE(w.Status().Text(TStatusPanel::Clock), QStringLiteral("1:05"));

    time.Now += 1000;
    Key(w, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(Pieces(*w.Board()), afterFirst);
    QVERIFY(PiecesOnTheirCells(*w.Board()));
    QCOMPARE(w.Status().Text(TStatusPanel::Turns), QStringLiteral("1"));
    QCOMPARE(w.Status().Text(TStatusPanel::Clock),
             QStringLiteral("1:06"));  // undoing is playing: the clock goes on
    Key(w, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(Pieces(*w.Board()), start);
    QCOMPARE(w.Status().Text(TStatusPanel::Turns), QStringLiteral("0"));
    // A third undo after two turns: the shortcut must do nothing on an empty history, neither move
    // a piece nor take the counter below 0.
    Key(w, Qt::Key_Z, Qt::ControlModifier);  // nothing left to undo
    QCOMPARE(Pieces(*w.Board()), start);
    Key(w, Qt::Key_Y, Qt::ControlModifier);
    QCOMPARE(Pieces(*w.Board()), afterFirst);
    QCOMPARE(w.Status().Text(TStatusPanel::Turns), QStringLiteral("1"));
    // Ctrl+Shift+Z is a second shortcut for redo; the first redo used Ctrl+Y, so both are covered.
    Key(w, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(Pieces(*w.Board()), afterSecond);
    QVERIFY(PiecesOnTheirCells(*w.Board()));
    QCOMPARE(w.Status().Text(TStatusPanel::Turns), QStringLiteral("2"));

    // Restart asks first; No changes nothing.
    {
      // Each answerer has a block of its own, so that the one saying No is gone before the one
      // saying Yes is made.
      TMessageAnswerer no(false);
      Key(w, Qt::Key_R, Qt::ControlModifier);
      QCOMPARE(no.Count, 1);
    }
    QCOMPARE(Pieces(*w.Board()), afterSecond);
    QCOMPARE(w.Status().Text(TStatusPanel::Turns), QStringLiteral("2"));
    // The address is kept to show that restart sets back the same board object and does not build
    // another.
    const TBoard* board = w.Board();
    {
      TMessageAnswerer yes(true);
      Key(w, Qt::Key_R, Qt::ControlModifier);
      QCOMPARE(yes.Count, 1);
    }
    // The same shuffle, not a new one, with its pieces on their cells.
    QCOMPARE(w.Board(), board);
    QCOMPARE(Pieces(*w.Board()), start);
    QVERIFY(PiecesOnTheirCells(*w.Board()));
    QCOMPARE(w.Status().Text(TStatusPanel::Turns), QStringLiteral("0"));
    QCOMPARE(w.Status().Text(TStatusPanel::Clock), QStringLiteral("0:00"));
    QVERIFY(!w.Menus().Item("UndoItem")->isEnabled() && !w.Menus().Item("RedoItem")->isEnabled());
    QVERIFY(!w.Idle());
    // A fresh game again: its clock waits for the first turn.
    time.Now += 9000;
    Click(w, 1, 1, Qt::LeftButton);
    QCOMPARE(w.Status().Text(TStatusPanel::Clock), QStringLiteral("0:00"));
  }

  void pauseHidesTheBoardAndStopsTheClock() {
    TGameFolder folder;
    QVERIFY(folder.Open());
    TFakeTime time;
    TPuz1 w(time.Source());
    QVERIFY(ShowActive(w));
    w.NewGameItemClick();
    Click(w, 1, 1, Qt::LeftButton);
    time.Now += 10000;
    Key(w, Qt::Key_P);
    QVERIFY(w.Paused());
    QVERIFY(!w.Screen().BoardPanel()->isVisible());
    QWidget* cover = w.findChild<QWidget*>(QStringLiteral("Cover"));
    QVERIFY(cover && cover->isVisible());
    // A hidden widget keeps its geometry, so the cover can still be measured against the panel it
    // stands in for.
    QCOMPARE(cover->geometry(), w.Screen().BoardPanel()->geometry());
    // The 50 seconds spent paused must not count: 10000 ms before and after, then 12000 once 2
    // more seconds are played.
    time.Now += 50000;
    QCOMPARE(w.Game().Clock().ElapsedMs(), 10000);
    QCOMPARE(w.Status().Text(TStatusPanel::Clock), QStringLiteral("0:10"));
    Key(w, Qt::Key_P);
    QVERIFY(w.Screen().BoardPanel()->isVisible() && !cover->isVisible());
    time.Now += 2000;
    QCOMPARE(w.Game().Clock().ElapsedMs(), 12000);
    // Minimised, the clock waits too, and goes on when the window is back.
    w.showMinimized();
    // The window manager reports the change of state later, through the event loop, so the test
    // has to wait for it here and again after the window is restored.
    QTRY_VERIFY(!w.Game().Clock().Running());
    time.Now += 30000;
    QCOMPARE(w.Game().Clock().ElapsedMs(), 12000);
    w.showNormal();
    w.activateWindow();
    QTRY_VERIFY(w.Game().Clock().Running());
    // A new game is never paused.
    Key(w, Qt::Key_P);
    {
      // The paused game already has a turn, so New game asks before it drops it; without an answer
      // the test would stand at that question.
      TMessageAnswerer yes;
      w.NewGameItemClick();
    }
    QVERIFY(!w.Paused() && w.Screen().BoardPanel()->isVisible());
  }

  // A row makes 2 * extraPairs + 1 turns: 3, 5, 5 and 1. In stored, the fields are the fewest
  // turns and its date, then the shortest time in ms and its date; %1 becomes today's date. Turns
  // and time are kept apart, so they may come from different games.
  void theWinTellsTurnsTimeAndBestResults_data() {
    QTest::addColumn<int>("extraPairs");  // right-left pairs before the winning left click
    QTest::addColumn<int>("seconds");     // between the first and the last turn
    QTest::addColumn<QString>("line1");
    QTest::addColumn<QString>("line2");
    QTest::addColumn<QString>("stored");
    // Each row plays on after the rows before it, on the same data file.
    QTest::newRow("first win") << 1 << 83 << "Well done, the puzzle is solved! 3 turns in 1:23."
                               << "Your first result on this board! Press F5 for another round."
                               << "3,%1,83000,%1";
    // 5 turns against 3 and 90 seconds against 83: neither is better, so the record stays as it
    // was.
    QTest::newRow("worse") << 2 << 90 << "Well done, the puzzle is solved! 5 turns in 1:30."
                           << "Press F5 for another round."
                           << "3,%1,83000,%1";
    // 5 turns do not beat 3, but 30 seconds beat 83, so only the time half of the record changes.
    QTest::newRow("quicker") << 2 << 30 << "Well done, the puzzle is solved! 5 turns in 0:30."
                             << "New best: shortest time! Press F5 for another round."
                             << "3,%1,30000,%1";
    // With no extra pairs the winning click is also the first turn. The clock starts and stops on
    // it, so the 40 seconds are never used and the time is 0.
    QTest::newRow("fewer turns") << 0 << 40 << "Well done, the puzzle is solved! 1 turn in 0:00."
                                 << "New best: fewest turns and shortest time! Press F5 for another round."
                                 << "1,%1,0,%1";
  }

  void theWinTellsTurnsTimeAndBestResults() {
    QFETCH(int, extraPairs);
    QFETCH(int, seconds);
    QFETCH(QString, line1);
    QFETCH(QString, line2);
    QFETCH(QString, stored);
    // QtTest calls this function once per row, so the folder must be static to carry the results
    // from one row to the next.
    static std::unique_ptr<TGameFolder> folder;  // one data file for all rows
    if (!folder) {
      folder = std::make_unique<TGameFolder>();
      QVERIFY(folder->Open());
    }
    {
      TFakeTime time;
      TPuz1 w(time.Source());
      QVERIFY(ShowActive(w));
      w.NewGameItemClick();
      OneTurnFromSolved(w);
      for (int i = 0; i < extraPairs; ++i) {
        // Right first: the board is one left click from solved, so a left click here would win at
        // once. The pair cancels out and leaves the board as it was, two turns later.
        Click(w, 1, 1, Qt::RightButton);
        // Time moves once only, after the first turn has started the clock, so the whole game
        // lasts exactly the row's seconds: 83 gives 83000 ms and 1:23.
        if (i == 0) time.Now += seconds * 1000;
        Click(w, 1, 1, Qt::LeftButton);
      }
      // Made after the extra turns but before the winning one, so that it is in place when the
      // message opens.
      TMessageAnswerer answer;
      Click(w, 1, 1, Qt::LeftButton);
      QVERIFY(w.Game().Won());
      // The win is recorded at once, while its message waits for the slide to end.
      QCOMPARE(KeysOnDisk("BEST_"), QStringList{QStringLiteral("BEST_K1_1=") + stored.arg(Q(TodayText()))});
      QTRY_COMPARE(answer.Count, 1);
      QCOMPARE(answer.Text, line1 + QStringLiteral("~") + line2);
      QVERIFY(w.Idle());
    }
    // Named after the last row: the folder goes before other tests open theirs. A row added below
    // that one would start with a new folder and no earlier results, so the tag here has to move
    // with the last row.
    if (QByteArray(QTest::currentDataTag()) == "fewer turns") folder.reset();
  }

  // A board that was not shuffled is not played: a click on it, even with its buttons
  // alive, turns nothing, wins nothing and records nothing.
  void aBoardThatWasNotShuffledTakesNoTurns() {
    TGameFolder folder;
    QVERIFY(folder.Open());
    TPuz1 w;
    QVERIFY(ShowActive(w));
    w.StartGame(0, 0);
    LockRotorButtons(*w.Board(), w.Screen().BoardPanel(), false);
    // Puts the board one left click from ordered, so that the click below would solve it if it
    // were taken as a turn.
    w.Board()->RotorAt(1, 1)->TurnForward();
    TMessageAnswerer answer;
    Click(w, 1, 1, Qt::LeftButton);
    // A win message comes only after the slide, so a wrong one needs this time to show up and be
    // counted.
    QTest::qWait(300);
    QCOMPARE(answer.Count, 0);
    QCOMPARE(w.Game().Counter(), 0);
    // Still one turn off, which shows that the click did not move the board either.
    QVERIFY(!w.Game().IsSolved());
    QVERIFY(KeysOnDisk("BEST_").isEmpty());
  }

  void aGameClosedMidwayComesBackExactlyWhereItWas() {
    TGameFolder folder;
    QVERIFY(folder.Open());
    std::vector<TPiece> pieces;
    std::vector<int> homes;
    std::vector<TMove> history;
    QString clock;
    int colours = 0;
    {
      TFakeTime time;
      TPuz1 w(time.Source());
      QVERIFY(ShowActive(w));
      QAction* item = w.Menus().SelectMenu()->findChild<QAction*>(QStringLiteral("PZ_5_2"));
      item->trigger();
      w.NewGameItemClick();
      ClickNth(w, 0, Qt::LeftButton);
      time.Now += 47000;
      ClickNth(w, 4, Qt::RightButton);
      ClickNth(w, 7, Qt::LeftButton);
      // Three turns and one undo leave a count of 2 and one turn to redo; both must survive the
      // close.
      Key(w, Qt::Key_Z, Qt::ControlModifier);
      // Homes and not Pieces, because the second window has image controls of its own and their
      // addresses would never match.
      homes = Homes(*w.Board());
      history = w.Game().History();
      clock = w.Status().Text(TStatusPanel::Clock);
      colours = w.ColourSet();
      TMessageAnswerer none;
      QVERIFY(w.close());  // kept without asking
      // Gives a late question the chance to appear before the count is checked.
      QTest::qWait(50);
      QCOMPARE(none.Count, 0);
    }
    QCOMPARE(KeysOnDisk("RESUMEGAME=").size(), 1);
    // The store is closed and opened again, so what the second window shows has come from the disk
    // and not from memory.
    CloseGameData();
    QVERIFY(folder.Open());
    TFakeTime later;
    // Far from the first window's times: the clock can only show 0:47 if the time played was kept,
    // not the moment at which the game began.
    later.Now = 99999999;
    TPuz1 w(later.Source());
    QVERIFY(ShowActive(w));
    QCOMPARE(w.windowTitle(), QStringLiteral("Torvane [Hexagons 6x6]"));
    QVERIFY(!w.Idle());
    QCOMPARE(Homes(*w.Board()), homes);
    QVERIFY(PiecesOnTheirCells(*w.Board()));
    QCOMPARE(w.ColourSet(), colours);
    QCOMPARE(w.Game().History(), history);
    QCOMPARE(w.Status().Text(TStatusPanel::Turns), QStringLiteral("2"));
    QCOMPARE(w.Status().Text(TStatusPanel::Clock), clock);
    QCOMPARE(clock, QStringLiteral("0:47"));
    // The clock stands until the next turn, and the undone turn can be redone.
    later.Now += 20000;
    QCOMPARE(w.Game().Clock().ElapsedMs(), 47000);
    QVERIFY(w.Menus().Item("RedoItem")->isEnabled());
    Key(w, Qt::Key_Y, Qt::ControlModifier);
    QCOMPARE(w.Status().Text(TStatusPanel::Turns), QStringLiteral("3"));
    // It is a game in progress like any other: leaving it asks.
    TMessageAnswerer no(false);
    w.NewGameItemClick();
    QCOMPARE(no.Count, 1);
  }

  void damagedOrStaleKeptGamesAreIgnored_data() {
    QTest::addColumn<QString>("damage");
    QTest::newRow("garbage") << "garbage";
    QTest::newRow("checksum") << "checksum";
    QTest::newRow("puzzle gone") << "puzzle gone";
    QTest::newRow("option off") << "option off";
  }

  void damagedOrStaleKeptGamesAreIgnored() {
    QFETCH(QString, damage);
    // The puzzle comes from the player's own data, not the built-in ones, so that the "puzzle
    // gone" row can change it under the kept game.
    TGameFolder folder(Settings({"LASTPUZZLE=9"}),
                       {"9_1=Mine~Ring", "9_1_22=22,23,33,32", "9_1_34=34,35,45"});
    QVERIFY(folder.Open());
    {
      TPuz1 w;
      QVERIFY(ShowActive(w));
      w.NewGameItemClick();
      Click(w, 3, 4, Qt::RightButton);
      // A won game would not be kept on closing, and the rows below would then have nothing to
      // damage.
      QVERIFY(!w.Game().Won());
      QVERIFY(w.close());
    }
    std::string record = Session().Store->ReadString(kResumeKey);
    QVERIFY(!record.empty());
    if (damage == "garbage") Session().Store->WriteString(kResumeKey, "R1|nonsense");
    // Only the last character changes and the length stays the same, so the record still looks
    // right at first sight and has to be caught by its check.
    if (damage == "checksum")
      Session().Store->WriteString(kResumeKey, record.substr(0, record.size() - 1) + "X");
    // The rotor at 3, 4 loses one cell of its ring, 45. A puzzle is still stored as 9_1, but it is
    // no longer the one the kept game was played on.
    if (damage == "puzzle gone") Session().Store->WriteString("9_1_34", "34,35");
    // Here the record itself is whole; it is the setting that must keep it from being used.
    if (damage == "option off") Session().Store->WriteString("RESUME", "0");
    QVERIFY(Session().Store->Flush(true));
    CloseGameData();
    QVERIFY(folder.Open());
    // Never shown: the constructor alone decides whether the kept game is taken up.
    TPuz1 w;
    // As without the kept game: the last puzzle, ordered and idle.
    QVERIFY(w.Idle());
    QVERIFY(w.Game().IsSolved());
    QCOMPARE(w.Status().Text(TStatusPanel::Turns), QStringLiteral("0"));
    QCOMPARE(w.windowTitle(), QStringLiteral("Torvane [Ring 4x6]"));
  }

  void closingWithoutAGameInPlayForgetsTheKeptOne() {
    TGameFolder folder;
    QVERIFY(folder.Open());
    Session().Store->WriteString(kResumeKey, "R1|left over");
    QVERIFY(Session().Store->Flush(true));
    // Makes sure that the old record really is on the disk, so that its absence at the end is the
    // work of the close.
    QCOMPARE(KeysOnDisk("RESUMEGAME=").size(), 1);
    TPuz1 w;
    QVERIFY(ShowActive(w));
    QVERIFY(w.close());
    QVERIFY(KeysOnDisk("RESUMEGAME=").isEmpty());
  }

  void theResumeOptionIsInTheOptions() {
    TGameFolder folder;
    QVERIFY(folder.Open());
    TPuz1 w;
    w.show();
    bool shownOn = false;
    testkit::WhenModalNamed(QStringLiteral("OptForm"), [&](QWidget* dlg) {
      auto* resume = dlg->findChild<QCheckBox*>(QStringLiteral("Resume"));
      shownOn = resume->isChecked();  // a missing RESUME counts as on
      resume->setChecked(false);
      // Closes the dialog through its button and not with reject(), so that the change is stored.
      dlg->findChild<QPushButton*>(QStringLiteral("BitBtn1"))->click();
    });
    w.OptionsItemClick();
    QVERIFY(shownOn);
    QCOMPARE(TGameFolder::ReadBack()->ReadString("RESUME"), std::string("0"));
    // Now closing during a game asks as ever and keeps nothing.
    w.NewGameItemClick();
    Click(w, 1, 1, Qt::LeftButton);
    TMessageAnswerer yes;
    QVERIFY(w.close());
    QCOMPARE(yes.Count, 1);
    QVERIFY(KeysOnDisk("RESUMEGAME=").isEmpty());
  }

  void theBestResultsWindowListsAndResets() {
    // The field lists a rotor's cell and then its ring: 22 followed by 22, 23, 33, 32, the same
    // ring as 9_1_22 below. The U1 result thus finds the name Ring, while the U2 one matches no
    // stored puzzle and is listed as no longer stored.
    const std::string fingerprint = RingsFingerprint(1, *ParseRingsField("2222233332", 1));
    TGameFolder folder(Settings(),
                       {"9_1=Mine~Ring", "9_1_22=22,23,33,32", "BEST_K3_2=57,2025-01-31,83000,2025-01-30",
                        "BEST_K3_2_T5=6,2025-02-04,9000,2025-02-05", "BEST_K3_2_T15=21,2025-02-06,,",
                        "BEST_U1_" + fingerprint + "=12,2025-02-01,,",
                        "BEST_U2_0123456789ABCDEF=20,2025-02-02,61000,2025-02-03",
                        "BEST_K1_1=-5,2025-01-01,xyz,2025-01-01"});
    QVERIFY(folder.Open());
    TPuz1 w;
    {
      const TBestSeen seen = LookAtBestResults(w, true, false);
      // The end of the key gives the level: none for Full, T5 for Gentle, T15 for Medium. 83000 ms
      // is shown as 1:23 and a missing time as a dash. The record with -5 turns and the time xyz
      // gets no row.
      const QList<QStringList> rows{
          {"Zigzag 6x6", "Full", "57", "2025-01-31", "1:23", "2025-01-30"},
          {"Zigzag 6x6", "Gentle", "6", "2025-02-04", "0:09", "2025-02-05"},
          {"Zigzag 6x6", "Medium", "21", "2025-02-06", "-", ""},
          {"Ring 4x6", "Full", "12", "2025-02-01", "-", ""},
          {"A puzzle no longer stored 6x6", "Full", "20", "2025-02-02", "1:01", "2025-02-03"}};
      QCOMPARE(seen.Before, rows);
      QVERIFY(seen.ResetEnabled);
      QCOMPARE(seen.After, rows);  // Reset answered No
    }
    {
      const TBestSeen seen = LookAtBestResults(w, true, true);
      QCOMPARE(seen.After, QList<QStringList>{{"No game has been won yet."}});
    }
    QVERIFY(KeysOnDisk("BEST_").isEmpty());
    // Reset removes the results only; the player's puzzle must still be there.
    QCOMPARE(KeysOnDisk("9_1"), (QStringList{"9_1=Mine~Ring", "9_1_22=22,23,33,32"}));
    QVERIFY(!LookAtBestResults(w, false, false).ResetEnabled);
  }

  // A gentle start from the Game menu: the level is kept, the game is a short shuffle with
  // its steps in its code, the status shows its par once worked out, and the win says how
  // far from par it finished and counts for the level's own results. Options go back to
  // the full shuffle, which shows no par.
  void shuffleLevels() {
    TGameFolder folder(Settings());
    QVERIFY(folder.Open());
    TPuz1 w;
    QVERIFY(ShowActive(w));
    auto* par = w.findChild<QLabel*>(QStringLiteral("STB3"));
    QVERIFY(!par->isVisibleTo(&w));
    w.Menus().Item("ShuffleGentleItem")->trigger();
    QCOMPARE(KeysOnDisk("SHUFFLELEVEL="), QStringList{"SHUFFLELEVEL=gentle"});
    QVERIFY(w.Menus().Item("ShuffleGentleItem")->isChecked());
    QCOMPARE(w.Game().Setup().Shuffle->Turns, kGentleTurns);
    QVERIFY(EncodeGameCode(w.Game().Setup()).find("T5.") != std::string::npos);
    QVERIFY(par->isVisibleTo(&w));
    // The par is worked out while the window goes on running, so it has to be waited for before
    // its text can be read.
    QTRY_VERIFY(w.Play().Par());
    QCOMPARE(par->text(), QStringLiteral("Par %1").arg(w.Play().Par()->Turns));

    const std::atomic<bool> goOn{false};
    const std::optional<std::vector<TSolverTurn>> way =
        Solve(SolverInputOf(*w.Board(), TSolverGoal::Numbered), {std::chrono::seconds(10), false}, goOn);
    // The test solves the same board by itself; its way must be exactly as long as the par, or
    // playing it could not match par below.
    QVERIFY(way && static_cast<int>(way->size()) == w.Play().Par()->Turns);
    TMessageAnswerer answer;
    // A left click turns a rotor back and a right click turns it forward, so the solver's
    // directions map straight to the buttons.
    for (const TSolverTurn& turn : *way)
      Click(w, turn.Row, turn.Col, turn.Dir == TSolverDir::Back ? Qt::LeftButton : Qt::RightButton);
    QTRY_COMPARE(answer.Count, 1);
    QVERIFY2(answer.Text.contains(QStringLiteral("You matched par: %1 turns!").arg(way->size())),
             qPrintable(answer.Text));
    QCOMPARE(KeysOnDisk("BEST_").size(), 1);
    QVERIFY(KeysOnDisk("BEST_").front().startsWith(QStringLiteral("BEST_K1_1_T5=")));

    testkit::WhenModalNamed(QStringLiteral("OptForm"), [](QWidget* dlg) {
      auto* shuffle = dlg->findChild<QComboBox*>(QStringLiteral("Shuffle"));
      QCOMPARE(shuffle->currentText(), QStringLiteral("Gentle"));
      // Finds the entry by the level stored with it, so neither its place in the list nor its
      // caption matters.
      shuffle->setCurrentIndex(shuffle->findData(static_cast<int>(TShuffleLevel::Full)));
      dlg->findChild<QPushButton*>(QStringLiteral("BitBtn1"))->click();
    });
    w.OptionsItemClick();
    QCOMPARE(KeysOnDisk("SHUFFLELEVEL="), QStringList{"SHUFFLELEVEL=full"});
    w.NewGameItemClick();
    // 0 turns in the recipe stands for the full shuffle, which has no fixed number of steps.
    QCOMPARE(w.Game().Setup().Shuffle->Turns, 0);
    QVERIFY(!par->isVisibleTo(&w));
  }

  void aCopiedCodeStartsTheSameShuffleAgain() {
    TGameFolder folder;
    QVERIFY(folder.Open());
    TPuz1 w;
    QVERIFY(ShowActive(w));
    w.Menus().SelectMenu()->findChild<QAction*>(QStringLiteral("PZ_3_2"))->trigger();
    w.NewGameItemClick();
    const auto start = Homes(*w.Board());
    const int colours = w.ColourSet();
    // Turned once before copying: the code holds how the game was set up, not where it stands, so
    // pasting it must lead back to start.
    ClickNth(w, 0, Qt::LeftButton);
    Key(w, Qt::Key_C, Qt::ControlModifier);
    const QString code = QGuiApplication::clipboard()->text();
    QVERIFY2(code.startsWith(QStringLiteral("TV2-K3.2.%1.").arg(colours)), qPrintable(code));
    QVERIFY(w.Status().Text(TStatusPanel::Hint).contains(code));

    TMessageAnswerer yes;
    yes.KeepAnswering();
    // Another seed, so that the game started in between differs and the match with start below can
    // only come from the code.
    SetTestSeed(78);
    w.Menus().SelectMenu()->findChild<QAction*>(QStringLiteral("PZ_1_1"))->trigger();
    w.NewGameItemClick();
    QVERIFY(Homes(*w.Board()) != start);
    w.RotorClick(RotorButton(w, 1, 1), Qt::LeftButton);
    // Earlier steps may have asked as well, so only the increase caused by the paste is checked.
    const int asked = yes.Count;
    Key(w, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(yes.Count, asked + 1);  // a game was in progress
    QCOMPARE(w.windowTitle(), QStringLiteral("Torvane [Zigzag 6x6]"));
    QCOMPARE(Homes(*w.Board()), start);
    QCOMPARE(w.ColourSet(), colours);
    QCOMPARE(w.Status().Text(TStatusPanel::Turns), QStringLiteral("0"));
    QVERIFY(!w.Idle());
    QCOMPARE(Q(EncodeGameCode(w.Game().Setup())), code);
  }

  void aBadCodeIsRefusedAndChangesNothing_data() {
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("reason");
    // This row and the next differ only in the version after TV. The next is refused for its
    // version and not as damaged, so the version is judged first.
    QTest::newRow("damaged") << "TV1-K3.2.1.5A3F09C1.34.9-000000"
                             << "This game code is damaged: a character is wrong or missing.";
    QTest::newRow("newer") << "TV7-K3.2.1.5A3F09C1.34.9-000000"
                           << "This game code was made by another version of the game.";
    // Made by the encoder itself, so the code is valid and can only be refused for its family.
    QTest::newRow("picture")
        << Q(EncodeGameCode({{TFamily::Picture, 1, 1, {}, "pic1.bmp", "", false}, 0, TShuffleRecipe{}}))
        << "This game code belongs to the other family of games (numbered puzzles or pictures).";
  }

  void aBadCodeIsRefusedAndChangesNothing() {
    QFETCH(QString, code);
    QFETCH(QString, reason);
    TGameFolder folder;
    QVERIFY(folder.Open());
    TPuz1 w;
    QVERIFY(ShowActive(w));
    w.NewGameItemClick();
    Click(w, 2, 2, Qt::LeftButton);
    const TBoard* board = w.Board();
    const auto pieces = Pieces(*board);
    QGuiApplication::clipboard()->setText(code);
    TMessageAnswerer answer;
    Key(w, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(answer.Count, 1);
    QCOMPARE(answer.Text, QStringLiteral("This game code cannot be played.~") + reason);
    // Has to come before the next line: it ends the test if the board was replaced, and the old
    // pointer could then no longer be read.
    QCOMPARE(w.Board(), board);
    QCOMPARE(Pieces(*board), pieces);
    QCOMPARE(w.Status().Text(TStatusPanel::Turns), QStringLiteral("1"));
    QVERIFY(!w.Idle());
  }

  void withoutACodeOnTheClipboardOneIsAskedFor() {
    TGameFolder folder;
    QVERIFY(folder.Open());
    TPuz1 w;
    QVERIFY(ShowActive(w));
    TGameSetup setup{{TFamily::Numbered, 2, 3, {}, "", "", false}, 2, TShuffleRecipe{0x1234, 34, 9}};
    QGuiApplication::clipboard()->setText(QStringLiteral("some other text"));
    // Cancelled: nothing happens.
    testkit::WhenModalNamed(QStringLiteral("CodeDlg"),
                            [](QWidget* dlg) { static_cast<QDialog*>(dlg)->reject(); });
    w.EnterCodeItemClick();
    QVERIFY(w.Idle());
    testkit::WhenModalNamed(QStringLiteral("CodeDlg"), [&](QWidget* dlg) {
      auto* input = static_cast<QInputDialog*>(dlg);
      // The spaces and the line break stand for a careless paste; they must be ignored around the
      // code.
      input->setTextValue(QStringLiteral("  ") + Q(EncodeGameCode(setup)) + QStringLiteral("\n"));
      input->accept();
    });
    w.EnterCodeItemClick();
    QVERIFY(!w.Idle());
    QCOMPARE(w.windowTitle(), QStringLiteral("Torvane [Checkers 6x8]"));
    // Compares the whole setup, so the colours and the shuffle recipe must come back as well as
    // the puzzle.
    QCOMPARE(w.Game().Setup(), setup);
  }

  void aUserPuzzleTravelsByItsRings() {
    std::string code;
    std::vector<int> start;
    {
      // The inner block destroys the first player's window and folder before the second folder is
      // opened; only the code and the expected homes are carried over.
      TGameFolder mine(Settings(), {"9_1=Mine~Ring", "9_1_22=22,23,33,32", "9_1_34=34,35,45"});
      QVERIFY(mine.Open());
      TPuz1 w;
      w.Menus().SelectMenu()->findChild<QAction*>(QStringLiteral("PZ_9_1"))->trigger();
      w.NewGameItemClick();
      start = Homes(*w.Board());
      code = EncodeGameCode(w.Game().Setup());
    }
    // Another player, who has no such puzzle.
    TGameFolder theirs;
    QVERIFY(theirs.Open());
    TPuz1 w;
    QGuiApplication::clipboard()->setText(Q(code));
    w.EnterCodeItemClick();
    QCOMPARE(w.windowTitle(), QStringLiteral("Torvane [Shared puzzle 4x6]"));
    QCOMPARE(Homes(*w.Board()), start);
    // Rotors stand only where the rings say, at 2, 2 and 3, 4. One at 1, 1 would mean that an
    // ordinary board of squares had been opened.
    QVERIFY(RotorButton(w, 2, 2) && RotorButton(w, 3, 4) && !RotorButton(w, 1, 1));
    // New game shuffles the shared puzzle again, not the squares its board is made from.
    TMessageAnswerer yes;
    w.NewGameItemClick();
    QCOMPARE(w.windowTitle(), QStringLiteral("Torvane [Shared puzzle 4x6]"));
    QVERIFY(RotorButton(w, 2, 2) && !RotorButton(w, 1, 1));
    // Both rings in one field, 22 with 22, 23, 33, 32 and 34 with 34, 35, 45: the new shuffle
    // still carries the shared puzzle's rings, so its code can be passed on again.
    QCOMPARE(w.Game().Setup().Puzzle.Rings, *ParseRingsField("2222233332,34343545", 1));
  }
};

QTEST_MAIN(PlayTest)
#include "play_test.moc"
