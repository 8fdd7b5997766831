// Hint and Solve in the real window, offscreen: what a hint shows on the board, hints
// followed turn by turn, a solve to the end and one stopped with Esc, the states that
// turn both commands off, answers that come too late, and the pace of a long solve.
#include <QMenu>
#include <QtTest>
#include <set>
#include <utility>

#include "app/celebration.h"
#include "app_fixture.h"
#include "common/freshsession.h"
#include "model/random.h"
#include "store/sessioncore.h"
#include "ui/ringoverlay.h"

namespace {

// A user puzzle on 4x6 with a two-tile ring, a six-tile ring and an eight-tile one.
const std::vector<std::string> kUserPuzzle{"9_1=Mine~Odd rings", "9_1_11=11,12", "9_1_14=14,15,25,35,34,24",
                                           "9_1_22=21,22,23,33,43,42,41,31"};

std::vector<std::string> Settings(std::vector<std::string> extra = {}) {
  auto s = QuietSettings();
  s.insert(s.end(), extra.begin(), extra.end());
  return s;
}

std::vector<std::string> PictureSettings() {
  return Settings({"JIG=pic1.bmp", "JIGNAME=Test 4x6", "PIC1=Test~1~pic1.bmp"});
}

void StartShuffled(TPuz1& w, int game, int grid) {
  if (!Session().PictureMode) {
    QAction* item =
        w.Menus().SelectMenu()->findChild<QAction*>(QStringLiteral("PZ_%1_%2").arg(game).arg(grid));
    QVERIFY(item);
    item->trigger();
  }
  w.NewGameItemClick();
  QVERIFY(!w.Idle());
}

Qt::MouseButton MouseOf(const TSolverTurn& turn) {
  return turn.Dir == TSolverDir::Back ? Qt::LeftButton : Qt::RightButton;
}

TCustBtn* ButtonOf(TPuz1& w, const TSolverTurn& turn) {
  return RotorButton(w, turn.Row, turn.Col);
}

// H, then the hint once the worker has delivered it.
std::optional<TSolverTurn> AskHint(TPuz1& w) {
  Key(w, Qt::Key_H);
  if (!QTest::qWaitFor([&w] { return w.ShownHint().has_value(); }, 30000)) return std::nullopt;
  return w.ShownHint();
}

// Clicks the hinted rotor with the hinted button, as the status line says.
void Follow(TPuz1& w, const TSolverTurn& turn) {
  QTest::mouseClick(ButtonOf(w, turn), MouseOf(turn));
}

// The look a pressed button shows: the left button's image or the right one's.
int PressedImage(const TCustBtn& button, const TSolverTurn& turn) {
  return button.BaseImage + (turn.Dir == TSolverDir::Back ? 2 : 3);
}

bool HintAndSolveEnabled(TPuz1& w) {
  return w.Menus().Item("HintItem")->isEnabled() && w.Menus().Item("SolveItem")->isEnabled();
}

// The worker's search is over; its answer, if any, waits in the event queue.
void WaitForWorker(TPuz1& w) {
  for (int i = 0; i < 30000 && !w.Worker().WorkerDone(); ++i) QThread::msleep(1);
  QVERIFY(w.Worker().WorkerDone());
}

// The end of a solve: the board ordered and idle, and nothing of a win.
void CheckSolvedQuietly(TPuz1& w, const TMessageAnswerer& answer) {
  QVERIFY(w.Game().IsSolved());
  QVERIFY(w.Idle());
  QVERIFY(PiecesOnTheirCells(*w.Board()));
  QVERIFY(w.Game().Flags().SolveUsed);
  QCOMPARE(w.Status().Text(TStatusPanel::Turns).toInt(), static_cast<int>(w.Game().History().size()));
  QCOMPARE(w.Play().LastWin().Turns, 0);
  QVERIFY(!w.Screen().Celebration().Running());
  QCOMPARE(answer.Count, 0);
  QVERIFY(KeysOnDisk("BEST_").isEmpty());
  QVERIFY(KeysOnDisk("RESUMEGAME").isEmpty());
  QVERIFY(!HintAndSolveEnabled(w));
  for (TCustBtn* button : w.Screen().BoardPanel()->findChildren<TCustBtn*>()) QVERIFY(button->Locked);
}

}  // namespace

class HintTest : public QObject {
  Q_OBJECT
  TFreshSession FSession;

