// Playing a game in the real main window: New game, turns both ways, the win, the
// confirmations, the Select game menu, the one-time hint, hover, queued clicks and
// what may happen while a slide runs.
#include <qpa/qwindowsysteminterface.h>

#include <QElapsedTimer>
#include <QMenu>
#include <QStatusBar>
#include <QtTest>
#include <set>

#include "app_fixture.h"
#include "common/freshsession.h"
#include "common/testkit.h"
#include "model/catalogue.h"
#include "model/random.h"
#include "store/session.h"
#include "store/sessioncore.h"
#include "ui/tipbanner.h"

namespace {

struct TContent {
  int Value, HomeX, HomeY;
  TControl* Image;
  bool operator==(const TContent&) const = default;
};

std::vector<TContent> Ring(const TBtn& rotor) {
  std::vector<TContent> ring;
  for (const TPnt* t : rotor.Tiles) ring.push_back({t->Value, t->HomeX, t->HomeY, t->Image});
  return ring;
}

// Puts a click on button into the window system's queue, as a player clicking while the
// game is busy: it is handled once the event loop runs again.
void QueueClick(TCustBtn* button, Qt::MouseButton mouseButton) {
  QWindow* window = button->window()->windowHandle();
  const QPointF local = button->mapTo(button->window(), QPointF(9, 9));
  const QPointF global = button->mapToGlobal(QPointF(9, 9));
  using Wsi = QWindowSystemInterface;
  Wsi::handleMouseEvent<Wsi::AsynchronousDelivery>(window, local, global, mouseButton, mouseButton,
                                                   QEvent::MouseButtonPress);
  Wsi::handleMouseEvent<Wsi::AsynchronousDelivery>(window, local, global, Qt::NoButton, mouseButton,
                                                   QEvent::MouseButtonRelease);
}

// Runs step each time watched is shown.
class TOnShow : public QObject {
 public:
  TOnShow(QWidget* watched, std::function<void()> step) : FStep(std::move(step)) {
    watched->installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Show) FStep();
    return false;
  }

 private:
  std::function<void()> FStep;
};

// The quiet settings with some of a test's own on top.
std::vector<std::string> Quiet(const std::vector<std::string>& extra) {
  auto settings = QuietSettings();
  settings.insert(settings.end(), extra.begin(), extra.end());
  return settings;
}

// Settings of a slide slow enough to outlast the play layer's deferral (100 ms): a cell
// of 40 pixels in steps of 4 pixels, 29 ms apart, takes about 290 ms.
std::vector<std::string> SlowSlide(const std::vector<std::string>& extra = {}) {
  auto settings = Quiet({"SMOOTH=30", "DELTAMOVE=4"});
  settings.insert(settings.end(), extra.begin(), extra.end());
  return settings;
}

// The main window on a game folder of its own, on screen (queued mouse events need an
// exposed window).
class TShownWindow {
 public:
  explicit TShownWindow(const std::vector<std::string>& settings) : FFolder(settings) {}
  bool Show() {
    if (!FFolder.Open()) return false;
    FWindow = std::make_unique<TPuz1>();
    FWindow->show();
    return QTest::qWaitForWindowExposed(FWindow.get());
  }
  TPuz1& Window() { return *FWindow; }

 private:
  TGameFolder FFolder;
  std::unique_ptr<TPuz1> FWindow;
};

int LoweredFrames(const TBtn& rotor) {
  int n = 0;
  for (const TPnt* t : rotor.Tiles) n += static_cast<TCustBvl*>(t->Frame)->Style() == TBevelStyle::Lowered;
  return n;
}

}  // namespace

class GameTest : public QObject {
  Q_OBJECT
  TFreshSession FSession;

 private slots:
  void init() { SetTestSeed(1234); }
  void cleanup() { SetTestSeed(std::nullopt); }

