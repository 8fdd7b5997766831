// Boards: the factory and its current game, lookups, and the wiring of every kind
// on every grid, checked against the ring tables as they are written in the
// game's design notes.
#include <QtTest>
#include <algorithm>
#include <map>
#include <set>
#include <typeinfo>

#include "common/freshsession.h"
#include "model/board.h"
#include "model_fixture.h"
#include "store/session.h"

using namespace fixture;

namespace {

using TCell = std::pair<int, int>;  // (row, column)

// The seven ring shapes, cells in ring order relative to the lattice point (r, c).
const std::map<char, std::string> kShapes = {
    {'Q', "(r, c), (r, c+1), (r+1, c+1), (r+1, c)"},
    {'Z', "(r, c), (r, c+1), (r+1, c), (r+1, c+1)"},
    {'O', "(r-1, c), (r-1, c+1), (r, c+2), (r+1, c+2), (r+2, c+1), (r+2, c), (r+1, c-1), (r, c-1)"},
    {'W', "(r, c-1), (r, c), (r, c+1), (r, c+2), (r+1, c+2), (r+1, c+1), (r+1, c), (r+1, c-1)"},
    {'T', "(r-1, c), (r-1, c+1), (r, c+1), (r+1, c+1), (r+2, c+1), (r+2, c), (r+1, c), (r, c)"},
    {'R', "(r-1, c+1), (r-1, c+2), (r, c+2), (r+1, c+1), (r+2, c), (r+2, c-1), (r+1, c-1), (r, c)"},
    {'F', "(r-1, c-1), (r-1, c), (r, c+1), (r+1, c+2), (r+2, c+2), (r+2, c+1), (r+1, c), (r, c-1)"},
};

// The first four kinds put one shape on every lattice point, or on those with r + c even.
struct TPatternKind {
  int game;
  char shape;
  bool evenOnly;
  int rotors[3];  // per grid
};
// The counts restate the geometry by hand. A grid of R rows and C columns has (R-1)*(C-1) lattice
// points, so 4x6 gives 3*5 = 15, 6x6 gives 25 and 6x8 gives 35. With r + c even, the pattern
// starts at (1,1) and takes the larger half: 8, 13 and 18.
const TPatternKind kPatternKinds[] = {
    {1, 'Q', false, {15, 25, 35}},
    {2, 'Q', true, {8, 13, 18}},
    {3, 'Z', false, {15, 25, 35}},
    {4, 'Z', true, {8, 13, 18}},
};

// The last four kinds, per grid: shapes and their lattice points.
const std::map<int, std::array<std::string, 3>> kListedKinds = {
    {5,
     {"Q (1,1) (1,5) (3,1) (3,5); O (2,2) (2,4)", "Q (1,1) (1,5) (5,1) (5,5); O (2,2) (2,4) (4,2) (4,4)",
      "Q (1,1) (1,4) (1,7) (5,1) (5,4) (5,7); O (2,2) (2,6) (3,4) (4,2) (4,6)"}},
    {6,
     {"W (1,2) (1,4) (3,2) (3,4); T (2,3)", "W (1,3) (5,3); T (2,1) (2,5) (3,3) (4,1) (4,5)",
      "W (1,2) (1,6) (3,2) (3,6) (5,2) (5,6); T (2,4) (4,4)"}},
    {7,
     {"W (1,2) (1,4) (3,2) (3,4); O (2,3)",
      "Q (1,1) (1,5) (5,1) (5,5); T (2,2) (2,4) (3,1) (3,5) (4,2) (4,4); O (3,3)",
      "W (1,2) (1,6) (3,2) (3,6) (5,2) (5,6); O (3,4)"}},
    {8,
     {"T (2,1) (2,5); R (2,2); O (2,3); F (2,4)",
      "W (1,3) (5,3); T (3,1) (3,5); F (2,2) (4,4); R (2,4) (4,2); O (3,3)",
      "W (1,4) (5,4); T (3,1) (3,7); F (2,2) (4,6); R (2,6) (4,2); O (3,4)"}},
};

// Reads "(r-1, c+2)" style offsets.
std::vector<TCell> ParseShape(const std::string& text) {
  // offsetAfter takes i at a letter and leaves it just behind the offset. Because i is passed by
  // reference, the next search goes on from there.
  std::vector<TCell> cells;
  auto offsetAfter = [&](size_t& i) {
    ++i;  // the letter r or c
    int sign = 0, value = 0;
    if (text[i] == '+' || text[i] == '-') {
      sign = text[i] == '+' ? 1 : -1;
      value = text[i + 1] - '0';
      i += 2;
    }
    // Without a sign in the text, sign is still 0, so "r" gives 0, while "r-1" gives -1 * 1 = -1.
    // Offsets have to be signed single digits.
    return sign * value;
  };
  for (size_t i = text.find('('); i != std::string::npos; i = text.find('(', i)) {
    ++i;
    int dr = offsetAfter(i);
    i = text.find('c', i);
    int dc = offsetAfter(i);
    cells.emplace_back(dr, dc);
  }
  return cells;
}

// The format has to equal that of SlotsOf in the fixture, because wiringMatchesTheTables compares
// the two texts.
std::string Slots(const std::vector<TCell>& cells) {
  std::string text;
  for (auto [r, c] : cells)
    text += (text.empty() ? "" : " ") + std::string("(") + std::to_string(r) + "," + std::to_string(c) + ")";
  return text;
}

// Moves the shape to the lattice point (r, c) and stores its cells as text: Q at (2,3) becomes
// "(2,3) (2,4) (3,4) (3,3)". A letter missing from kShapes makes at() throw, and a second ring at
// the same point replaces the first.
void AddRing(std::map<TCell, std::string>& rings, char shape, int r, int c) {
  std::vector<TCell> cells;
  for (auto [dr, dc] : ParseShape(kShapes.at(shape))) cells.emplace_back(r + dr, c + dc);
  rings[{r, c}] = Slots(cells);
}

// The expected ring of every lattice point that has one.
std::map<TCell, std::string> ExpectedRings(int game, int grid) {
  const int rows[] = {4, 6, 6}, cols[] = {6, 6, 8};
  std::map<TCell, std::string> rings;
  for (const TPatternKind& kind : kPatternKinds) {
    if (kind.game != game) continue;
    // Both loops stop short of the last row and column, since a 2x2 ring anchored there would
    // reach past the edge.
    for (int r = 1; r < rows[grid - 1]; ++r)
      for (int c = 1; c < cols[grid - 1]; ++c)
        if (!kind.evenOnly || (r + c) % 2 == 0) AddRing(rings, kind.shape, r, c);
  }
  if (auto it = kListedKinds.find(game); it != kListedKinds.end()) {
    const std::string& text = it->second[grid - 1];
    char shape = 0;
    for (size_t i = 0; i < text.size(); ++i) {
      // A capital stays in force until the next one, so in "Q (1,1) (1,5); O (2,2)" the first two
      // points get Q and the last gets O. Coordinates are read at fixed positions after the
      // bracket, which works for single digits.
      if (std::isupper(static_cast<unsigned char>(text[i]))) shape = text[i];
      if (text[i] == '(') AddRing(rings, shape, text[i + 1] - '0', text[i + 3] - '0');
    }
  }
  return rings;
}

std::vector<TCell> CellsOf(const TBtn& rotor) {
  std::vector<TCell> cells;
  for (const TPnt* t : rotor.Tiles) cells.emplace_back(t->Y, t->X);
  return cells;
}

}  // namespace

