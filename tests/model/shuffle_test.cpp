// The shuffle and the solved test: quality measures, random turns, when the
// shuffle stops, that the quick shuffle makes exactly the moves of the plain
// turn-by-turn one when it picks rotors the same way, and boards of the same
// distribution when it picks them with one draw.
#include "model/shuffle.h"

#include <QtTest>
#include <algorithm>
#include <functional>

#include "common/freshsession.h"
#include "model/board.h"
#include "model/random.h"
#include "model_fixture.h"
#include "store/session.h"
#include "store/sessioncore.h"

using namespace fixture;

namespace {

// The number of failed quality tests, counted the long way.
int FailedTests(const TBoard& board) {
  int bad = 0;
  for (int r = 1; r <= board.Rows; ++r)
    bad += RowOverloaded(board, r) + (board.RowScore(r) > Session().Config.RndPercent);
  for (int c = 1; c <= board.Cols; ++c) bad += ColumnOverloaded(board, c);
  return bad;
}

void Tune(int strictness, int percent) {
  Session().Config.RndCoeficient = strictness;
  Session().Config.RndPercent = percent;
}

// What the goal looks at, cell by cell: values for rows, home cells for cells.
std::vector<int> GoalView(const TBoard& board, TGoal goal) {
  std::vector<int> view;
  for (int r = 1; r <= board.Rows; ++r)
    for (int c = 1; c <= board.Cols; ++c) {
      const TPnt& tile = *board.TileAt(r, c);
      view.push_back(goal == TGoal::Rows ? tile.Value : tile.HomeY * 10 + tile.HomeX);
    }
  return view;
}

void Step(TBoard& board, const TShuffleStep& step) {
  TBtn& rotor = *board.RotorAt(step.Row, step.Col);
  if (step.Forward)
    rotor.TurnForward();
  else
    rotor.TurnBack();
}

}  // namespace

class ShuffleTest : public QObject {
  Q_OBJECT
  TFreshSession FSession;  // a new one per test

 private slots:
  void init() {
    FSession.Renew();
    ResetModel();
  }

  void thresholds_data() {
    QTest::addColumn<int>("strictness");
    QTest::addColumn<int>("length");
    QTest::addColumn<int>("threshold");
    QTest::newRow("neutral, 4") << 9 << 4 << 25;
    QTest::newRow("neutral, 6") << 9 << 6 << 16;
    QTest::newRow("neutral, 8") << 9 << 8 << 12;
    QTest::newRow("stricter") << 18 << 6 << 8;
    QTest::newRow("milder") << 3 << 8 << 37;
    QTest::newRow("capped, 4") << 1 << 4 << 50;
    QTest::newRow("capped, 8") << 1 << 8 << 50;
    QTest::newRow("zero is neutral") << 0 << 6 << 16;
    QTest::newRow("negative is neutral") << -4 << 8 << 12;
  }

  void thresholds() {
    QFETCH(int, strictness);
    QFETCH(int, length);
    QFETCH(int, threshold);
    Session().Config.RndCoeficient = strictness;
    QCOMPARE(OverloadThreshold(length), threshold);
  }

  // A share equal to the threshold is allowed, one above it is not.
  void overloadAtTheThreshold() {
    auto board = CreateBoard(1, 1, false);  // columns hold 1, 2, 3, 4: 25 % each
    Session().Config.RndCoeficient = 9;     // T(4) = 25
    QVERIFY(!ColumnOverloaded(*board, 1));
    QVERIFY(RowOverloaded(*board, 1));    // one value fills the row
    Session().Config.RndCoeficient = 10;  // T(4) = 22
    QVERIFY(ColumnOverloaded(*board, 1));

    Session().Config.RndCoeficient = 1;  // T(6) = 50: three of six is still fine, four is not
    for (int c = 1; c <= 3; ++c) board->TileAt(1, c)->Value = 2;
    QVERIFY(!RowOverloaded(*board, 1));
    board->TileAt(1, 4)->Value = 2;
    QVERIFY(RowOverloaded(*board, 1));
    // Values outside 1..Rows are not counted at all.
    for (int c = 1; c <= 6; ++c) board->TileAt(2, c)->Value = 9;
    QVERIFY(!RowOverloaded(*board, 2));
  }

