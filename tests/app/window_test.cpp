// The main window's geometry, start-up settings and shutdown records.
#include <QMenuBar>
#include <QPointer>
#include <QRegularExpression>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QtTest>

#include "app_fixture.h"
#include "common/freshsession.h"
#include "common/testkit.h"
#include "model/random.h"
#include "store/configuration.h"
#include "store/session.h"
#include "store/sessioncore.h"
#include "ui/application.h"
#include "ui/imagelist.h"

// Drives the main window TPuz1 against a game folder made for each test and checks its geometry,
// what it stores on closing, how it rebuilds the board and which messages it shows. Each test
// first writes its settings into a TGameFolder and opens it, and only then builds the window,
// which takes its layout and state from them. Functions ending in _data supply the rows for the
// test of the same name. Tests that look at stored values close the window, then the game data,
// and only then read the data file back.
class WindowTest : public QObject {
  Q_OBJECT
  TFreshSession FSession;

 private slots:
  // Qt Test calls this before each data row, not once per function, so every row starts from the
  // same seed whatever ran before it.
  void init() { SetTestSeed(7); }
  // A failed check returns from the test body at once. Qt Test still calls this afterwards, so the
  // fixed seed is dropped here and not at the end of each test.
  void cleanup() { SetTestSeed(std::nullopt); }

  void boardAndWindowGeometry_data() {
    QTest::addColumn<int>("fishSize");
    QTest::addColumn<int>("grid");
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("cols");
    // Two sizes by three grids give six rows. Grid 1 is 4 rows by 6 columns, and the expected
    // counts in the test come from here, not from the window.
    for (int fish : {40, 36})
      for (auto [grid, rows, cols] : {std::tuple{1, 4, 6}, {2, 6, 6}, {3, 6, 8}})
        QTest::addRow("fish %d grid %d", fish, grid) << fish << grid << rows << cols;
  }

  void boardAndWindowGeometry() {
    QFETCH(int, fishSize);
    QFETCH(int, grid);
    QFETCH(int, rows);
    QFETCH(int, cols);
    auto settings = QuietSettings();
    settings.push_back("FISHSIZE=" + std::to_string(fishSize));
    settings.push_back("LASTLEVEL=" + std::to_string(grid));
    TGameFolder folder(settings);
    QVERIFY(folder.Open());
    TPuz1 w;
    w.show();
    const int p = fishSize, border = Session().Config.BorderSize;
    // Checked first because every figure below is a multiple of p.
    QCOMPARE(Session().CellPitch, p);

    // Frame, piece and button of tile / rotor (2, 3).
    auto* frame = w.Screen().BoardPanel()->findChild<TCustBvl*>(QStringLiteral("P_2_3"));
    auto* piece = w.Screen().BoardPanel()->findChild<QWidget*>(QStringLiteral("I_2_3"));
    auto* button = w.Screen().BoardPanel()->findChild<TCustBtn*>(QStringLiteral("B_2_3"));
    QVERIFY(frame && piece && button);
    // Indices count from 1, so tile (2, 3) starts two cells across and one down: (80, 40) at a
    // pitch of 40. The frame is 39 pixels wide there, which leaves a one-pixel gap before the next
    // one.
    QCOMPARE(frame->geometry(), QRect(2 * p, p, p - 1, p - 1));
    // Centres the 32-pixel piece in its cell: 4 pixels in at a pitch of 40, 2 at a pitch of 36.
    const int inset = (p - 32) / 2;
    QCOMPARE(piece->geometry(), QRect(2 * p + inset, p + inset, 32, 32));
    // The button's middle pixel falls in the gap between the frames. At a pitch of 40 it covers x
    // 110 to 128 with its middle at 119, just past the frame's last pixel at 118.
    QCOMPARE(button->geometry(), QRect(3 * p - 10, 2 * p - 10, 19, 19));
    // Every tile has its frame and piece; only inner lattice points have buttons.
    QVERIFY(w.Screen().BoardPanel()->findChild<QWidget*>(QStringLiteral("I_%1_%2").arg(rows).arg(cols)));
    QVERIFY(!w.Screen().BoardPanel()->findChild<QWidget*>(QStringLiteral("B_%1_1").arg(rows)));

    // The client area below the menu bar.
    const QSize client = ClientSize(&w);
    const int stb = w.statusBar()->height();
    // The two extra cells are the border columns left and right. Six columns at a pitch of 40 give
    // 320 - 1 pixels plus twice the border size.
    QCOMPARE(client.width(), p * (cols + 2) + 2 * border - 1);
    // The border size widens only the sides and has no part in the height: four rows at a pitch of
    // 40 give 239 pixels plus the status bar.
    QCOMPARE(client.height(), p * (rows + 2) + stb - 1);
    // Window coordinates include the menu bar, which the client size above leaves out, so its
    // height is added here.
    QCOMPARE(w.Screen().BoardPanel()->mapTo(&w, QPoint(0, 0)), QPoint(border + p, w.menuBar()->height() + p));
    QCOMPARE(w.Status().Text(TStatusPanel::Turns), QStringLiteral("0"));
    // The hint panel leaves 50 pixels of its width to the clock.
    QCOMPARE(w.findChild<QLabel*>(QStringLiteral("STB0"))->width(), (cols + 1) * p + border - 50);
    QCOMPARE(w.findChild<QLabel*>(QStringLiteral("STB2"))->width(), 50);

    // The border: rows' colours at the sides, the top and bottom images, a full ring.
    const int set = w.ColourSet();
    // Each colour set takes eight images in a row: the first six for the rows, then one for the
    // top and one for the bottom. In set 2, row 3 is image 18, the top 22 and the bottom 23.
    for (int r = 1; r <= rows; ++r) {
      auto* left = w.findChild<TCustImg*>(QStringLiteral("HL_%1").arg(r));
      QVERIFY(left);
      QCOMPARE(left->ImageIndex, set * 8 + r - 1);
    }
    auto* top = w.findChild<TCustImg*>(QStringLiteral("HT_%1").arg(cols + 2));
    auto* bottom = w.findChild<TCustImg*>(QStringLiteral("HB_1"));
    QVERIFY(top && bottom);
    QCOMPARE(top->ImageIndex, set * 8 + 6);
    QCOMPARE(bottom->ImageIndex, set * 8 + 7);
    QVERIFY(w.findChild<TCustBvl*>(QStringLiteral("HBR_%1").arg(rows)));
    QVERIFY(w.findChild<TCustShp*>(QStringLiteral("HSHB_%1").arg(cols + 2)));
    // Right and bottom cells carry on the grid: one pixel past their panel's edge.
    const QPoint board = w.Screen().BoardPanel()->mapTo(&w, QPoint(0, 0));
    // Both places are mapped to the window before subtracting, so the result does not depend on
    // which panel holds the cell. With six columns at a pitch of 40 it is (244, 4).
    QCOMPARE(w.findChild<QWidget*>(QStringLiteral("HR_1"))->mapTo(&w, QPoint(0, 0)) - board,
             QPoint(cols * p + inset, inset));
    // The bottom strip's numbers run one ahead of the board's columns: HB_2 lies under column 1.
    QCOMPARE(w.findChild<QWidget*>(QStringLiteral("HB_2"))->mapTo(&w, QPoint(0, 0)) - board,
             QPoint(inset, rows * p + inset));
  }

