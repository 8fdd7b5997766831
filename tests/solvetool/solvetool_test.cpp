// torvane-solve from outside: positions written as a script would write them, the
// answers replayed on the model's own rotors, and the three exit statuses.
#include <QProcess>
#include <QtTest>

#include "common/freshsession.h"
#include "model/model_fixture.h"
#include "solver/solver_fixture.h"

using namespace solverfix;

namespace {

// Status stays -1 when the tool did not start, crashed or ran out of time, and Out and Err stay
// empty with it. The tests expect only 0, 1 or 2, so such a run cannot pass for a real answer.
struct TRun {
  int Status = -1;
  QString Out, Err;
};

TRun Run(const QByteArray& input, const QStringList& arguments = {}) {
  QProcess process;
  process.start(TORVANE_SOLVE_TOOL, arguments);
  TRun run;
  if (!process.waitForStarted()) return run;
  process.write(input);
  // Ends the tool's standard input once the bytes are written. A tool that reads to the end of its
  // input would otherwise wait until the limit below runs out.
  process.closeWriteChannel();
  if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit) return run;
  run.Status = process.exitCode();
  run.Out = QString::fromUtf8(process.readAllStandardOutput());
  run.Err = QString::fromUtf8(process.readAllStandardError());
  return run;
}

// The board's pieces as the tool reads them: each named by its home cell.
QByteArray Pieces(const TBoard& board) {
  QByteArray text;
  for (int r = 1; r <= board.Rows; ++r)
    for (int c = 1; c <= board.Cols; ++c) {
      const TPnt& tile = *board.TileAt(r, c);
      // Home cells are numbered from 1 along the rows: with 6 columns, home row 2 and column 3
      // give (2 - 1) * 6 + 3 = 9. The newline after the last column matters, as the tool counts
      // the pieces of each row.
      text += QByteArray::number((tile.HomeY - 1) * board.Cols + tile.HomeX) + (c == board.Cols ? "\n" : " ");
    }
  return text;
}

QByteArray RingLines(const TBoard& board) {
  QByteArray text;
  for (const TRingLayout& ring : RingsOf(board)) {
    text += "ring " + QByteArray::number(ring.Row) + " " + QByteArray::number(ring.Col);
    // A cell is its row and column run together, so row 2, column 1 is 21. This holds only while
    // columns have a single digit.
    for (const TRingCell& cell : ring.Cells) text += " " + QByteArray::number(cell.Row * 10 + cell.Col);
    text += "\n";
  }
  return text;
}

// "R C back" / "R C forward" lines, played on the board.
bool PlayAnswer(TBoard& board, const QString& out) {
  // Empty output plays no turn and still returns true, so the caller has to check the board
  // afterwards. On a bad line the turns already played stay on the board.
  for (const QString& line : out.split('\n', Qt::SkipEmptyParts)) {
    const QStringList words = line.split(' ');
    if (words.size() != 3) return false;
    TBtn* rotor = board.RotorAt(words[0].toInt(), words[1].toInt());
    if (!rotor || rotor->Count() < 2) return false;
    if (words[2] == "forward")
      rotor->TurnForward();
    else if (words[2] == "back")
      rotor->TurnBack();
    else
      return false;
  }
  return true;
}

// The one-square puzzle, ordered but for the contents given for its first row.
QByteArray Square(const QByteArray& firstRow, const QByteArray& goal = "picture") {
  // The ring joins the first two cells of rows 1 and 2, so only those four pieces can move. The
  // first row goes in unchecked, which lets the malformed cases pass broken rows.
  return "puzzle 4 6 " + goal + "\nring 1 1 11 12 22 21\n" + firstRow +
         "\n7 8 9 10 11 12\n13 14 15 16 17 18\n19 20 21 22 23 24\n";
}

}  // namespace

class SolveToolTest : public QObject {
  Q_OBJECT
  TFreshSession FSession;