 private slots:
  void init() {
    FSession.Renew();
    SetTestSeed(41);
  }
  void cleanup() { SetTestSeed(std::nullopt); }

  void aHintShowsItsTurnOnTheBoard_data() {
    QTest::addColumn<int>("game");
    QTest::addColumn<bool>("picture");
    QTest::addColumn<bool>("user");
    QTest::newRow("squares") << 1 << false << false;
    QTest::newRow("hexagons") << 5 << false << false;
    QTest::newRow("odd rings") << 9 << false << true;
    QTest::newRow("picture") << 1 << true << false;
  }

  void aHintShowsItsTurnOnTheBoard() {
    QFETCH(int, game);
    QFETCH(bool, picture);
    QFETCH(bool, user);
    TGameFolder folder(picture ? PictureSettings()
                               : Settings(user ? kUserPuzzle : std::vector<std::string>{}));
    if (picture) QVERIFY(QFile::copy(QStringLiteral(TORVANE_GAME_DIR "/pic1.bmp"), folder.Path("pic1.bmp")));
    QVERIFY(folder.Open());
    TPuz1 w;
    QVERIFY(ShowActive(w));
    StartShuffled(w, game, 1);
    QCOMPARE(Session().PictureMode, picture);
    QVERIFY(!w.Screen().RingOverlay()->isVisible());

    const std::optional<TSolverTurn> hint = AskHint(w);
    QVERIFY(hint);
    TCustBtn* button = ButtonOf(w, *hint);
    QVERIFY(button);
    QCOMPARE(button->CurrentImage, PressedImage(*button, *hint));
    // The overlay shows that rotor's ring with the arrows of the hinted turn only.
    QVERIFY(w.Screen().RingOverlay()->isVisible());
    const TRingPreview& preview = w.Screen().RingOverlay()->Preview();
    const TBtn* rotor = RotorOfButton(*w.Board(), button);
    QCOMPARE(static_cast<int>(preview.Outline.size()), rotor->Count());
    for (int i = 0; i < rotor->Count(); ++i)
      QVERIFY(
          dynamic_cast<QWidget*>(rotor->Tile(i)->Frame)->geometry().contains(preview.Outline[i].toPoint()));
    const bool back = hint->Dir == TSolverDir::Back;
    QCOMPARE(preview.Back.empty(), !back);
    QCOMPARE(preview.Forward.empty(), back);
    const QString told = back ? QStringLiteral("Hint: left click (Z) on the glowing rotor")
                              : QStringLiteral("Hint: right click (X) on the glowing rotor");
    QCOMPARE(w.Status().Text(TStatusPanel::Hint), told);
    QVERIFY(w.Game().Flags().HintUsed);

    // The pointer passing over the button and away leaves the hint as it was.
    Hover(button, true);
    Hover(button, false);
    QCOMPARE(button->CurrentImage, PressedImage(*button, *hint));
    QCOMPARE(w.Status().Text(TStatusPanel::Hint), told);
    QCOMPARE(w.Screen().RingOverlay()->Preview().Outline, preview.Outline);

    // Asking again on the same board is the same hint, not another one.
    Key(w, Qt::Key_H);
    QCOMPARE(w.ShownHint(), hint);
    QCOMPARE(w.HintsUsed(), 1);

    // Following it ends the hint: the look, the arrows and the text go.
    Follow(w, *hint);
    QCOMPARE(w.Status().Text(TStatusPanel::Turns), QStringLiteral("1"));
    QVERIFY(!w.ShownHint());
    QVERIFY(button->CurrentImage != PressedImage(*button, *hint));
    QVERIFY(w.Status().Text(TStatusPanel::Hint) != told);
    const TScriptedAnswers leave(w);  // leave without the question
  }

  // The key the hint names turns the hinted rotor: the keyboard cursor moves to it, from
  // wherever it stood.
  void theNamedKeyTurnsTheHintedRotor() {
    TGameFolder folder(Settings({}));
    QVERIFY(folder.Open());
    TPuz1 w;
    QVERIFY(ShowActive(w));
    StartShuffled(w, 1, 1);
    Key(w, Qt::Key_Right);  // the cursor shows up in the middle
    const std::optional<TSolverTurn> hint = AskHint(w);
    QVERIFY(hint);
    QCOMPARE(w.Screen().CursorButton(), ButtonOf(w, *hint));
    Key(w, hint->Dir == TSolverDir::Back ? Qt::Key_Z : Qt::Key_X);
    QTRY_COMPARE(w.Status().Text(TStatusPanel::Turns), QStringLiteral("1"));
    const TMove made = w.Game().History().back();
    QCOMPARE(made, (TMove{hint->Row, hint->Col,
                          hint->Dir == TSolverDir::Back ? TTurnDir::Back : TTurnDir::Forward}));
    const TScriptedAnswers leave(w);  // leave without the question
  }