  void randomTurn_data() {
    QTest::addColumn<int>("size");
    QTest::addColumn<int>("largest");
    QTest::newRow("one tile") << 1 << 1;
    QTest::newRow("two tiles") << 2 << 1;
    QTest::newRow("four tiles") << 4 << 3;
    QTest::newRow("eight tiles") << 8 << 7;
  }

  // Amounts 1..n-1 in both directions, backward twice as often as forward.
  void randomTurn() {
    QFETCH(int, size);
    QFETCH(int, largest);
    SetTestSeed(7);
    TBtn rotor(1, 1);
    TPnt tile(1, 1, 1);
    rotor.Tiles.assign(static_cast<size_t>(size), &tile);
    std::map<int, int> seen;
    const int draws = 6000;
    for (int i = 0; i < draws; ++i) ++seen[RandomTurn(rotor)];
    int backward = 0;
    for (auto [turn, count] : seen) {
      QVERIFY2(turn != 0 && std::abs(turn) <= largest, qPrintable(QString::number(turn)));
      if (turn < 0) backward += count;
    }
    QCOMPARE(static_cast<int>(seen.size()), 2 * largest);
    QVERIFY2(backward > draws * 0.62 && backward < draws * 0.71, qPrintable(QString::number(backward)));
  }

  // Tunings that stop early run to the end; those that never stop run every
  // pass on the largest grid and a shorter stretch elsewhere.
  void quickShuffleMakesThePlainMoves_data() {
    QTest::addColumn<int>("strictness");
    QTest::addColumn<int>("percent");
    QTest::addColumn<int>("grid");
    QTest::addColumn<int>("passes");
    QTest::addColumn<QList<uint>>("seeds");
    const QList<uint> two{11, 4242}, one{11};
    QTest::newRow("shipped tuning, grid 1") << 9 << 34 << 1 << 2000 << two;
    QTest::newRow("shipped tuning, grid 2") << 9 << 34 << 2 << 2000 << two;
    QTest::newRow("shipped tuning, grid 3, every pass") << 9 << 34 << 3 << MaxShufflePasses << one;
    for (int grid = 1; grid <= 3; ++grid)
      QTest::addRow("mild, grid %d", grid) << 1 << 34 << grid << MaxShufflePasses << two;
    QTest::newRow("no own-row limit") << 2 << 100 << 2 << MaxShufflePasses << two;
    QTest::newRow("own-row limit never met") << 1 << -1 << 1 << 2000 << one;
  }

  void quickShuffleMakesThePlainMoves() {
    QFETCH(int, strictness);
    QFETCH(int, percent);
    QFETCH(int, grid);
    QFETCH(int, passes);
    QFETCH(QList<uint>, seeds);
    Tune(strictness, percent);
    for (int game = 1; game <= 8; ++game) {
      for (uint seed : seeds) {
        SetTestSeed(seed);
        auto plain = CreateBoard(game, grid, false);
        auto quick = CreateBoard(game, grid, false);
        GiveControls(*plain);
        GiveControls(*quick);
        int plainPasses = ShuffleBoardStepwise(*plain, passes);
        int quickPasses = ShuffleBoard(*quick, passes, TRotorPick::Redraw);
        const QString where = QString("game %1 seed %2").arg(game).arg(seed);
        QVERIFY2(plainPasses == quickPasses, qPrintable(where));
        std::vector<TContent> a = Contents(*plain), b = Contents(*quick);
        for (size_t i = 0; i < a.size(); ++i) {
          // Controls differ between the two boards; their names say where they came from.
          QVERIFY2(a[i].Value == b[i].Value && a[i].HomeX == b[i].HomeX && a[i].HomeY == b[i].HomeY,
                   qPrintable(where));
          QCOMPARE(static_cast<TNamedControl*>(a[i].Image)->Name,
                   static_cast<TNamedControl*>(b[i].Image)->Name);
          QCOMPARE(static_cast<TNamedControl*>(a[i].Picture)->Name,
                   static_cast<TNamedControl*>(b[i].Picture)->Name);
        }
      }
    }
  }

