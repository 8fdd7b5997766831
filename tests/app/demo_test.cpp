// The demonstration and the options command in the real window.
#include <QCheckBox>
#include <QRadioButton>
#include <QSlider>
#include <QtTest>

#include "app_fixture.h"
#include "common/freshsession.h"
#include "common/testkit.h"
#include "dialogs/optform.h"
#include "model/random.h"
#include "platform/audio.h"
#include "platform/music.h"
#include "store/session.h"
#include "store/sessioncore.h"

namespace {

void WhenOptions(std::function<void(QDialog*)> fn) {
  testkit::WhenModalNamed(QStringLiteral("OptForm"), [fn](QWidget* w) { fn(static_cast<QDialog*>(w)); });
}

// Starts a demo with quick ticks and waits until it has turned a few rings, so the
// board is well out of order.
void RunDemoForAWhile(TPuz1& w) {
  w.ShowDemoItemClick();
  w.Demo().SetStepMs(1);
  QTRY_VERIFY_WITH_TIMEOUT(w.Status().Text(TStatusPanel::Turns).toInt() >= 3, 10000);
  QVERIFY(w.Demo().Running());
  QVERIFY(!w.Game().IsSolved());
}

// The board a finished demo leaves: ordered, idle, nothing counted, nothing more to come.
void ExpectOrderedAndIdle(TPuz1& w) {
  QVERIFY(!w.Demo().Running());
  QVERIFY(!w.Demo().Ticking());
  QVERIFY(w.Idle());
  QVERIFY(w.Game().IsSolved());
  QVERIFY(!w.Game().Shuffled());
  QCOMPARE(w.Status().Text(TStatusPanel::Hint), Txt("NEWGAMHINT"));
  QCOMPARE(w.Status().Text(TStatusPanel::Turns), QStringLiteral("0"));
  QVERIFY(w.Menus().Item("NewGameItem")->isEnabled());
  // A tick of the old demo would turn a ring of the new board.
  QTest::qWait(100);
  QVERIFY(w.Game().IsSolved());
  QCOMPARE(w.Status().Text(TStatusPanel::Turns), QStringLiteral("0"));
}

}  // namespace

class DemoTest : public QObject {
  Q_OBJECT
  TFreshSession FSession;

 private slots:
  void init() { SetTestSeed(5); }
  void cleanup() { SetTestSeed(std::nullopt); }