  void startsWithTheLastGameOrderedAndIdle() {
    auto settings = QuietSettings();
    settings.push_back("LASTPUZZLE=5");
    settings.push_back("LASTLEVEL=3");
    TGameFolder folder(settings);
    QVERIFY(folder.Open());
    TPuz1 w;
    QCOMPARE(Session().CurrentGame, 5);
    QCOMPARE(Session().CurrentGrid, 3);
    QVERIFY(w.Idle());
    QVERIFY(w.Game().IsSolved());
    QCOMPARE(w.windowTitle(), QStringLiteral("Torvane [Hexagons 6x8]"));
    TCustBtn* button = RotorButton(w, 2, 2);
    QVERIFY(button);
    QVERIFY(button->Locked);
    QCOMPARE(w.Status().Text(TStatusPanel::Hint), Txt("NEWGAMHINT"));
  }

  void unknownLastGameStartsGameOneOnGridOne() {
    auto settings = QuietSettings();
    settings.push_back("LASTPUZZLE=42");
    TGameFolder folder(settings);
    QVERIFY(folder.Open());
    TPuz1 w;
    QCOMPARE(Session().CurrentGame, 1);
    QCOMPARE(Session().CurrentGrid, 1);
  }

  void playTurnsBothWaysAndCounts() {
    TGameFolder folder;
    QVERIFY(folder.Open());
    TPuz1 w;
    w.show();
    w.NewGameItemClick();
    QVERIFY(!w.Idle());
    QCOMPARE(w.Status().Text(TStatusPanel::Hint), Txt("DEFAHINT"));
    TBtn* rotor = w.Board()->RotorAt(2, 3);
    TCustBtn* button = RotorButton(w, 2, 3);
    QVERIFY(button && !button->Locked);

    const auto before = Ring(*rotor);
    QTest::mouseClick(button, Qt::LeftButton);
    auto after = Ring(*rotor);
    for (size_t i = 0; i < before.size(); ++i) QCOMPARE(after[i], before[(i + 1) % before.size()]);
    QVERIFY(PiecesOnTheirCells(*w.Board()));
    QCOMPARE(w.Status().Text(TStatusPanel::Turns), QStringLiteral("1"));

    QTest::mouseClick(button, Qt::RightButton);
    QCOMPARE(Ring(*rotor), before);
    QVERIFY(PiecesOnTheirCells(*w.Board()));
    QCOMPARE(w.Status().Text(TStatusPanel::Turns), QStringLiteral("2"));
    QCOMPARE(w.MoveCount(), 2);
  }

  void theTurnThatOrdersTheBoardWins() {
    TGameFolder folder;
    QVERIFY(folder.Open());
    TPuz1 w;
    w.show();
    const int colours = w.ColourSet();
    OneTurnFromOrdered(w, 1, 1);
    QVERIFY(!w.Game().IsSolved());

    TMessageAnswerer answer;
    QElapsedTimer clock;
    clock.start();
    QTest::mouseClick(RotorButton(w, 1, 1), Qt::LeftButton);
    QCOMPARE(w.Play().Mode(), TPlayMode::Won);
    QCOMPARE(answer.Count, 0);  // the message waits for the celebration
    QTRY_COMPARE(answer.Count, 1);
    QVERIFY(clock.elapsed() >= 90);
    // The clock runs from the turn to the win, both in the same click.
    QCOMPARE(answer.Text,
             QStringLiteral("Well done, the puzzle is solved! 1 turn in 0:00.~Your first result on "
                            "this board! Press F5 for another round."));
    QVERIFY(w.Idle());
    QVERIFY(w.Game().IsSolved());
    QVERIFY(RotorButton(w, 1, 1)->Locked);
    QCOMPARE(w.ColourSet(), colours);
    QCOMPARE(w.Status().Text(TStatusPanel::Turns), QStringLiteral("0"));
  }

