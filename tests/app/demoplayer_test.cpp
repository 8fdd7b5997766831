// The player's sign to stop a demonstration, in the program's event stream: the play
// layer's demo player on the desktop's timers, watched by the window's stop sign.
#include <QtTest>

#include "app/demostop.h"
#include "app/qtplay.h"
#include "play/play_fixture.h"

namespace {

// Counts the events that reach it.
class TEventCounter : public QObject {
 public:
  int Count = 0;
  bool event(QEvent*) override {
    ++Count;
    return true;
  }
};

int Ends(const playfix::TFakeView& view) {
  return int(std::count(view.Log.begin(), view.Log.end(), std::string("demo ended")));
}

}  // namespace

class DemoStopTest : public QObject {
  Q_OBJECT

 private slots:
  void theSignIsSwallowedAndEndsTheDemoOnceItsEventIsDone() {
    playfix::TFakeView view;
    playfix::TScriptedAsker asker;
    playfix::TFakeWorker worker;
    TQtPlayTimers timers;
    TPlay play(view, asker, timers, worker, [] { return std::int64_t(0); }, {0, 0, 10});
    TEventCounter stopArea, bystander;
    TDemoStopSign sign(play, [&](const QObject* receiver, const QEvent& event) {
      return receiver == &stopArea && event.type() == QEvent::User;
    });
    play.Start(playfix::Numbered(1, 1, 3), TStartKind::Demo);
    play.StartDemo();
    QTRY_VERIFY_WITH_TIMEOUT(play.Game().Counter() >= 2, 5000);

    // An event for anything else passes on; the sign itself is swallowed, and the board
    // is put back only once the event that gave it is done.
    QEvent event(QEvent::User);
    QCoreApplication::sendEvent(&bystander, &event);
    QCOMPARE(bystander.Count, 1);
    QVERIFY(play.Demo().Ticking());
    QCoreApplication::sendEvent(&stopArea, &event);
    QCOMPARE(stopArea.Count, 0);
    QVERIFY(!play.Demo().Ticking());
    QVERIFY(play.Demo().Running());
    QCOMPARE(Ends(view), 0);
    QTRY_VERIFY_WITH_TIMEOUT(!play.Demo().Running(), 2000);
    QCOMPARE(Ends(view), 1);

    // Once it is over the sign is no longer looked at, and nothing more comes.
    QCoreApplication::sendEvent(&stopArea, &event);
    QCOMPARE(stopArea.Count, 1);
    QTest::qWait(50);
    QCOMPARE(Ends(view), 1);
  }
};

QTEST_GUILESS_MAIN(DemoStopTest)
#include "demoplayer_test.moc"
