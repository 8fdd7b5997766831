// Positions a few random turns from the goal, against an exhaustive search written
// here: the solution is a shortest one, and its first turn (the hint) leads one turn
// nearer the goal.
#include <QtTest>
#include <map>
#include <random>
#include <set>

#include "common/freshsession.h"
#include "game/shufflelevel.h"
#include "model/model_fixture.h"
#include "solver/par.h"
#include "solver_fixture.h"

using namespace solverfix;

namespace {

const std::atomic<bool> kGoOn{false};

// Contents by cell and rings as cell lists; turns as the model makes them.
class TExhaustive {
 public:
  TExhaustive(const TBoard& board, TSolverGoal goal)
      : FCols(board.Cols), FCells(board.Rows * board.Cols), FGoal(goal) {
    for (const TRingLayout& ring : RingsOf(board)) {
      std::vector<int> cells;
      for (const TRingCell& cell : ring.Cells) cells.push_back((cell.Row - 1) * board.Cols + cell.Col - 1);
      if (cells.size() > 1) FRings.push_back(cells);
    }
  }

  // The fewest turns that solve `contents`, by meeting in the middle: every position
  // within `fromGoal` turns of the goal, then breadth first from `contents` until one of
  // them is met. Exact for positions up to fromGoal + fromHere turns away; else -1.
  int Distance(const std::vector<int>& contents, int fromGoal, int fromHere) {
    if (FBallDepth != fromGoal) MakeBall(fromGoal);
    std::set<std::vector<int>> seen{contents};
    std::vector<std::vector<int>> level{contents};
    int best = -1;
    for (int depth = 0; depth <= fromHere && !level.empty(); ++depth) {
      for (const std::vector<int>& position : level)
        if (auto met = FBall.find(position); met != FBall.end())
          if (best < 0 || depth + met->second < best) best = depth + met->second;
      if (best >= 0 && best <= depth + fromGoal) return best;
      level = Next(level, seen);
    }
    return best;
  }

 private:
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

  std::vector<std::vector<int>> Next(const std::vector<std::vector<int>>& level,
                                     std::set<std::vector<int>>& seen) const {
    std::vector<std::vector<int>> next;
    for (const std::vector<int>& position : level)
      for (int move = 0; move < static_cast<int>(FRings.size()) * 2; ++move) {
        std::vector<int> turned = position;
        Turn(turned, move);
        if (seen.insert(turned).second) next.push_back(std::move(turned));
      }
    return next;
  }

  void MakeBall(int depth) {
    std::vector<int> goal(static_cast<std::size_t>(FCells));
    for (int cell = 0; cell < FCells; ++cell)
      goal[static_cast<std::size_t>(cell)] = FGoal == TSolverGoal::Numbered ? cell / FCols + 1 : cell;
    FBall = {{goal, 0}};
    std::set<std::vector<int>> seen{goal};
    std::vector<std::vector<int>> level{goal};
    for (int d = 1; d <= depth; ++d) {
      level = Next(level, seen);
      for (const std::vector<int>& position : level) FBall.emplace(position, d);
    }
    FBallDepth = depth;
  }

  int FCols, FCells;
  TSolverGoal FGoal;
  std::vector<std::vector<int>> FRings;
  std::map<std::vector<int>, int> FBall;
  int FBallDepth = -1;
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