  void abandoningAGameAsksFirst() {
    TGameFolder folder;
    QVERIFY(folder.Open());
    TPuz1 w;
    w.NewGameItemClick();
    // Not yet turned: nothing to lose, nothing asked.
    {
      TMessageAnswerer no(false);
      TBoard* untouched = w.Board();
      w.NewGameItemClick();
      QCOMPARE(no.Count, 0);
      QVERIFY(w.Board() != untouched);
    }
    QTest::mouseClick(RotorButton(w, 1, 1), Qt::LeftButton);
    TBoard* board = w.Board();
    {
      TMessageAnswerer no(false);
      w.NewGameItemClick();
      QCOMPARE(no.Count, 1);
      QCOMPARE(no.Text, Txt("NEWGAMETXT"));
    }
    QCOMPARE(w.Board(), board);
    QCOMPARE(w.Status().Text(TStatusPanel::Turns), QStringLiteral("1"));
    {
      TMessageAnswerer yes(true);
      w.NewGameItemClick();
      QCOMPARE(yes.Count, 1);
    }
    QVERIFY(w.Board() != board);
    QCOMPARE(w.Status().Text(TStatusPanel::Turns), QStringLiteral("0"));
  }

  void choosingFromTheMenuDrawsColoursAndRecordsTheGame() {
    TGameFolder folder;
    QVERIFY(folder.Open());
    TPuz1 w;
    // Two seeds whose colour draws differ show that the menu draws anew.
    std::set<int> seen;
    for (std::uint32_t seed : {1u, 2u, 3u, 4u, 5u, 6u}) {
      SetTestSeed(seed);
      QAction* item = w.Menus().SelectMenu()->findChild<QAction*>(QStringLiteral("PZ_2_3"));
      QVERIFY(item);
      item->trigger();
      seen.insert(w.ColourSet());
    }
    QVERIFY(seen.size() > 1);
    QCOMPARE(Session().CurrentGame, 2);
    QCOMPARE(Session().CurrentGrid, 3);
    auto disk = TGameFolder::ReadBack();
    QCOMPARE(disk->ReadInteger("LASTPUZZLE"), 2);
    QCOMPARE(disk->ReadInteger("LASTLEVEL"), 3);
    // New game keeps the colours.
    const int colours = w.ColourSet();
    SetTestSeed(99);
    w.NewGameItemClick();
    QCOMPARE(w.ColourSet(), colours);
  }

  void selectMenuLayouts_data() {
    QTest::addColumn<bool>("grouping");
    QTest::addColumn<QStringList>("expected");
    // Built-in categories Classic (1, 2), Swaps (3, 4), Shapes (5..8); user puzzles
    // 9 (Mine, grids 1 and 2), 10 (Classic, grid 3) and 11 whose category holds a comma.
    QStringList flat;
    auto grids = [](int g) {
      return QStringList{QStringLiteral("PZ_%1_1").arg(g), QStringLiteral("PZ_%1_2").arg(g),
                         QStringLiteral("PZ_%1_3").arg(g)};
    };
    flat << grids(1) << "SEP_1" << grids(2) << "SEP_2"
         << "PZ_10_3"
         << "SEP_10" << grids(3) << "SEP_3" << grids(4) << "SEP_4" << grids(5) << "SEP_5" << grids(6)
         << "SEP_6" << grids(7) << "SEP_7" << grids(8) << "SEP_8"
         << "PZ_9_1"
         << "PZ_9_2";
    QTest::newRow("flat") << false << flat;
    QStringList grouped;
    grouped << "RG_1"
            << "RG_2"
            << "RG_3"
            << "RG_4";
    QTest::newRow("grouped") << true << grouped;
  }

