// The show on the board between the winning turn and the win message: it lights the
// rows in turn and ends in the message, a click or a key cuts it short, and a new game
// or a close in the middle of it leaves nothing behind.
#include "app/celebration.h"

#include <QtTest>

#include "app_fixture.h"

namespace {

// Wins a game in one turn: the show begins.
void WinOneTurn(TPuz1& w) {
  OneTurnFromOrdered(w, 1, 1);
  QTest::mouseClick(RotorButton(w, 1, 1), Qt::LeftButton);
}

// What the show had done when the win message came.
struct TAtMessage {
  bool Running = true;
  int Step = -1;
};

// The colour in the middle of the piece of tile (row, col) as the board panel shows it.
QColor PieceCentre(TPuz1& w, const QImage& panel, int row, int col) {
  const QRect piece = PieceControl(*w.Board()->TileAt(row, col))->geometry();
  return panel.pixelColor(piece.center());
}

}  // namespace

class CelebrationTest : public QObject {
  Q_OBJECT

 private slots:
  void rowsLightInTurnThenTheMessageShows() {
    TGameFolder folder;
    QVERIFY(folder.Open());
    TPuz1 w;
    w.show();
    TCelebration& show = w.Screen().Celebration();
    TAtMessage atMessage;
    TMessageAnswerer answer;
    answer.OnShown = [&] { atMessage = {show.Running(), show.Step()}; };
    WinOneTurn(w);
    QTRY_VERIFY(show.Running());
    const int rows = w.Board()->Rows;
    QCOMPARE(show.Steps(), rows);

    // Grabbed at a step of the test's choosing: the timer does not run while it looks.
    show.ShowStep(0);
    const QImage dark = w.Screen().BoardPanel()->grab().toImage();
    show.ShowStep(1);
    const QImage first = w.Screen().BoardPanel()->grab().toImage();
    show.ShowStep(rows);
    const QImage all = w.Screen().BoardPanel()->grab().toImage();
    for (int c = 1; c <= w.Board()->Cols; ++c) {
      QVERIFY(PieceCentre(w, first, 1, c) != PieceCentre(w, dark, 1, c));
      QCOMPARE(PieceCentre(w, first, rows, c), PieceCentre(w, dark, rows, c));
      QVERIFY(PieceCentre(w, all, rows, c) != PieceCentre(w, dark, rows, c));
    }
    QVERIFY(!w.Menus().Item("UndoItem")->isEnabled());
    QVERIFY(RotorButton(w, 1, 1)->Locked);

    QTRY_COMPARE(answer.Count, 1);
    QVERIFY2(IsWinMessage(answer.Text), qPrintable(answer.Text));
    QVERIFY(!atMessage.Running);
    QCOMPARE(atMessage.Step, rows);
    // The ordered board is back, idle, with no light left over it.
    QVERIFY(w.Idle());
    QVERIFY(w.Game().IsSolved());
    QVERIFY(!w.Screen().BoardPanel()->findChild<QWidget*>(QStringLiteral("CelebrationOverlay")));
  }

  void aClickOrAKeyCutsItShort_data() {
    QTest::addColumn<bool>("click");
    QTest::newRow("click on the board") << true;
    QTest::newRow("key") << false;
  }
  void aClickOrAKeyCutsItShort() {
    QFETCH(bool, click);
    TGameFolder folder;
    QVERIFY(folder.Open());
    TPuz1 w;
    w.show();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    TCelebration& show = w.Screen().Celebration();
    TMessageAnswerer answer;
    int stepAtMessage = -1;
    answer.OnShown = [&] { stepAtMessage = show.Step(); };
    WinOneTurn(w);
    QTRY_VERIFY(show.Running());
    const int stepAtSkip = show.Step();
    QVERIFY(stepAtSkip < show.Steps());
    const int movesBefore = w.MoveCount();
    if (click)
      QTest::mouseClick(RotorButton(w, 2, 2), Qt::RightButton);
    else
      QTest::keyClick(&w, Qt::Key_Space);
    QVERIFY(!show.Running() || show.Step() == stepAtSkip);
    QTRY_COMPARE(answer.Count, 1);
    QVERIFY2(IsWinMessage(answer.Text), qPrintable(answer.Text));
    // No row lit after the skip, and the click turned nothing.
    QCOMPARE(stepAtMessage, stepAtSkip);
    QCOMPARE(w.MoveCount(), movesBefore);
  }

  // A new game or a close in the middle of the show: no message comes, nothing is left
  // over the board, and the new board plays.
  void aNewGameOrACloseEndsItQuietly_data() {
    QTest::addColumn<bool>("close");
    QTest::newRow("F5: a new game") << false;
    QTest::newRow("close") << true;
  }
  void aNewGameOrACloseEndsItQuietly() {
    QFETCH(bool, close);
    TGameFolder folder;
    QVERIFY(folder.Open());
    TPuz1 w;
    w.show();
    TCelebration& show = w.Screen().Celebration();
    TMessageAnswerer answer;
    WinOneTurn(w);
    QTRY_VERIFY(show.Running());
    if (close) {
      QVERIFY(w.close());
    } else {
      QTest::keyClick(&w, Qt::Key_F5);
      QVERIFY(!w.Idle());
      QVERIFY(!RotorButton(w, 1, 1)->Locked);
    }
    QVERIFY(!show.Running());
    QVERIFY(!w.Screen().BoardPanel()->findChild<QWidget*>(QStringLiteral("CelebrationOverlay")));
    QTest::qWait(TCelebration::DurationMs + 200);
    QCOMPARE(answer.Count, 0);
    if (!close) {
      QTest::mouseClick(RotorButton(w, 1, 1), Qt::LeftButton);
      QCOMPARE(w.Status().Text(TStatusPanel::Turns), QStringLiteral("1"));
    }
  }
};

QTEST_MAIN(CelebrationTest)
#include "celebration_test.moc"
