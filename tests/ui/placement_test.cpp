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
    // A window without a menu bar: 6 pixels inside its client area.
    QCOMPARE(MessageAnchor(&w), QPoint(208, 177));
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
    QCOMPARE(w.frameGeometry().topLeft(), QPoint(464, 404));
    QCOMPARE(w.geometry().topLeft(), QPoint(465, 424));
  }

  // A main window at (300, 200): its client area starts under the 1-pixel border, the
  // 19-pixel title bar and the 19-pixel menu bar, so its messages go to
  // (300 + 2 + 6, 200 + 21 + 19 + 6) = (308, 246), 7 pixels below the menu bar, over
  // nothing of the main window's frame.
  void messagesOfAMainWindow() {
    QMainWindow main;
    main.menuBar()->addMenu("&Game");
    main.setFixedSize(327, 278);
    main.move(300, 200);
    main.show();
    QVERIFY(WaitFramed(&main));
    QCOMPARE(main.frameGeometry(), QRect(300, 200, 329, 299));
    QCOMPARE(main.menuBar()->height(), MenuBar);
    QCOMPARE(MessageAnchor(&main), QPoint(308, 246));

    QRect frame, client;
    fixture::WhenMessageOpen([&](TMsgDlg* dlg) {
      if (!WaitFramed(dlg)) return;
      frame = dlg->frameGeometry();
      client = dlg->geometry();
      dlg->BitBtn1->click();
    });
    QVERIFY(ShowMessageDialog(MessageAnchor(&main), TMsgKind::Confirmation,
                              "A game is in progress.~Do you want to abandon it?"));
    QCOMPARE(frame.topLeft(), QPoint(308, 246));
    QCOMPARE(client.topLeft(), QPoint(309, 266));
    QCOMPARE(frame.size(), client.size() + Decoration);
  }
};

QTEST_MAIN(PlacementTest)
#include "placement_test.moc"
