// The puzzle builder driven through the real window and dialogs: defining rings by
// picking tiles, saving, the properties dialog's rules, rename, delete and drop.
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QtTest>

#include "app/builderoverlay.h"
#include "app_fixture.h"
#include "common/freshsession.h"
#include "common/testkit.h"
#include "dialogs/puzprefsdlg.h"
#include "model/catalogue.h"
#include "model/random.h"
#include "store/session.h"
#include "store/sessioncore.h"

namespace {

// Fills the properties dialog and presses OK (or Cancel).
void AnswerProperties(const QString& category, const QString& name, int gridIndex, bool ok = true) {
  // Callers arm this before the call that opens the dialog, because that call does not return
  // until the dialog is closed. The lambda copies its arguments, since this function has returned
  // by the time it runs.
  testkit::WhenModalNamed(QStringLiteral("PuzprefsDlg"), [=](QWidget* dlg) {
    dlg->findChild<QComboBox*>(QStringLiteral("CatBox"))->setEditText(category);
    dlg->findChild<QComboBox*>(QStringLiteral("NameEdit"))->setEditText(name);
    auto* board = dlg->findChild<QComboBox*>(QStringLiteral("BoardBox"));
    // gridIndex counts from 1 and the box from 0, so grid 1 is entry 0. In a rename the box is
    // disabled and gridIndex has no effect.
    if (board->isEnabled()) board->setCurrentIndex(gridIndex - 1);
    dlg->findChild<QPushButton*>(QString::fromLatin1(ok ? "BitBtn1" : "BitBtn2"))->click();
  });
}

// Picks command tag (0 define, 1 complete, 2 delete) in the builder's menu; records
// which commands it offered.
void AnswerMenu(int tag, QStringList* offered = nullptr) {
  // The offered pointer is copied, not the list behind it, so the caller's list must still exist
  // when the menu opens. Labels Lbl0 to Lbl2 are looked up by name, and a missing one means the
  // command was not offered.
  testkit::WhenModalNamed(QStringLiteral("BldMnuDlg"), [=](QWidget* menu) {
    if (offered) {
      // Clearing first lets one list serve several menus: it holds what the last one offered.
      offered->clear();
      for (int t = 0; t < 3; ++t)
        if (menu->findChild<QLabel*>(QStringLiteral("Lbl%1").arg(t))) *offered << QString::number(t);
    }
    // A command that is not offered closes the menu instead, so the click that opened it can
    // return and the test fails on its own checks rather than hanging.
    QLabel* label = menu->findChild<QLabel*>(QStringLiteral("Lbl%1").arg(tag));
    if (label)
      QTest::mouseClick(label, Qt::LeftButton);
    else
      static_cast<QDialog*>(menu)->reject();
  });
}

void ClickTile(TPuz1& w, int row, int col) {
  QTest::mouseClick(w.Screen().BoardPanel()->findChild<QWidget*>(PieceName(row, col)), Qt::LeftButton);
}

// Defines the ring of rotor (row, col) by picking cells in order, then completes it.
void DefineRing(TPuz1& w, int row, int col, const std::vector<std::pair<int, int>>& cells) {
  // Each answer must be armed before the click that opens its menu. The picks go between the two
  // menus, and the order of cells becomes the order of the ring, which is also the order it is
  // saved in.
  AnswerMenu(0);
  QTest::mouseClick(RotorButton(w, row, col), Qt::LeftButton);
  for (auto [r, c] : cells) ClickTile(w, r, c);
  AnswerMenu(1);
  QTest::mouseClick(RotorButton(w, row, col), Qt::LeftButton);
}

QPointF FrameCentre(TPuz1& w, int row, int col) {
  // The rectangle is made a QRectF before its centre is taken, because QRect rounds to whole
  // pixels: a frame 39 wide at 0 has its centre at 19.5 here, but at 19 in a QRect.
  return QRectF(w.Screen().BoardPanel()->findChild<QWidget*>(FrameName(row, col))->geometry()).center();
}

// The colour the board panel shows at p, the overlay and all.
QColor PanelColour(TPuz1& w, QPointF p) {
  // The point is rounded to the nearest whole pixel. Points and image pixels agree only at a
  // device pixel ratio of 1.
  return w.Screen().BoardPanel()->grab().toImage().pixelColor(p.toPoint());
}

// How many pixels two pictures of the same size differ in.
int DifferentPixels(const QImage& a, const QImage& b) {
  // The loops run over the size of a and read the same places in b, so callers check that the
  // sizes match first. Every difference, however slight, counts as one.
  int count = 0;
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x) count += a.pixel(x, y) != b.pixel(x, y);
  return count;
}

}  // namespace