  void selectMenuLayouts() {
    QFETCH(bool, grouping);
    QFETCH(QStringList, expected);
    auto settings = QuietSettings();
    settings.push_back(grouping ? "GROUPINGMENU=1" : "GROUPINGMENU=0");
    TGameFolder folder(
        settings, {"9_1=Mine~Alpha", "9_1_11=11,12,22,21", "9_2=Mine~Alpha", "9_2_11=11,12",
                   "10_3=Classic~Wheel", "10_3_22=22,23,33,32", "11_1=Odd, even~Gamma", "11_1_11=11,12"});
    QVERIFY(folder.Open());
    TPuz1 w;
    QStringList names;
    for (QAction* a : w.Menus().SelectMenu()->actions()) names << a->objectName();
    QCOMPARE(names, expected);
    if (grouping) {
      QMenu* classic = w.Menus().SelectMenu()->findChild<QMenu*>(QStringLiteral("RG_1"));
      QVERIFY(classic);
      QCOMPARE(classic->title(), QStringLiteral("Classic"));
      QStringList inside;
      for (QAction* a : classic->actions()) inside << a->objectName();
      QCOMPARE(inside, (QStringList{"PZ_1_1", "PZ_1_2", "PZ_1_3", "SEP_1", "PZ_2_1", "PZ_2_2", "PZ_2_3",
                                    "SEP_2", "PZ_10_3"}));
      QMenu* mine = w.Menus().SelectMenu()->findChild<QMenu*>(QStringLiteral("RG_4"));
      QCOMPARE(mine->title(), QStringLiteral("Mine"));
      // "Odd, even" splits into two words of the category list, neither of which has a
      // puzzle: both groups were removed again.
      QVERIFY(!w.Menus().SelectMenu()->findChild<QMenu*>(QStringLiteral("RG_5")));
      QVERIFY(!w.Menus().SelectMenu()->findChild<QMenu*>(QStringLiteral("RG_6")));
    }
    QCOMPARE(w.Menus().SelectMenu()->findChild<QAction*>(QStringLiteral("PZ_10_3"))->text(),
             QStringLiteral("Wheel 6x8"));
  }

  // Only the puzzle on screen carries a mark, and nothing else is checkable: no column
  // of empty boxes, also after clicking the marked item or declining to leave a game.
  void theSelectMenuMarksOnlyThePuzzleOnScreen_data() {
    QTest::addColumn<bool>("grouping");
    QTest::newRow("flat") << false;
    QTest::newRow("grouped") << true;
  }

  void theSelectMenuMarksOnlyThePuzzleOnScreen() {
    QFETCH(bool, grouping);
    auto settings = QuietSettings();
    settings.push_back(grouping ? "GROUPINGMENU=1" : "GROUPINGMENU=0");
    TGameFolder folder(settings);
    QVERIFY(folder.Open());
    TPuz1 w;
    auto marks = [&w] {
      QStringList checkable, checked;
      for (QAction* a : w.Menus().SelectMenu()->findChildren<QAction*>()) {
        if (a->isCheckable()) checkable << a->objectName();
        if (a->isChecked()) checked << a->objectName();
      }
      return QStringList{checkable.join(','), checked.join(',')};
    };
    auto item = [&w](const char* name) {
      return w.Menus().SelectMenu()->findChild<QAction*>(QLatin1String(name));
    };
    const QString first = QStringLiteral("PZ_%1_%2").arg(Session().CurrentGame).arg(Session().CurrentGrid);
    QCOMPARE(marks(), (QStringList{first, first}));

    item("PZ_2_3")->trigger();
    QCOMPARE(marks(), (QStringList{"PZ_2_3", "PZ_2_3"}));
    item("PZ_2_3")->trigger();  // the marked one again: a checkable item toggles itself
    QCOMPARE(marks(), (QStringList{"PZ_2_3", "PZ_2_3"}));

    w.NewGameItemClick();
    QTest::mouseClick(RotorButton(w, 1, 1), Qt::LeftButton);
    for (const char* declined : {"PZ_4_2", "PZ_2_3"}) {
      TMessageAnswerer no(false);
      item(declined)->trigger();
      QCOMPARE(no.Count, 1);
      QCOMPARE(marks(), (QStringList{"PZ_2_3", "PZ_2_3"}));
    }
  }