  void followedHintsReuseTheSolutionAndSolveFinishesIt() {
    TGameFolder folder;
    QVERIFY(folder.Open());
    TPuz1 w;
    QVERIFY(ShowActive(w));
    StartShuffled(w, 1, 3);
    std::optional<TSolverTurn> hint = AskHint(w);
    QVERIFY(hint);
    std::set<std::pair<int, int>> hinted{{hint->Row, hint->Col}};
    for (int i = 1; i <= 10; ++i) {
      Follow(w, *hint);
      QVERIFY(!w.Game().Won());
      // The rest of the solution answers at once: no search, no event loop needed.
      Key(w, Qt::Key_H);
      QVERIFY2(w.ShownHint(), qPrintable(QString::number(i)));
      QVERIFY(!w.Play().Searching());
      hint = w.ShownHint();
      hinted.insert({hint->Row, hint->Col});
    }
    QCOMPARE(w.HintsUsed(), 11);
    // A turn of the player's own leaves the solution: the next hint is searched anew.
    // The solution found depends on how far the search got in its time, so the turn
    // is one of a rotor no hint has turned: undoing a hint (when two hints in a row
    // turned the same rotor the same way) would land back on the solution.
    std::optional<TSolverTurn> other;
    for (int row = 1; row <= w.Board()->Rows && !other; ++row)
      for (int col = 1; col <= w.Board()->Cols && !other; ++col)
        if (RotorButton(w, row, col) && !hinted.count({row, col}))
          other = TSolverTurn{row, col, TSolverDir::Forward};
    QVERIFY(other);
    Follow(w, *other);
    Key(w, Qt::Key_H);
    QVERIFY(w.Play().Searching());
    QVERIFY(!w.ShownHint());
    // Solve while that search runs waits for it and plays what it finds.
    TMessageAnswerer answer;
    Key(w, Qt::Key_S);
    QTRY_VERIFY_WITH_TIMEOUT(w.Idle(), 30000);
    CheckSolvedQuietly(w, answer);
    QVERIFY(w.Game().Flags().HintUsed);
  }

  void solveEndsOrderedAndIdle_data() {
    QTest::addColumn<int>("game");
    QTest::addColumn<int>("grid");
    QTest::addColumn<bool>("picture");
    QTest::newRow("squares 6x8") << 1 << 3 << false;
    QTest::newRow("hexagons 6x6") << 5 << 2 << false;
    QTest::newRow("picture 4x6") << 1 << 1 << true;
  }

  void solveEndsOrderedAndIdle() {
    QFETCH(int, game);
    QFETCH(int, grid);
    QFETCH(bool, picture);
    TGameFolder folder(picture ? PictureSettings() : Settings());
    if (picture) QVERIFY(QFile::copy(QStringLiteral(TORVANE_GAME_DIR "/pic1.bmp"), folder.Path("pic1.bmp")));
    QVERIFY(folder.Open());
    TPuz1 w;
    QVERIFY(ShowActive(w));
    StartShuffled(w, game, grid);
    TMessageAnswerer answer;
    Key(w, Qt::Key_S);
    QTRY_VERIFY_WITH_TIMEOUT(w.Idle(), 30000);
    CheckSolvedQuietly(w, answer);
    QCOMPARE(w.Status().Text(TStatusPanel::Hint), Txt("NEWGAMHINT"));
    // The next game starts without a question.
    w.NewGameItemClick();
    QVERIFY(!w.Idle());
    QCOMPARE(answer.Count, 0);
    const TScriptedAnswers leave(w);
  }

