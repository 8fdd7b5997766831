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

  // Every built-in kind on every grid in both goals, from its full shuffle: the full
  // solve and the quick first answer a hint takes.
  void fullShuffles_data() {
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("grid");
    QTest::addColumn<bool>("picture");
    for (bool picture : {false, true})
      for (int kind = 1; kind <= 8; ++kind)
        for (int grid = 1; grid <= 3; ++grid)
          QTest::addRow("%s kind %d grid %d", picture ? "picture" : "numbered", kind, grid)
              << kind << grid << picture;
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

  // An ordered board needs no turn; a position no turns reach has no solution.
  void orderedAndUnreachable() {
    TSolverInput ordered = SolverInputOf(*CreateBoard(5, 2, false), TSolverGoal::Picture);
    QCOMPARE(Solve(ordered, {}, kGoOn), std::vector<TSolverTurn>{});
    // Two pieces of the odd-ring puzzle's lone tiles swapped: nothing moves them back.
    TSolverInput stuck = SolverInputOf(*BuildBoard(OddRings(TSolverGoal::Picture, 1)), TSolverGoal::Picture);
    std::swap(stuck.Contents[18], stuck.Contents[19]);  // (4,1) and (4,2)
    QVERIFY(!Solve(stuck, {}, kGoOn).has_value());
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
    const std::vector<TSolverTurn> turns = *Solve(start, {}, kGoOn);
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