  void shutdownRecords_data() {
    QTest::addColumn<int>("winPos");
    QTest::addColumn<bool>("lastGame");
    QTest::newRow("mode 2, last game on") << 2 << true;
    QTest::newRow("mode 1, last game off") << 1 << false;
  }

  void shutdownRecords() {
    QFETCH(int, winPos);
    QFETCH(bool, lastGame);
    auto settings = QuietSettings();
    settings.push_back("WINPOS=" + std::to_string(winPos));
    settings.push_back(lastGame ? "LASTGAME=1" : "LASTGAME=0");
    // A stored place unlike the one the window is moved to, so that a place left alone can be told
    // from one written at closing.
    settings.push_back("LEFT=5");
    settings.push_back("TOP=6");
    TGameFolder folder(settings);
    QVERIFY(folder.Open());
    {
      // The inner block destroys the window before the game data is closed below.
      TPuz1 w;
      w.show();
      w.move(210, 140);
      // Picks puzzle 4, level 2, which must be stored only when the last game is kept; otherwise
      // both values read 1.
      QAction* item = w.Menus().SelectMenu()->findChild<QAction*>(QStringLiteral("PZ_4_2"));
      item->trigger();
      QVERIFY(w.close());
    }
    CloseGameData();
    // Read from the file again, so the checks see what reached the disk and not what the session
    // held in memory.
    auto disk = TGameFolder::ReadBack();
    QVERIFY(disk->Valid());
    QCOMPARE(disk->ReadInteger("LEFT"), winPos == 2 ? 210 : 5);
    QCOMPARE(disk->ReadInteger("TOP"), winPos == 2 ? 140 : 6);
    QCOMPARE(disk->ReadInteger("LASTPUZZLE"), lastGame ? 4 : 1);
    QCOMPARE(disk->ReadInteger("LASTLEVEL"), lastGame ? 2 : 1);
  }

