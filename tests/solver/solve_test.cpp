// Whole solves: seeded full shuffles of every kind, grid and goal and a puzzle with
// odd rings, replayed on the model; the budget, the stop flag, and hints that follow
// a solution.
#include <QtTest>
#include <future>
#include <thread>

#include "common/freshsession.h"
#include "model/model_fixture.h"
#include "solver_fixture.h"

using namespace solverfix;

namespace {

const std::atomic<bool> kGoOn{false};

// The solve of a board that must succeed, replayed on that very board.
void SolveAndReplay(const TGameSetup& setup, TSolverGoal goal, const TSolveLimits& limits) {
  std::unique_ptr<TBoard> board = BuildBoard(setup);
  QVERIFY2(!ModelSolved(*board, goal), "the shuffle left the board ordered");
  std::optional<std::vector<TSolverTurn>> turns = Solve(SolverInputOf(*board, goal), limits, kGoOn);
  QVERIFY2(turns.has_value(), "no solution found");
  QVERIFY(!turns->empty());
  Replay(*board, *turns);
  QVERIFY2(ModelSolved(*board, goal), "the turns do not solve the board");
}

}  // namespace

class SolveTest : public QObject {
  Q_OBJECT
  TFreshSession FSession;

 private slots:
  void init() {
    FSession.Renew();
    fixture::ResetModel();
  }

  // Every built-in kind in both goals from its full shuffle, each on one grid (every
  // grid taken by several kinds; bench_solver solves them all): the full solve and the
  // quick first answer a hint takes.
  void fullShuffles_data() {
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("grid");
    QTest::addColumn<bool>("picture");
    for (bool picture : {false, true})
      for (int kind = 1; kind <= 8; ++kind) {
        const int grid = 1 + (kind + (picture ? 1 : 0)) % 3;
        QTest::addRow("%s kind %d grid %d", picture ? "picture" : "numbered", kind, grid)
            << kind << grid << picture;
      }
  }
  void fullShuffles() {
    QFETCH(int, kind);
    QFETCH(int, grid);
    QFETCH(bool, picture);
    const TSolverGoal goal = picture ? TSolverGoal::Picture : TSolverGoal::Numbered;
    SolveAndReplay(Setup(kind, grid, goal, 7001), goal, {std::chrono::seconds(60), false});
    SolveAndReplay(Setup(kind, grid, goal, 7002), goal, {std::chrono::seconds(60), true});
  }

  // Rings of 7 and 2 and tiles in no ring, in both goals, over several shuffles (so few
  // rings sometimes shuffle back to the ordered board; those are passed over).
  void oddRings() {
    for (TSolverGoal goal : {TSolverGoal::Numbered, TSolverGoal::Picture})
      for (std::uint32_t seed = 1, shuffled = 0; shuffled < 6; ++seed) {
        if (ModelSolved(*BuildBoard(OddRings(goal, seed)), goal)) continue;
        ++shuffled;
        SolveAndReplay(OddRings(goal, seed), goal, {std::chrono::seconds(60), false});
        if (QTest::currentTestFailed()) return qWarning("goal %d, seed %u", static_cast<int>(goal), seed);
      }
  }

  // Puzzles on which the other methods find nothing: a ring of all 48 tiles (snaking
  // through the rows) with a square, or with a ring of two. The complete method solves them.
  void wholeBoardRing_data() {
    QTest::addColumn<int>("second");  // tiles of the second ring
    QTest::addColumn<bool>("picture");
    for (int second : {4, 2})
      for (bool picture : {false, true})
        QTest::addRow("ring of 48 and %d, %s", second, picture ? "picture" : "numbered") << second << picture;
  }
  void wholeBoardRing() {
    QFETCH(int, second);
    QFETCH(bool, picture);
    const TSolverGoal goal = picture ? TSolverGoal::Picture : TSolverGoal::Numbered;
    TGameSetup setup = Setup(0, 3, goal, 5);
    setup.Puzzle.Family = TFamily::Numbered;
    TRingLayout snake{1, 1, {}};
    for (int row = 1; row <= 6; ++row)
      for (int k = 1; k <= 8; ++k) snake.Cells.push_back({row, row % 2 ? k : 9 - k});
    const std::vector<TRingCell> square{{3, 4}, {3, 5}, {4, 5}, {4, 4}};
    setup.Puzzle.Rings = {snake, {3, 4, {square.begin(), square.begin() + second}}};
    SolveAndReplay(setup, goal, {std::chrono::seconds(60), false});
  }