  void theHintComesOnceAfterTheNthTurnAcrossGames() {
    auto settings = QuietSettings();
    settings.push_back("HINTENABLED=1");
    settings.push_back("TURNHINTCOUNT=3");
    TGameFolder folder(settings);
    QVERIFY(folder.Open());
    TPuz1 w;
    w.show();
    w.NewGameItemClick();
    TMessageAnswerer answer;
    answer.KeepAnswering();
    QTest::mouseClick(RotorButton(w, 1, 1), Qt::LeftButton);
    QTest::mouseClick(RotorButton(w, 1, 2), Qt::LeftButton);
    w.NewGameItemClick();  // the confirmation is answered yes
    QCOMPARE(answer.Count, 1);
    QTest::mouseClick(RotorButton(w, 2, 2), Qt::RightButton);
    // The tip is a banner over the status line, naming Hint's key; no box asks anything.
    QTRY_VERIFY(w.TipBanner()->isVisible());
    QCOMPARE(w.TipBanner()->text(), Txt("TIPTXT"));
    QVERIFY(w.TipBanner()->text().contains(QLatin1String("H ")));
    // Over the status line's hint panel: the turns and the clock stay in view.
    const QLabel* panel = w.findChild<QLabel*>(QStringLiteral("STB0"));
    QCOMPARE(w.TipBanner()->geometry(), QRect(panel->mapTo(&w, QPoint(0, 0)), panel->size()));
    QCOMPARE(answer.Count, 1);
    QVERIFY(!Session().Store->ReadFlag("HINTENABLED"));
    QCOMPARE(TGameFolder::ReadBack()->ReadString("HINTENABLED"), std::string("0"));
    // A click on it sends it away; it does not come again.
    QTest::mouseClick(w.TipBanner(), Qt::LeftButton);
    QVERIFY(!w.TipBanner()->isVisible());
    QTest::mouseClick(RotorButton(w, 2, 2), Qt::RightButton);
    QTest::qWait(200);
    QVERIFY(!w.TipBanner()->isVisible());
    QCOMPARE(answer.Count, 1);
  }

  void aWinningTurnShowsTheWinNotTheHint() {
    auto settings = QuietSettings();
    settings.push_back("HINTENABLED=1");
    settings.push_back("TURNHINTCOUNT=1");
    TGameFolder folder(settings);
    QVERIFY(folder.Open());
    TPuz1 w;
    OneTurnFromOrdered(w, 2, 2);
    TMessageAnswerer answer;
    QTest::mouseClick(RotorButton(w, 2, 2), Qt::LeftButton);
    QTRY_COMPARE(answer.Count, 1);
    QVERIFY2(IsWinMessage(answer.Text), qPrintable(answer.Text));
    QTest::qWait(200);
    QCOMPARE(answer.Count, 1);
    QVERIFY(w.TipBanner()->isHidden());
    QVERIFY(Session().Store->ReadFlag("HINTENABLED"));
  }

  void hoverTextsAndLoweredFrames() {
    TGameFolder folder;
    QVERIFY(folder.Open());
    TPuz1 w;
    w.show();
    TBtn* rotor = w.Board()->RotorAt(2, 2);
    auto lowered = [&] { return LoweredFrames(*rotor); };
    // Idle: the idle text, nothing lowered.
    Hover(RotorButton(w, 2, 2), true);
    QCOMPARE(w.Status().Text(TStatusPanel::Hint), Txt("NEWGAMHINT"));
    QCOMPARE(lowered(), 0);
    Hover(RotorButton(w, 2, 2), false);

    w.NewGameItemClick();
    rotor = w.Board()->RotorAt(2, 2);
    Hover(RotorButton(w, 2, 2), true);
    QCOMPARE(w.Status().Text(TStatusPanel::Hint), Txt("TURNTEXT"));
    QCOMPARE(lowered(), 4);
    Hover(RotorButton(w, 2, 2), false);
    QCOMPARE(w.Status().Text(TStatusPanel::Hint), Txt("DEFAHINT"));
    QCOMPARE(lowered(), 0);
    // The border tells what the game is about.
    QWidget* border = w.findChild<QWidget*>(QStringLiteral("HT_3"));
    QVERIFY(border);
    Hover(border, true);
    QCOMPARE(w.Status().Text(TStatusPanel::Hint), Txt("ASSTEXT"));
  }

