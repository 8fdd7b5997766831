// Where windows stand with a real window manager (a suite registered with XCB): the frame
// of the display, frames put at a point in every state a window can be in, and the
// message dialog at the anchor a main window gives it. Every expected number is worked
// out by hand from the frame in common/xcbframe.h.
#include "ui/placement.h"

#include <QMainWindow>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QtTest>

#include "common/freshsession.h"
#include "common/xcbframe.h"
#include "ui/imagelist.h"
#include "ui/msgdlg.h"
#include "ui/uitext.h"
#include "ui_fixture.h"

using namespace xcbframe;

class PlacementTest : public QObject {
  Q_OBJECT
  TFreshSession FSession;

 private slots:
  void initTestCase() {
    fixture::UseTexts();
    fixture::UseSizes(fixture::ShippedSizes);
    PublishImageLists();
  }

  // The numbers of every other test stand on this frame.
  void theDisplaysFrame() {
    QWidget w;
    w.setFixedSize(200, 100);
    w.move(200, 150);
    w.show();
    QVERIFY(WaitFramed(&w));
    QCOMPARE(w.frameGeometry(), QRect(200, 150, 202, 121));
    QCOMPARE(w.geometry(), QRect(201, 170, 200, 100));
    QCOMPARE(w.screen()->availableGeometry(), QRect(QPoint(0, 0), Screen));
    // A window without a menu bar: 6 pixels inside its client area, (201 + 6, 170 + 6).
    QCOMPARE(MessageAnchor(&w), QPoint(207, 176));
  }

  // A window that already has its platform window when it is placed, and is resized
  // after that, is where Qt takes the point for the client's: the frame would stand a
  // title bar higher. The frame comes to the point before and after it is shown.
  void frameAtThePoint_data() {
    QTest::addColumn<QString>("state");
    QTest::newRow("new window") << "new";
    QTest::newRow("platform window made, then resized") << "made";
    QTest::newRow("on the screen") << "shown";
  }
  void frameAtThePoint() {
    QFETCH(QString, state);
    QWidget w;
    w.setFixedSize(200, 100);
    if (state == "made") {
      w.winId();
      w.setFixedSize(210, 110);
    }
    if (state == "shown") {
      w.move(30, 40);
      w.show();
      QVERIFY(WaitFramed(&w));
    }
    PlaceFrameAt(&w, QPoint(464, 404));
    w.show();
    QVERIFY(WaitFramed(&w));
    // Qt learns the client's and the frame's positions from separate window manager
    // events: on a loaded display the second may come a moment after the first.
    QTRY_COMPARE(w.frameGeometry().topLeft(), QPoint(464, 404));
    QTRY_COMPARE(w.geometry().topLeft(), QPoint(465, 424));
  }

  // A 300 x 200 frame beside a window's frame at (500, 400) of 200 x 100, 8 pixels apart,
  // on the 1280 x 1024 screen or on a part of it.
  void frameBeside_data() {
    QTest::addColumn<QRect>("beside");
    QTest::addColumn<QRect>("area");
    QTest::addColumn<QPoint>("expected");  // (-1, -1): nowhere
    const QRect window(500, 400, 200, 100), screen(QPoint(0, 0), Screen);
    QTest::newRow("right, top-aligned") << window << screen << QPoint(708, 400);
    // 700 + 8 + 300 is past 1000: left, at 500 - 8 - 300.
    QTest::newRow("left when the right is short") << window << QRect(0, 0, 1000, 1024) << QPoint(192, 400);
    // Right would end at 1007, past 999; left would start at 192, before 300: below, at 500 + 100 + 8.
    QTest::newRow("below when both sides are short")
        << window << QRect(300, 0, 700, 1024) << QPoint(500, 508);
    // Below a window whose right edge is the area's: moved left to 1100 - 300.
    QTest::newRow("below, moved left to stay on the area")
        << QRect(900, 400, 200, 100) << QRect(600, 0, 500, 1024) << QPoint(800, 508);
    // Beside a window low on the screen the top moves up to keep the whole frame on it.
    QTest::newRow("right, moved up") << QRect(500, 900, 200, 100) << screen << QPoint(708, 824);
    QTest::newRow("nowhere") << window << QRect(300, 300, 600, 300) << QPoint(-1, -1);
  }
  void frameBeside() {
    QFETCH(QRect, beside);
    QFETCH(QRect, area);
    QFETCH(QPoint, expected);
    const std::optional<QPoint> spot = FrameBeside(beside, QSize(300, 200), area, 8);
    QCOMPARE(spot.value_or(QPoint(-1, -1)), expected);
    if (spot) QVERIFY(!QRect(*spot, QSize(300, 200)).intersects(beside));
  }

  // A main window at (300, 200): its client area starts under the 1-pixel border, the
  // 19-pixel title bar and the 19-pixel menu bar, at (301, 239), so its messages go to
  // (301 + 6, 239 + 6) = (307, 245), 6 pixels below the menu bar, over nothing of the
  // main window's frame.
  void messagesOfAMainWindow() {
    QMainWindow main;
    main.menuBar()->addMenu("&Game");
    main.setFixedSize(327, 278);
    main.move(300, 200);
    main.show();
    QVERIFY(WaitFramed(&main));
    QCOMPARE(main.frameGeometry(), QRect(300, 200, 329, 299));
    QCOMPARE(main.menuBar()->height(), MenuBar);
    QCOMPARE(MessageAnchor(&main), QPoint(307, 245));

    QRect frame, client;
    fixture::WhenMessageOpen([&](TMsgDlg* dlg) {
      if (!WaitFramed(dlg)) return;
      frame = dlg->frameGeometry();
      client = dlg->geometry();
      dlg->BitBtn1->click();
    });
    QVERIFY(ShowMessageDialog(MessageAnchor(&main), TMsgKind::Confirmation,
                              "A game is in progress.~Do you want to abandon it?"));
    QCOMPARE(frame.topLeft(), QPoint(307, 245));
    QCOMPARE(client.topLeft(), QPoint(308, 265));
    QCOMPARE(frame.size(), client.size() + Decoration);
  }
};

QTEST_MAIN(PlacementTest)
#include "placement_test.moc"