  // A window closed maximised opens maximised the next time; its place before stays stored
  // for when it is restored, and a window closed normal again leaves no trace of it.
  void maximisedComesBackMaximised() {
    auto settings = QuietSettings();
    settings.push_back("WINPOS=2");
    settings.push_back("LEFT=210");
    settings.push_back("TOP=140");
    TGameFolder folder(settings);
    QVERIFY(folder.Open());
    {
      TPuz1 w;
      w.showMaximized();
      QVERIFY(w.close());
    }
    CloseGameData();
    auto disk = TGameFolder::ReadBack();
    QVERIFY(disk->ReadFlag("MAXIMIZED"));
    // The place stored is still the one for the normal window, not the corner it had while
    // maximised.
    QCOMPARE(disk->ReadInteger("LEFT"), 210);
    QCOMPARE(disk->ReadInteger("TOP"), 140);
    // Lets go of the copy read back before the same folder is opened a second time.
    disk.reset();
    QVERIFY(folder.Open());
    {
      TPuz1 w;
      // A plain show, so the maximised state can come only from the stored flag.
      w.show();
      QVERIFY(w.isMaximized());
      w.showNormal();
      QVERIFY(w.close());
    }
    CloseGameData();
    // Read as text, because a flag could not tell a stored 0 from no value.
    QCOMPARE(TGameFolder::ReadBack()->ReadString("MAXIMIZED"), std::string());
  }

  // New game on the board on screen builds the board anew out of sight and shows it whole,
  // also from a paused game; the border, the same as before, stays.
  void newGameShowsTheWholeNewBoard_data() {
    QTest::addColumn<bool>("paused");
    QTest::newRow("playing") << false;
    QTest::newRow("paused") << true;
  }
  void newGameShowsTheWholeNewBoard() {
    QFETCH(bool, paused);
    auto settings = QuietSettings();
    // Level 3 is the grid of 6 rows by 8 columns, from which the counts 6 and 6 * 8 below follow.
    settings.push_back("LASTLEVEL=3");
    TGameFolder folder(settings);
    QVERIFY(folder.Open());
    TPuz1 w;
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    w.NewGameItemClick();
    if (paused) w.PauseItemClick();
    QCOMPARE(w.Paused(), paused);
    // A QPointer turns null when its widget is destroyed, which tells a widget that was kept from
    // a new one of the same name.
    const QPointer<QWidget> border = w.findChild<QWidget*>(QStringLiteral("HL_1"));
    const QPointer<QWidget> piece = w.Screen().BoardPanel()->findChild<QWidget*>(QStringLiteral("I_1_1"));
    QVERIFY(border && piece);
    // A game is already going on, so the second call asks first; this answers yes.
    TMessageAnswerer yes(true);
    w.NewGameItemClick();
    // The old piece must be gone as soon as the call returns, since no events are processed in
    // between.
    QVERIFY(!piece);
    QVERIFY(border);
    QVERIFY(!w.Paused());
    // Updates left switched off after the hidden build would keep the window from repainting.
    QVERIFY(w.updatesEnabled());
    QVERIFY(w.Screen().BoardPanel()->isVisible());
    // A second border laid over the first would make twelve.
    QCOMPARE(w.findChildren<QWidget*>(QRegularExpression("^HL_\\d+$")).size(), qsizetype(6));
    int pieces = 0, buttons = 0;
    for (const QWidget* c :
         w.Screen().BoardPanel()->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
      const QString name = c->objectName();
      if (!name.startsWith(u"I_") && !name.startsWith(u"P_") && !name.startsWith(u"B_")) continue;
      QVERIFY2(c->isVisible(), qPrintable(name));
      pieces += name.startsWith(u"I_");
      buttons += name.startsWith(u"B_");
    }
    QCOMPARE(pieces, 6 * 8);
    QVERIFY(buttons > 0);
  }

  void closingWhilePlayingAsksWhenGamesAreNotKept() {
    auto settings = QuietSettings();
    settings.push_back("RESUME=0");
    TGameFolder folder(settings);
    QVERIFY(folder.Open());
    TPuz1 w;
    w.show();
    w.NewGameItemClick();
    w.RotorClick(RotorButton(w, 1, 1), Qt::LeftButton);
    {
      // The block ends this answerer before the one that says yes is set up.
      TMessageAnswerer no(false);
      QVERIFY(!w.close());
      QCOMPARE(no.Text, Txt("NEWGAMETXT"));
    }
    QVERIFY(w.isVisible());
    TMessageAnswerer yes(true);
    QVERIFY(w.close());
  }