  void clicksDuringASlideArePlayedAfterwards() {
    TShownWindow shown(SlowSlide());
    QVERIFY(shown.Show());
    TPuz1& w = shown.Window();
    w.NewGameItemClick();
    TBtn* first = w.Board()->RotorAt(1, 1);
    TBtn* second = w.Board()->RotorAt(2, 4);
    const auto firstBefore = Ring(*first);
    const auto secondBefore = Ring(*second);

    // Half-way through the first slide the player clicks the second rotor twice (right,
    // then left): the clicks wait in the window system queue.
    std::vector<std::vector<TContent>> seenDuring;
    {
      TOnPaint midway(PieceControl(*first->Tiles[0]), [&](int paint) {
        if (paint != 5) return;
        seenDuring.push_back(Ring(*second));
        QueueClick(RotorButton(w, 2, 4), Qt::RightButton);
        QueueClick(RotorButton(w, 2, 4), Qt::LeftButton);
      });
      QTest::mouseClick(RotorButton(w, 1, 1), Qt::LeftButton);
    }
    // The slide is over and the queued clicks have not been handled yet.
    QCOMPARE(seenDuring.size(), size_t(1));
    QCOMPARE(Ring(*second), secondBefore);
    QCOMPARE(w.Status().Text(TStatusPanel::Turns), QStringLiteral("1"));
    QVERIFY(Ring(*first) != firstBefore);
    // Now they are: right then left leaves the ring as it was, after two more turns.
    QTRY_COMPARE(w.Status().Text(TStatusPanel::Turns), QStringLiteral("3"));
    QCOMPARE(Ring(*second), secondBefore);
    QVERIFY(PiecesOnTheirCells(*w.Board()));
  }

  void theSlidePaintsEveryStepItselfAndRunsNoTimer() {
    TShownWindow shown(Quiet({"DELTAMOVE=4"}));
    QVERIFY(shown.Show());
    TPuz1& w = shown.Window();
    w.NewGameItemClick();
    QWidget* piece = PieceControl(*w.Board()->RotorAt(2, 2)->Tiles[0]);
    // Armed before the click and due at once, yet it must wait for the turn to end.
    bool fired = false;
    QString counterWhenFired;
    QTimer::singleShot(0, [&] {
      fired = true;
      counterWhenFired = w.Status().Text(TStatusPanel::Turns);
    });
    std::vector<QPoint> painted;
    {
      TOnPaint paints(piece, [&](int) { painted.push_back(piece->pos()); });
      QTest::mouseClick(RotorButton(w, 2, 2), Qt::LeftButton);
    }
    QVERIFY(!fired);
    // One cell of 40 pixels in steps of 4: ten steps, each one on screen at a new place.
    QVERIFY2(painted.size() >= 10, qPrintable(QString::number(painted.size())));
    for (size_t i = 1; i < painted.size(); ++i) QVERIFY(painted[i] != painted[i - 1]);
    QVERIFY(PiecesOnTheirCells(*w.Board()));
    QTRY_VERIFY(fired);
    QCOMPARE(counterWhenFired, QStringLiteral("1"));
  }

  void clicksQueuedBehindTheWinningOneDoNothing() {
    TShownWindow shown(SlowSlide());
    QVERIFY(shown.Show());
    TPuz1& w = shown.Window();
    OneTurnFromOrdered(w, 1, 1);
    TBoard* board = w.Board();
    TMessageAnswerer answer;
    answer.KeepAnswering();
    // The winning click, then at once the same button again and another rotor: all of
    // them wait in the queue, so each is handled after the slide before it.
    QueueClick(RotorButton(w, 1, 1), Qt::LeftButton);
    QueueClick(RotorButton(w, 1, 1), Qt::LeftButton);
    QueueClick(RotorButton(w, 2, 3), Qt::RightButton);
    // Deliver the clicks only, no timers: the win is still to come.
    QWindowSystemInterface::flushWindowSystemEvents();
    QCOMPARE(answer.Count, 0);
    QCOMPARE(w.Board(), board);
    QVERIFY(board->IsSolved(TGoal::Rows));
    QCOMPARE(w.Status().Text(TStatusPanel::Turns), QStringLiteral("1"));
    QCOMPARE(w.MoveCount(), 1);
    QVERIFY(RotorButton(w, 1, 1)->Locked && RotorButton(w, 2, 3)->Locked);
    // The pointer on a dead rotor lowers nothing.
    QCOMPARE(LoweredFrames(*board->RotorAt(2, 3)), 0);
    // The win then runs as ever.
    QTRY_COMPARE(answer.Count, 1);
    QVERIFY2(IsWinMessage(answer.Text), qPrintable(answer.Text));
    QVERIFY(w.Idle());
    QVERIFY(w.Game().IsSolved());
    QCOMPARE(w.Status().Text(TStatusPanel::Turns), QStringLiteral("0"));
    QTest::qWait(200);
    QCOMPARE(answer.Count, 1);
    QCOMPARE(w.MoveCount(), 1);
  }

