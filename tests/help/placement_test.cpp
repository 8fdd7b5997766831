// The help window's size and place, and the about box's place, with a real window
// manager (a suite registered with XCB). HLPWNDWDTH x HLPWNDHGHT, with the additions on
// larger screens, is the window's outer size: its frame. Numbers worked out by hand from
// the frame in common/xcbframe.h: the client is 2 pixels narrower and 21 lower than the
// frame, and starts 1 pixel right of and 20 below its top-left corner.
#include "common/xcbframe.h"
#include "dialogs/aboutbox.h"
#include "dialogs/helpform.h"
#include "help_fixture.h"
#include "ui/ctls.h"

using namespace help;
using namespace xcbframe;

namespace {

std::vector<std::string> Sizes(QSize base, QSize extra) {
  return With(Entries(),
              {"HLPWNDWDTH=" + std::to_string(base.width()), "HLPWNDHGHT=" + std::to_string(base.height()),
               "HLPWND_KX=" + std::to_string(extra.width()), "HLPWND_KY=" + std::to_string(extra.height())});
}

}  // namespace

class HelpPlacementTest : public QObject {
  Q_OBJECT

 private slots:
  // The window decides its size for the screen it is given and centres its frame there.
  void outerSizeAndPlace_data() {
    QTest::addColumn<QSize>("screen");
    QTest::addColumn<QSize>("base");
    QTest::addColumn<QSize>("extra");
    QTest::addColumn<QRect>("frame");
    // (800 - 790) / 2 = 5, (600 - 550) / 2 = 25.
    QTest::newRow("800x600: both additions")
        << QSize(800, 600) << QSize(600, 400) << QSize(190, 150) << QRect(5, 25, 790, 550);
    QTest::newRow("790x600: height only")
        << QSize(790, 600) << QSize(600, 400) << QSize(190, 150) << QRect(95, 25, 600, 550);
    QTest::newRow("800x590: width only")
        << QSize(800, 590) << QSize(600, 400) << QSize(190, 150) << QRect(5, 95, 790, 400);
    QTest::newRow("640x480: neither")
        << QSize(640, 480) << QSize(600, 400) << QSize(190, 150) << QRect(20, 40, 600, 400);
    // The shipped sizes on this display: 640 + 160 by 500 + 80, at (1280 - 800) / 2 = 240,
    // (1024 - 580) / 2 = 222. Taken as the client size it was 802 x 601 outside.
    QTest::newRow("shipped sizes") << Screen << QSize(640, 500) << QSize(160, 80)
                                   << QRect(240, 222, 800, 580);
    // 800 x 620 asked for: the frame is cut to the screen, so the buttons stay on it.
    QTest::newRow("larger than the screen")
        << QSize(800, 600) << QSize(640, 500) << QSize(160, 120) << QRect(0, 0, 800, 600);
  }
  void outerSizeAndPlace() {
    QFETCH(QSize, screen);
    QFETCH(QSize, base);
    QFETCH(QSize, extra);
    QFETCH(QRect, frame);
    TGameFolder folder(Sizes(base, extra));
    THelpForm form(nullptr, false, screen == Screen ? QSize() : screen);
    form.show();
    QVERIFY(WaitFramed(&form));
    QCOMPARE(form.frameGeometry(), frame);
    QCOMPARE(form.geometry(), frame.adjusted(Left, Top, -Right, -Bottom));
    QCOMPARE(form.minimumSize(), form.maximumSize());
    // The band and the row still span the client.
    QCOMPARE(form.BP->geometry(), QRect(0, form.height() - 42, form.width(), 42));
    QCOMPARE(form.BBP->geometry().bottom() + 1, form.BP->y());
  }

  // Opened over a window of the game, and as the only window of the help-only start.
  void shownFromTheGameAndAlone_data() {
    QTest::addColumn<bool>("alone");
    QTest::newRow("over the game") << false;
    QTest::newRow("help-only start") << true;
  }
  void shownFromTheGameAndAlone() {
    QFETCH(bool, alone);
    TGameFolder folder(Sizes(QSize(640, 500), QSize(160, 80)));
    QWidget game;
    game.setFixedSize(327, 278);
    if (!alone) {
      game.move(300, 200);
      game.show();
      QVERIFY(WaitFramed(&game));
    }
    QRect frame;
    if (alone) {
      THelpForm form(nullptr, true);
      form.show();
      QVERIFY(WaitFramed(&form));
      frame = form.frameGeometry();
    } else {
      WhenModalNamed("HelpForm", [&](QWidget* w) {
        if (WaitFramed(w)) frame = w->frameGeometry();
        w->close();
      });
      ShowHelp();
    }
    QCOMPARE(frame, QRect(240, 222, 800, 580));
  }

  void aboutBoxStandsAtItsPoint() {
    TGameFolder folder(Entries());
    QRect frame, client;
    WhenModalNamed("AboutBox", [&](QWidget* w) {
      if (WaitFramed(w)) {
        frame = w->frameGeometry();
        client = w->geometry();
      }
      w->close();
    });
    ShowAboutBox(QPoint(464, 404));
    QCOMPARE(frame.topLeft(), QPoint(464, 404));
    QCOMPARE(client.topLeft(), QPoint(465, 424));
  }
};

QTEST_MAIN(HelpPlacementTest)
#include "placement_test.moc"