  // An ordered board needs no turn; a position no turns of its rings reach is refused
  // as such, whatever tells: a piece in no ring out of place, the parity of a picture,
  // a ring too small to reorder its numbered pieces.
  void orderedAndUnreachable() {
    TSolverInput ordered = SolverInputOf(*CreateBoard(5, 2, false), TSolverGoal::Picture);
    QCOMPARE(Solve(ordered, {}, kGoOn), std::vector<TSolverTurn>{});

    TSolverInput lone = SolverInputOf(*BuildBoard(OddRings(TSolverGoal::Picture, 1)), TSolverGoal::Picture);
    std::swap(lone.Contents[18], lone.Contents[19]);  // (4,1) and (4,2) are in no ring
    // One square ring on 4 x 6, cells 0, 1, 7, 6 in ring order.
    TSolverInput square{4, 6, {{1, 1, {0, 1, 7, 6}}}, {}, TSolverGoal::Picture};
    for (int cell = 0; cell < 24; ++cell) square.Contents.push_back(cell);
    TSolverInput swapped = square;
    std::swap(swapped.Contents[0], swapped.Contents[1]);
    // Numbered: rows 1 1 / 2 2 around the ring can turn but never alternate.
    TSolverInput alternating = square;
    alternating.Goal = TSolverGoal::Numbered;
    for (int cell = 0; cell < 24; ++cell) alternating.Contents[static_cast<std::size_t>(cell)] = cell / 6 + 1;
    std::swap(alternating.Contents[1], alternating.Contents[7]);
    // A ring of three in one column holds each row once: a swap is out of its reach.
    TSolverInput column{4, 6, {{1, 1, {0, 6, 12}}}, {}, TSolverGoal::Numbered};
    for (int cell = 0; cell < 24; ++cell) column.Contents.push_back(cell / 6 + 1);
    std::swap(column.Contents[0], column.Contents[6]);
    for (const TSolverInput& stuck : {lone, swapped, alternating, column}) {
      QCOMPARE(SolvePosition(stuck, {}, kGoOn).Status, TSolveStatus::Unsolvable);
      QVERIFY(!Solve(stuck, {}, kGoOn).has_value());
    }
  }

  // Out of time before any solution: none. The same board with time is solved.
  void tinyBudget() {
    const TSolverInput input =
        SolverInputOf(*BuildBoard(Setup(5, 3, TSolverGoal::Numbered, 3)), TSolverGoal::Numbered);
    QVERIFY(!Solve(input, {std::chrono::milliseconds(1), false}, kGoOn).has_value());
    QVERIFY(Solve(input, {std::chrono::seconds(60), true}, kGoOn).has_value());
  }

  // A stop flag set before the start or from another thread ends the solve without an
  // answer, however long its budget.
  void stopFlag() {
    const TSolverInput input =
        SolverInputOf(*BuildBoard(Setup(8, 3, TSolverGoal::Numbered, 3)), TSolverGoal::Numbered);
    std::atomic<bool> stop{true};
    QVERIFY(!Solve(input, {std::chrono::hours(1), false}, stop).has_value());

    stop = false;
    std::future<bool> found = std::async(std::launch::async, [&] {
      return Solve(input, {std::chrono::hours(1), false}, stop).has_value();
    });
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
    stop = true;
    QCOMPARE(found.wait_for(std::chrono::seconds(20)), std::future_status::ready);
    QVERIFY(!found.get());
  }

  // Hints while the player follows a solution come from it, also after going back to
  // one of its positions; a position off it has none.
  void hintsFollowTheSolution() {
    const TSolverInput start =
        SolverInputOf(*BuildBoard(Setup(1, 1, TSolverGoal::Numbered, 9)), TSolverGoal::Numbered);
    const std::optional<std::vector<TSolverTurn>> found =
        Solve(start, {std::chrono::seconds(60), false}, kGoOn);
    QVERIFY(found.has_value());
    const std::vector<TSolverTurn> turns = *found;
    QVERIFY(turns.size() >= 3);
    TSolution solution(start, turns);
    TSolverInput board = start;
    for (std::size_t i = 0; i < 3; ++i) {
      QCOMPARE(solution.HintFor(board), turns[i]);
      ApplyTurn(board, turns[i]);
    }
    QCOMPARE(solution.Remaining().size(), turns.size() - 2);
    // Off the solution: the turn back from the third turn's position leads back onto it.
    TSolverTurn away = turns[2];
    away.Dir = away.Dir == TSolverDir::Forward ? TSolverDir::Back : TSolverDir::Forward;
    ApplyTurn(board, away);
    QCOMPARE(solution.HintFor(board), turns[2]);
    ApplyTurn(board, away);
    QCOMPARE(solution.HintFor(board), std::nullopt);
    // Back on it, the rest of the solution still ends on the goal.
    ApplyTurn(board, turns[2]);
    QCOMPARE(solution.HintFor(board), turns[2]);
    QVERIFY(SolvesBoard(board, solution.Remaining()));
  }
};

QTEST_GUILESS_MAIN(SolveTest)
#include "solve_test.moc"
