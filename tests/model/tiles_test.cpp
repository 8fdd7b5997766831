// Tiles and rotors: what a turn does to the contents of a ring, and what it leaves alone.
#include <QtTest>

#include "common/freshsession.h"
#include "model/board.h"
#include "model/random.h"
#include "model_fixture.h"
#include "store/sessioncore.h"

using namespace fixture;

namespace {

// A standalone ring of n tiles in one row; tile i holds piece i+1 and its own controls.
struct TLooseRing {
  // Owns the tiles that the rotor points to. Each tile is allocated separately, so its address
  // stays the same when this vector grows and the raw pointers in rotor.Tiles remain valid.
  std::vector<std::unique_ptr<TPnt>> tiles;
  // Three per tile in the order Image, Picture, Frame, so tile i has entries 3i to 3i+2.
  std::vector<std::unique_ptr<TNamedControl>> controls;
  TBtn rotor{1, 1};

  explicit TLooseRing(int n) {
    for (int i = 0; i < n; ++i) {
      auto tile = std::make_unique<TPnt>(i + 1, 1, i + 1);
      for (TControl** field : {&tile->Image, &tile->Picture, &tile->Frame}) {
        controls.push_back(std::make_unique<TNamedControl>(""));
        *field = controls.back().get();
      }
      // The raw pointer has to be taken before the move below, which leaves tile null.
      rotor.Tiles.push_back(tile.get());
      tiles.push_back(std::move(tile));
    }
  }
  // The piece numbers in ring order, e.g. "4123".
  std::string Pieces() const {
    std::string s;
    // Reads the slots in ring order, so the first digit is the piece now in slot 1. The digits run
    // together, which stays readable only up to nine tiles.
    for (const auto& t : tiles) s += std::to_string(t->Value);
    return s;
  }
  // Entry i belongs to slot i, so two snapshots can be compared slot by slot.
  std::vector<TContent> Contents() const {
    std::vector<TContent> all;
    for (const auto& t : tiles) all.push_back(ContentOf(*t));
    return all;
  }
};

}  // namespace

// The first tests turn hand-built rings or swap loose tiles; the last two turn rotors on whole
// boards, where rings can share tiles.
class TilesTest : public QObject {
  Q_OBJECT
  TFreshSession FSession;  // a new one per test

 private slots:
  // Qt Test calls this before every test function and again for each data row.
  void init() {
    FSession.Renew();
    ResetModel();
  }

  void createdTileHoldsItsOwnPiece() {
    TPnt tile(3, 2, 7);
    QCOMPARE(tile.X, 3);
    QCOMPARE(tile.HomeX, 3);
    QCOMPARE(tile.Y, 2);
    QCOMPARE(tile.HomeY, 2);
    QCOMPARE(tile.Value, 7);
    QVERIFY(!tile.Image && !tile.Picture && !tile.Frame);
  }

  void swapExchangesContentOnly() {
    TNamedControl ia(""), pa(""), fa(""), ib(""), pb(""), fb("");
    TPnt a(1, 1, 1), b(2, 3, 3);
    a.Image = &ia, a.Picture = &pa, a.Frame = &fa;
    b.Image = &ib, b.Picture = &pb, b.Frame = &fb;
    TContent contentA = ContentOf(a), contentB = ContentOf(b);

    SwapTiles(a, b);
    QVERIFY(ContentOf(a) == contentB);
    QVERIFY(ContentOf(b) == contentA);
    QCOMPARE(a.Frame, &fa);
    QCOMPARE(b.Frame, &fb);
    QCOMPARE(a.X, 1);
    QCOMPARE(b.Y, 3);

    // By now a holds what b had, so a swap with itself must leave contentB in place.
    SwapTiles(a, a);
    QVERIFY(ContentOf(a) == contentB);
  }

  void turnsOfARing_data() {
    QTest::addColumn<int>("size");
    QTest::addColumn<QString>("forward");
    QTest::addColumn<QString>("back");
    QTest::newRow("empty") << 0 << ""
                           << "";
    QTest::newRow("one tile") << 1 << "1"
                              << "1";
    QTest::newRow("two tiles") << 2 << "21"
                               << "21";
    // Forward moves each piece one slot on and the last to the front, 1234 to 4123; back moves the
    // first to the end, 2341.
    QTest::newRow("four tiles") << 4 << "4123"
                                << "2341";
    QTest::newRow("eight tiles") << 8 << "81234567"
                                 << "23456781";
  }

