// The zoom steps and the zooms chosen from a window's room and the screen.
#include "ui/zoom.h"

#include <QtTest>

namespace {

// A window like the game's: a board growing with the zoom between fixed bars.
QSize WindowAt(int percent, QSize board, int bars) {
  return {board.width() * percent / 100, board.height() * percent / 100 + bars};
}

}  // namespace

class ZoomTest : public QObject {
  Q_OBJECT

 private slots:
  void steps_data() {
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("up");
    QTest::addColumn<int>("down");
    QTest::newRow("designed") << 100 << 125 << 100;
    QTest::newRow("a step") << 150 << 175 << 125;
    QTest::newRow("between steps") << 137 << 150 << 125;
    QTest::newRow("past 200 by fifties") << 200 << 250 << 175;
    QTest::newRow("largest") << 400 << 400 << 350;
    QTest::newRow("a fitted zoom past the end") << 403 << 403 << 400;
  }
  void steps() {
    QFETCH(int, from);
    QFETCH(int, up);
    QFETCH(int, down);
    QCOMPARE(ZoomStepUp(from), up);
    QCOMPARE(ZoomStepDown(from), down);
  }

  void fit_data() {
    QTest::addColumn<QSize>("room");
    QTest::addColumn<int>("zoom");
    // A 300 x 200 board with 40 pixels of bars.
    QTest::newRow("exactly the designed size") << QSize(300, 240) << 100;
    QTest::newRow("smaller than designed") << QSize(200, 100) << 100;
    QTest::newRow("the height decides") << QSize(2000, 440) << 200;
    QTest::newRow("the width decides") << QSize(449, 2000) << 149;
    QTest::newRow("no end of room") << QSize(9000, 9000) << 400;
  }
  void fit() {
    QFETCH(QSize, room);
    QFETCH(int, zoom);
    QCOMPARE(FitZoom([](int p) { return WindowAt(p, {300, 200}, 40); }, room), zoom);
  }

  void automatic_data() {
    QTest::addColumn<QSize>("board");
    QTest::addColumn<QSize>("screen");
    QTest::addColumn<int>("zoom");
    // Half of 1024 is 512; less the bars 472 for the board.
    QTest::newRow("4x6 on 1280x1024") << QSize(327, 239) << QSize(1280, 1024) << 200;
    QTest::newRow("6x8 on 1280x1024") << QSize(413, 319) << QSize(1280, 1024) << 150;
    QTest::newRow("6x8 on 1366x768") << QSize(413, 319) << QSize(1366, 768) << 100;
    QTest::newRow("4x6 on 3840x2160") << QSize(327, 239) << QSize(3840, 2160) << 400;
    // Half the height would make it too wide for the screen.
    QTest::newRow("a narrow screen") << QSize(327, 239) << QSize(500, 1024) << 150;
  }
  void automatic() {
    QFETCH(QSize, board);
    QFETCH(QSize, screen);
    QFETCH(int, zoom);
    QCOMPARE(AutoZoom([&](int p) { return WindowAt(p, board, 39); }, screen), zoom);
  }
};

QTEST_MAIN(ZoomTest)
#include "zoom_test.moc"