// Each test declares its TGameFolder before its TPuz1 and so destroys them the other way round:
// the window goes while the session still has its store, which the folder's destructor resets.
// Dialogs run inside the call that opens them, so their answers are set up beforehand.
class BuilderTest : public QObject {
  Q_OBJECT
  TFreshSession FSession;

 private slots:
  // Runs before every test and every data row, so a shuffle does not depend on which tests ran
  // earlier.
  void init() { SetTestSeed(42); }
  void cleanup() { SetTestSeed(std::nullopt); }

  // Follows one puzzle the whole way: properties, one ring, save, then the saved entry chosen from
  // the menu, shuffled and solved. Later steps rely on the earlier ones, so their order matters.
  void buildSaveAndPlayANewPuzzle() {
    TGameFolder folder;
    QVERIFY(folder.Open());
    TPuz1 w;
    w.show();
    // The stray spaces and odd capitals are deliberate: the title must read Ring and the saved
    // line Mine~Ring.
    AnswerProperties(QStringLiteral("  mine"), QStringLiteral(" rING "), 1);
    w.CreatePuzzleItemClick();
    QCOMPARE(w.Builder().Mode(), TBuilderMode::Editing);
    // The built-in kinds take numbers 1 to 8 and this folder holds no others, so the first puzzle
    // built is game 9.
    QCOMPARE(Session().CurrentGame, 9);
    QCOMPARE(Session().CurrentGrid, 1);
    QCOMPARE(w.Status().Text(TStatusPanel::Turns), QStringLiteral("New"));
    QCOMPARE(w.windowTitle(), QStringLiteral("Torvane Builder [Ring 4x6]"));
    QCOMPARE(RotorButton(w, 2, 2)->BaseImage, 4);  // "54": a rotor without tiles

    AnswerMenu(0);
    QTest::mouseClick(RotorButton(w, 2, 2), Qt::LeftButton);
    QCOMPARE(w.Builder().Mode(), TBuilderMode::Defining);
    QVERIFY(w.Builder().Picks().empty());
    QCOMPARE(RotorButton(w, 2, 2)->BaseImage, 8);  // "58": being defined
    // While one rotor is being defined the others are locked, so a second definition cannot start
    // in between. Completing the ring unlocks them again, as checked below.
    QVERIFY(RotorButton(w, 1, 1)->Locked);
    for (auto [r, c] : {std::pair{2, 2}, {2, 3}, {3, 3}, {3, 2}}) ClickTile(w, r, c);
    // Picks are kept in click order as row and column, here clockwise round the rotor. Sorted
    // cells would describe a different ring.
    QCOMPARE(w.Builder().Picks(), (std::vector<TRingCell>{{2, 2}, {2, 3}, {3, 3}, {3, 2}}));
    AnswerMenu(1);
    QTest::mouseClick(RotorButton(w, 2, 2), Qt::LeftButton);
    QCOMPARE(w.Builder().Mode(), TBuilderMode::Editing);
    QCOMPARE(RotorButton(w, 2, 2)->BaseImage, 12);  // "5C": a rotor with tiles
    QVERIFY(!RotorButton(w, 1, 1)->Locked);

    // The checks of the Save item in these tests come right after GameItemClick; keep that order
    // when adding one.
    w.GameItemClick();
    QVERIFY(w.Menus().Item("SavePuzzleItem")->isEnabled());
    QCOMPARE(w.Board()->RotorAt(2, 2)->Count(), 4);
    w.SavePuzzleItemClick();
    // The first line is game_grid=category~name. Each ring adds game_grid_rotor=cells, with row
    // and column as two digits: 22=22,23,33,32 is rotor (2, 2) with cells (2, 2), (2, 3), (3, 3),
    // (3, 2). The name line sorts first because '=' comes before '_'.
    QCOMPARE(KeysOnDisk("9_1"), (QStringList{"9_1=Mine~Ring", "9_1_22=22,23,33,32"}));
    QCOMPARE(w.Builder().Mode(), TBuilderMode::Off);
    QVERIFY(w.Idle());
    QCOMPARE(w.windowTitle(), QStringLiteral("Torvane [Ring 4x6]"));

    // The saved puzzle is on the menu, shuffles, turns and is won like any other.
    QAction* item = w.Menus().SelectMenu()->findChild<QAction*>(QStringLiteral("PZ_9_1"));
    QVERIFY(item);
    item->trigger();
    w.NewGameItemClick();
    QVERIFY(!w.Idle());
    QVERIFY(RotorButton(w, 2, 2));
    QVERIFY(!RotorButton(w, 1, 1));  // no ring, no button
    TBtn* rotor = w.Board()->RotorAt(2, 2);
    // Turn the ring until the board is ordered (four turns of a four-tile ring at most).
    TMessageAnswerer answer;
    // The loop stops as soon as the board is solved, since one more turn would disorder it again.
    // The answerer already exists at this point because the winning click may bring up the
    // message.
    for (int i = 0; i < 4 && !w.Game().IsSolved(); ++i)
      QTest::mouseClick(RotorButton(w, 2, 2), Qt::RightButton);
    QVERIFY(w.Game().IsSolved());
    // QTRY_COMPARE keeps the event loop running while it waits, which the answerer's timer needs
    // in order to find the dialog and press its button.
    QTRY_COMPARE(answer.Count, 1);
    QVERIFY2(IsWinMessage(answer.Text), qPrintable(answer.Text));
    Q_UNUSED(rotor);
  }

