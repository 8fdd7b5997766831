// The player's boards: rings read from the data file, what is done with damaged
// entries, and that what the builder writes reads back as the same rings.
#include "model/userboard.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include "common/freshsession.h"
#include "model/board.h"
#include "model_fixture.h"
#include "store/session.h"

using namespace fixture;

namespace {

// Every non-empty ring of a board as "rotor: slots".
std::vector<std::string> RingTexts(const TBoard& board) {
  std::vector<std::string> rings;
  for (int r = 1; r <= board.Rows; ++r)
    for (int c = 1; c <= board.Cols; ++c)
      if (board.RotorAt(r, c)->Count() > 0)
        rings.push_back(CellName("", r, c) + ": " + SlotsOf(*board.RotorAt(r, c)));
  return rings;
}

// What the builder's save writes for a board designed as game `game`.
void SaveDesign(const TBoard& design, int game, const std::string& description) {
  Session().Store->DeleteKeysWithPrefix(PuzzleKey(game, design.GridIndex));
  Session().Store->WriteString(PuzzleKey(game, design.GridIndex), description);
  for (int r = 1; r <= design.Rows; ++r)
    for (int c = 1; c <= design.Cols; ++c)
      if (design.RotorAt(r, c)->Count() > 0)
        Session().Store->WriteString(RingKey(game, design.GridIndex, r, c), RingText(*design.RotorAt(r, c)));
  Session().Store->Flush(true);
}

}  // namespace

class UserBoardTest : public QObject {
  Q_OBJECT
  TFreshSession FSession;  // a new one per test

 private slots:
  void init() {
    FSession.Renew();
    ResetModel();
  }

  // A ring need not lie around the point its rotor stands on.
  void storedRingIsReadInOrder() {
    Session().Store->WriteString("12_2", "Mine~Corner");
    Session().Store->WriteString("12_2_34", "23,24,34,33");
    auto board = CreateBoard(12, 2, false);
    QVERIFY(RingTexts(*board) == std::vector<std::string>{"34: (2,3) (2,4) (3,4) (3,3)"});
    board->RotorAt(3, 4)->TurnForward();
    QCOMPARE(WhereIs(*board, 2, 3), std::string("(2,4)"));
    QCOMPARE(WhereIs(*board, 3, 3), std::string("(2,3)"));
  }

  void oneCellRingIsActiveButStill() {
    Session().Store->WriteString("12_1", "Mine~Still");
    Session().Store->WriteString("12_1_11", "22");
    auto board = CreateBoard(12, 1, false);
    QCOMPARE(board->RotorAt(1, 1)->Count(), 1);
    board->RotorAt(1, 1)->TurnForward();
    board->RotorAt(1, 1)->TurnBack();
    QVERIFY(board->IsSolved(TGoal::Rows));
    SetTestSeed(1);
    auto shuffled = CreateBoard(12, 1, true);  // finishes, and nothing can move
    QVERIFY(shuffled->IsSolved(TGoal::Rows));
  }

  void keysOnTheLastRowOrColumnAreNotRead() {
    Session().Store->WriteString("12_1", "Mine~Edges");
    Session().Store->WriteString("12_1_41", "11,12");  // row 4 of 4
    Session().Store->WriteString("12_1_16", "11,12");  // column 6 of 6
    Session().Store->WriteString("12_1_35", "45,46");
    auto board = CreateBoard(12, 1, false);
    QVERIFY(RingTexts(*board) == std::vector<std::string>{"35: (4,5) (4,6)"});
  }

  void damagedValues_data() {
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("ring");
    QTest::addColumn<int>("skipped");
    QTest::newRow("as written") << "23,24"
                                << "(2,3) (2,4)" << 0;
    QTest::newRow("stray commas") << ",23,,24,"
                                  << "(2,3) (2,4)" << 0;
    QTest::newRow("spaces around") << "  23,24  "
                                   << "(2,3) (2,4)" << 0;
    QTest::newRow("space inside") << "23, 24"
                                  << "(2,3)" << 1;
    QTest::newRow("not digits") << "2a,x4,23"
                                << "(2,3)" << 2;
    QTest::newRow("too long") << "234,23"
                              << "(2,3)" << 1;
    QTest::newRow("too short") << "2,23"
                               << "(2,3)" << 1;
    QTest::newRow("row or column 0") << "03,20,23"
                                     << "(2,3)" << 2;
    QTest::newRow("beyond the grid") << "73,27,66"
                                     << "(6,6)" << 2;
    QTest::newRow("repeated cell") << "23,24,23"
                                   << "(2,3) (2,4)" << 1;
    QTest::newRow("nothing usable") << "ab,99"
                                    << "" << 2;
    // A ring holds each of the 36 tiles at most once: the 37th word is not read.
    QTest::newRow("past the tiles of the grid") << QString("11,").repeated(36) + "23"
                                                << "(1,1)" << 36;
  }