class BoardsTest : public QObject {
  Q_OBJECT
  TFreshSession FSession;  // a new one per test

 private slots:
  void init() {
    FSession.Renew();
    ResetModel();
  }

  // The position in classes is the game number. typeid on the dereferenced pointer gives the exact
  // dynamic class, so a class derived from the wanted one fails too.
  void factoryPicksTheClass() {
    const std::type_info* classes[] = {&typeid(TBoard),     &typeid(TBoard),         &typeid(TSquareBoard),
                                       &typeid(TSwapBoard), &typeid(TSemiswapBoard), &typeid(THexagonBoard),
                                       &typeid(TRectBoard), &typeid(TMiscBoard),     &typeid(TDiagBoard),
                                       &typeid(TUserBoard)};
    for (int game = 0; game <= 9; ++game) {
      auto board = CreateBoard(game, 2, false);
      QVERIFY2(typeid(*board) == *classes[game], qPrintable(QString("game %1").arg(game)));
      QCOMPARE(board->GridIndex, 2);
    }
    auto user = CreateBoard(12, 1, false);
    QCOMPARE(dynamic_cast<TUserBoard&>(*user).GameNumber, 12);
  }

  void sizesAndLookups() {
    // Entry 4 stands for a grid number past the table and expects a board of 0 by 0; entry 0 is a
    // filler that lets the grid number serve as the index.
    const int rows[] = {0, 4, 6, 6, 0}, cols[] = {0, 6, 6, 8, 0};
    for (int game = 1; game <= 9; ++game) {
      for (int grid = 0; grid <= 4; ++grid) {
        if (grid == 0) continue;  // 0 is the current grid, covered above
        auto board = CreateBoard(game, grid, false);
        const QString where = QString("game %1 grid %2").arg(game).arg(grid);
        QVERIFY2(board->Rows == rows[grid] && board->Cols == cols[grid], qPrintable(where));
        // Lookups count from 1 and give null outside the board. On the empty grid 4, Rows + 1 is
        // 1, so even (1,1) has to be null.
        QVERIFY(!board->TileAt(board->Rows + 1, 1) && !board->TileAt(1, board->Cols + 1));
        QVERIFY(!board->RotorAt(board->Rows + 1, 1) && !board->RotorAt(1, board->Cols + 1));
        QVERIFY(!board->TileAt(0, 1) && !board->TileAt(1, 0) && !board->RotorAt(0, 1) &&
                !board->RotorAt(1, 0));
        for (int r = 1; r <= board->Rows; ++r) {
          for (int c = 1; c <= board->Cols; ++c) {
            const TPnt* t = board->TileAt(r, c);
            QVERIFY2(t->X == c && t->Y == r && t->HomeX == c && t->HomeY == r && t->Value == r,
                     qPrintable(where));
            QVERIFY(board->RotorAt(r, c));
            QCOMPARE(board->RotorAt(r, c)->X, c);
            QCOMPARE(board->RotorAt(r, c)->Y, r);
          }
        }
        // Rotors of the last row and column exist and hold nothing.
        for (int c = 1; c <= board->Cols; ++c) QCOMPARE(board->RotorAt(board->Rows, c)->Count(), 0);
        for (int r = 1; r <= board->Rows; ++r) QCOMPARE(board->RotorAt(r, board->Cols)->Count(), 0);
      }
    }
  }