  // Clicks made while the tip comes up all turn: it takes none of them.
  void theTipTakesNoClick() {
    TShownWindow shown(Quiet({"HINTENABLED=1", "TURNHINTCOUNT=2"}));
    QVERIFY(shown.Show());
    TPuz1& w = shown.Window();
    w.NewGameItemClick();
    TMessageAnswerer answer;
    for (int i = 0; i < 8; ++i) QueueClick(RotorButton(w, 2, 2), i % 2 ? Qt::LeftButton : Qt::RightButton);
    QTRY_COMPARE(w.MoveCount(), 8);
    QTRY_VERIFY(w.TipBanner()->isVisible());
    QCOMPARE(answer.Count, 0);
    // Clicking the rotors goes on with the banner up.
    QTest::mouseClick(RotorButton(w, 2, 2), Qt::RightButton);
    QCOMPARE(w.MoveCount(), 9);
  }

  void theHintWaitsForTheSlideOfALaterTurn() {
    TShownWindow shown(SlowSlide({"HINTENABLED=1", "TURNHINTCOUNT=1"}));
    QVERIFY(shown.Show());
    TPuz1& w = shown.Window();
    w.NewGameItemClick();
    // The first turn arms the hint; the second is queued behind it and slides longer
    // than the hint's 100 ms.
    QueueClick(RotorButton(w, 2, 2), Qt::RightButton);
    QueueClick(RotorButton(w, 2, 2), Qt::LeftButton);
    bool hintShown = false, piecesHome = false;
    QString counter;
    TOnShow shows(w.TipBanner(), [&] {
      hintShown = true;
      piecesHome = PiecesOnTheirCells(*w.Board());
      counter = w.Status().Text(TStatusPanel::Turns);
    });
    QTRY_VERIFY(hintShown);
    QCOMPARE(counter, QStringLiteral("2"));
    QVERIFY(piecesHome);
    QVERIFY(!Session().Store->ReadFlag("HINTENABLED"));
  }

  void nothingInsideASlideFreesTheBoardOrRunsADeferredAction() {
    // The one-time tip falls due with the turn that slides.
    TShownWindow shown(Quiet({"DELTAMOVE=4", "HINTENABLED=1", "TURNHINTCOUNT=1"}));
    QVERIFY(shown.Show());
    TPuz1& w = shown.Window();
    w.NewGameItemClick();
    TBoard* board = w.Board();
    TBtn* rotor = board->RotorAt(2, 2);
    TMessageAnswerer answer;
    // Whatever handler a nested event loop might bring into the slide: a new game, the
    // deferred hint, another click.
    int hintsDuring = -1;
    {
      TOnPaint midway(PieceControl(*rotor->Tiles[0]), [&](int paint) {
        if (paint != 3) return;
        const TScriptedAnswers leave(w);  // would start without asking
        w.StartGame(0, 0, {.Shuffle = true});
        w.RotorClick(RotorButton(w, 3, 3), Qt::LeftButton);
        hintsDuring = answer.Count + (w.TipBanner()->isVisible() ? 1 : 0);
      });
      QTest::mouseClick(RotorButton(w, 2, 2), Qt::LeftButton);
    }
    QCOMPARE(hintsDuring, 0);
    QCOMPARE(w.Board(), board);
    QCOMPARE(w.Status().Text(TStatusPanel::Turns), QStringLiteral("1"));
    QVERIFY(PiecesOnTheirCells(*board));
    // The deferred hint comes once the turn is over.
    QTRY_VERIFY(w.TipBanner()->isVisible());
    QCOMPARE(answer.Count, 0);
    QCOMPARE(w.Board(), board);
  }
};

QTEST_MAIN(GameTest)
#include "game_test.moc"
