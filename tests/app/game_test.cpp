// Playing a game in the real main window: New game, turns both ways, the win, the
// confirmations, the Select game menu, the one-time hint, hover and queued clicks.
#include <QElapsedTimer>
#include <QMenu>
#include <set>
#include <QtTest>
#include <qpa/qwindowsysteminterface.h>

#include "app_fixture.h"
#include "model/catalogue.h"
#include "model/random.h"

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

// Puts an ordered board one forward turn of rotor (row, col) away from ordered, in play.
void OneTurnFromOrdered(TPuz1& w, int row, int col) {
  w.StartGame(0, 0);
  Idle = false;
  LockRotorButtons(*w.Board(), w.BoardPanel(), false);
  TBtn* rotor = w.Board()->RotorAt(row, col);
  rotor->TurnForward();
  w.AnimateTurn(*rotor);
}

}  // namespace

class GameTest : public QObject {
  Q_OBJECT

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
    QCOMPARE(CurrentGame, 5);
    QCOMPARE(CurrentGrid, 3);
    QVERIFY(Idle);
    QVERIFY(w.Board()->IsSolved());
    QCOMPARE(w.windowTitle(), QStringLiteral("Torvane [Hexagons 6x8]"));
    TCustBtn* button = RotorButton(w, 2, 2);
    QVERIFY(button);
    QVERIFY(button->Locked);
    QCOMPARE(w.StatusText(0), Txt("NEWGAMHINT"));
  }

  void unknownLastGameStartsGameOneOnGridOne() {
    auto settings = QuietSettings();
    settings.push_back("LASTPUZZLE=42");
    TGameFolder folder(settings);
    QVERIFY(folder.Open());
    TPuz1 w;
    QCOMPARE(CurrentGame, 1);
    QCOMPARE(CurrentGrid, 1);
  }

  void playTurnsBothWaysAndCounts() {
    TGameFolder folder;
    QVERIFY(folder.Open());
    TPuz1 w;
    w.show();
    w.NewGameItemClick();
    QVERIFY(!Idle);
    QCOMPARE(w.StatusText(0), Txt("DEFAHINT"));
    TBtn* rotor = w.Board()->RotorAt(2, 3);
    TCustBtn* button = RotorButton(w, 2, 3);
    QVERIFY(button && !button->Locked);

    const auto before = Ring(*rotor);
    QTest::mouseClick(button, Qt::LeftButton);
    auto after = Ring(*rotor);
    for (size_t i = 0; i < before.size(); ++i) QCOMPARE(after[i], before[(i + 1) % before.size()]);
    QVERIFY(PiecesOnTheirCells(*w.Board()));
    QCOMPARE(w.StatusText(1), QStringLiteral("1"));

    QTest::mouseClick(button, Qt::RightButton);
    QCOMPARE(Ring(*rotor), before);
    QVERIFY(PiecesOnTheirCells(*w.Board()));
    QCOMPARE(w.StatusText(1), QStringLiteral("2"));
    QCOMPARE(w.MoveCount(), 2);
  }

  void theTurnThatOrdersTheBoardWins() {
    TGameFolder folder;
    QVERIFY(folder.Open());
    TPuz1 w;
    w.show();
    const int colours = w.ColourSet();
    OneTurnFromOrdered(w, 1, 1);
    QVERIFY(!w.Board()->IsSolved());

    TMessageAnswerer answer;
    QElapsedTimer clock;
    clock.start();
    QTest::mouseClick(RotorButton(w, 1, 1), Qt::LeftButton);
    QCOMPARE(w.ValidTag(), int(vtWin));
    QTRY_COMPARE(answer.Count, 1);
    QVERIFY(clock.elapsed() >= 90);
    QCOMPARE(answer.Text, Txt("SUCCESSTXT"));
    QVERIFY(Idle);
    QVERIFY(w.Board()->IsSolved());
    QVERIFY(RotorButton(w, 1, 1)->Locked);
    QCOMPARE(w.ColourSet(), colours);
    QCOMPARE(w.StatusText(1), QStringLiteral("0"));
  }

  void abandoningAGameAsksFirst() {
    TGameFolder folder;
    QVERIFY(folder.Open());
    TPuz1 w;
    w.NewGameItemClick();
    QTest::mouseClick(RotorButton(w, 1, 1), Qt::LeftButton);
    TBoard* board = w.Board();
    {
      TMessageAnswerer no(false);
      w.NewGameItemClick();
      QCOMPARE(no.Count, 1);
      QCOMPARE(no.Text, Txt("NEWGAMETXT"));
    }
    QCOMPARE(w.Board(), board);
    QCOMPARE(w.StatusText(1), QStringLiteral("1"));
    {
      TMessageAnswerer yes(true);
      w.NewGameItemClick();
      QCOMPARE(yes.Count, 1);
    }
    QVERIFY(w.Board() != board);
    QCOMPARE(w.StatusText(1), QStringLiteral("0"));
  }

  void choosingFromTheMenuDrawsColoursAndRecordsTheGame() {
    TGameFolder folder;
    QVERIFY(folder.Open());
    TPuz1 w;
    // Two seeds whose colour draws differ show that the menu draws anew.
    std::set<int> seen;
    for (std::uint32_t seed : {1u, 2u, 3u, 4u, 5u, 6u}) {
      SetTestSeed(seed);
      QAction* item = w.SelectMenu()->findChild<QAction*>(QStringLiteral("PZ_2_3"));
      QVERIFY(item);
      item->trigger();
      seen.insert(w.ColourSet());
    }
    QVERIFY(seen.size() > 1);
    QCOMPARE(CurrentGame, 2);
    QCOMPARE(CurrentGrid, 3);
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
    flat << grids(1) << "SEP_1" << grids(2) << "SEP_2" << "PZ_10_3" << "SEP_10" << grids(3) << "SEP_3"
         << grids(4) << "SEP_4" << grids(5) << "SEP_5" << grids(6) << "SEP_6" << grids(7) << "SEP_7"
         << grids(8) << "SEP_8" << "PZ_9_1" << "PZ_9_2";
    QTest::newRow("flat") << false << flat;
    QStringList grouped;
    grouped << "RG_1" << "RG_2" << "RG_3" << "RG_4";
    QTest::newRow("grouped") << true << grouped;
  }

  void selectMenuLayouts() {
    QFETCH(bool, grouping);
    QFETCH(QStringList, expected);
    auto settings = QuietSettings();
    settings.push_back(grouping ? "GROUPINGMENU=1" : "GROUPINGMENU=0");
    TGameFolder folder(settings, {"9_1=Mine~Alpha", "9_1_11=11,12,22,21", "9_2=Mine~Alpha", "9_2_11=11,12",
                                  "10_3=Classic~Wheel", "10_3_22=22,23,33,32", "11_1=Odd, even~Gamma",
                                  "11_1_11=11,12"});
    QVERIFY(folder.Open());
    TPuz1 w;
    QStringList names;
    for (QAction* a : w.SelectMenu()->actions()) names << a->objectName();
    QCOMPARE(names, expected);
    if (grouping) {
      QMenu* classic = w.SelectMenu()->findChild<QMenu*>(QStringLiteral("RG_1"));
      QVERIFY(classic);
      QCOMPARE(classic->title(), QStringLiteral("Classic"));
      QStringList inside;
      for (QAction* a : classic->actions()) inside << a->objectName();
      QCOMPARE(inside, (QStringList{"PZ_1_1", "PZ_1_2", "PZ_1_3", "SEP_1", "PZ_2_1", "PZ_2_2", "PZ_2_3",
                                    "SEP_2", "PZ_10_3"}));
      QMenu* mine = w.SelectMenu()->findChild<QMenu*>(QStringLiteral("RG_4"));
      QCOMPARE(mine->title(), QStringLiteral("Mine"));
      // "Odd, even" splits into two words of the category list, neither of which has a
      // puzzle: both groups were removed again.
      QVERIFY(!w.SelectMenu()->findChild<QMenu*>(QStringLiteral("RG_5")));
      QVERIFY(!w.SelectMenu()->findChild<QMenu*>(QStringLiteral("RG_6")));
    }
    QCOMPARE(w.SelectMenu()->findChild<QAction*>(QStringLiteral("PZ_10_3"))->text(), QStringLiteral("Wheel 6x8"));
  }

  void theHintComesOnceAfterTheNthTurnAcrossGames() {
    auto settings = QuietSettings();
    settings.push_back("HINTENABLED=1");
    settings.push_back("TURNHINTCOUNT=3");
    TGameFolder folder(settings);
    QVERIFY(folder.Open());
    TPuz1 w;
    w.NewGameItemClick();
    TMessageAnswerer answer;
    answer.KeepAnswering();
    QTest::mouseClick(RotorButton(w, 1, 1), Qt::LeftButton);
    QTest::mouseClick(RotorButton(w, 1, 2), Qt::LeftButton);
    w.NewGameItemClick();  // the confirmation is answered yes
    QCOMPARE(answer.Count, 1);
    QTest::mouseClick(RotorButton(w, 2, 2), Qt::RightButton);
    QTRY_COMPARE(answer.Count, 2);
    QCOMPARE(answer.Text, Txt("HINTTTL"));
    QVERIFY(!Store->ReadFlag("HINTENABLED"));
    QCOMPARE(TGameFolder::ReadBack()->ReadString("HINTENABLED"), std::string("0"));
    QTest::mouseClick(RotorButton(w, 2, 2), Qt::RightButton);
    QTest::qWait(200);
    QCOMPARE(answer.Count, 2);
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
    QCOMPARE(answer.Text, Txt("SUCCESSTXT"));
    QTest::qWait(200);
    QCOMPARE(answer.Count, 1);
    QVERIFY(Store->ReadFlag("HINTENABLED"));
  }

  void hoverTextsAndLoweredFrames() {
    TGameFolder folder;
    QVERIFY(folder.Open());
    TPuz1 w;
    w.show();
    TBtn* rotor = w.Board()->RotorAt(2, 2);
    auto lowered = [&] {
      int n = 0;
      for (TPnt* t : rotor->Tiles) n += static_cast<TCustBvl*>(t->Frame)->Style() == TBevelStyle::Lowered;
      return n;
    };
    auto enter = [&](QWidget* target, bool in) {
      if (in) {
        QEnterEvent e(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
        QApplication::sendEvent(target, &e);
      } else {
        QEvent e(QEvent::Leave);
        QApplication::sendEvent(target, &e);
      }
    };
    // Idle: the idle text, nothing lowered.
    enter(RotorButton(w, 2, 2), true);
    QCOMPARE(w.StatusText(0), Txt("NEWGAMHINT"));
    QCOMPARE(lowered(), 0);
    enter(RotorButton(w, 2, 2), false);

    w.NewGameItemClick();
    rotor = w.Board()->RotorAt(2, 2);
    enter(RotorButton(w, 2, 2), true);
    QCOMPARE(w.StatusText(0), Txt("TURNTEXT"));
    QCOMPARE(lowered(), 4);
    enter(RotorButton(w, 2, 2), false);
    QCOMPARE(w.StatusText(0), Txt("DEFAHINT"));
    QCOMPARE(lowered(), 0);
    // The border tells what the game is about.
    QWidget* border = w.findChild<QWidget*>(QStringLiteral("HT_3"));
    QVERIFY(border);
    enter(border, true);
    QCOMPARE(w.StatusText(0), Txt("ASSTEXT"));
  }

  void clicksDuringASlideArePlayedAfterwards() {
    auto settings = QuietSettings();
    settings.push_back("SMOOTH=30");
    settings.push_back("DELTAMOVE=2");
    TGameFolder folder(settings);
    QVERIFY(folder.Open());
    TPuz1 w;
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    w.NewGameItemClick();
    TBtn* first = w.Board()->RotorAt(1, 1);
    TBtn* second = w.Board()->RotorAt(2, 4);
    const auto firstBefore = Ring(*first);

    // While the first slide runs, the player clicks the second rotor twice (right, then
    // left): the clicks wait in the window system queue.
    TCustBtn* secondButton = RotorButton(w, 2, 4);
    QWindow* window = w.windowHandle();
    const QPointF local = secondButton->mapTo(&w, QPointF(9, 9));
    const QPointF global = secondButton->mapToGlobal(QPointF(9, 9));
    std::vector<std::vector<TContent>> seenDuring;
    QTimer::singleShot(60, [&] {
      seenDuring.push_back(Ring(*second));
      for (Qt::MouseButton b : {Qt::RightButton, Qt::LeftButton}) {
        QWindowSystemInterface::handleMouseEvent<QWindowSystemInterface::AsynchronousDelivery>(
            window, local, global, b, b, QEvent::MouseButtonPress);
        QWindowSystemInterface::handleMouseEvent<QWindowSystemInterface::AsynchronousDelivery>(
            window, local, global, Qt::NoButton, b, QEvent::MouseButtonRelease);
      }
    });
    const auto secondBefore = Ring(*second);
    QTest::mouseClick(RotorButton(w, 1, 1), Qt::LeftButton);
    // The slide is over and the queued clicks have not been handled yet.
    QCOMPARE(seenDuring.size(), size_t(1));
    QCOMPARE(Ring(*second), secondBefore);
    QCOMPARE(w.StatusText(1), QStringLiteral("1"));
    QVERIFY(Ring(*first) != firstBefore);
    // Now they are: right then left leaves the ring as it was, after two more turns.
    QTRY_COMPARE(w.StatusText(1), QStringLiteral("3"));
    QCOMPARE(Ring(*second), secondBefore);
    QVERIFY(PiecesOnTheirCells(*w.Board()));
  }
};

QTEST_MAIN(GameTest)
#include "game_test.moc"