  void aDamagedNumberDuringPlayIsReportedAndTheGameGoesOn() {
    TGameFolder folder;
    QVERIFY(folder.Open());
    TPuz1 w;
    w.show();
    w.NewGameItemClick();
    // Written into the open store after the window is built, so that start-up still reads sound
    // settings.
    Session().Store->WriteString("HINTENABLED", "1");
    Session().Store->WriteString("TURNHINTCOUNT", "1");
    Session().Store->WriteString("DELTAMOVE", "fast");
    // The options command re-reads the settings; a damaged number reaches the
    // event boundary, which shows it and lets the game go on.
    TMessageAnswerer answer;
    // Queued so that the read runs from the event loop, inside the application's boundary. Called
    // directly, it would raise its error in the test body instead.
    QMetaObject::invokeMethod(
        &w, [] { ReadWindowSettingsFromStore(); }, Qt::QueuedConnection);
    QTRY_COMPARE(answer.Count, 1);
    QCOMPARE(answer.Text, QStringLiteral("'fast' is not a valid integer value"));
    QVERIFY(w.Board());
  }

  // The Web menu hands its addresses to the desktop; when there is none, or one the game
  // does not open, a message says so instead of nothing happening.
  void webCommandsSayWhyNothingOpens_data() {
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("setting");
    QTest::addColumn<QString>("said");  // empty: handed to the desktop
    const QString noWeb = QStringLiteral("No web address is set in the data file.");
    const QString badWeb = QStringLiteral(
        "The web address in the data file was not opened:~the game opens only plain http and https "
        "addresses.");
    QTest::newRow("home page") << "HomePageItem"
                               << "WEBPAGE=https://torvane.example.org/"
                               << "";
    QTest::newRow("home page empty") << "HomePageItem"
                                     << "WEBPAGE=" << noWeb;
    // An address of spaces alone counts as none set.
    QTest::newRow("home page blank") << "HomePageItem"
                                     << "WEBPAGE=   " << noWeb;
    QTest::newRow("home page a script") << "HomePageItem"
                                        << "WEBPAGE=javascript:alert(1)" << badWeb;
    // An address without a scheme is accepted. For such rows the test checks that the desktop was
    // called, not what it was given.
    QTest::newRow("other games") << "OtherGamesItem"
                                 << "DOWNLOADPAGE=torvane.example.org/games"
                                 << "";
    QTest::newRow("other games empty") << "OtherGamesItem"
                                       << "DOWNLOADPAGE=" << noWeb;
    QTest::newRow("other games a file") << "OtherGamesItem"
                                        << "DOWNLOADPAGE=file:///etc/passwd" << badWeb;
    QTest::newRow("mail") << "EmailmeItem"
                          << "EMAIL=torvane@example.org"
                          << "";
    QTest::newRow("mail empty") << "EmailmeItem"
                                << "EMAIL="
                                << "No e-mail address is set in the data file.";
    QTest::newRow("mail with a copy") << "EmailmeItem"
                                      << "EMAIL=a@example.org?cc=b@example.org"
                                      << "The e-mail address in the data file was not opened:~"
                                         "the game opens only one plain address, such as name@example.org.";
  }

  void webCommandsSayWhyNothingOpens() {
    QFETCH(QString, item);
    QFETCH(QString, setting);
    QFETCH(QString, said);
    // The offscreen platform has no desktop: the game asks xdg-open, here a stand-in
    // that notes what it was given.
    QTemporaryDir bin;
    // The script's $0 is its own full path, so the note is written beside it as xdg-open.called.
    testkit::WriteBytes(bin.filePath("xdg-open"), "#!/bin/sh\nprintf '%s' \"$1\" > \"$0.called\"\n");
    QVERIFY(QFile::setPermissions(bin.filePath("xdg-open"), QFileDevice::ReadOwner | QFileDevice::ExeOwner));
    const QByteArray path = qgetenv("PATH");
    qputenv("PATH", bin.path().toLocal8Bit() + ":" + path);
    auto settings = QuietSettings();
    settings.push_back(setting.toStdString());
    TGameFolder folder(settings);
    QVERIFY(folder.Open());
    TPuz1 w;
    w.show();
    TMessageAnswerer answer;
    w.Menus().Item(item.toLatin1().constData())->trigger();
    if (said.isEmpty())
      QTRY_VERIFY(QFile::exists(bin.filePath("xdg-open.called")));
    else
      QTRY_COMPARE(answer.Count, 1);
    qputenv("PATH", path);
    // For an address handed to the desktop both sides are empty, which also proves that no message
    // was shown.
    QCOMPARE(answer.Text, said);
  }
};

// Written out in place of QTEST_MAIN, which would create a plain QApplication; the damaged-number
// test relies on the game's own.
int main(int argc, char** argv) {
  TApplication app(argc, argv);  // the game's own event boundary
  WindowTest test;
  return QTest::qExec(&test, argc, argv);
}
#include "window_test.moc"