  void pickingToggles() {
    TGameFolder folder;
    QVERIFY(folder.Open());
    TPuz1 w;
    AnswerProperties(QStringLiteral("Mine"), QStringLiteral("Toggle"), 1);
    w.CreatePuzzleItemClick();
    AnswerMenu(0);
    QTest::mouseClick(RotorButton(w, 1, 1), Qt::LeftButton);
    ClickTile(w, 1, 1);
    ClickTile(w, 1, 2);
    ClickTile(w, 1, 1);  // picked again: unpicked
    // The second click on (1, 1) takes it out and leaves (1, 2) as the first pick; it does not add
    // the cell twice.
    QCOMPARE(w.Builder().Picks(), (std::vector<TRingCell>{{1, 2}}));
    ClickTile(w, 1, 2);
    QVERIFY(w.Builder().Picks().empty());
    // With nothing picked only delete is offered, and it cancels the definition.
    QStringList offered;
    AnswerMenu(2, &offered);
    QTest::mouseClick(RotorButton(w, 1, 1), Qt::LeftButton);
    // Define is missing because a definition is already open, and complete because there is
    // nothing to complete.
    QCOMPARE(offered, QStringList{"2"});
    QCOMPARE(w.Builder().Mode(), TBuilderMode::Editing);
    QCOMPARE(w.Board()->RotorAt(1, 1)->Count(), 0);
    QCOMPARE(RotorButton(w, 1, 1)->BaseImage, 4);
  }