  void wiringMatchesTheTables() {
    for (int game = 1; game <= 8; ++game) {
      for (int grid = 1; grid <= 3; ++grid) {
        auto board = CreateBoard(game, grid, false);
        std::map<TCell, std::string> expected = ExpectedRings(game, grid);
        int active = 0;
        for (int r = 1; r <= board->Rows; ++r) {
          for (int c = 1; c <= board->Cols; ++c) {
            auto it = expected.find({r, c});
            QString actual = QString::fromStdString(SlotsOf(*board->RotorAt(r, c)));
            // A point without an entry expects the empty text, so a rotor wired where the table
            // has none is reported just like a missing one.
            QString wanted = it == expected.end() ? QString() : QString::fromStdString(it->second);
            QVERIFY2(actual == wanted, qPrintable(QString("game %1 grid %2 rotor (%3,%4): %5 instead of %6")
                                                      .arg(game)
                                                      .arg(grid)
                                                      .arg(r)
                                                      .arg(c)
                                                      .arg(actual, wanted)));
            if (!actual.isEmpty()) ++active;
          }
        }
        // The loops visit points on the board, so a table entry lying outside it would go
        // unnoticed; comparing the totals exposes it.
        QCOMPARE(active, static_cast<int>(expected.size()));
        for (const TPatternKind& kind : kPatternKinds)
          if (kind.game == game) QCOMPARE(active, kind.rotors[grid - 1]);
      }
    }
  }

  void gridOutsideTheTableWiresNothing() {
    for (int game = 1; game <= 9; ++game) {
      auto board = CreateBoard(game, 4, false);
      QCOMPARE(board->Rows, 0);
      QCOMPARE(board->Cols, 0);
      QVERIFY(!board->TileAt(1, 1) && !board->RotorAt(1, 1));
      QVERIFY(board->IsSolved(TGoal::Rows));
    }
  }

  // Independent of any table: square and eight-tile rings are closed paths of
  // neighbouring cells that run clockwise from the leftmost tile of their top
  // row and are centred on their lattice point; swap rings read a 2x2 block
  // line by line.
  void ringsHaveTheirShapes() {
    for (int game = 1; game <= 8; ++game) {
      for (int grid = 1; grid <= 3; ++grid) {
        auto board = CreateBoard(game, grid, false);
        for (int r = 1; r < board->Rows; ++r) {
          for (int c = 1; c < board->Cols; ++c) {
            std::vector<TCell> ring = CellsOf(*board->RotorAt(r, c));
            if (ring.empty()) continue;
            const QString where = QString("game %1 grid %2 rotor (%3,%4)").arg(game).arg(grid).arg(r).arg(c);
            const int n = static_cast<int>(ring.size());
            QVERIFY2(n == 4 || n == 8, qPrintable(where));
            QCOMPARE(static_cast<int>(std::set<TCell>(ring.begin(), ring.end()).size()), n);
            // Swap rings would fail the area test below: the path (0,0), (0,1), (1,0), (1,1)
            // crosses itself and its terms add up to 0 + 1 - 1 + 0 = 0. They are compared cell by
            // cell instead.
            if (game == 3 || game == 4) {
              std::vector<TCell> block{{r, c}, {r, c + 1}, {r + 1, c}, {r + 1, c + 1}};
              QVERIFY2(ring == block, qPrintable(where));
              continue;
            }
            // area sums the shoelace terms and ends as twice the enclosed area. For a square ring
            // at (0,0) the steps give 0 + 1 + 1 + 0 = 2; the reverse order would give -2.
            int rowSum = 0, colSum = 0, area = 0;
            for (int i = 0; i < n; ++i) {
              auto [r0, c0] = ring[i];
              auto [r1, c1] = ring[(i + 1) % n];
              // Requiring the larger distance to be 1 allows diagonal steps, which the O, R and F
              // rings contain, and rules out both gaps and standing still.
              QVERIFY2(std::max(std::abs(r1 - r0), std::abs(c1 - c0)) == 1, qPrintable(where));
              area += c0 * r1 - c1 * r0;  // positive for clockwise on screen (rows grow downwards)
              rowSum += r0;
              colSum += c0;
            }
            QVERIFY2(area > 0, qPrintable(where));
            QVERIFY2(ring.front() == *std::min_element(ring.begin(), ring.end()), qPrintable(where));
            // The centre has to be (r + 0.5, c + 0.5); multiplying by 2n keeps the test in
            // integers. A square ring at (1,1) has rows 1, 1, 2, 2, so 2 * 6 = 12 = 4 * 3.
            QVERIFY2(2 * rowSum == n * (2 * r + 1) && 2 * colSum == n * (2 * c + 1), qPrintable(where));
          }
        }
      }
    }
  }