  // Rings the builder could make by hand: a tile listed twice, a single tile.
  void quickShuffleMatchesOnOddRings() {
    Tune(1, 34);
    auto build = [] {
      auto board = CreateBoard(1, 1, false);
      GiveControls(*board);
      board->RotorAt(2, 2)->Tiles.push_back(board->TileAt(2, 2));  // (2,2) twice
      board->RotorAt(3, 5)->Tiles.resize(1);
      return board;
    };
    SetTestSeed(99);
    auto plain = build(), quick = build();
    QCOMPARE(ShuffleBoard(*quick, MaxShufflePasses, TRotorPick::Redraw), ShuffleBoardStepwise(*plain));
    for (int r = 1; r <= 4; ++r)
      for (int c = 1; c <= 6; ++c)
        QCOMPARE(static_cast<TNamedControl*>(quick->TileAt(r, c)->Image)->Name,
                 static_cast<TNamedControl*>(plain->TileAt(r, c)->Image)->Name);
  }

  void singleDrawPicksLikeTheRedraw_data() {
    QTest::addColumn<int>("game");
    QTest::addColumn<int>("grid");
    QTest::addColumn<int>("passes");
    // The sparse kinds leave most lattice points without a ring; one pass shows the pick
    // itself, two how picks combine.
    QTest::newRow("medley 4x6, one pass") << 6 << 1 << 1;
    QTest::newRow("diagonals 6x8, one pass") << 8 << 3 << 1;
    QTest::newRow("rectangles 6x6, two passes") << 7 << 2 << 2;
  }

  // The boards after a few passes, counted over many seeds for the plain form and for
  // the single draw, must look like samples of one distribution: a two-sample
  // chi-square over the boards seen, well inside what chance gives for its degrees of
  // freedom (a pick that slights even one ring lands far outside).
  void singleDrawPicksLikeTheRedraw() {
    QFETCH(int, game);
    QFETCH(int, grid);
    QFETCH(int, passes);
    Tune(9, 34);
    const int samples = 20000;
    std::map<std::vector<int>, std::pair<int, int>> seen;
    auto homes = [](const TBoard& board) {
      std::vector<int> cells;
      for (int r = 1; r <= board.Rows; ++r)
        for (int c = 1; c <= board.Cols; ++c)
          cells.push_back(board.TileAt(r, c)->HomeY * 16 + board.TileAt(r, c)->HomeX);
      return cells;
    };
    for (int i = 0; i < samples; ++i) {
      SetTestSeed(static_cast<std::uint32_t>(i));
      auto plain = CreateBoard(game, grid, false);
      QCOMPARE(ShuffleBoardStepwise(*plain, passes - 1), passes);
      ++seen[homes(*plain)].first;
      SetTestSeed(static_cast<std::uint32_t>(samples + i));
      auto quick = CreateBoard(game, grid, false);
      QCOMPARE(ShuffleBoard(*quick, passes - 1, TRotorPick::Single), passes);
      ++seen[homes(*quick)].second;
    }
    double chi = 0;
    int cells = 0;
    auto add = [&](std::pair<int, int> counts) {
      const double d = counts.first - counts.second;
      chi += d * d / (counts.first + counts.second);
      ++cells;
    };
    // Boards seen only a handful of times are pooled into one cell.
    std::pair<int, int> rare{0, 0};
    for (const auto& [board, counts] : seen) {
      if (counts.first + counts.second >= 10) {
        add(counts);
      } else {
        rare.first += counts.first;
        rare.second += counts.second;
      }
    }
    if (rare.first + rare.second > 0) add(rare);
    const double freedom = cells - 1;
    QVERIFY2(cells > 20, qPrintable(QString::number(cells)));
    QVERIFY2(chi < freedom + 5 * std::sqrt(2 * freedom),
             qPrintable(QString("chi-square %1 over %2 degrees of freedom").arg(chi).arg(freedom)));
  }

  void stopsAtTheFirstWellMixedPass_data() {
    QTest::addColumn<int>("game");
    QTest::addColumn<int>("grid");
    QTest::addColumn<int>("strictness");
    QTest::addColumn<int>("percent");
    QTest::newRow("squares 4x6") << 1 << 1 << 2 << 34;
    QTest::newRow("zigzag 6x6") << 3 << 2 << 4 << 34;
    QTest::newRow("hexagons 6x8") << 5 << 3 << 3 << 34;
    QTest::newRow("diagonals 6x6") << 8 << 2 << 3 << 20;
  }