 private slots:
  void init() {
    FSession.Renew();
    fixture::ResetModel();
  }

  // Shuffled built-in boards and a puzzle of the player's, both goals: the answer solves
  // the board on the model.
  void solves_data() {
    QTest::addColumn<int>("kind");  // 0: the puzzle with odd rings, written out ring by ring
    QTest::addColumn<int>("grid");
    QTest::addColumn<bool>("picture");
    QTest::newRow("squares 4x6 numbered") << 1 << 1 << false;
    QTest::newRow("hexagons 6x8 picture") << 5 << 3 << true;
    QTest::newRow("diagonals 6x6 numbered") << 8 << 2 << false;
    QTest::newRow("odd rings numbered") << 0 << 1 << false;
    QTest::newRow("odd rings picture") << 0 << 1 << true;
  }
  void solves() {
    QFETCH(int, kind);
    QFETCH(int, grid);
    QFETCH(bool, picture);
    const TSolverGoal goal = picture ? TSolverGoal::Picture : TSolverGoal::Numbered;
    const QByteArray goalWord = picture ? "picture" : "numbered";
    std::unique_ptr<TBoard> board = BuildBoard(kind == 0 ? OddRings(goal, 4) : Setup(kind, grid, goal, 31));
    // Without this, a board that starts out solved would pass with an empty answer.
    QVERIFY(!ModelSolved(*board, goal));
    const QByteArray head = kind == 0 ? "puzzle 4 6 " + goalWord + "\n" + RingLines(*board)
                                      : "board " + QByteArray::number(kind) + " " + QByteArray::number(grid) +
                                            " " + goalWord + "\n";
    const TRun run = Run(head + Pieces(*board));
    QCOMPARE(run.Status, 0);
    QVERIFY2(run.Err.isEmpty(), qPrintable(run.Err));
    // The turns are played on the very board whose pieces were sent, so it must not change between
    // Pieces and here.
    QVERIFY(PlayAnswer(*board, run.Out));
    QVERIFY(ModelSolved(*board, goal));
  }

  // Exit 1 with nothing on standard output: proved unsolvable, or out of time.
  void noAnswer() {
    // Clockwise the ring holds 2 1 8 7, while the ordered board has 1 2 8 7. Turning keeps the
    // cyclic order, so no number of turns leads from one to the other.
    TRun run = Run(Square("2 1 3 4 5 6"));  // two pieces swapped: a square only turns them round
    QCOMPARE(run.Status, 1);
    QVERIFY(run.Out.isEmpty());
    QCOMPARE(run.Err, QString("cannot be solved\n"));

    std::unique_ptr<TBoard> board = BuildBoard(Setup(8, 3, TSolverGoal::Numbered, 3));
    // The status is the same as for an unsolvable board, so only the text on standard error tells
    // the two apart.
    run = Run("board 8 3 numbered\n" + Pieces(*board), {"--budget", "1"});
    QCOMPARE(run.Status, 1);
    QVERIFY(run.Out.isEmpty());
    QCOMPARE(run.Err, QString("no solution found\n"));
  }

  // A solved board needs no turn; a ring of one cell is allowed; the arguments.
  void solvedAndArguments() {
    // The added newline leaves a blank line after the last row, which must not count as further
    // input.
    TRun run = Run(Square("1 2 3 4 5 6") + "\n");
    QCOMPARE(run.Status, 0);
    QVERIFY(run.Out.isEmpty());
    // Pieces 7 and 1 have changed places in cells 11 and 21. A ring of two swaps its cells
    // whichever way it turns, so either direction is a right answer.
    run =
        Run("puzzle 4 6 numbered\nring 3 5 45\nring 1 1 11 21\n7 2 3 4 5 6\n1 8 9 10 11 12\n"
            "13 14 15 16 17 18\n19 20 21 22 23 24\n");
    QCOMPARE(run.Status, 0);
    QVERIFY2(run.Out == "1 1 forward\n" || run.Out == "1 1 back\n", qPrintable(run.Out));  // a ring of two
    run = Run("", {"--version"});
    QCOMPARE(run.Status, 0);
    QCOMPARE(run.Out, QString("torvane-solve " TORVANE_VERSION "\n"));
    run = Run("", {"--help"});
    QCOMPARE(run.Status, 0);
    QVERIFY(run.Out.startsWith("usage: torvane-solve [--budget MS]\n"));
    // A missing value, a value that is no number and an unknown option. The input is a valid
    // solved puzzle, so status 2 can come only from the arguments.
    for (const QStringList& arguments :
         {QStringList{"--budget"}, QStringList{"--budget", "x"}, QStringList{"-v"}}) {
      run = Run(Square("1 2 3 4 5 6"), arguments);
      QCOMPARE(run.Status, 2);
      QVERIFY(run.Out.isEmpty());
    }
  }

