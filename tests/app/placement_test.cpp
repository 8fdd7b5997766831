// The real main window with a real window manager (a suite registered with XCB): where
// each window position mode puts it, and where the dialogs and messages it opens stand.
// Numbers worked out by hand from the frame in common/xcbframe.h.
//
// The window of the first game (Squares 4 x 6 at FISHSIZE 40, BORDERSIZE 4) has a client
// of 327 x 278 (see tests/e2e/window_e2e.sh); it can be resized, so its frame has the
// grip below it: 329 x 303.
#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QtTest>

#include "app_fixture.h"
#include "common/testkit.h"
#include "common/xcbframe.h"
#include "store/session.h"

using namespace xcbframe;

namespace {

// The main window's frame at (300, 200) has its client area, below the border, the title
// bar and the menu bar, at (301, 200 + 20 + 19) = (301, 239); its dialogs go 6 pixels
// inside that, to (307, 245). (The grip below the frame, which makes it 4 pixels taller,
// moves nothing.)
const QPoint Anchor(307, 245);

std::vector<std::string> At300x200() {
  auto settings = QuietSettings();
  settings.push_back("WINPOS=2");
  settings.push_back("LEFT=300");
  settings.push_back("TOP=200");
  return settings;
}

std::vector<std::string> PictureGameAt300x200() {
  auto settings = At300x200();
  settings.push_back("JIG=pic1.bmp");
  settings.push_back("JIGNAME=Mountain lake 4x6");
  settings.push_back("PIC1=Mountain lake~1~pic1.bmp");
  return settings;
}

}  // namespace

class AppPlacementTest : public QObject {
  Q_OBJECT

 private slots:
  void positionModes_data() {
    QTest::addColumn<std::string>("mode");
    QTest::addColumn<QPoint>("frame");
    QTest::newRow("0: top-left corner") << std::string("0") << QPoint(0, 0);
    // ((1280 - 329) / 2, (1024 - 303) / 2), halves truncated.
    QTest::newRow("1: centred, frame and all") << std::string("1") << QPoint(475, 360);
    QTest::newRow("2: where it was left") << std::string("2") << QPoint(123, 77);
    // Any other mode: the window's designed position.
    QTest::newRow("3: designed position") << std::string("3") << QPoint(304, 184);
    QTest::newRow("-1: designed position") << std::string("-1") << QPoint(304, 184);
  }
  void positionModes() {
    QFETCH(std::string, mode);
    QFETCH(QPoint, frame);
    auto settings = QuietSettings();
    settings.push_back("WINPOS=" + mode);
    settings.push_back("LEFT=123");
    settings.push_back("TOP=77");
    TGameFolder folder(settings);
    QVERIFY(folder.Open());
    TPuz1 w;
    w.show();
    QVERIFY(WaitFramed(&w));
    QCOMPARE(w.frameGeometry(), QRect(frame, QSize(329, 303)));
    QCOMPARE(w.geometry(), QRect(frame + QPoint(Left, Top), QSize(327, 278)));
  }

  // Every modal dialog the main window opens has its frame at the window's anchor.
  void dialogsStandAtTheAnchor_data() {
    QTest::addColumn<bool>("pictures");
    QTest::addColumn<QString>("item");    // the menu command that opens it
    QTest::addColumn<QString>("dialog");  // its object name
    QTest::newRow("options") << false << "OptionsItem"
                             << "OptForm";
    QTest::newRow("about box") << false << "AboutItem"
                               << "AboutBox";
    QTest::newRow("puzzle properties") << false << "CreatePuzzleItem"
                                       << "PuzprefsDlg";
    QTest::newRow("confirmation") << false << "NewGameItem"
                                  << "MsgDlg";
    QTest::newRow("best results") << false << "BestResultsItem"
                                  << "BestDlg";
    QTest::newRow("game code") << false << "EnterCodeItem"
                               << "CodeDlg";
    QTest::newRow("select game") << true << "SelectGameItem"
                                 << "JigsDlg";
    QTest::newRow("add picture") << true << "AddpictureItem"
                                 << "AddJigDlg";
  }
  void dialogsStandAtTheAnchor() {
    QFETCH(bool, pictures);
    QFETCH(QString, item);
    QFETCH(QString, dialog);
    TGameFolder folder(pictures ? PictureGameAt300x200() : At300x200());
    if (pictures) QVERIFY(QFile::copy(QStringLiteral(TORVANE_GAME_DIR "/pic1.bmp"), folder.Path("pic1.bmp")));
    QVERIFY(folder.Open());
    TPuz1 w;
    w.show();
    QVERIFY(WaitFramed(&w));
    QCOMPARE(w.frameGeometry().topLeft(), QPoint(300, 200));
    QCOMPARE(Session().PictureMode, pictures);
    // A game in progress and turned, so that a second New game asks first.
    if (dialog == "MsgDlg") {
      w.Menus().Item("NewGameItem")->trigger();
      w.RotorClick(RotorButton(w, 1, 1), Qt::LeftButton);
    }
    // An empty clipboard: the code is asked for.
    if (dialog == "CodeDlg") QGuiApplication::clipboard()->clear();

    QRect frame, client;
    testkit::WhenModalNamed(dialog, [&](QWidget* d) {
      if (WaitFramed(d)) {
        frame = d->frameGeometry();
        client = d->geometry();
      }
      static_cast<QDialog*>(d)->reject();
    });
    w.Menus().Item(qPrintable(item))->trigger();
    QCOMPARE(frame.topLeft(), Anchor);
    QCOMPARE(client.topLeft(), Anchor + QPoint(Left, Top));
    // Below the main window's title bar and menu bar, not over them.
    QVERIFY(frame.top() > w.geometry().top() + MenuBar);
  }

