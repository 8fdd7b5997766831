// The builder object without a window: which menu a rotor gets, the picked cells
// and the ring they make, and what Save leaves in the data file.
#include <QtTest>

#include "app/builder.h"
#include "app_fixture.h"
#include "common/freshsession.h"
#include "common/sessionboards.h"
#include "model/board.h"
#include "model/catalogue.h"
#include "store/session.h"
#include "store/sessioncore.h"

namespace {

// Picks (or unpicks, with a minus) the cells written as row and column digits.
void PickAll(TBuilder& builder, const std::vector<int>& cells) {
  for (int code : cells) {
    const int cell = std::abs(code);
    // The tens digit is the row and the units digit the column, so -23 unpicks {2, 3}. Rows and
    // columns above 9 cannot be written this way.
    builder.SetPicked({cell / 10, cell % 10}, code > 0);
  }
}

}  // namespace

class BuilderStateTest : public QObject {
  Q_OBJECT
  TFreshSession FSession;

 private slots:
  // Each row's values must follow the order of the addColumn calls, because QFETCH reads them back
  // by those names and types.
  void theMenuOffersWhatTheRotorAllows_data() {
    QTest::addColumn<bool>("defining");
    QTest::addColumn<bool>("ring");
    QTest::addColumn<bool>("picked");
    QTest::addColumn<int>("kind");
    QTest::addColumn<bool>("menuOpen");
    QTest::newRow("editing, no ring: define") << false << false << false << int(bkDefine) << false;
    QTest::newRow("editing, a ring: delete") << false << true << false << int(bkDeleteOnly) << true;
    QTest::newRow("defining, nothing picked: delete") << true << false << false << int(bkDeleteOnly) << true;
    QTest::newRow("defining, tiles picked: complete or delete")
        << true << false << true << int(bkCompleteOrDelete) << false;
  }

  void theMenuOffersWhatTheRotorAllows() {
    QFETCH(bool, defining);
    QFETCH(bool, ring);
    QFETCH(bool, picked);
    QFETCH(int, kind);
    QFETCH(bool, menuOpen);
    const auto board = CreateBoard(9, 1, false);
    TBtn& rotor = *board->RotorAt(2, 2);
    // The ring is put on the rotor directly, so the builder has no picks and must judge by the
    // rotor it is handed.
    if (ring) rotor.Tiles = {board->TileAt(2, 2), board->TileAt(2, 3)};
    TBuilder builder;
    builder.Start(true, "Mine", "Ring");
    if (defining) builder.BeginDefining(rotor);
    if (picked) PickAll(builder, {22});
    QCOMPARE(int(builder.MenuFor(rotor)), kind);
    // Asked after MenuFor on purpose: the first two rows differ only in the rotor's tiles, and the
    // builder first meets that rotor in MenuFor.
    QCOMPARE(builder.MenuOpen(), menuOpen);
  }

  void picksMakeTheRingInTheOrderTheyWerePicked() {
    const auto board = CreateBoard(9, 1, false);
    TBtn& rotor = *board->RotorAt(2, 2);
    TBuilder builder;
    builder.Start(true, "Mine", "Ring");
    QVERIFY(!builder.Modified());
    builder.BeginDefining(rotor);
    QCOMPARE(builder.Mode(), TBuilderMode::Defining);
    QCOMPARE(builder.DefinedRotor(), &rotor);
    // 23 is unpicked in the middle; 22 picked a second time stays where it was.
    PickAll(builder, {22, 23, 33, -23, 32, 22});
    // The picks grow 22; 22,23; 22,23,33; then -23 leaves 22,33; 32 goes to the end, and the
    // second 22 changes nothing.
    QCOMPARE(builder.Picks(), (std::vector<TRingCell>{{2, 2}, {3, 3}, {3, 2}}));
    // AttachPicks both returns the tiles in pick order and makes them the rotor's ring, which
    // RingText reads back.
    const auto attached = builder.AttachPicks(rotor, *board);
    QCOMPARE(attached, (std::vector<TPnt*>{board->TileAt(2, 2), board->TileAt(3, 3), board->TileAt(3, 2)}));
    QCOMPARE(RingText(rotor), std::string("22,33,32"));
    // Going back to editing drops the picks and the defined rotor, but the attached ring still
    // counts as a change.
    builder.BackToEditing();
    QCOMPARE(builder.Mode(), TBuilderMode::Editing);
    QVERIFY(builder.Picks().empty());
    QVERIFY(!builder.DefinedRotor());
    QVERIFY(builder.Modified());
  }

  void savingReplacesWhatWasStoredForThatGridOnly() {
    // Game 9 on grid 1 had rings at 11 and 33; grid 2 has its own.
    TGameFolder folder(QuietSettings(),
                       {"9_1=Old~Wheel", "9_1_11=11,12", "9_1_33=33,34,44", "9_2=Old~Wheel", "9_2_11=11,12"});
    QVERIFY(folder.Open());
    const auto board = CreateBoard(9, 1, false);
    // Three tiles (33, 34, 44) show that the stored ring was loaded, so its absence after the save
    // comes from the edit.
    QCOMPARE(board->RotorAt(3, 3)->Count(), 3);
    TBuilder builder;
    builder.Start(true, "", "");
    // Start was given empty names, so these are the ones that Save writes as Old~Wheel.
    builder.NameIfUnnamed("Old", "Wheel");
    // Edit: the ring at 33 deleted, a new one at 22.
    board->RotorAt(3, 3)->Tiles.clear();
    builder.BeginDefining(*board->RotorAt(2, 2));
    PickAll(builder, {22, 23});
    builder.AttachPicks(*board->RotorAt(2, 2), *board);
    builder.BackToEditing();
    QVERIFY(builder.CanSave(*board));

    builder.Save(*board, 9, 1);
    // The untouched ring at 11 is written again from the board, the emptied rotor at 33 loses its
    // key, and 22 gains one.
    QCOMPARE(KeysOnDisk("9_1"), (QStringList{"9_1=Old~Wheel", "9_1_11=11,12", "9_1_22=22,23"}));
    QCOMPARE(KeysOnDisk("9_2"), (QStringList{"9_2=Old~Wheel", "9_2_11=11,12"}));
    QCOMPARE(Session().HighestGameNumber, 9);
    // The number to save under is an argument, apart from the 9 the board was created with; saving
    // as 12 raises the highest number from 9.
    builder.Save(*board, 12, 1);
    QCOMPARE(Session().HighestGameNumber, 12);
  }
};

QTEST_MAIN(BuilderStateTest)
#include "builderstate_test.moc"