  void turnsOfARing() {
    QFETCH(int, size);
    QFETCH(QString, forward);
    QFETCH(QString, back);
    {
      TLooseRing ring(size);
      ring.rotor.TurnForward();
      QCOMPARE(QString::fromStdString(ring.Pieces()), forward);
    }
    {
      // A new ring, so the back turn starts from the original order instead of undoing the forward
      // one.
      TLooseRing ring(size);
      ring.rotor.TurnBack();
      QCOMPARE(QString::fromStdString(ring.Pieces()), back);
    }
  }

  // Controls travel with their pieces; slots keep their place and frame.
  void turnsMoveWholeContentsAndUndo() {
    for (int n = 1; n <= 8; ++n) {
      TLooseRing ring(n);
      const std::vector<TContent> start = ring.Contents();
      std::vector<TControl*> frames;
      for (const auto& t : ring.tiles) frames.push_back(t->Frame);

      ring.rotor.TurnForward();
      for (int i = 0; i < n; ++i) {
        // Slot i now holds what the slot before it held. Adding n keeps the index from going
        // negative: with n = 4, slot 0 takes (0 + 3) % 4 = 3.
        QVERIFY(ContentOf(*ring.tiles[i]) == start[(i + n - 1) % n]);
        QCOMPARE(ring.tiles[i]->Frame, frames[i]);
        QCOMPARE(ring.tiles[i]->X, i + 1);
        QCOMPARE(ring.tiles[i]->Y, 1);
      }
      ring.rotor.TurnBack();
      QVERIFY(ring.Contents() == start);

      // As many turns as tiles bring everything full circle: 123, 312, 231, 123.
      for (int i = 0; i < n; ++i) ring.rotor.TurnForward();
      QVERIFY2(ring.Contents() == start, qPrintable(QString("forward, n = %1").arg(n)));
      for (int i = 0; i < n; ++i) ring.rotor.TurnBack();
      QVERIFY2(ring.Contents() == start, qPrintable(QString("back, n = %1").arg(n)));
    }
  }

  // Where one forward turn of rotor (1,1) sends the pieces of the four tiles
  // (1,1), (1,2), (2,1), (2,2) on the first grid.
  void forwardTurnOnBoards_data() {
    QTest::addColumn<int>("game");
    QTest::addColumn<QString>("destinations");
    QTest::newRow("square ring") << 1 << "(1,2) (2,2) (1,1) (2,1)";
    // This ring crosses the square diagonally, (1,1) (1,2) (2,1) (2,2), while the one above goes
    // around it.
    QTest::newRow("swap ring") << 3 << "(1,2) (2,1) (2,2) (1,1)";
  }

  void forwardTurnOnBoards() {
    QFETCH(int, game);
    QFETCH(QString, destinations);
    auto board = CreateBoard(game, 1, false);
    board->RotorAt(1, 1)->TurnForward();
    // WhereIs takes a piece's home cell and gives the cell it is in now.
    std::string where = WhereIs(*board, 1, 1) + " " + WhereIs(*board, 1, 2) + " " + WhereIs(*board, 2, 1) +
                        " " + WhereIs(*board, 2, 2);
    QCOMPARE(QString::fromStdString(where), destinations);
  }

  // Any sequence of turns is undone by the opposite turns in reverse order, on
  // every kind of board, overlapping rings included.
  void randomTurnsAreUndoneByTheirInverse() {
    SetTestSeed(20261218);
    for (int game = 1; game <= 8; ++game) {
      auto board = CreateBoard(game, 3, false);
      GiveControls(*board);
      const std::vector<TContent> start = Contents(*board);
      struct TMove {
        TBtn* rotor;
        bool forward;
      };
      std::vector<TMove> moves;
      // Rotors without tiles are skipped and do not count, so the loop ends only if the board has
      // at least one ring.
      while (moves.size() < 400) {
        TBtn* rotor = board->RotorAt(1 + Random(board->Rows), 1 + Random(board->Cols));
        if (rotor->Count() == 0) continue;
        moves.push_back({rotor, Random(2) == 0});
        moves.back().forward ? rotor->TurnForward() : rotor->TurnBack();
      }
      // Without this check, turns that did nothing at all would pass the test.
      QVERIFY(Contents(*board) != start);
      // The last turn is undone first, because turns of rings that share a tile give different
      // results in a different order.
      for (auto it = moves.rbegin(); it != moves.rend(); ++it)
        it->forward ? it->rotor->TurnBack() : it->rotor->TurnForward();
      QVERIFY2(Contents(*board) == start, qPrintable(QString("game %1").arg(game)));
    }
  }
};

QTEST_GUILESS_MAIN(TilesTest)
#include "tiles_test.moc"