  // The tiles being picked show their pick order, unpicking renumbers the rest.
  void pickOrderFollowsThePicks() {
    TGameFolder folder;
    QVERIFY(folder.Open());
    TPuz1 w;
    w.show();
    AnswerProperties(QStringLiteral("Mine"), QStringLiteral("Order"), 1);
    w.CreatePuzzleItemClick();
    AnswerMenu(0);
    QTest::mouseClick(RotorButton(w, 2, 2), Qt::LeftButton);
    TBuilderOverlay* overlay = w.BuilderOverlay();
    QVERIFY(overlay);
    QVERIFY(overlay->PickCentres().empty());
    // The picks after each step, written as row and column: 22; 22 23; 22 23 33; 22 33; 22 33 32;
    // 33 32. Both removals take a cell from before the last one, so those after it must move up.
    const std::vector<std::pair<int, int>> steps{{2, 2}, {2, 3}, {3, 3}, {2, 3}, {3, 2}, {2, 2}};
    for (auto [r, c] : steps) {
      ClickTile(w, r, c);
      std::vector<QPointF> expected;
      for (const TRingCell& cell : w.Builder().Picks())
        expected.push_back(FrameCentre(w, cell.Row, cell.Col));
      // Comparing whole lists checks the order as well as the cells, and the order is what the
      // numbers on the badges come from.
      QCOMPARE(overlay->PickCentres(), expected);
    }
    // (2, 3) and (2, 2) were unpicked: 3 3 is number 1 now, 3 2 number 2.
    QCOMPARE(w.Builder().Picks(), (std::vector<TRingCell>{{3, 3}, {3, 2}}));
    // A badge in the pick colour, below its number.
    const qreal below = w.Screen().BoardPanel()->findChild<QWidget*>(FrameName(3, 3))->height() * 0.16;
    QCOMPARE(PanelColour(w, FrameCentre(w, 3, 3) + QPointF(0, below)), QColor(240, 120, 0));
    // (2, 2) was the last cell unpicked, so this fails if its badge stays painted after the pick
    // has gone.
    QVERIFY(PanelColour(w, FrameCentre(w, 2, 2) + QPointF(0, below)) != QColor(240, 120, 0));
  }