  // Exit 2, nothing on standard output, one line saying why.
  void malformed_data() {
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<QString>("reason");
    const QByteArray rows = "1 2 3 4 5 6\n7 8 9 10 11 12\n13 14 15 16 17 18\n19 20 21 22 23 24\n";
    QTest::newRow("empty") << QByteArray() << QString("ends");
    QTest::newRow("unknown kind") << "board 9 1 numbered\n" + rows << QString("unknown kind");
    QTest::newRow("unknown grid") << "board 1 4 numbered\n" + rows << QString("unknown grid");
    QTest::newRow("unknown goal") << "board 1 1 rows\n" + rows << QString("unknown goal");
    // The rows have six pieces, too few for eight columns, yet the reason expected is the grid:
    // the heading has to be refused first.
    QTest::newRow("unknown size") << "puzzle 4 8 picture\n" + rows << QString("unknown grid");
    QTest::newRow("piece twice") << Square("1 1 3 4 5 6") << QString("piece 1 twice");
    QTest::newRow("piece out of range") << Square("25 2 3 4 5 6") << QString("not one of 1 to 24");
    QTest::newRow("short row") << Square("1 2 3 4 5") << QString("6 pieces expected");
    QTest::newRow("rows missing") << QByteArray("board 1 1 picture\n1 2 3 4 5 6\n") << QString("ends");
    // 17 is row 1, column 7, one past the last column.
    QTest::newRow("ring cell off the board")
        << "puzzle 4 6 picture\nring 1 1 11 17\n" + rows << QString("ring cell \"17\"");
    QTest::newRow("cell twice in a ring")
        << "puzzle 4 6 picture\nring 1 1 11 12 11\n" + rows << QString("twice in one ring");
    // Both cells are on the board, so only the point 4 1 is at fault; 3 5 is accepted on this size
    // above.
    QTest::newRow("lattice point out of range")
        << "puzzle 4 6 picture\nring 4 1 11 12\n" + rows << QString("out of range");
    // The two rings share no cell, so only the repeated point can be refused.
    QTest::newRow("two rings at one point")
        << "puzzle 4 6 picture\nring 1 1 11 12\nring 1 1 21 22\n" + rows << QString("second ring");
    QTest::newRow("trailing garbage") << "board 1 1 picture\n" + rows + "ring 1 1 11\n"
                                      << QString("more after");
    QTest::newRow("carriage return") << "board 1 1 picture\r\n" + rows << QString("control character");
  }
  void malformed() {
    QFETCH(QByteArray, input);
    QFETCH(QString, reason);
    const TRun run = Run(input);
    QCOMPARE(run.Status, 2);
    QVERIFY(run.Out.isEmpty());
    // The reasons are fragments, so the wording around them may change, but the prefix and the
    // single newline may not.
    QVERIFY2(run.Err.startsWith("torvane-solve: ") && run.Err.contains(reason) && run.Err.count('\n') == 1,
             qPrintable(run.Err));
  }
};

QTEST_GUILESS_MAIN(SolveToolTest)
#include "solvetool_test.moc"
