// The ring preview and keyboard play in a real window under a window manager: the
// real pointer on a rotor button puts the preview on the screen, and real key presses
// move the cursor and turn the ring.
#include <QCursor>
#include <QFile>
#include <QGuiApplication>
#include <QMenu>
#include <QProcess>
#include <QScreen>
#include <QtTest>

#include "app_fixture.h"
#include "common/freshsession.h"
#include "screen_fixture.h"
#include "ui/ringoverlay.h"

namespace {

// Pixels in either arrow colour.
int PreviewPixels(const QImage& image) {
  return PixelsNear(image, TRingOverlay::BackColour) + PixelsNear(image, TRingOverlay::ForwardColour);
}

std::vector<std::string> Settings(bool picture) {
  auto s = QuietSettings();
  s.push_back("9_1=Mine~Odd rings");
  s.push_back("9_1_14=14,15,25,35,34,24");
  if (picture) {
    s.push_back("JIG=pic1.bmp");
    s.push_back("JIGNAME=Test 4x6");
    s.push_back("PIC1=Test~1~pic1.bmp");
  }
  return s;
}

}  // namespace

class KeysXcbTest : public QObject {
  Q_OBJECT
  TFreshSession FSession;

 private slots:
  void thePointerOnAButtonShowsItsRing_data() {
    QTest::addColumn<int>("game");
    QTest::addColumn<QString>("button");
    QTest::addColumn<bool>("picture");
    QTest::newRow("square4") << 1 << "B_2_2" << false;
    QTest::newRow("user6") << 9 << "B_1_4" << false;
    QTest::newRow("octagon8") << 5 << "B_2_2" << false;
    QTest::newRow("rect8") << 6 << "B_1_2" << false;
    QTest::newRow("picture4") << 1 << "B_2_2" << true;
  }

  void thePointerOnAButtonShowsItsRing() {
    QFETCH(int, game);
    QFETCH(QString, button);
    QFETCH(bool, picture);
    TGameFolder folder(Settings(picture));
    if (picture) QVERIFY(QFile::copy(QStringLiteral(TORVANE_GAME_DIR "/pic1.bmp"), folder.Path("pic1.bmp")));
    QVERIFY(folder.Open());
    QCursor::setPos(5, 5);
    TPuz1 w;
    w.show();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    // A picture game starts on its picture; the others are picked from the menu.
    if (!picture) {
      QAction* item = w.Menus().SelectMenu()->findChild<QAction*>(QStringLiteral("PZ_%1_1").arg(game));
      QVERIFY(item);
      item->trigger();
    }
    w.NewGameItemClick();
    QCOMPARE(Session().PictureMode, picture);
    QWidget* panel = w.Screen().BoardPanel();
    QTest::qWait(50);
    QCOMPARE(PreviewPixels(OnScreen(panel)), 0);
    auto* target = panel->findChild<TCustBtn*>(button);
    QVERIFY(target);
    QCursor::setPos(target->mapToGlobal(target->rect().center()));
    QTRY_VERIFY(PreviewPixels(OnScreen(panel)) > 40);
    SaveShot(&w, QStringLiteral("preview-") + QTest::currentDataTag());
    QCursor::setPos(5, 5);
    QTRY_COMPARE(PreviewPixels(OnScreen(panel)), 0);
    const TScriptedAnswers leave(w);  // leave without the question
  }

  void realKeysMoveTheCursorAndTurn() {
    TGameFolder folder(Settings(false));
    QVERIFY(folder.Open());
    QCursor::setPos(5, 5);
    TPuz1 w;
    w.show();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    w.NewGameItemClick();
    Key("Right");
    QTRY_VERIFY(w.Screen().CursorButton());
    QCOMPARE(w.Screen().CursorButton()->objectName(), QStringLiteral("B_2_3"));
    Key("Right");
    Key("Down");
    QTRY_COMPARE(w.Screen().CursorButton()->objectName(), QStringLiteral("B_3_4"));
    QTRY_VERIFY(PreviewPixels(OnScreen(w.Screen().BoardPanel())) > 40);
    SaveShot(&w, QStringLiteral("preview-cursor"));
    const std::vector<TPnt*> ring = w.Board()->RotorAt(3, 4)->Tiles;
    const int last = ring.back()->Value * 100 + ring.back()->HomeX;
    Key("x");
    QTRY_COMPARE(w.Status().Text(TStatusPanel::Turns), QStringLiteral("1"));
    // Forward: the last position's piece went to the first.
    QCOMPARE(ring.front()->Value * 100 + ring.front()->HomeX, last);
    // The arrow keys stayed with the board: the menu bar never opened.
    QVERIFY(!w.Menus().Item("NewGameItem")->associatedObjects().isEmpty());
    QVERIFY(!QApplication::activePopupWidget());
    const TScriptedAnswers leave(w);
  }
};

QTEST_MAIN(KeysXcbTest)
#include "keysxcb_test.moc"