  void theDemoMakesRowsTimesColumnsPlusOneTurnsAndEndsOrdered() {
    TGameFolder folder;
    QVERIFY(folder.Open());
    TPuz1 w;
    w.show();
    w.ShowDemoItemClick();
    QVERIFY(w.Demo().Running());
    QVERIFY(w.Idle());
    QVERIFY(!w.Demo().Ticking());  // its turns begin a moment after the board is shown
    // Speed the demo up: the phases are the same, only the ticks come sooner.
    w.Demo().SetStepMs(1);

    // Follow the turns through the counter in the status bar.
    int lastCount = 0;
    bool menusOnDuringDemo = true;
    bool hoverShowedDemoText = false;
    QTimer probe;
    probe.setInterval(0);
    QObject::connect(&probe, &QTimer::timeout, [&] {
      if (!w.Demo().Running()) return;
      const int count = w.Status().Text(TStatusPanel::Turns).toInt();
      // The game commands stay on: any of them stops the demo.
      if (count >= 1 && !w.Menus().Item("NewGameItem")->isEnabled()) menusOnDuringDemo = false;
      if (count != lastCount) lastCount = count;
    });
    probe.start();
    QTRY_VERIFY_WITH_TIMEOUT(w.Status().Text(TStatusPanel::Turns).toInt() >= 1, 5000);
    {
      QEnterEvent e(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
      QApplication::sendEvent(RotorButton(w, 1, 1), &e);
      hoverShowedDemoText = w.Status().Text(TStatusPanel::Hint) == Txt("DEMOMODTXT");
      QEvent leave(QEvent::Leave);
      QApplication::sendEvent(RotorButton(w, 1, 1), &leave);
    }
    QVERIFY(w.Menus().Item("NewGameItem")->isEnabled());
    QVERIFY(w.Menus().Item("OptionsItem")->isEnabled());
    QVERIFY(w.Menus().Item("ExitItem")->isEnabled());
    QTRY_VERIFY_WITH_TIMEOUT(!w.Demo().Running(), 60000);
    QCOMPARE(lastCount, 4 * 6 + 1);
    QVERIFY(hoverShowedDemoText);
    QVERIFY(menusOnDuringDemo);
    QVERIFY(w.Idle());
    QVERIFY(w.Game().IsSolved());
    QCOMPARE(w.Status().Text(TStatusPanel::Hint), Txt("NEWGAMHINT"));
    QCOMPARE(w.Status().Text(TStatusPanel::Turns), QStringLiteral("0"));
    QVERIFY(w.Menus().Item("NewGameItem")->isEnabled());
    QCOMPARE(w.MoveCount(), 0);
  }

  void theFirstDemoTurnGoesLeftTheSecondRight() {
    TGameFolder folder;
    QVERIFY(folder.Open());
    TPuz1 w;
    w.show();
    w.ShowDemoItemClick();
    w.Demo().SetStepMs(1);
    // The demo shows the pressed look on the locked button it turns, during the slide:
    // sample the looks whenever the board repaints.
    std::vector<int> pressed;
    w.findChild<QWidget*>(QStringLiteral("FBoardPanel"))->installEventFilter(this);
    FPressed = &pressed;
    FWindow = &w;
    QTRY_VERIFY_WITH_TIMEOUT(w.Status().Text(TStatusPanel::Turns).toInt() >= 2, 10000);
    FPressed = nullptr;
    QVERIFY(pressed.size() >= 2);
    QCOMPARE(pressed[0], 2);
    QCOMPARE(pressed[1], 3);
  }

  // Esc, or any mouse button on a tile, a rotor button or the border, ends the demo at
  // once. The press is swallowed; the release may come after the board was replaced.
  void escOrAClickOnTheBoardStopsTheDemo_data() {
    QTest::addColumn<QString>("target");
    QTest::addColumn<int>("button");
    QTest::newRow("Esc") << "esc" << 0;
    QTest::newRow("left on a tile") << "tile" << int(Qt::LeftButton);
    QTest::newRow("right on a tile") << "tile" << int(Qt::RightButton);
    QTest::newRow("left on a rotor") << "rotor" << int(Qt::LeftButton);
    QTest::newRow("right on a rotor") << "rotor" << int(Qt::RightButton);
    QTest::newRow("middle on a rotor") << "rotor" << int(Qt::MiddleButton);
    QTest::newRow("left on the border") << "border" << int(Qt::LeftButton);
    QTest::newRow("right on the border") << "border" << int(Qt::RightButton);
  }

  void escOrAClickOnTheBoardStopsTheDemo() {
    QFETCH(QString, target);
    QFETCH(int, button);
    TGameFolder folder;
    QVERIFY(folder.Open());
    TPuz1 w;
    QVERIFY(ShowActive(w));
    RunDemoForAWhile(w);
    if (target == "esc") {
      Key(w, Qt::Key_Escape);
      QVERIFY(!w.Demo().Ticking());
    } else {
      QWidget* widget = target == "tile" ? PieceControl(*w.Board()->TileAt(2, 3))
                        : target == "rotor"
                            ? static_cast<QWidget*>(RotorButton(w, 1, 2))
                            : w.findChild<QWidget*>(QStringLiteral("FTopPanel"))->childAt(30, 5);
      QVERIFY(widget);
      // Hold the button until the stop is carried out, as a slow hand does; the
      // release then reaches whatever the new board has there.
      const QPoint at = widget->mapTo(&w, widget->rect().center());
      QTest::mousePress(widget, Qt::MouseButton(button));
      QVERIFY(!w.Demo().Ticking());
      QTRY_VERIFY_WITH_TIMEOUT(!w.Demo().Running(), 2000);
      QWidget* now = w.childAt(at);
      QVERIFY(now);
      QTest::mouseRelease(now, Qt::MouseButton(button));
    }
    QTRY_VERIFY_WITH_TIMEOUT(!w.Demo().Running(), 2000);
    ExpectOrderedAndIdle(w);
    // The click stopped the demo and did nothing else: no turn on the ordered board.
    QCOMPARE(w.MoveCount(), 0);
  }

  // A game command stops the demo and then runs as on the ordered board: New game
  // shuffles without asking, a dialog opens over the ordered board.
  void aGameCommandStopsTheDemoAndRuns() {
    TGameFolder folder;
    QVERIFY(folder.Open());
    TPuz1 w;
    QVERIFY(ShowActive(w));

    RunDemoForAWhile(w);
    bool orderedUnderDialog = false;
    WhenOptions([&](QDialog* dlg) {
      orderedUnderDialog = !w.Demo().Running() && w.Game().IsSolved() && !w.Demo().Ticking();
      dlg->reject();
    });
    Key(w, Qt::Key_F9);
    QVERIFY(orderedUnderDialog);
    ExpectOrderedAndIdle(w);

    RunDemoForAWhile(w);
    TMessageAnswerer noQuestion;
    Key(w, Qt::Key_F5);
    QVERIFY(!w.Demo().Running());
    QVERIFY(w.Game().Shuffled());
    QVERIFY(!w.Idle());
    QCOMPARE(noQuestion.Count, 0);
    QCOMPARE(w.Status().Text(TStatusPanel::Turns), QStringLiteral("0"));
    const auto shuffled = w.Game().IsSolved();
    QTest::qWait(100);  // no tick of the old demo turns the new game's rings
    QCOMPARE(w.Status().Text(TStatusPanel::Turns), QStringLiteral("0"));
    QCOMPARE(w.Game().IsSolved(), shuffled);
    QVERIFY(w.Menus().Item("NewGameItem")->isEnabled());

    // Show demo during the demo starts a new one from the ordered board.
    const TScriptedAnswers leave(w);
    RunDemoForAWhile(w);
    w.Menus().Item("ShowDemoItem")->trigger();
    QVERIFY(w.Demo().Running());
    QCOMPARE(w.Status().Text(TStatusPanel::Turns), QStringLiteral("0"));
    QVERIFY(w.Game().IsSolved() || w.Game().Shuffled());
    w.Demo().Stop();
  }

  // Esc is also the builder's Drop puzzle: it still drops the puzzle there, and the
  // demo's watch is gone once the demo is over.
  void escStillDropsTheBuildersPuzzle() {
    TGameFolder folder;
    QVERIFY(folder.Open());
    TPuz1 w;
    QVERIFY(ShowActive(w));
    RunDemoForAWhile(w);
    Key(w, Qt::Key_Escape);
    QTRY_VERIFY_WITH_TIMEOUT(!w.Demo().Running(), 2000);
    w.StartGame(9, 1, {.Builder = true});
    QVERIFY(w.Builder().Active());
    Key(w, Qt::Key_Escape);
    QVERIFY(!w.Builder().Active());
    QVERIFY(w.Idle());
  }

  void optionsAreClampedAndWrittenOnlyWhenChanged() {
    auto settings = QuietSettings();
    settings.push_back("DELTAMOVE=15");
    settings.push_back("SMOOTH=0");
    settings.push_back("WINPOS=7");
    TGameFolder folder(settings);
    QVERIFY(folder.Open());
    TPuz1 w;
    WhenOptions([](QDialog* dlg) {
      QCOMPARE(dlg->findChild<QSlider*>(QStringLiteral("StepMove"))->value(), 10);
      QCOMPARE(dlg->findChild<QSlider*>(QStringLiteral("DelayMove"))->value(), 1);
      QVERIFY(dlg->findChild<QRadioButton*>(QStringLiteral("WinPos2"))->isChecked());
      dlg->findChild<QPushButton*>(QStringLiteral("BitBtn1"))->click();
    });
    QVERIFY(ExecuteOptForm(MessageAnchor(&w)));
    auto disk = TGameFolder::ReadBack();
    QCOMPARE(disk->ReadInteger("DELTAMOVE"), 10);
    QCOMPARE(disk->ReadInteger("SMOOTH"), 1);
    QCOMPARE(disk->ReadInteger("WINPOS"), 2);

    // OK without a change leaves the file alone.
    const QDateTime before = QFileInfo(QStringLiteral("Kelvo.dat")).lastModified();
    QTest::qWait(20);
    QFile::setPermissions(QStringLiteral("Kelvo.dat"), QFile::ReadOwner);  // any write would fail
    WhenOptions([](QDialog* dlg) { dlg->findChild<QPushButton*>(QStringLiteral("BitBtn1"))->click(); });
    QVERIFY(ExecuteOptForm(MessageAnchor(&w)));
    QFile::setPermissions(QStringLiteral("Kelvo.dat"), QFile::ReadOwner | QFile::WriteOwner);
    QCOMPARE(QFileInfo(QStringLiteral("Kelvo.dat")).lastModified(), before);
  }

  // The start-up checked every number; should one be damaged later all the same, the
  // dialog shows it as a missing one, and OK writes a sound value back.
  void aDamagedNumberShowsAsAMissingOne() {
    TGameFolder folder;
    QVERIFY(folder.Open());
    TPuz1 w;
    Session().Store->WriteString("SMOOTH", "slow");
    Session().Store->WriteString("WINPOS", "centre");
    WhenOptions([](QDialog* dlg) {
      QCOMPARE(dlg->findChild<QSlider*>(QStringLiteral("DelayMove"))->value(), 1);
      QVERIFY(dlg->findChild<QRadioButton*>(QStringLiteral("WinPos0"))->isChecked());
      dlg->findChild<QPushButton*>(QStringLiteral("BitBtn1"))->click();
    });
    QVERIFY(ExecuteOptForm(MessageAnchor(&w)));
    QCOMPARE(Session().Store->ReadInteger("SMOOTH"), 1);
    QCOMPARE(Session().Store->ReadInteger("WINPOS"), 0);
  }

  // Thousands of window position items make a dialog of a few.
  void endlessWindowPositionItems() {
    std::string items;
    for (int i = 0; i < 20000; ++i) items += "Place " + std::to_string(i) + ",";
    auto settings = QuietSettings();
    settings.push_back("WINPOSITMS=" + items);
    TGameFolder folder(settings);
    QVERIFY(folder.Open());
    TPuz1 w;
    WhenOptions([](QDialog* dlg) {
      const auto radios = dlg->findChildren<QRadioButton*>();
      QCOMPARE(radios.size(), qsizetype(12));
      QCOMPARE(radios.back()->text(), QStringLiteral("Place 11"));
      dlg->reject();
    });
    QVERIFY(!ExecuteOptForm(MessageAnchor(&w)));
  }

  void aNegativeWindowPositionSelectsNone() {
    auto settings = QuietSettings();
    settings.push_back("WINPOS=-1");
    TGameFolder folder(settings);
    QVERIFY(folder.Open());
    TPuz1 w;
    WhenOptions([](QDialog* dlg) {
      for (auto* radio : dlg->findChildren<QRadioButton*>()) QVERIFY(!radio->isChecked());
      QCOMPARE(dlg->findChildren<QRadioButton*>().size(), qsizetype(3));
      dlg->findChild<QPushButton*>(QStringLiteral("BitBtn1"))->click();
    });
    QVERIFY(ExecuteOptForm(MessageAnchor(&w)));
    QCOMPARE(Session().Store->ReadInteger("WINPOS"), -1);
  }

  void musicFollowsTheOptions() {
    auto settings = QuietSettings();
    settings.push_back("MUSICS=1");
    TGameFolder folder(settings);
    QVERIFY(folder.Open());
    TPuz1 w;
    // No music files here: the player is asked for the idle track and fails quietly.
    QCOMPARE(w.Music().Player->FileName, QStringLiteral("ttmusic.dat"));
    QVERIFY(w.Music().MusicFailed);
    auto setMusic = [&](bool on) {
      WhenOptions([on](QDialog* dlg) {
        dlg->findChild<QCheckBox*>(QStringLiteral("Mus"))->setChecked(on);
        dlg->findChild<QPushButton*>(QStringLiteral("BitBtn1"))->click();
      });
      w.OptionsItemClick();
    };
    setMusic(false);
    QVERIFY(!Session().Config.Musics);
    QCOMPARE(w.Music().Player->FileName, QString());
    w.NewGameItemClick();
    QCOMPARE(w.Music().Player->FileName, QString());  // off: the player is never opened
    setMusic(true);
    QCOMPARE(w.Music().Player->FileName, QStringLiteral("bgmusic.dat"));
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (FPressed && FWindow && event->type() == QEvent::Paint) {
      for (auto* b : FWindow->Screen().BoardPanel()->findChildren<TCustBtn*>()) {
        const int look = b->CurrentImage - b->BaseImage;
        if ((look == 2 || look == 3) && (FPressed->empty() || FPressed->back() != look))
          FPressed->push_back(look);
      }
    }
    return QObject::eventFilter(watched, event);
  }

 private:
  std::vector<int>* FPressed = nullptr;
  TPuz1* FWindow = nullptr;
};

QTEST_MAIN(DemoTest)
#include "demo_test.moc"
