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

namespace {

void WhenOptions(std::function<void(QDialog*)> fn) {
  testkit::WhenModalNamed(QStringLiteral("OptForm"), [fn](QWidget* w) { fn(static_cast<QDialog*>(w)); });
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
    QVERIFY(w.Idle);
    QCOMPARE(w.ValidTag(), int(vtDemo));
    // Speed the demo up: the phases are the same, only the ticks come sooner.
    w.Demo().Timer().setInterval(1);

    // Follow the turns through the counter in the status bar.
    int lastCount = 0;
    bool menusOffDuringDemo = true;
    bool hoverShowedDemoText = false;
    QTimer probe;
    probe.setInterval(0);
    QObject::connect(&probe, &QTimer::timeout, [&] {
      if (!w.Demo().Running()) return;
      const int count = w.StatusText(1).toInt();
      // Once the turns have begun, the game commands stay off until the end.
      if (count >= 1 && w.Item("NewGameItem")->isEnabled()) menusOffDuringDemo = false;
      if (count != lastCount) lastCount = count;
    });
    probe.start();
    QTRY_VERIFY_WITH_TIMEOUT(w.StatusText(1).toInt() >= 1, 5000);
    {
      QEnterEvent e(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
      QApplication::sendEvent(RotorButton(w, 1, 1), &e);
      hoverShowedDemoText = w.StatusText(0) == Txt("DEMOMODTXT");
      QEvent leave(QEvent::Leave);
      QApplication::sendEvent(RotorButton(w, 1, 1), &leave);
    }
    QVERIFY(!w.Item("NewGameItem")->isEnabled());
    QVERIFY(!w.Item("OptionsItem")->isEnabled());
    QVERIFY(w.Item("ExitItem")->isEnabled());
    QTRY_VERIFY_WITH_TIMEOUT(!w.Demo().Running(), 60000);
    QCOMPARE(lastCount, 4 * 6 + 1);
    QVERIFY(hoverShowedDemoText);
    QVERIFY(menusOffDuringDemo);
    QVERIFY(w.Idle);
    QVERIFY(w.Board()->IsSolved());
    QCOMPARE(w.StatusText(0), Txt("NEWGAMHINT"));
    QCOMPARE(w.StatusText(1), QStringLiteral("0"));
    QVERIFY(w.Item("NewGameItem")->isEnabled());
    QCOMPARE(w.MoveCount(), 0);
  }

  void theFirstDemoTurnGoesLeftTheSecondRight() {
    TGameFolder folder;
    QVERIFY(folder.Open());
    TPuz1 w;
    w.show();
    w.ShowDemoItemClick();
    w.Demo().Timer().setInterval(1);
    // The demo shows the pressed look on the locked button it turns, during the slide:
    // sample the looks whenever the board repaints.
    std::vector<int> pressed;
    w.findChild<QWidget*>(QStringLiteral("FBoardPanel"))->installEventFilter(this);
    FPressed = &pressed;
    FWindow = &w;
    QTRY_VERIFY_WITH_TIMEOUT(w.StatusText(1).toInt() >= 2, 10000);
    FPressed = nullptr;
    QVERIFY(pressed.size() >= 2);
    QCOMPARE(pressed[0], 2);
    QCOMPARE(pressed[1], 3);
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
      for (auto* b : FWindow->BoardPanel()->findChildren<TCustBtn*>()) {
        const int look = b->CurrentImage - b->BaseImage;
        if ((look == 2 || look == 3) && (FPressed->empty() || FPressed->back() != look)) FPressed->push_back(look);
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