  // The builder's command menu opens with its frame's corner on the centre of the rotor
  // button clicked. The board panel starts 4 + 40 pixels right of the client's left edge
  // (the margin strip and a border cell) and 40 below its top; button (r, c) stands at
  // ((c - 1) * 40 + 30, (r - 1) * 40 + 30) in it, 19 pixels square, so its centre is 9
  // pixels further: (1, 1) at (301 + 44 + 39, 239 + 40 + 39) = (384, 318), (3, 5) at
  // (301 + 44 + 199, 239 + 40 + 119) = (544, 398).
  void theBuilderMenuOpensOnTheButtonsCentre_data() {
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("col");
    QTest::addColumn<QPoint>("corner");
    QTest::newRow("button 1, 1") << 1 << 1 << QPoint(384, 318);
    QTest::newRow("button 3, 5") << 3 << 5 << QPoint(544, 398);
  }
  void theBuilderMenuOpensOnTheButtonsCentre() {
    QFETCH(int, row);
    QFETCH(int, col);
    QFETCH(QPoint, corner);
    TGameFolder folder(At300x200());
    QVERIFY(folder.Open());
    TPuz1 w;
    w.StartGame(9, 1, {.Builder = true, .Puzzle = {.Category = "Test", .Name = "Menu"}});
    w.show();
    QVERIFY(WaitFramed(&w));
    QCOMPARE(w.frameGeometry(), QRect(300, 200, 329, 303));
    QCOMPARE(w.geometry().topLeft() + QPoint(0, MenuBar), QPoint(301, 239));

    QRect frame;
    testkit::WhenModalNamed("BldMnuDlg", [&](QWidget* d) {
      if (WaitFramed(d)) frame = d->frameGeometry();
      static_cast<QDialog*>(d)->reject();
    });
    QTest::mouseClick(RotorButton(w, row, col), Qt::LeftButton);
    QTRY_VERIFY(!frame.isNull());
    QCOMPARE(frame.topLeft(), corner);
    const TScriptedAnswers leave(w);  // nothing to ask at the close
  }

  // The win message stands beside the window's frame, top-aligned with it: right of it
  // where the screen leaves room (the frame ends at 300 + 329 - 1 = 628, the message
  // starts 8 pixels after), else left of it, ending 8 pixels before 900.
  void theWinMessageStandsBesideTheWindow_data() {
    QTest::addColumn<int>("left");
    QTest::addColumn<bool>("right");
    QTest::newRow("right of it") << 300 << true;
    QTest::newRow("left of it") << 900 << false;
  }
  void theWinMessageStandsBesideTheWindow() {
    QFETCH(int, left);
    QFETCH(bool, right);
    auto settings = At300x200();
    settings.push_back("LEFT=" + std::to_string(left));
    TGameFolder folder(settings);
    QVERIFY(folder.Open());
    TPuz1 w;
    w.show();
    QVERIFY(WaitFramed(&w));
    QCOMPARE(w.frameGeometry(), QRect(left, 200, 329, 303));
    OneTurnFromOrdered(w, 1, 1);

    QRect frame;
    testkit::WhenModalNamed("MsgDlg", [&](QWidget* d) {
      if (WaitFramed(d)) frame = d->frameGeometry();
      static_cast<QDialog*>(d)->reject();
    });
    QTest::mouseClick(RotorButton(w, 1, 1), Qt::LeftButton);
    QTRY_VERIFY(!frame.isNull());
    QCOMPARE(frame.topLeft(), right ? QPoint(637, 200) : QPoint(892 - frame.width(), 200));
    QVERIFY(!frame.intersects(w.frameGeometry()));
    QVERIFY(QRect(QPoint(0, 0), Screen).contains(frame));
  }
};

QTEST_MAIN(AppPlacementTest)
#include "placement_test.moc"