  void escStopsASolveWhereItStands() {
    // The shipped slide, so that the solve is still playing when Esc arrives.
    TGameFolder folder(Settings({"SMOOTH=9", "DELTAMOVE=2"}));
    QVERIFY(folder.Open());
    TPuz1 w;
    QVERIFY(ShowActive(w));
    StartShuffled(w, 1, 3);
    // Esc is posted during the third turn's slide and so handled after it. Meanwhile
    // the commands are off, and the player's clicks turn nothing.
    bool offWhileSolving = true;
    std::size_t posted = 0;
    TOnPaint esc(w.Screen().BoardPanel(), [&](int) {
      if (!w.Play().Solving()) return;
      offWhileSolving = offWhileSolving && !HintAndSolveEnabled(w);
      const std::size_t turns = w.Game().History().size();
      if (turns == posted) return;
      posted = turns;
      if (turns == 2) {
        for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease})
          QCoreApplication::postEvent(RotorButton(w, 1, 1),
                                      new QMouseEvent(type, QPointF(5, 5), QPointF(5, 5), Qt::LeftButton,
                                                      Qt::LeftButton, Qt::NoModifier));
      }
      if (turns == 3)
        QCoreApplication::postEvent(&w, new QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier));
    });
    Key(w, Qt::Key_S);
    QTRY_VERIFY_WITH_TIMEOUT(!w.Play().Solving() && w.Game().History().size() >= 3, 30000);
    QTest::qWait(50);
    QVERIFY(offWhileSolving);
    // The game goes on from there, the player's again.
    QCOMPARE(static_cast<int>(w.Game().History().size()), 3);
    QCOMPARE(w.Status().Text(TStatusPanel::Turns), QStringLiteral("3"));
    QVERIFY(!w.Game().IsSolved());
    QVERIFY(!w.Idle());
    QVERIFY(PiecesOnTheirCells(*w.Board()));
    QVERIFY(w.Game().Flags().SolveUsed);
    QVERIFY(HintAndSolveEnabled(w));
    QCOMPARE(w.Status().Text(TStatusPanel::Hint), Txt("DEFAHINT"));
    const TBtn* rotor = w.Board()->RotorAt(1, 1);
    Follow(w, {rotor->Y, rotor->X, TSolverDir::Back});
    QCOMPARE(w.Status().Text(TStatusPanel::Turns), QStringLiteral("4"));
    const TScriptedAnswers leave(w);
  }

  void theCommandsAreOffWhereTheyMakeNoSense() {
    TGameFolder folder(Settings(kUserPuzzle));
    QVERIFY(folder.Open());
    TPuz1 w;
    QVERIFY(ShowActive(w));
    // Idle: nothing to help with, and the keys do nothing.
    QVERIFY(!HintAndSolveEnabled(w));
    Key(w, Qt::Key_H);
    Key(w, Qt::Key_S);
    QTest::qWait(50);
    QVERIFY(!w.ShownHint());
    QVERIFY(w.Idle());
    QVERIFY(w.Game().IsSolved());

    w.NewGameItemClick();
    QVERIFY(HintAndSolveEnabled(w));
    Key(w, Qt::Key_P);
    QVERIFY(w.Paused());
    QVERIFY(!HintAndSolveEnabled(w));
    Key(w, Qt::Key_H);
    QTest::qWait(50);
    QVERIFY(!w.ShownHint());
    Key(w, Qt::Key_P);
    QVERIFY(HintAndSolveEnabled(w));

    const TScriptedAnswers leave(w);
    w.StartGame(9, 1, {.Builder = true});
    QVERIFY(w.Builder().Active());
    QVERIFY(!HintAndSolveEnabled(w));
    w.DropPuzzleItemClick();

    w.ShowDemoItemClick();
    QVERIFY(w.Demo().Running());
    QVERIFY(!HintAndSolveEnabled(w));
    w.Demo().Stop();
  }

  // After every turn of the player's the solution is worked out unasked: H on a board
  // the player has paused on answers at once, without thinking; a second turn cancels
  // the search for the position it left.
  void aHintAfterAPauseComesAtOnce() {
    TGameFolder folder;
    QVERIFY(folder.Open());
    TPuz1 w;
    QVERIFY(ShowActive(w));
    StartShuffled(w, 5, 3);
    QVERIFY(!w.Play().Searching());
    QTest::mouseClick(RotorButton(w, 1, 1), Qt::LeftButton);
    QTest::mouseClick(RotorButton(w, 2, 2), Qt::RightButton);
    QVERIFY(w.Play().Searching());
    QVERIFY(!w.ShownHint());
    QVERIFY(QTest::qWaitFor([&w] { return !w.Play().Searching(); }, 30000));
    QVERIFY(!w.ShownHint());
    QCOMPARE(w.HintsUsed(), 0);
    Key(w, Qt::Key_H);
    QVERIFY(w.ShownHint());  // no event loop ran since the key
    QVERIFY(!w.Play().Searching());
    QCOMPARE(w.HintsUsed(), 1);
    const TScriptedAnswers leave(w);
  }

  void anAnswerThatComesTooLateIsIgnored_data() {
    QTest::addColumn<bool>("newGame");  // else a turn of the player's own
    QTest::newRow("new game") << true;
    QTest::newRow("a turn") << false;
  }

  void anAnswerThatComesTooLateIsIgnored() {
    QFETCH(bool, newGame);
    TGameFolder folder;
    QVERIFY(folder.Open());
    TPuz1 w;
    QVERIFY(ShowActive(w));
    StartShuffled(w, 1, 3);
    Key(w, Qt::Key_H);
    QVERIFY(w.Play().Searching());
    WaitForWorker(w);
    if (newGame) {
      // Without the question: its dialog would take the answer while the board is there.
      const TScriptedAnswers leave(w);
      w.NewGameItemClick();
    } else {
      QTest::mouseClick(RotorButton(w, 1, 1), Qt::LeftButton);
    }
    QTest::qWait(200);
    QVERIFY(!w.ShownHint());
    // After a turn the search for the new position runs unasked (see below); it shows nothing.
    if (newGame) QVERIFY(!w.Play().Searching());
    QCOMPARE(w.HintsUsed(), 0);
    QVERIFY(!w.Game().Flags().HintUsed);
    QVERIFY(!w.Screen().RingOverlay()->isVisible());
    QVERIFY(!w.Status().Text(TStatusPanel::Hint).startsWith(QStringLiteral("Hint")));
    const TScriptedAnswers leave(w);
  }

  void hintsFollowedToTheWinAreCountedAndKeepTheGameOutOfTheBest() {
    TGameFolder folder;
    QVERIFY(folder.Open());
    TPuz1 w;
    QVERIFY(ShowActive(w));
    StartShuffled(w, 1, 1);
    TMessageAnswerer answer;
    int hints = 0;
    while (!w.Game().Won()) {
      const std::optional<TSolverTurn> hint = AskHint(w);
      QVERIFY(hint);
      ++hints;
      QVERIFY(hints < 200);
      Follow(w, *hint);
    }
    QTRY_COMPARE_WITH_TIMEOUT(answer.Count, 1, 10000);
    QVERIFY2(IsWinMessage(answer.Text), qPrintable(answer.Text));
    QVERIFY2(answer.Text.section(u'~', 0, 0).endsWith(QStringLiteral(" %1 hints used.").arg(hints)),
             qPrintable(answer.Text));
    QVERIFY(KeysOnDisk("BEST_").isEmpty());
  }

  void theSlidesOfALongSolveKeepWithinTheirTime_data() {
    QTest::addColumn<int>("turns");
    QTest::addColumn<int>("pitch");
    QTest::addColumn<int>("step");
    QTest::addColumn<int>("pause");
    QTest::addColumn<int>("expectStep");  // 0: any step that keeps the time
    QTest::addColumn<int>("expectPause");
    // Short ones keep the player's pace; long ones take larger steps, the longest one
    // step a turn with shorter pauses.
    QTest::newRow("short") << 60 << 40 << 2 << 8 << 2 << 8;
    QTest::newRow("no pause") << 5000 << 40 << 2 << 0 << 2 << 0;
    QTest::newRow("long") << 550 << 40 << 2 << 8 << 0 << 8;
    QTest::newRow("long zoomed") << 400 << 90 << 4 << 8 << 0 << 8;
    QTest::newRow("huge") << 5000 << 40 << 2 << 8 << 40 << 3;
  }

  void theSlidesOfALongSolveKeepWithinTheirTime() {
    QFETCH(int, turns);
    QFETCH(int, pitch);
    QFETCH(int, step);
    QFETCH(int, pause);
    QFETCH(int, expectStep);
    QFETCH(int, expectPause);
    const int budget = 15000;
    const TSlidePace pace = SolvePace(turns, pitch, {step, pause}, budget);
    if (expectStep) QCOMPARE(pace.Step, expectStep);
    QCOMPARE(pace.PauseMs, expectPause);
    const int steps = (pitch + pace.Step - 1) / pace.Step;
    if (pause > 0) QVERIFY(static_cast<long long>(turns) * steps * pace.PauseMs <= budget);
    QVERIFY(pace.Step >= step);
  }
};

QTEST_MAIN(HintTest)
#include "hint_test.moc"