  // Every pass before the last leaves some test failing; after the last, all pass.
  void stopsAtTheFirstWellMixedPass() {
    QFETCH(int, game);
    QFETCH(int, grid);
    QFETCH(int, strictness);
    QFETCH(int, percent);
    Tune(strictness, percent);
    for (std::uint32_t seed : {1u, 2u, 3u}) {
      SetTestSeed(seed);
      auto board = CreateBoard(game, grid, false);
      const int passes = ShuffleBoard(*board);
      QVERIFY2(passes > 1 && passes <= MaxShufflePasses, qPrintable(QString::number(passes)));
      QCOMPARE(FailedTests(*board), 0);
      for (int limit = 0; limit + 1 < passes; ++limit) {
        auto partial = CreateBoard(game, grid, false);
        QCOMPARE(ShuffleBoard(*partial, limit), limit + 1);
        QVERIFY2(FailedTests(*partial) > 0, qPrintable(QString("seed %1 pass %2").arg(seed).arg(limit + 1)));
      }
    }
  }

  // Rows of eight can hold only six values, so with the neutral strictness some
  // value always fills a quarter of a row against a threshold of 12.
  void hopelessTuningRunsEveryPass() {
    SetTestSeed(5);
    for (int game = 1; game <= 8; ++game) {
      auto board = CreateBoard(game, 3, false);
      QCOMPARE(ShuffleBoard(*board), MaxShufflePasses + 1);
    }
    Tune(1, -1);  // every row keeps more than -1 % of its own pieces
    auto board = CreateBoard(2, 2, false);
    QCOMPARE(ShuffleBoard(*board), MaxShufflePasses + 1);
  }

  void tilesInNoRingStayHome() {
    SetTestSeed(3);
    auto board = CreateBoard(5, 3, false);
    GiveControls(*board);
    ShuffleBoard(*board);
    int moved = 0;
    for (int r = 1; r <= 6; ++r)
      for (int c = 1; c <= 8; ++c) {
        const TPnt* t = board->TileAt(r, c);
        bool home = t->HomeX == c && t->HomeY == r;
        if ((r == 2 || r == 5) && (c == 3 || c == 6)) {
          QVERIFY(home);
          QCOMPARE(static_cast<TNamedControl*>(t->Image)->Name, CellName("I", r, c));
        } else if (!home) {
          ++moved;
        }
      }
    QVERIFY(moved > 30);
  }

  // A short shuffle on every kind, grid and goal: as many steps as asked, the board they
  // give when replayed one by one, and a new position after every one of them, so that
  // none is wasted undoing another.
  void shortShufflesGoSomewhereNew() {
    for (int grid = 1; grid <= 3; ++grid)
      for (int kind = 1; kind <= 8; ++kind)
        for (TGoal goal : {TGoal::Rows, TGoal::Cells})
          for (std::uint32_t seed : {1u, 77u, 40503u}) {
            const int turns = seed == 77u ? 5 : 15;
            auto board = CreateBoard(kind, grid, false);
            TRandom random(seed);
            const std::vector<TShuffleStep> steps = ShuffleSteps(*board, random, turns, goal);
            const QByteArray where = QStringLiteral("kind %1 grid %2 goal %3 seed %4")
                                         .arg(kind)
                                         .arg(grid)
                                         .arg(static_cast<int>(goal))
                                         .arg(seed)
                                         .toUtf8();
            QVERIFY2(static_cast<int>(steps.size()) == turns, where);
            auto replayed = CreateBoard(kind, grid, false);
            std::vector<std::vector<int>> seen{GoalView(*replayed, goal)};
            for (const TShuffleStep& step : steps) {
              Step(*replayed, step);
              const std::vector<int> view = GoalView(*replayed, goal);
              QVERIFY2(std::find(seen.begin(), seen.end(), view) == seen.end(), where);
              seen.push_back(view);
            }
            QVERIFY2(GoalView(*replayed, TGoal::Cells) == GoalView(*board, TGoal::Cells), where);
            TRandom again(seed);
            auto twice = CreateBoard(kind, grid, false);
            QVERIFY2(ShuffleSteps(*twice, again, turns, goal) == steps, where);
          }
  }

