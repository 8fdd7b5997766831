// Positions a few random turns from the goal, against an exhaustive search written
// here: the solution is at most two turns longer than the shortest, and its first turn
// (the hint) never leads farther from the goal.
#include <QtTest>
#include <random>

#include "common/freshsession.h"
#include "model/model_fixture.h"
#include "solver_fixture.h"

using namespace solverfix;

namespace {

const std::atomic<bool> kGoOn{false};

// Contents by cell and rings as cell lists; turns as the model makes them.
class TExhaustive {
 public:
  TExhaustive(const TBoard& board, TSolverGoal goal) : FCols(board.Cols), FGoal(goal) {
    for (const TRingLayout& ring : RingsOf(board)) {
      std::vector<int> cells;
      for (const TRingCell& cell : ring.Cells) cells.push_back((cell.Row - 1) * board.Cols + cell.Col - 1);
      if (cells.size() > 1) FRings.push_back(cells);
    }
  }

  // The fewest turns that solve `contents`, searched up to `limit`; limit + 1 if none.
  int Distance(std::vector<int> contents, int limit) {
    for (int depth = 0; depth <= limit; ++depth)
      if (Reaches(contents, depth, -1)) return depth;
    return limit + 1;
  }

 private:
  bool Solved(const std::vector<int>& contents) const {
    for (std::size_t cell = 0; cell < contents.size(); ++cell)
      if (contents[cell] !=
          (FGoal == TSolverGoal::Numbered ? static_cast<int>(cell) / FCols + 1 : static_cast<int>(cell)))
        return false;
    return true;
  }

  // Move 2r + 1 turns ring r forward, 2r back. A ring of two has one turn only.
  void Turn(std::vector<int>& contents, int move) const {
    const std::vector<int>& ring = FRings[static_cast<std::size_t>(move / 2)];
    const std::size_t last = ring.size() - 1;
    auto at = [&](std::size_t j) -> int& { return contents[static_cast<std::size_t>(ring[j])]; };
    if (move % 2 == 1) {
      const int carried = at(last);
      for (std::size_t j = last; j > 0; --j) at(j) = at(j - 1);
      at(0) = carried;
    } else {
      const int carried = at(0);
      for (std::size_t j = 0; j < last; ++j) at(j) = at(j + 1);
      at(last) = carried;
    }
  }

  bool Reaches(std::vector<int>& contents, int depth, int last) const {
    if (depth == 0) return Solved(contents);
    for (int move = 0; move < static_cast<int>(FRings.size()) * 2; ++move) {
      if (last >= 0 && move / 2 == last / 2 && move != last) continue;  // undoes the last turn
      if (move % 2 == 0 && FRings[static_cast<std::size_t>(move / 2)].size() == 2) continue;
      Turn(contents, move);
      const bool found = Reaches(contents, depth - 1, move);
      Turn(contents, move ^ 1);
      if (found) return true;
    }
    return false;
  }

  int FCols;
  TSolverGoal FGoal;
  std::vector<std::vector<int>> FRings;
};

}  // namespace

class OptimalTest : public QObject {
  Q_OBJECT
  TFreshSession FSession;

 private slots:
  void init() {
    FSession.Renew();
    fixture::ResetModel();
  }

  // Boards with few rings, so that the search here stays exhaustive: turns are drawn
  // at random from the ordered board.
  void nearTheGoal_data() {
    QTest::addColumn<int>("kind");  // 0: the puzzle with odd rings
    QTest::addColumn<bool>("picture");
    QTest::addColumn<int>("turns");
    QTest::addColumn<unsigned>("seed");
    QTest::newRow("checkers, numbered, 6 turns") << 2 << false << 6 << 11u;
    QTest::newRow("checkers, picture, 6 turns") << 2 << true << 6 << 12u;
    QTest::newRow("half zigzag, numbered, 6 turns") << 4 << false << 6 << 13u;
    QTest::newRow("hexagons, picture, 6 turns") << 5 << true << 6 << 14u;
    QTest::newRow("rectangles, numbered, 5 turns") << 6 << false << 5 << 15u;
    QTest::newRow("medley, picture, 6 turns") << 7 << true << 6 << 16u;
    QTest::newRow("diagonals, numbered, 6 turns") << 8 << false << 6 << 17u;
    QTest::newRow("odd rings, numbered, 6 turns") << 0 << false << 6 << 18u;
    QTest::newRow("odd rings, picture, 6 turns") << 0 << true << 6 << 19u;
    QTest::newRow("squares, picture, 4 turns") << 1 << true << 4 << 20u;
  }
  void nearTheGoal() {
    QFETCH(int, kind);
    QFETCH(bool, picture);
    QFETCH(int, turns);
    QFETCH(unsigned, seed);
    const TSolverGoal goal = picture ? TSolverGoal::Picture : TSolverGoal::Numbered;
    TGameSetup setup = kind == 0 ? OddRings(goal, 1) : Setup(kind, 1, goal, 1);
    setup.Shuffle.reset();
    std::unique_ptr<TBoard> board = BuildBoard(setup);
    const std::vector<TRingLayout> rings = RingsOf(*board);
    std::mt19937 random(seed);
    for (int trial = 0; trial < 3; ++trial) {
      for (int k = 0; k < turns; ++k) {
        const TRingLayout& ring = rings[random() % rings.size()];
        TBtn* rotor = board->RotorAt(ring.Row, ring.Col);
        random() % 2 ? rotor->TurnForward() : rotor->TurnBack();
      }
      TExhaustive exhaustive(*board, goal);
      const TSolverInput input = SolverInputOf(*board, goal);
      const int shortest = exhaustive.Distance(input.Contents, turns);
      std::optional<std::vector<TSolverTurn>> solution =
          Solve(input, {std::chrono::seconds(60), false}, kGoOn);
      QVERIFY(solution.has_value());
      QVERIFY2(static_cast<int>(solution->size()) <= shortest + 2,
               qPrintable(QString("%1 turns, shortest %2").arg(solution->size()).arg(shortest)));
      if (shortest == 0) continue;
      TSolverInput hinted = input;
      ApplyTurn(hinted, solution->front());
      QVERIFY2(exhaustive.Distance(hinted.Contents, shortest) <= shortest,
               "the hint leads away from the goal");
      Replay(*board, *solution);  // the next trial starts from the goal again
      QVERIFY(ModelSolved(*board, goal));
    }
  }
};

QTEST_GUILESS_MAIN(OptimalTest)
#include "optimal_test.moc"
