// Every built-in kind on every board size: chosen from the menu, shuffled with New
// game, turned both ways, and won.
#include <QMenu>
#include <QtTest>

#include "app_fixture.h"
#include "common/freshsession.h"
#include "model/random.h"
#include "store/session.h"
#include "store/sessioncore.h"

class AllKindsTest : public QObject {
  Q_OBJECT
  TFreshSession FSession;

 private slots:
  void everyKindOnEveryGrid_data() {
    QTest::addColumn<int>("game");
    QTest::addColumn<int>("grid");
    for (int game = 1; game <= 8; ++game)
      for (int grid = 1; grid <= 3; ++grid) QTest::addRow("game %d grid %d", game, grid) << game << grid;
  }

  void everyKindOnEveryGrid() {
    QFETCH(int, game);
    QFETCH(int, grid);
    SetTestSeed(static_cast<std::uint32_t>(game * 10 + grid));
    TGameFolder folder;
    QVERIFY(folder.Open());
    // The win comes at once and its show takes no time: the celebration has tests of its own.
    TPuz1 w(SteadyMilliseconds, TPlayTimings{0, 0});
    w.show();
    QAction* item =
        w.Menus().SelectMenu()->findChild<QAction*>(QStringLiteral("PZ_%1_%2").arg(game).arg(grid));
    QVERIFY(item);
    item->trigger();
    QCOMPARE(Session().CurrentGame, game);
    QCOMPARE(Session().CurrentGrid, grid);
    QVERIFY(w.Game().IsSolved());

    w.NewGameItemClick();
    QVERIFY(!w.Idle());
    QVERIFY(!w.Game().IsSolved());
    // The first rotor that has a button: a left and a right turn undo each other.
    TCustBtn* button = w.Screen().BoardPanel()->findChildren<TCustBtn*>().value(0);
    QVERIFY(button && !button->Locked);
    TBtn* rotor = RotorOfButton(*w.Board(), button);
    std::vector<int> before;
    for (TPnt* t : rotor->Tiles) before.push_back(t->HomeX * 10 + t->HomeY);
    QTest::mouseClick(button, Qt::LeftButton);
    QTest::mouseClick(button, Qt::RightButton);
    std::vector<int> after;
    for (TPnt* t : rotor->Tiles) after.push_back(t->HomeX * 10 + t->HomeY);
    QCOMPARE(after, before);
    QVERIFY(PiecesOnTheirCells(*w.Board()));
    QCOMPARE(w.Status().Text(TStatusPanel::Turns), QStringLiteral("2"));

    // Win: from the ordered board one forward turn away, the player's left click.
    rotor = RotorOfButton(*w.Board(), w.Screen().BoardPanel()->findChildren<TCustBtn*>().value(0));
    const int row = rotor->Y, col = rotor->X;
    OneTurnFromOrdered(w, row, col);
    button = RotorButton(w, row, col);
    TMessageAnswerer answer;
    QTest::mouseClick(button, Qt::LeftButton);
    QVERIFY(w.Game().IsSolved());
    QTRY_COMPARE(answer.Count, 1);
    QVERIFY2(IsWinMessage(answer.Text), qPrintable(answer.Text));
    QVERIFY(w.Idle());
  }
};

QTEST_MAIN(AllKindsTest)
#include "allkinds_test.moc"
