// The demo player on its own, with a host that records what it is asked to show:
// the phases of every turn, the turn count and directions, and the end.
#include "app/demoplayer.h"

#include <QtTest>
#include <memory>
#include <vector>

#include "common/freshsession.h"
#include "common/sessionboards.h"
#include "model/board.h"
#include "model/random.h"
#include "store/encriptor.h"
#include "store/session.h"
#include "store/sessioncore.h"

namespace {

struct TShown {
  enum TWhat { HighlightOn, HighlightOff, TurnLeft, TurnRight, Finished } What;
  const TBtn* Rotor = nullptr;
};

// Counts the events that reach it.
class TEventCounter : public QObject {
 public:
  int Count = 0;
  bool event(QEvent*) override {
    ++Count;
    return true;
  }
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
  // The stop sign of these tests: a user event sent to the board's stand-in.
  bool StopsDemo(const QObject* receiver, const QEvent& event) const override {
    return receiver == &StopArea && event.type() == QEvent::User;
  }

  std::vector<TShown> Shown;
  TEventCounter StopArea;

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

  // However the player stops it, in whichever phase, the demonstration ends exactly
  // once, and no tick of it comes after.
  void aStopEndsTheDemoOnceAndNoTickFollows_data() {
    QTest::addColumn<bool>("bySign");
    QTest::addColumn<int>("shownBefore");
    QTest::newRow("command, before the first turn") << false << 0;
    QTest::newRow("command, rotor chosen") << false << 1;
    QTest::newRow("command, after some turns") << false << 7;
    QTest::newRow("sign, before the first turn") << true << 0;
    QTest::newRow("sign, rotor chosen") << true << 1;
    QTest::newRow("sign, after some turns") << true << 8;
  }

  void aStopEndsTheDemoOnceAndNoTickFollows() {
    QFETCH(bool, bySign);
    QFETCH(int, shownBefore);
    TRecordingHost host(CreateBoard(1, 1, false));
    TDemoPlayer player(host);
    player.Prepare(true);
    player.Timer().setInterval(10);  // the 25 turns take a second: time to stop them
    player.Start();
    QTRY_VERIFY_WITH_TIMEOUT(int(host.Shown.size()) >= shownBefore, 5000);
    QVERIFY(player.Running());
    const size_t before = host.Shown.size();

    QEvent sign(QEvent::User);
    if (bySign) {
      // An event for anything else passes on; the sign itself is swallowed.
      TEventCounter bystander;
      QCoreApplication::sendEvent(&bystander, &sign);
      QCOMPARE(bystander.Count, 1);
      QVERIFY(player.Timer().isActive());
      QCoreApplication::sendEvent(&host.StopArea, &sign);
      QCOMPARE(host.StopArea.Count, 0);
      QVERIFY(!player.Timer().isActive());
      // The board is put back only once the event that gave the sign is done.
      QCOMPARE(host.Shown.size(), before);
      QTRY_VERIFY_WITH_TIMEOUT(!player.Running(), 2000);
    } else {
      player.Interrupt();
    }
    QVERIFY(!player.Running());
    QCOMPARE(host.Shown.size(), before + 1);
    QCOMPARE(host.Shown.back().What, TShown::Finished);
    QVERIFY(!player.Timer().isActive());

    // Nothing more: no tick, no second end, and a later sign is no longer looked at.
    const int reached = host.StopArea.Count;
    QCoreApplication::sendEvent(&host.StopArea, &sign);
    QCOMPARE(host.StopArea.Count, reached + 1);
    player.Interrupt();
    QTest::qWait(50);
    QCOMPARE(host.Shown.size(), before + 1);
  }

  // The next start forgets a stop asked for the demonstration before it.
  void aNewStartForgetsAStopOfTheOldBoard() {
    TRecordingHost host(CreateBoard(1, 1, false));
    TDemoPlayer player(host);
    player.Prepare(true);
    player.Timer().setInterval(10);
    player.Start();
    QEvent sign(QEvent::User);
    QCoreApplication::sendEvent(&host.StopArea, &sign);
    QCOMPARE(host.StopArea.Count, 0);
    player.Prepare(true);  // a new demonstration is put up before the stop is carried out
    player.Start();
    QTRY_VERIFY_WITH_TIMEOUT(host.Shown.size() >= 6, 5000);
    QVERIFY(player.Running());
    for (const TShown& shown : host.Shown) QVERIFY(shown.What != TShown::Finished);
    player.Stop();
  }
};

QTEST_GUILESS_MAIN(DemoPlayerTest)
#include "demoplayer_test.moc"