  void damagedValues() {
    QFETCH(QString, value);
    QFETCH(QString, ring);
    QFETCH(int, skipped);
    Session().Store->WriteString("12_2", "Mine~Damaged");
    Session().Store->WriteString("12_2_11", value.toStdString());
    auto board = CreateBoard(12, 2, false);
    QCOMPARE(QString::fromStdString(SlotsOf(*board->RotorAt(1, 1))), ring);
    QCOMPARE(dynamic_cast<TUserBoard&>(*board).SkippedCells, skipped);
  }

  // A megabyte of ring, as a damaged or hostile data file may hold, is read in one
  // pass: the rotor gets the cells at its start and every other word counts as skipped.
  void megabyteRing() {
    std::string value = "23,24,";
    const int junk = 350000;
    for (int i = 0; i < junk; ++i) value += "9,";
    Session().Store->WriteString("12_2", "Mine~Huge");
    Session().Store->WriteString("12_2_11", value);
    auto board = CreateBoard(12, 2, false);
    QCOMPARE(QString::fromStdString(SlotsOf(*board->RotorAt(1, 1))), QString("(2,3) (2,4)"));
    QCOMPARE(dynamic_cast<TUserBoard&>(*board).SkippedCells, junk);
    const TParsedRing ring = ParseRing(std::string(1 << 20, ','), 6, 8);
    QVERIFY(ring.Cells.empty());
    QCOMPARE(ring.Skipped, 0);
  }

  void ringTextListsRowsThenColumns() {
    auto board = CreateBoard(1, 3, false);
    QCOMPARE(RingText(*board->RotorAt(2, 7)), std::string("27,28,38,37"));
    QCOMPARE(RingText(TBtn(1, 1)), std::string());
    QCOMPARE(RingKey(12, 2, 3, 4), std::string("12_2_34"));
  }

  // Every built-in wiring, saved as a user puzzle into a real data file and read
  // back from it, gives the same rings in the same order; so does a hand-made one.
  void savedDesignsReadBack() {
    QTemporaryDir dir;
    const std::string path = (dir.path() + "/Kelvo.dat").toStdString();
    {
      QFile file(QString::fromStdString(path));
      QVERIFY(file.open(QIODevice::WriteOnly));
    }
    Session().Store = std::make_unique<TEncriptor>(path, true);

    std::vector<std::vector<std::string>> designed;
    int game = 20;
    for (int kind = 1; kind <= 8; ++kind)
      for (int grid = 1; grid <= 3; ++grid, ++game) {
        auto design = CreateBoard(kind, grid, false);
        SaveDesign(*design, game, "Copies~Kind " + std::to_string(kind));
        designed.push_back(RingTexts(*design));
      }
    auto handMade = CreateBoard(90, 3, false);
    for (auto [r, c] : {std::pair{6, 8}, {1, 1}, {3, 2}, {6, 1}})
      handMade->RotorAt(5, 7)->Tiles.push_back(handMade->TileAt(r, c));
    handMade->RotorAt(1, 1)->Tiles.push_back(handMade->TileAt(4, 4));
    SaveDesign(*handMade, 90, "Mine~Odd");
    designed.push_back(RingTexts(*handMade));

    Session().Store = std::make_unique<TEncriptor>(path, true);  // read from the file again
    game = 20;
    size_t index = 0;
    for (int kind = 1; kind <= 8; ++kind)
      for (int grid = 1; grid <= 3; ++grid, ++game, ++index)
        QVERIFY2(RingTexts(*CreateBoard(game, grid, false)) == designed[index],
                 qPrintable(QString("kind %1 grid %2").arg(kind).arg(grid)));
    QVERIFY(RingTexts(*CreateBoard(90, 3, false)) == designed.back());
    QCOMPARE(Session().Store->ReadString("90_3_57"), std::string("68,11,32,61"));
  }
};

QTEST_GUILESS_MAIN(UserBoardTest)
#include "userboard_test.moc"