  // Finished rings are outlined through their tiles in ring order, each in its own
  // colour, while the next one is defined; their buttons look unlike empty ones.
  void finishedRingsShowWhileEditing() {
    TGameFolder folder;
    QVERIFY(folder.Open());
    TPuz1 w;
    w.show();
    AnswerProperties(QStringLiteral("Mine"), QStringLiteral("Rings"), 1);
    w.CreatePuzzleItemClick();
    // Taken before any ring exists. The same button gets a ring in the next line and is compared
    // with this picture further down.
    const QImage empty = RotorButton(w, 1, 1)->grab().toImage();
    DefineRing(w, 1, 1, {{1, 1}, {1, 2}, {2, 2}, {2, 1}});
    // This ring runs anticlockwise and the first one clockwise, so an outline that sorted its
    // tiles or assumed one direction would not match both.
    DefineRing(w, 1, 4, {{1, 4}, {2, 4}, {2, 5}, {1, 5}});
    AnswerMenu(0);
    QTest::mouseClick(RotorButton(w, 3, 2), Qt::LeftButton);
    // The third ring is left open with one pick, so the overlay has to show finished rings and a
    // pick together. The open ring is not in RingCount.
    ClickTile(w, 3, 2);

    TBuilderOverlay* overlay = w.BuilderOverlay();
    QVERIFY(overlay);
    QCOMPARE(overlay->RingCount(), 2);
    const TBtn* rotors[] = {w.Board()->RotorAt(1, 1), w.Board()->RotorAt(1, 4)};
    for (int i = 0; i < 2; ++i) {
      QPolygonF expected;
      // Y is the row and X the column, the reverse of the order in which FrameCentre's arguments
      // might be guessed.
      for (const TPnt* tile : rotors[i]->Tiles) expected << FrameCentre(w, tile->Y, tile->X);
      QCOMPARE(overlay->Outline(i), expected);
      // The outline is drawn: the middle of each side between two tiles in the ring's colour.
      for (int k = 0; k < expected.size(); ++k) {
        // The remainder closes the outline: with four tiles, k = 3 pairs the last tile with tile
        // 0.
        const QPointF middle = (expected[k] + expected[(k + 1) % expected.size()]) / 2;
        QCOMPARE(PanelColour(w, middle), overlay->Colour(i));
      }
    }
    QVERIFY(overlay->Colour(0) != overlay->Colour(1));
    QCOMPARE(overlay->PickCentres(), std::vector<QPointF>{FrameCentre(w, 3, 2)});

    // A finished ring's button against an empty one: most of the knob differs.
    const QImage filled = RotorButton(w, 1, 1)->grab().toImage();
    QCOMPARE(filled.size(), empty.size());
    // Asks for more than a third of all pixels, so a button of 30 x 30 needs over 300 that differ.
    // A small mark on the knob would not pass.
    QVERIFY(DifferentPixels(filled, empty) > filled.width() * filled.height() / 3);

    // The definition dropped, a ring deleted: their marks go; leaving the builder
    // clears the rest.
    AnswerMenu(2);
    // The same menu command does two things: on the rotor being defined it drops the open picks,
    // on a finished one it deletes the ring.
    QTest::mouseClick(RotorButton(w, 3, 2), Qt::LeftButton);
    QVERIFY(overlay->PickCentres().empty());
    AnswerMenu(2);
    QTest::mouseClick(RotorButton(w, 1, 1), Qt::LeftButton);
    QCOMPARE(overlay->RingCount(), 1);
    // Ring indices close up after a deletion: the ring of rotor (1, 4) was index 1 and is now
    // index 0, starting at its first tile.
    QCOMPARE(overlay->Outline(0).first(), FrameCentre(w, 1, 4));
    TMessageAnswerer yes;
    w.DropPuzzleItemClick();
    QVERIFY(!w.Builder().Active());
    QCOMPARE(overlay->RingCount(), 0);
    QVERIFY(!overlay->isVisible());
  }

  void saveWhileDefiningDropsThePicks() {
    TGameFolder folder;
    QVERIFY(folder.Open());
    TPuz1 w;
    AnswerProperties(QStringLiteral("Mine"), QStringLiteral("Half"), 2);
    w.CreatePuzzleItemClick();
    DefineRing(w, 1, 1, {{1, 1}, {1, 2}});
    AnswerMenu(0);
    QTest::mouseClick(RotorButton(w, 3, 3), Qt::LeftButton);
    ClickTile(w, 3, 3);
    ClickTile(w, 4, 4);
    w.GameItemClick();
    w.SavePuzzleItemClick();
    // Rotor (3, 3) had two picks but was not completed, so there is no 9_2_33 line. The finished
    // ring is saved as usual.
    QCOMPARE(KeysOnDisk("9_2"), (QStringList{"9_2=Mine~Half", "9_2_11=11,12"}));
    QCOMPARE(w.Play().RestingHint(), TRestingHint::Default);
    QVERIFY(w.Builder().Picks().empty());
  }

  void saveNeedsARingAndAChange() {
    TGameFolder folder;
    QVERIFY(folder.Open());
    TPuz1 w;
    AnswerProperties(QStringLiteral("Mine"), QStringLiteral("Empty"), 1);
    w.CreatePuzzleItemClick();
    w.GameItemClick();
    QVERIFY(!w.Menus().Item("SavePuzzleItem")->isEnabled());
    // Two cells are enough for a ring, and they need not be side by side: these touch only at a
    // corner.
    DefineRing(w, 1, 1, {{1, 1}, {2, 2}});
    w.GameItemClick();
    QVERIFY(w.Menus().Item("SavePuzzleItem")->isEnabled());
    AnswerMenu(2);
    QTest::mouseClick(RotorButton(w, 1, 1), Qt::LeftButton);  // a rotor with tiles: delete
    w.GameItemClick();
    QVERIFY(!w.Menus().Item("SavePuzzleItem")->isEnabled());
  }