  // Few rings leave few ways to go: steps that would take back one made before (also with
  // a turn of a ring apart from it in between) or turn a rotor past half way are refused,
  // so the shuffle stops short, at most after the longest way these rings have (a ring of
  // four goes two steps forward, or one back).
  void shortShufflesStopWhereTheRingsEnd_data() {
    QTest::addColumn<QString>("rings");  // lattice point, then cells: "11 11 12 22 21"
    QTest::addColumn<int>("steps");      // at most
    QTest::newRow("ring of two") << "11 11 21" << 1;
    QTest::newRow("ring of three") << "11 11 12 21" << 1;
    QTest::newRow("ring of four") << "11 11 12 22 21" << 2;
    QTest::newRow("two rings apart") << "11 11 12 22 21|15 15 16 26 25" << 4;
  }

  void shortShufflesStopWhereTheRingsEnd() {
    QFETCH(QString, rings);
    QFETCH(int, steps);
    int most = 0;
    for (std::uint32_t seed = 1; seed <= 20; ++seed) {
      auto board = CreateBoard(1, 1, false);
      for (int r = 1; r <= board->Rows; ++r)
        for (int c = 1; c <= board->Cols; ++c) board->RotorAt(r, c)->Tiles.clear();
      for (const QString& ring : rings.split('|')) {
        const QStringList cells = ring.split(' ');
        TBtn* rotor = board->RotorAt(cells[0][0].digitValue(), cells[0][1].digitValue());
        for (const QString& cell : cells.mid(1))
          rotor->Tiles.push_back(board->TileAt(cell[0].digitValue(), cell[1].digitValue()));
      }
      TRandom random(seed);
      most = std::max(most, static_cast<int>(ShuffleSteps(*board, random, 15, TGoal::Cells).size()));
    }
    QCOMPARE(most, steps);
  }

  void boardWithoutRingsIsLeftAlone() {
    auto empty = CreateBoard(3, 4, true);  // no grid at all
    QCOMPARE(empty->Rows, 0);
    auto noRings = CreateBoard(9, 2, true);  // a user puzzle with nothing stored
    QCOMPARE(noRings->Rows, 6);
    QVERIFY(noRings->IsSolved(TGoal::Rows));
    QCOMPARE(ShuffleBoard(*noRings), 0);
    QCOMPARE(ShuffleBoardStepwise(*noRings), 0);
  }

  void createdShuffledWhenAsked() {
    SetTestSeed(8);
    auto shuffled = CreateBoard(2, 2, true);
    QVERIFY(!shuffled->IsSolved(TGoal::Rows));
    auto ordered = CreateBoard(2, 2, false);
    QVERIFY(ordered->IsSolved(TGoal::Rows));
  }

  void solvedTest() {
    struct TCase {
      const char* name;
      std::function<void(TBoard&)> change;
      bool numbered, picture;
    };
    const TCase cases[] = {
        {"fresh", [](TBoard&) {}, true, true},
        {"one turn", [](TBoard& b) { b.RotorAt(1, 1)->TurnForward(); }, false, false},
        {"turn and back",
         [](TBoard& b) {
           b.RotorAt(1, 1)->TurnForward();
           b.RotorAt(1, 1)->TurnBack();
         },
         true, true},
        {"home row, wrong column", [](TBoard& b) { SwapTiles(*b.TileAt(1, 1), *b.TileAt(1, 2)); }, true,
         false},
        {"wrong row", [](TBoard& b) { SwapTiles(*b.TileAt(1, 1), *b.TileAt(2, 1)); }, false, false},
    };
    for (const TCase& test : cases) {
      for (int grid = 1; grid <= 3; ++grid) {
        auto board = CreateBoard(1, grid, false);
        test.change(*board);
        QVERIFY2(board->IsSolved(TGoal::Rows) == test.numbered, test.name);
        QVERIFY2(board->IsSolved(TGoal::Cells) == test.picture, test.name);
      }
    }
  }

  void rowScores() {
    auto board = CreateBoard(1, 1, false);
    for (int r = 1; r <= 4; ++r) QCOMPARE(board->RowScore(r), 100);
    board->RotorAt(1, 1)->TurnForward();
    QCOMPARE(board->RowScore(1), 83);
    QCOMPARE(board->RowScore(2), 83);
    QCOMPARE(board->RowScore(3), 100);
    auto tall = CreateBoard(1, 3, false);
    SwapTiles(*tall->TileAt(1, 1), *tall->TileAt(2, 1));
    QCOMPARE(tall->RowScore(1), 87);  // seven of eight
  }
};

QTEST_GUILESS_MAIN(ShuffleTest)
#include "shuffle_test.moc"
