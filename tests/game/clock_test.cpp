// The game clock on a fake time source, and its m:ss text.
#include "game/clock.h"

#include <QtTest>

#include "game_fixture.h"

using gamefix::TFakeTime;

class ClockTest : public QObject {
  Q_OBJECT

 private slots:
  void runPauseStop() {
    TFakeTime time;
    TClock clock(time.Source());
    clock.Resume();  // nothing to resume before the first move
    time.Now += 700;
    QCOMPARE(clock.ElapsedMs(), 0);
    clock.Run();
    time.Now += 1200;
    QCOMPARE(clock.ElapsedMs(), 1200);
    clock.Pause();
    // A repeated Pause must keep the 1200 ms already counted; the 5000 ms spent paused are left
    // out, so the 300 ms after Resume give 1500.
    clock.Pause();
    time.Now += 5000;
    clock.Resume();
    time.Now += 300;
    QCOMPARE(clock.ElapsedMs(), 1500);
    clock.Stop();
    time.Now += 4000;
    QCOMPARE(clock.ElapsedMs(), 1500);
    // Pause and Resume must not wake a stopped clock. Run does, and it counts on from the held
    // time: 1500 + 100 = 1600.
    clock.Pause();
    clock.Resume();
    QCOMPARE(clock.State(), TClock::TState::Stopped);
    clock.Run();  // a move after the win, undoing it
    time.Now += 100;
    QCOMPARE(clock.ElapsedMs(), 1600);
    clock.Reset();
    QCOMPARE(clock.ElapsedMs(), 0);
    QCOMPARE(clock.State(), TClock::TState::Idle);
  }

  // A restored clock waits, paused, for the player; a source that jumps back takes
  // no time away.
  void restoreAndFaultySources() {
    TFakeTime time;
    TClock clock(time.Source());
    clock.Restore(83000, true);
    QCOMPARE(clock.State(), TClock::TState::Paused);
    time.Now += 10000;
    QCOMPARE(clock.ElapsedMs(), 83000);
    clock.Resume();
    time.Now += 2000;
    QCOMPARE(clock.ElapsedMs(), 85000);
    // The source now reads earlier than at Resume, so the current run counts as zero, not as a
    // negative span: the reading drops from 85000 to the restored 83000, and no lower.
    time.Now -= 50000;
    QCOMPARE(clock.ElapsedMs(), 83000);
    clock.Restore(0, false);
    QCOMPARE(clock.State(), TClock::TState::Idle);
    // A negative stored time becomes 0, while the paused flag still decides the state.
    clock.Restore(-20, true);
    QCOMPARE(clock.ElapsedMs(), 0);
    QCOMPARE(clock.State(), TClock::TState::Paused);
  }

  // Part seconds are cut off, not rounded, and minutes get a leading zero only once hours are
  // shown: 37230000 ms is 10 h, 20 min and 30 s.
  void format_data() {
    QTest::addColumn<qint64>("ms");
    QTest::addColumn<QString>("text");
    QTest::newRow("zero") << qint64(0) << "0:00";
    QTest::newRow("under a second") << qint64(999) << "0:00";
    QTest::newRow("one second") << qint64(1000) << "0:01";
    QTest::newRow("under a minute") << qint64(59999) << "0:59";
    QTest::newRow("a minute") << qint64(60000) << "1:00";
    QTest::newRow("ten minutes") << qint64(605000) << "10:05";
    QTest::newRow("under an hour") << qint64(3599999) << "59:59";
    QTest::newRow("an hour") << qint64(3600000) << "1:00:00";
    QTest::newRow("hours") << qint64(37230000) << "10:20:30";
    QTest::newRow("negative") << qint64(-5000) << "0:00";
  }

  void format() {
    QFETCH(qint64, ms);
    QFETCH(QString, text);
    QCOMPARE(QString::fromStdString(FormatClock(ms)), text);
  }

  // A running clock's display wakes once a second, just after the second has turned.
  void nextShownSecond_data() {
    QTest::addColumn<qint64>("ms");
    QTest::addColumn<qint64>("wait");
    QTest::newRow("at the start") << qint64(0) << qint64(1001);
    QTest::newRow("just after a second") << qint64(1001) << qint64(1000);
    QTest::newRow("mid-second") << qint64(61500) << qint64(501);
    QTest::newRow("just before a second") << qint64(59999) << qint64(2);
    QTest::newRow("negative") << qint64(-300) << qint64(1001);
  }
  void nextShownSecond() {
    QFETCH(qint64, ms);
    QFETCH(qint64, wait);
    QCOMPARE(MsToNextShownSecond(ms), wait);
    // Woken then, the display shows the next second.
    if (ms >= 0) QCOMPARE(FormatClock(ms + wait), FormatClock(ms + 1000 - ms % 1000));
  }

  void steadySourceMoves() {
    const std::int64_t before = SteadyMilliseconds();
    QTest::qWait(20);
    // The bound is below the 20 ms waited to allow for coarse timers, and there is no upper bound,
    // so a slow machine still passes.
    QVERIFY(SteadyMilliseconds() - before >= 15);
  }
};

QTEST_GUILESS_MAIN(ClockTest)
#include "clock_test.moc"