  // Turns drawn at random from the ordered board; the search here reaches as far as
  // they went, so every answer must be a shortest one and its first turn the first of
  // a shortest way.
  void nearTheGoal_data() {
    QTest::addColumn<int>("kind");  // 0: the puzzle with odd rings
    QTest::addColumn<bool>("picture");
    QTest::addColumn<int>("turns");
    QTest::addColumn<unsigned>("seed");
    QTest::newRow("squares, numbered, 8 turns") << 1 << false << 8 << 10u;
    QTest::newRow("squares, picture, 8 turns") << 1 << true << 8 << 20u;
    QTest::newRow("checkers, numbered, 8 turns") << 2 << false << 8 << 11u;
    QTest::newRow("checkers, picture, 8 turns") << 2 << true << 8 << 12u;
    QTest::newRow("half zigzag, numbered, 8 turns") << 4 << false << 8 << 13u;
    QTest::newRow("hexagons, numbered, 11 turns") << 5 << false << 11 << 21u;
    QTest::newRow("hexagons, picture, 11 turns") << 5 << true << 11 << 14u;
    QTest::newRow("rectangles, numbered, 10 turns") << 6 << false << 10 << 15u;
    QTest::newRow("rectangles, picture, 11 turns") << 6 << true << 11 << 22u;
    QTest::newRow("medley, picture, 8 turns") << 7 << true << 8 << 16u;
    QTest::newRow("diagonals, numbered, 8 turns") << 8 << false << 8 << 17u;
    QTest::newRow("odd rings, numbered, 10 turns") << 0 << false << 10 << 18u;
    QTest::newRow("odd rings, picture, 10 turns") << 0 << true << 10 << 19u;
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
    TExhaustive exhaustive(*board, goal);
    const int fromGoal = (turns + 1) / 2, fromHere = turns - fromGoal;
    std::mt19937 random(seed);
    for (int trial = 0; trial < 3; ++trial) {
      for (int k = 0; k < turns; ++k) {
        const TRingLayout& ring = rings[random() % rings.size()];
        TBtn* rotor = board->RotorAt(ring.Row, ring.Col);
        random() % 2 ? rotor->TurnForward() : rotor->TurnBack();
      }
      const TSolverInput input = SolverInputOf(*board, goal);
      const int shortest = exhaustive.Distance(input.Contents, fromGoal, fromHere);
      QVERIFY(shortest >= 0);
      std::optional<std::vector<TSolverTurn>> solution =
          Solve(input, {std::chrono::seconds(60), false}, kGoOn);
      QVERIFY(solution.has_value());
      QCOMPARE(static_cast<int>(solution->size()), shortest);
      if (shortest > 0) {
        TSolverInput hinted = input;
        ApplyTurn(hinted, solution->front());
        QCOMPARE(exhaustive.Distance(hinted.Contents, fromGoal, fromHere), shortest - 1);
      }
      Replay(*board, *solution);  // the next trial starts from the goal again
      QVERIFY(ModelSolved(*board, goal));
    }
  }

  // The par of a gentle shuffle is its shortest solution, proved; with too little work
  // to prove it, the par says so and is no more than the shuffle's own steps.
  void parOfShortShuffles_data() {
    QTest::addColumn<int>("kind");
    QTest::addColumn<bool>("picture");
    for (int kind : {1, 2, 3, 5, 6, 7})
      for (bool picture : {false, true})
        QTest::addRow("kind %d, %s", kind, picture ? "picture" : "numbered") << kind << picture;
  }
  void parOfShortShuffles() {
    QFETCH(int, kind);
    QFETCH(bool, picture);
    const TSolverGoal goal = picture ? TSolverGoal::Picture : TSolverGoal::Numbered;
    for (std::uint32_t seed = 1; seed <= 3; ++seed) {
      TGameSetup setup = Setup(kind, 1, goal, seed);
      setup.Shuffle->Turns = kGentleTurns;
      std::unique_ptr<TBoard> board = BuildBoard(setup);
      const TSolverInput input = SolverInputOf(*board, goal);
      const int shortest = TExhaustive(*board, goal).Distance(input.Contents, 3, 2);
      QCOMPARE(FindPar(input, kGentleTurns, kGoOn), (TPar{shortest, true}));
    }
    // Far outside what the table around the goal holds, and next to no work allowed.
    TGameSetup setup = Setup(kind, 3, goal, 1);
    setup.Shuffle->Turns = kMediumTurns;
    const TSolverInput far = SolverInputOf(*BuildBoard(setup), goal);
    const TPar rough = FindPar(far, kMediumTurns, kGoOn, 1);
    QVERIFY(!rough.Proved);
    QVERIFY(rough.Turns <= kMediumTurns);
  }
};

QTEST_GUILESS_MAIN(OptimalTest)
#include "optimal_test.moc"