  void propertiesRules_data() {
    QTest::addColumn<QString>("category");
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("grid");
    QTest::addColumn<QString>("error");  // empty: accepted
    // The number of the stored game that the entry joins, or 0 when it joins none.
    QTest::addColumn<int>("matching");
    // Stored: game 9 "A~Ring" on grid 1.
    QTest::newRow("same name, other grid, other category") << "B"
                                                           << "Ring" << 2 << "" << 0;
    // A name may be used once per grid whatever its category, and capitals make no difference. On
    // grid 2 the same name was accepted above.
    QTest::newRow("same name and grid, other category") << "B"
                                                        << "ring" << 1 << "SAMEMSG" << 0;
    // Category and name both match game 9, which has no grid 2 yet, so the entry becomes another
    // grid of game 9 rather than a new game.
    QTest::newRow("same puzzle, other grid") << "a"
                                             << "RING" << 2 << "" << 9;
    QTest::newRow("a built-in name") << "Mine"
                                     << "Squares" << 3 << "SAMEMSG" << 0;
    QTest::newRow("no category") << "  "
                                 << "New" << 1 << "CATEMPMSG" << 0;
    QTest::newRow("no name") << "Mine"
                             << " " << 1 << "CATEMPMSG" << 0;
  }

  void propertiesRules() {
    QFETCH(QString, category);
    QFETCH(QString, name);
    QFETCH(int, grid);
    QFETCH(QString, error);
    QFETCH(int, matching);
    TGameFolder folder(QuietSettings(), {"9_1=A~Ring", "9_1_11=11,12"});
    QVERIFY(folder.Open());
    TPuz1 w;
    TMessageAnswerer message;
    AnswerProperties(category, name, grid);
    if (!error.isEmpty()) {
      // The dialog stays open after the error; cancel it then.
      QTimer::singleShot(300, [] {
        // By now the answerer, which looks every 5 ms, should have closed the error message,
        // leaving the properties dialog as the active one. Without this click ExecutePuzprefsDlg
        // would not return.
        if (QWidget* dlg = QApplication::activeModalWidget())
          dlg->findChild<QPushButton*>(QStringLiteral("BitBtn2"))->click();
      });
    }
    const std::optional<TEnteredPuzzle> entered = ExecutePuzprefsDlg(MessageAnchor(&w), false);
    QCOMPARE(entered.has_value(), error.isEmpty());
    if (!error.isEmpty()) {
      QCOMPARE(message.Text, Txt(error.toStdString()));
    } else {
      QCOMPARE(entered->MatchingGame, matching);
      QCOMPARE(entered->Grid, grid);
    }
  }

  void okHandsBackNormalisedAndCancelNothing() {
    TGameFolder folder;
    QVERIFY(folder.Open());
    TPuz1 w;
    AnswerProperties(QStringLiteral("  my  PUZZLES "), QStringLiteral(" tWiSt"), 3);
    const std::optional<TEnteredPuzzle> entered = ExecutePuzprefsDlg(MessageAnchor(&w), false);
    QVERIFY(entered);
    // Outer spaces go, the first letter becomes a capital and the rest small, but the double space
    // inside stays.
    QCOMPARE(entered->Category, std::string("My  puzzles"));
    QCOMPARE(entered->Name, std::string("Twist"));
    QCOMPARE(entered->Grid, 3);
    QCOMPARE(entered->MatchingGame, 0);
    // Both fields are filled with valid text, so the empty result comes from Cancel and not from a
    // refused entry.
    AnswerProperties(QStringLiteral("A"), QStringLiteral("B"), 1, false);
    QVERIFY(!ExecutePuzprefsDlg(MessageAnchor(&w), false));
  }

