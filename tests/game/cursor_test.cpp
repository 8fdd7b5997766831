// The keyboard cursor's start and moves over full and sparse button lattices.
#include "game/cursor.h"

#include <QtTest>

// Checks where CursorStart() puts the cursor and where MoveCursor() takes it, from tables of
// button lists. QtTest runs start_data() before start() and moves_data() before moves(), and the
// test slot then runs once per row, fetching its values by column name. The three metatype
// declarations let those columns hold lattice points, moves and whole button lists. Full()
// supplies the complete lattices and kSparse the one with gaps; both functions under test get the
// buttons as an argument, so no game or board is built.
Q_DECLARE_METATYPE(TLatticePoint)
Q_DECLARE_METATYPE(TCursorMove)
Q_DECLARE_METATYPE(std::vector<TLatticePoint>)

namespace {

// Every lattice point of a rows x cols board.
std::vector<TLatticePoint> Full(int rows, int cols) {
  std::vector<TLatticePoint> points;
  // Both indices start at 1 and stop one short of the board's size, so a 4x6 board gives 3 x 5 =
  // 15 points, (1,1) to (3,5), in reading order.
  for (int r = 1; r < rows; ++r)
    for (int c = 1; c < cols; ++c) points.push_back({r, c});
  return points;
}

// A sparse 4x6 lattice: the next column to the right is not always in the same row.
const std::vector<TLatticePoint> kSparse{{1, 1}, {1, 3}, {2, 2}, {3, 5}};

}  // namespace

class CursorTest : public QObject {
  Q_OBJECT

 private slots:
  void start_data() {
    QTest::addColumn<std::vector<TLatticePoint>>("buttons");
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("cols");
    // Lattice rows count from 1, which leaves 0 free to mean that no start is expected.
    QTest::addColumn<int>("row");  // 0: no cursor
    QTest::addColumn<int>("col");
    QTest::addRow("4x6 full") << Full(4, 6) << 4 << 6 << 2 << 3;
    QTest::addRow("6x8 full") << Full(6, 8) << 6 << 8 << 3 << 4;
    // On 4x6 the middle is (2,3), and both buttons lie one row and two columns from it. The winner
    // (1,1) is listed second, so list order cannot be what decides.
    QTest::addRow("equally near: reading order")
        << std::vector<TLatticePoint>{{3, 5}, {1, 1}} << 4 << 6 << 1 << 1;
    QTest::addRow("sparse, two equally near") << kSparse << 4 << 6 << 1 << 3;
    QTest::addRow("no buttons") << std::vector<TLatticePoint>{} << 4 << 6 << 0 << 0;
  }

  void start() {
    QFETCH(std::vector<TLatticePoint>, buttons);
    QFETCH(int, rows);
    QFETCH(int, cols);
    QFETCH(int, row);
    QFETCH(int, col);
    const auto start = CursorStart(buttons, rows, cols);
    // A mismatch ends the test here, so the comparison below is skipped only in the row that
    // expects no cursor.
    QCOMPARE(start.has_value(), row != 0);
    if (start) QCOMPARE(*start, (TLatticePoint{row, col}));
  }

  void moves_data() {
    QTest::addColumn<std::vector<TLatticePoint>>("buttons");
    QTest::addColumn<TLatticePoint>("from");
    QTest::addColumn<TCursorMove>("move");
    QTest::addColumn<TLatticePoint>("to");
    using M = TCursorMove;
    const auto full = Full(4, 6);
    QTest::addRow("full right") << full << TLatticePoint{2, 3} << M::Right << TLatticePoint{2, 4};
    QTest::addRow("full right wraps") << full << TLatticePoint{2, 5} << M::Right << TLatticePoint{2, 1};
    QTest::addRow("full left wraps") << full << TLatticePoint{2, 1} << M::Left << TLatticePoint{2, 5};
    QTest::addRow("full up wraps") << full << TLatticePoint{1, 2} << M::Up << TLatticePoint{3, 2};
    QTest::addRow("full down wraps") << full << TLatticePoint{3, 2} << M::Down << TLatticePoint{1, 2};
    QTest::addRow("full down") << full << TLatticePoint{1, 4} << M::Down << TLatticePoint{2, 4};
    // (1,3) shares the row but is two columns away; (2,2) is one column away and wins.
    QTest::addRow("sparse: nearest column first")
        << kSparse << TLatticePoint{1, 1} << M::Right << TLatticePoint{2, 2};
    QTest::addRow("sparse right") << kSparse << TLatticePoint{2, 2} << M::Right << TLatticePoint{1, 3};
    QTest::addRow("sparse right wraps") << kSparse << TLatticePoint{3, 5} << M::Right << TLatticePoint{1, 1};
    QTest::addRow("sparse left wraps") << kSparse << TLatticePoint{1, 1} << M::Left << TLatticePoint{3, 5};
    QTest::addRow("sparse up wraps") << kSparse << TLatticePoint{1, 1} << M::Up << TLatticePoint{3, 5};
    QTest::addRow("sparse down") << kSparse << TLatticePoint{1, 3} << M::Down << TLatticePoint{2, 2};
    // Both buttons of column 2 are one row from (2,1); the upper one wins although it is listed
    // last.
    QTest::addRow("equally near: the upper") << std::vector<TLatticePoint>{{3, 2}, {1, 2}, {2, 1}}
                                             << TLatticePoint{2, 1} << M::Right << TLatticePoint{1, 2};
    QTest::addRow("only one button stays")
        << std::vector<TLatticePoint>{{2, 2}} << TLatticePoint{2, 2} << M::Right << TLatticePoint{2, 2};
    QTest::addRow("nothing in another column stays") << std::vector<TLatticePoint>{{1, 2}, {2, 2}}
                                                     << TLatticePoint{1, 2} << M::Left << TLatticePoint{1, 2};
  }

  void moves() {
    QFETCH(std::vector<TLatticePoint>, buttons);
    QFETCH(TLatticePoint, from);
    QFETCH(TCursorMove, move);
    QFETCH(TLatticePoint, to);
    // The board size is fixed at 4x6, so the rows of moves_data() must use points of that lattice.
    const TLatticePoint got = MoveCursor(buttons, from, move, 4, 6);
    QVERIFY2(got == to, qPrintable(QStringLiteral("got %1,%2").arg(got.Row).arg(got.Col)));
  }
};

QTEST_APPLESS_MAIN(CursorTest)
#include "cursor_test.moc"
