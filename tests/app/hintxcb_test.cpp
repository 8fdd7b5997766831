// Hint and Solve in a real window under a window manager, with real keys and clicks:
// H puts the hint's pressed button on the screen, hints followed with the mouse win
// the game, and S plays a whole solution at the pace the data file ships.
#include <QCursor>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QMenu>
#include <QProcess>
#include <QScreen>
#include <QtTest>

#include "app_fixture.h"
#include "common/freshsession.h"
#include "model/random.h"
#include "screen_fixture.h"
#include "store/sessioncore.h"
#include "ui/ringoverlay.h"

namespace {

// A real click of the mouse button the turn asks for, on its rotor's button.
void ClickAsTold(TPuz1& w, const TSolverTurn& turn) {
  TCustBtn* button = RotorButton(w, turn.Row, turn.Col);
  QVERIFY(button);
  QCursor::setPos(button->mapToGlobal(button->rect().center()));
  Xdotool(
      {QStringLiteral("click"), turn.Dir == TSolverDir::Back ? QStringLiteral("1") : QStringLiteral("3")});
}

// The shipped slide; the numbered games or the picture of a 6x8 board.
std::vector<std::string> Settings(bool picture) {
  auto s = QuietSettings();
  s.push_back("SMOOTH=9");
  s.push_back("DELTAMOVE=2");
  if (picture) {
    s.push_back("JIG=pic7.bmp");
    s.push_back("JIGNAME=Coral reef 6x8");
    s.push_back("PIC7=Coral reef~3~pic7.bmp");
    s.push_back("LASTLEVEL=3");
  }
  return s;
}

bool Start(TPuz1& w, int game, int grid) {
  QCursor::setPos(5, 5);
  w.show();
  if (!QTest::qWaitForWindowActive(&w)) return false;
  if (!Session().PictureMode) {
    QAction* item =
        w.Menus().SelectMenu()->findChild<QAction*>(QStringLiteral("PZ_%1_%2").arg(game).arg(grid));
    if (!item) return false;
    item->trigger();
  }
  w.NewGameItemClick();
  return !w.Idle();
}

}  // namespace

class HintXcbTest : public QObject {
  Q_OBJECT
  TFreshSession FSession;

 private slots:
  void init() {
    FSession.Renew();
    SetTestSeed(5);
  }
  void cleanup() { SetTestSeed(std::nullopt); }

  void hintsFollowedWithTheMouseWinTheGame() {
    TGameFolder folder;
    QVERIFY(folder.Open());
    TPuz1 w;
    QVERIFY(Start(w, 1, 1));
    int hints = 0;
    while (!w.Game().Won()) {
      const QImage before = OnScreen(w.Screen().BoardPanel());
      Key("h");
      QTRY_VERIFY(w.ShownHint());
      const TSolverTurn hint = *w.ShownHint();
      // The button's pressed look and the ring with the arrows of that turn alone are
      // on the screen.
      TCustBtn* button = RotorButton(w, hint.Row, hint.Col);
      QCOMPARE(button->CurrentImage, button->BaseImage + (hint.Dir == TSolverDir::Back ? 2 : 3));
      QTRY_VERIFY(OnScreen(button) != before.copy(button->geometry()));
      const bool back = hint.Dir == TSolverDir::Back;
      QTRY_VERIFY(PixelsNear(OnScreen(w.Screen().BoardPanel()),
                             back ? TRingOverlay::BackColour : TRingOverlay::ForwardColour) > 40);
      // (The cursor's ring, which stood there between two hints, gives way to it.)
      QTRY_COMPARE(PixelsNear(OnScreen(w.Screen().BoardPanel()),
                              back ? TRingOverlay::ForwardColour : TRingOverlay::BackColour),
                   0);
      if (++hints == 5) SaveShot(&w, QStringLiteral("hint-4x6-midway"));
      QVERIFY(hints < 100);
      ClickAsTold(w, hint);
      QTRY_COMPARE(static_cast<int>(w.Game().History().size()), hints);
      // Off the board, so that the next hint's ring is the one shown.
      QCursor::setPos(5, 5);
    }
    // The win message runs its own event loop: it is read, photographed and answered
    // from a timer.
    QString winText;
    QTimer answer;
    answer.setInterval(200);
    QObject::connect(&answer, &QTimer::timeout, [&] {
      TMsgDlg* dialog = TMsgDlg::Showing();
      if (!dialog || !dialog->isVisible()) return;
      answer.stop();
      SaveShot(w.frameGeometry().united(dialog->frameGeometry()), QStringLiteral("hint-4x6-won"));
      winText = dialog->MP->Caption() + QStringLiteral("~") + dialog->MB->Caption();
      dialog->BitBtn1->click();
    });
    answer.start();
    QTRY_VERIFY_WITH_TIMEOUT(!winText.isEmpty(), 10000);
    QVERIFY2(winText.contains(QStringLiteral("%1 hints used.").arg(hints)), qPrintable(winText));
  }

  void solveOrdersTheBoard_data() {
    QTest::addColumn<bool>("picture");
    QTest::addColumn<int>("game");
    QTest::newRow("numbered-6x8") << false << 1;
    QTest::newRow("picture-6x8") << true << 1;
  }

  void solveOrdersTheBoard() {
    QFETCH(bool, picture);
    QFETCH(int, game);
    TGameFolder folder(Settings(picture));
    if (picture) QVERIFY(QFile::copy(QStringLiteral(TORVANE_GAME_DIR "/pic7.bmp"), folder.Path("pic7.bmp")));
    QVERIFY(folder.Open());
    TPuz1 w;
    QVERIFY(Start(w, game, 3));
    QCOMPARE(Session().PictureMode, picture);
    QCOMPARE(w.Board()->Cols, 8);
    QTest::qWait(100);
    SaveShot(&w, QStringLiteral("hint-%1-before").arg(QTest::currentDataTag()));
    QElapsedTimer clock;
    clock.start();
    Key("s");
    QTRY_VERIFY_WITH_TIMEOUT(w.Play().Solving(), 10000);
    QTRY_VERIFY_WITH_TIMEOUT(w.Idle(), 60000);
    // Not a timed test: the figure is for the record.
    qInfo("%s: %d turns in %lld ms", QTest::currentDataTag(), w.Game().Counter(),
          static_cast<long long>(clock.elapsed()));
    QVERIFY(w.Game().IsSolved());
    QVERIFY(PiecesOnTheirCells(*w.Board()));
    QVERIFY(!TMsgDlg::Showing());
    QTest::qWait(100);
    SaveShot(&w, QStringLiteral("hint-%1-after").arg(QTest::currentDataTag()));
  }
};

QTEST_MAIN(HintXcbTest)
#include "hintxcb_test.moc"