  void renameOntoAMatchingPuzzleMovesIt() {
    // Game 9 "A~Ring" exists on grid 1; game 10 "B~Star" on grids 1 and 2.
    TGameFolder folder(QuietSettings(), {"9_1=A~Ring", "9_1_11=11,12", "10_1=B~Star", "10_1_22=22,23",
                                         "10_2=B~Star", "10_2_33=33,34"});
    QVERIFY(folder.Open());
    TPuz1 w;
    w.Menus().SelectMenu()->findChild<QAction*>(QStringLiteral("PZ_10_2"))->trigger();
    // Rename grid 2 of Star to Ring in category A: it joins game 9.
    AnswerProperties(QStringLiteral("a"), QStringLiteral("ring"), 2);
    w.RenamePuzzleItemClick();
    QCOMPARE(Session().CurrentGame, 9);
    // The ring moves with its cells unchanged and takes game 9's spelling of the names, although
    // they were typed in small letters.
    QCOMPARE(KeysOnDisk("9_2"), (QStringList{"9_2=A~Ring", "9_2_33=33,34"}));
    QCOMPARE(KeysOnDisk("10_2"), QStringList{});
    // Only the grid on the board is renamed: grid 1 of game 10 keeps its old name and number.
    QCOMPARE(KeysOnDisk("10_1"), (QStringList{"10_1=B~Star", "10_1_22=22,23"}));
    QCOMPARE(w.windowTitle(), QStringLiteral("Torvane [Ring 6x6]"));
    QVERIFY(w.Menus().SelectMenu()->findChild<QAction*>(QStringLiteral("PZ_9_2")));
  }

  void renameStartsFromThePuzzleShown() {
    TGameFolder folder(QuietSettings(), {"10_1=B~Star", "10_1_22=22,23", "10_2=B~Star", "10_2_33=33,34"});
    QVERIFY(folder.Open());
    TPuz1 w;
    w.Menus().SelectMenu()->findChild<QAction*>(QStringLiteral("PZ_10_2"))->trigger();
    QString category, name;
    // These starting values differ from what is expected below, so the test also fails if the
    // dialog does not open.
    int grid = 0;
    bool gridLocked = false, refused = false;
    testkit::WhenModalNamed(QStringLiteral("PuzprefsDlg"), [&](QWidget* dlg) {
      category = dlg->findChild<QComboBox*>(QStringLiteral("CatBox"))->currentText();
      name = dlg->findChild<QComboBox*>(QStringLiteral("NameEdit"))->currentText();
      auto* board = dlg->findChild<QComboBox*>(QStringLiteral("BoardBox"));
      grid = board->currentIndex() + 1;
      gridLocked = !board->isEnabled();
      // Unchanged: the puzzle's own name is no clash with itself.
      dlg->findChild<QPushButton*>(QStringLiteral("BitBtn1"))->click();
      // An accepted dialog is hidden once the click returns, so one still visible has refused the
      // entry. Rejecting it lets the rename call finish and leaves the failure to the check of
      // refused.
      refused = dlg->isVisible();
      if (refused) static_cast<QDialog*>(dlg)->reject();
    });
    w.RenamePuzzleItemClick();
    QCOMPARE(category, QStringLiteral("B"));
    QCOMPARE(name, QStringLiteral("Star"));
    QCOMPARE(grid, 2);
    QVERIFY(gridLocked);
    QVERIFY(!refused);
    QCOMPARE(Session().CurrentGame, 10);
    QCOMPARE(KeysOnDisk("10_2"), (QStringList{"10_2=B~Star", "10_2_33=33,34"}));
  }

