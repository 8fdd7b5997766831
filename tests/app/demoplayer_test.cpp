// The demo player on its own, with a host that records what it is asked to show:
// the phases of every turn, the turn count and directions, and the end.
#include "app/demoplayer.h"

#include <QtTest>
#include <memory>
#include <vector>

#include "common/freshsession.h"
#include "model/board.h"
#include "model/random.h"
#include "store/encriptor.h"
#include "store/session.h"

namespace {

struct TShown {
  enum TWhat { HighlightOn, HighlightOff, TurnLeft, TurnRight, Finished } What;
  const TBtn* Rotor = nullptr;
};

class TRecordingHost : public TDemoHost {
 public:
  explicit TRecordingHost(std::unique_ptr<TBoard> board) : FBoard(std::move(board)) {}
  TBoard& DemoBoard() override { return *FBoard; }
  void HighlightDemoRotor(TBtn& rotor, bool on) override {
    Shown.push_back({on ? TShown::HighlightOn : TShown::HighlightOff, &rotor});
  }
  void PlayDemoTurn(TBtn& rotor, bool right) override {
    Shown.push_back({right ? TShown::TurnRight : TShown::TurnLeft, &rotor});
  }
  void DemoFinished() override { Shown.push_back({TShown::Finished}); }

  std::vector<TShown> Shown;

 private:
  std::unique_ptr<TBoard> FBoard;
};

}  // namespace

class DemoPlayerTest : public QObject {
  Q_OBJECT
  TFreshSession FSession;  // a new one per test

 private slots:
  void init() {
    FSession.Renew();
    SetTestSeed(11);
  }
  void cleanup() { SetTestSeed(std::nullopt); }

  void everyTurnIsChosenTurnedAndReleasedUntilTheBoardHasSeenEnough_data() {
    QTest::addColumn<int>("game");
    QTest::addColumn<int>("grid");
    QTest::addColumn<int>("turns");
    QTest::newRow("squares 4x6") << 1 << 1 << 4 * 6 + 1;
    QTest::newRow("hexagons 6x6") << 5 << 2 << 6 * 6 + 1;
    QTest::newRow("diagonals 6x8") << 8 << 3 << 6 * 8 + 1;
  }

  void everyTurnIsChosenTurnedAndReleasedUntilTheBoardHasSeenEnough() {
    QFETCH(int, game);
    QFETCH(int, grid);
    QFETCH(int, turns);
    TRecordingHost host(CreateBoard(game, grid, false));
    TDemoPlayer player(host);
    player.Prepare(true);
    player.Timer().setInterval(0);
    player.Start();
    QTRY_VERIFY_WITH_TIMEOUT(!player.Running(), 20000);

    // Highlight on, turn, highlight off for one rotor with a ring, turn after turn,
    // left first and then alternating. The end comes on the tick after the last
    // turn, in place of its release: the board is put back ordered anyway.
    const auto& shown = host.Shown;
    QCOMPARE(int(shown.size()), 3 * turns);
    for (int t = 0; t < turns; ++t) {
      const TShown& on = shown[3 * t];
      const TShown& turn = shown[3 * t + 1];
      const TShown& after = shown[3 * t + 2];
      QCOMPARE(on.What, TShown::HighlightOn);
      QVERIFY(on.Rotor->Count() > 0);
      QCOMPARE(turn.What, t % 2 == 0 ? TShown::TurnLeft : TShown::TurnRight);
      QCOMPARE(turn.Rotor, on.Rotor);
      QCOMPARE(after.What, t < turns - 1 ? TShown::HighlightOff : TShown::Finished);
      if (t < turns - 1) QCOMPARE(after.Rotor, on.Rotor);
    }
    QCOMPARE(player.Steps(), turns);
    QVERIFY(!player.Timer().isActive());
  }

  void aBoardWithoutRingsEndsAtTheFirstTick() {
    // A user puzzle whose rings are all gone from the data file (no store: none at all).
    TRecordingHost host(CreateBoard(9, 1, false));
    TDemoPlayer player(host);
    player.Prepare(true);
    player.Timer().setInterval(0);
    player.Start();
    QTRY_VERIFY_WITH_TIMEOUT(!player.Running(), 2000);
    QCOMPARE(host.Shown.size(), size_t(1));
    QCOMPARE(host.Shown[0].What, TShown::Finished);
    QVERIFY(!player.Timer().isActive());
  }
};

QTEST_GUILESS_MAIN(DemoPlayerTest)
#include "demoplayer_test.moc"