  void ringsPerTile() {
    struct TBounds {
      // fewest leaves out tiles that lie in no ring; those are gathered in idle and checked on
      // their own.
      int game, fewest, most;
    };
    const TBounds bounds[] = {{1, 1, 4}, {2, 1, 2}, {3, 1, 4}, {4, 1, 2},
                              {5, 1, 4}, {6, 1, 4}, {7, 1, 4}, {8, 1, 4}};
    const std::set<TCell> neverMoved{{2, 3}, {2, 6}, {5, 3}, {5, 6}};  // hexagons, largest grid
    for (const TBounds& b : bounds) {
      for (int grid = 1; grid <= 3; ++grid) {
        auto board = CreateBoard(b.game, grid, false);
        std::map<TCell, int> rings;
        for (int r = 1; r <= board->Rows; ++r)
          for (int c = 1; c <= board->Cols; ++c)
            for (const TPnt* t : board->RotorAt(r, c)->Tiles) ++rings[{t->Y, t->X}];
        int most = 0, fewest = 99;
        std::set<TCell> idle;
        for (int r = 1; r <= board->Rows; ++r)
          for (int c = 1; c <= board->Cols; ++c) {
            int n = rings[{r, c}];
            most = std::max(most, n);
            if (n == 0)
              idle.insert({r, c});
            else
              fewest = std::min(fewest, n);
          }
        const QString where = QString("game %1 grid %2").arg(b.game).arg(grid);
        QVERIFY2(idle == (b.game == 5 && grid == 3 ? neverMoved : std::set<TCell>{}), qPrintable(where));
        QVERIFY2(fewest >= b.fewest && most <= b.most, qPrintable(where));
        // For the pattern kinds the bounds are exact: in game 1 a corner tile lies in 1 ring and
        // an inner tile in 4, and the checker pattern of game 2 halves the inner count to 2. The
        // listed kinds need only stay within their bounds.
        if (b.game <= 4) QVERIFY2(fewest == b.fewest && most == b.most, qPrintable(where));
        if (b.game == 7 && grid == 2) QCOMPARE(most, 4);
      }
    }
  }

  // Controls are deleted where they are at the end, cell by cell in reading order.
  void destructionDeletesControlsByCell() {
    auto board = CreateBoard(1, 1, false);
    GiveControls(*board);
    board->RotorAt(1, 1)->TurnForward();  // (1,1) now holds the piece of (2,1), (1,2) that of (1,1)
    DeletedControls.clear();
    board.reset();
    // Grid 1 has 4 * 6 = 24 tiles with an Image, a Picture and a Frame each, which makes 72.
    QCOMPARE(DeletedControls.size(), size_t{72});
    std::vector<std::string> firstCells(DeletedControls.begin(), DeletedControls.begin() + 9);
    // A turn moves Image and Picture with the piece but leaves Frame in its slot, so (1,1) deletes
    // I21 and P21 together with its own F11, and (1,2) deletes I11, P11 and F12.
    std::vector<std::string> wanted{"I21", "P21", "F11", "I11", "P11", "F12", "I13", "P13", "F13"};
    QVERIFY(firstCells == wanted);
    QCOMPARE(std::set<std::string>(DeletedControls.begin(), DeletedControls.end()).size(), size_t{72});
  }
};

QTEST_GUILESS_MAIN(BoardsTest)
#include "boards_test.moc"