  void deleteTakesOnlyTheCurrentGrid() {
    TGameFolder folder(QuietSettings(), {"9_1=A~Ring", "9_1_11=11,12", "9_2=A~Ring", "9_2_11=11,12",
                                         "9_2_22=22,33", "9_3=A~Ring", "9_3_11=11,12"});
    QVERIFY(folder.Open());
    TPuz1 w;
    w.Menus().SelectMenu()->findChild<QAction*>(QStringLiteral("PZ_9_2"))->trigger();
    QVERIFY(w.Menus().Item("DeletePuzzleItem")->isEnabled());
    TMessageAnswerer yes(true);
    w.DeletePuzzleItemClick();
    QCOMPARE(yes.Text, Txt("DELBLDTXT"));
    QCOMPARE(KeysOnDisk("9_2"), QStringList{});
    // Two lines each: the name and one ring. The deleted grid lost its name and both of its rings.
    QCOMPARE(KeysOnDisk("9_1").size(), 2);
    QCOMPARE(KeysOnDisk("9_3").size(), 2);
    QCOMPARE(Session().CurrentGame, 1);
    QCOMPARE(Session().CurrentGrid, 1);
    QVERIFY(!w.Menus().SelectMenu()->findChild<QAction*>(QStringLiteral("PZ_9_2")));
  }

  void savingRaisesTheHighestGameNumber() {
    TGameFolder folder(QuietSettings(), {"10_1=A~Ten", "10_1_11=11,12"});
    QVERIFY(folder.Open());
    QCOMPARE(Session().HighestGameNumber, 10);
    TPuz1 w;
    // Starts the builder with a number of the test's own and without the properties dialog. Number
    // 11 is skipped, so a highest number that merely went up by one would end at 11 and not at 12.
    w.StartGame(12, 1, {.Builder = true, .Puzzle = {.Category = "A", .Name = "Twelve"}});
    DefineRing(w, 1, 1, {{1, 1}, {1, 2}});
    w.GameItemClick();
    w.SavePuzzleItemClick();
    QCOMPARE(Session().HighestGameNumber, 12);
    QVERIFY(w.Menus().SelectMenu()->findChild<QAction*>(QStringLiteral("PZ_12_1")));
  }

  void dropAndCloseAskOnlyAfterChanges() {
    TGameFolder folder;
    QVERIFY(folder.Open());
    TPuz1 w;
    w.show();
    AnswerProperties(QStringLiteral("Mine"), QStringLiteral("Drop"), 1);
    w.CreatePuzzleItemClick();
    {
      TMessageAnswerer none;
      w.DropPuzzleItemClick();
      // Gives the answerer about ten looks at 5 ms each, so a message that came up late would
      // still be counted. The block then ends it before the next part.
      QTest::qWait(50);
      QCOMPARE(none.Count, 0);
    }
    QCOMPARE(w.Builder().Mode(), TBuilderMode::Off);
    QCOMPARE(Session().CurrentGame, 1);

    AnswerProperties(QStringLiteral("Mine"), QStringLiteral("Drop"), 1);
    w.CreatePuzzleItemClick();
    DefineRing(w, 1, 1, {{1, 1}, {1, 2}});
    {
      TMessageAnswerer no(false);
      // close() returns false when the window refuses to close, which is what answering no must
      // lead to: the builder stays open with its ring.
      QVERIFY(!w.close());
      QCOMPARE(no.Text, Txt("DROPBUILDER"));
    }
    QCOMPARE(w.Builder().Mode(), TBuilderMode::Editing);
    {
      TMessageAnswerer no(false);
      w.DropPuzzleItemClick();
      QCOMPARE(no.Count, 1);
    }
    QCOMPARE(w.Builder().Mode(), TBuilderMode::Editing);
    TMessageAnswerer yes(true);
    w.DropPuzzleItemClick();
    QCOMPARE(w.Builder().Mode(), TBuilderMode::Off);
    QCOMPARE(KeysOnDisk("9_1"), QStringList{});
  }
};

// The include after this brings in the meta-object code. A Q_OBJECT class defined in a .cpp file
// needs it to link.
QTEST_MAIN(BuilderTest)
#include "builder_test.moc"
