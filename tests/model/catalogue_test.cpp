// The puzzle catalogue: names, categories and which puzzles exist.
#include "model/catalogue.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>
#include <algorithm>

#include "common/freshsession.h"
#include "model_fixture.h"
#include "store/session.h"
#include "store/sessioncore.h"

using namespace fixture;

class CatalogueTest : public QObject {
  Q_OBJECT
  TFreshSession FSession;  // a new one per test

 private slots:
  // A test starts with an empty in-memory store and the eight built-in names, so the user puzzles
  // it sees are those it writes itself.
  void init() {
    FSession.Renew();
    ResetModel();
  }

  void gridNames() {
    QCOMPARE(GridName(1), std::string("4x6"));
    QCOMPARE(GridName(2), std::string("6x6"));
    QCOMPARE(GridName(3), std::string("6x8"));
    QCOMPARE(GridName(0), std::string("4x6"));
    QCOMPARE(GridName(7), std::string("4x6"));
  }

  // The results have separate columns because they can differ: a built-in game asked for grid 4 is
  // unavailable and has no title, yet keeps its category and name. The rows rely on the entries
  // that puzzleInfo writes before the lookup.
  void puzzleInfo_data() {
    QTest::addColumn<int>("game");
    QTest::addColumn<int>("grid");
    QTest::addColumn<bool>("available");
    QTest::addColumn<QString>("category");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("title");
    QTest::newRow("built-in") << 3 << 2 << true << "Swaps"
                              << "Zigzag"
                              << "Zigzag 6x6";
    QTest::newRow("built-in, no such grid") << 3 << 4 << false << "Swaps"
                                            << "Zigzag"
                                            << "";
    QTest::newRow("user, stored") << 12 << 2 << true << "Mine"
                                  << "Corner"
                                  << "Corner 6x6";
    QTest::newRow("user, other grid") << 12 << 1 << false << ""
                                      << ""
                                      << "";
    QTest::newRow("user, nothing stored") << 9 << 1 << false << ""
                                          << ""
                                          << "";
    // The value "  Loose  " is trimmed and, having no ~, becomes the category. The name stays
    // empty, so the title is just the space and the grid name.
    QTest::newRow("no separator") << 13 << 3 << true << "Loose"
                                  << ""
                                  << " 6x8";
    // Empty pieces between separators are skipped: "~Odd~~Name~" gives Odd and Name.
    QTest::newRow("stray separators") << 14 << 1 << true << "Odd"
                                      << "Name"
                                      << "Name 4x6";
    QTest::newRow("game 0") << 0 << 1 << false << ""
                            << ""
                            << "";
    // Entries under numbers or grids no puzzle can have are not puzzles.
    QTest::newRow("stored as game 0") << 0 << 2 << false << ""
                                      << ""
                                      << "";
    QTest::newRow("above the user numbers") << 101 << 1 << false << ""
                                            << ""
                                            << "";
    QTest::newRow("huge number") << 99999999 << 1 << false << ""
                                 << ""
                                 << "";
    QTest::newRow("no such grid") << 12 << 4 << false << ""
                                  << ""
                                  << "";
    // 100 is the highest number a user puzzle can have; the row for 101 covers the other side of
    // the limit.
    QTest::newRow("highest user number") << 100 << 3 << true << "Last"
                                         << "One"
                                         << "One 6x8";
  }

  void puzzleInfo() {
    QFETCH(int, game);
    QFETCH(int, grid);
    // A key is the game number, an underscore and the grid number; the value is category~name. All
    // entries are written for each row, so the rejected ones are present in the store when the
    // lookup refuses them.
    Session().Store->WriteString("12_2", "Mine~Corner");
    Session().Store->WriteString("13_3", "  Loose  ");
    Session().Store->WriteString("14_1", "~Odd~~Name~");
    Session().Store->WriteString("0_2", "Zero~Game");
    Session().Store->WriteString("101_1", "Over~Hundred");
    Session().Store->WriteString("99999999_1", "Huge~Number");
    Session().Store->WriteString("12_4", "Fourth~Grid");
    Session().Store->WriteString("100_3", "Last~One");
    TPuzzleInfo info = GetPuzzleInfo(game, grid);
    QTEST(info.Available, "available");
    QTEST(QString::fromStdString(info.Category), "category");
    QTEST(QString::fromStdString(info.Name), "name");
    QTEST(QString::fromStdString(info.Title), "title");
  }

  // Categories in order of first appearance; one contained in another is still its own.
  void categoriesAndTheirGames() {
    Session().Store->WriteString("9_1", "Cubes~One");
    Session().Store->WriteString("11_2", "Cube~Two");  // on the middle grid only
    Session().Store->WriteString("12_1", "Classic~Three");
    Session().Store->WriteString("12_3", "Cubes~Three");
    // Set above the last stored game so that the scan reaches all entries and has something to
    // lower: CategoryList brings it down to 12.
    Session().HighestGameNumber = 14;

    // Built-in games come first, then 9 (Cubes) and 11 (Cube); game 12 adds no new category. A
    // plain substring search would find Cube inside Cubes and drop it.
    QCOMPARE(QString::fromStdString(CategoryList()), QString("Classic,Swaps,Shapes,Cubes,Cube"));
    QCOMPARE(Session().HighestGameNumber, 12);
    QCOMPARE(QString::fromStdString(CategoryGames("Cube")), QString("11,2"));
    QCOMPARE(QString::fromStdString(CategoryGames("Cubes")), QString("9,1;12,3"));
    // Pairs are ordered by game and then by grid. The built-in games 1 and 2 appear on all three
    // grids, the user game on the one stored for this category.
    QCOMPARE(QString::fromStdString(CategoryGames("Classic")), QString("1,1;1,2;1,3;2,1;2,2;2,3;12,1"));
    QCOMPARE(QString::fromStdString(CategoryGames("cube")), QString());
  }

  // Game 10 has no entry and adds nothing; the highest number drops to the last that exists.
  void highestGameNumberIsLowered() {
    Session().Store->WriteString("9_3", "A~a");
    Session().Store->WriteString("11_1", "B~b");
    Session().HighestGameNumber = 14;
    QCOMPARE(QString::fromStdString(CategoryList()), QString("Classic,Swaps,Shapes,A,B"));
    QCOMPARE(Session().HighestGameNumber, 11);
    // Without user puzzles the number falls to 8, the last built-in game.
    Session().Store->DeleteKey("9_3");
    Session().Store->DeleteKey("11_1");
    QCOMPARE(QString::fromStdString(CategoryList()), QString("Classic,Swaps,Shapes"));
    QCOMPARE(Session().HighestGameNumber, 8);
  }

  // A stored number far beyond the puzzles (and a HighestGameNumber that believed it)
  // neither lists that entry nor makes the catalogue look at every number up to it.
  void hugeNumbersAreNoPuzzles() {
    Session().Store->WriteString("9_1", "Mine~Nine");
    Session().Store->WriteString("101_1", "Over~Hundred");
    Session().Store->WriteString("99999999_1", "Huge~Number");
    Session().HighestGameNumber = 99999999;
    QCOMPARE(QString::fromStdString(CategoryList()), QString("Classic,Swaps,Shapes,Mine"));
    QCOMPARE(Session().HighestGameNumber, 9);
    // This is the largest 32-bit int: a loop running up to and including it would overflow its
    // counter instead of ending.
    Session().HighestGameNumber = 2147483647;
    QCOMPARE(QString::fromStdString(CategoryGames("Huge")), QString());
    QCOMPARE(QString::fromStdString(CategoryGames("Mine")), QString("9,1"));
    QVERIFY(!PuzzleExists(101, 1));
    QVERIFY(!PuzzleExists(99999999, 1));
  }

  // The lists read all entries in one pass, and must find exactly what the store
  // finds key by key: the first line of a name, names that only look like a key left
  // alone, values trimmed.
  void listsAgreeWithTheStore() {
    QTemporaryDir dir;
    const QString path = dir.filePath("Kelvo.dat");
    // 9_1 takes its first line, 13_3 is trimmed, and the empty first line of 14_1 hides the later
    // one. The keys 09_2, +10_1, $B_1, "12_1 " and 15_2_11 are not spelled exactly as game_grid,
    // so they name no puzzle, and 16_0 has a grid number that does not exist.
    const std::vector<std::string> lines{"9_1=First~A",         "9_1=Second~B",    "09_2=Zero~Lead",
                                         "+10_1=Plus~Sign",     "$B_1=Hex~Eleven", "12_1 =Space~Name",
                                         "13_3=  Spaced~Out  ", "14_1=",           "14_1=Later~Dup",
                                         "15_2_11=Ring~Only",   "16_0=Grid~Zero"};
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(QByteArray::fromStdString(DataCodec::Encode(DataCodec::JoinLines(lines))));
    file.close();
    Session().Store = std::make_unique<TEncriptor>(path.toStdString(), true);
    Session().HighestGameNumber = 16;

    QCOMPARE(QString::fromStdString(CategoryList()), QString("Classic,Swaps,Shapes,First,Spaced"));
    QCOMPARE(QString::fromStdString(CategoryGames("First")), QString("9,1"));
    QCOMPARE(QString::fromStdString(CategoryGames("Spaced")), QString("13,3"));
    // Compares two ways of finding a puzzle: the list read in one pass and the single lookup. Grid
    // 0 is included so that 16_0 is tested. For 9_1 both say yes, for 14_1 both say no.
    for (int game = 9; game <= 16; ++game)
      for (int grid = 0; grid <= 3; ++grid) {
        const TPuzzleInfo info = GetPuzzleInfo(game, grid);
        const std::vector<TGamePair> listed = SplitGamePairs(CategoryGames(info.Category));
        const bool inList = std::find(listed.begin(), listed.end(), TGamePair{game, grid}) != listed.end();
        QVERIFY2(inList == info.Available, qPrintable(QString("%1_%2").arg(game).arg(grid)));
      }
    // 9 is taken by 9_1, while "+10_1" does not occupy 10.
    QCOMPARE(FindFreeGameNumber(), 10);
  }

  // The menu and the puzzle properties dialog read the two lists back the same way.
  void listsSplitBack() {
    // Empty items from doubled or trailing separators are dropped, so the lists need no tidying
    // before they are split.
    QVERIFY(SplitCategories("Classic,,Swaps,") == (std::vector<std::string>{"Classic", "Swaps"}));
    QVERIFY(SplitGamePairs("1,1;;9,3;") == (std::vector<TGamePair>{{1, 1}, {9, 3}}));
    Session().Store->WriteString("9_1", "Mine~Nine");
    Session().Store->WriteString("9_3", "Mine~Nine");
    Session().HighestGameNumber = 9;
    QVERIFY(SplitGamePairs(CategoryGames("Mine")) == (std::vector<TGamePair>{{9, 1}, {9, 3}}));
  }

  void puzzleExists() {
    Session().Store->WriteString("9_1", "A~a");
    Session().Store->WriteString("10_1", "   ");
    QVERIFY(PuzzleExists(9, 1));
    QVERIFY(!PuzzleExists(9, 2));
    QVERIFY(!PuzzleExists(10, 1));
    Session().Store.reset();  // built-in kinds never need the store
    QVERIFY(PuzzleExists(5, 3));
    QVERIFY(PuzzleExists(1, 1));
  }

  void freeGameNumber() {
    QCOMPARE(FindFreeGameNumber(), 9);
    Session().Store->WriteString("9_2", "A~a");
    Session().Store->WriteString("10_1", "A~b");
    // A number is taken as soon as one of its grids is stored: 9 by 9_2, 10 by 10_1.
    QCOMPARE(FindFreeGameNumber(), 11);
    // 1 + game % 3 spreads the entries over the grids, 11 to grid 3, 12 to 1, 13 to 2, so the
    // search has to look at all three.
    for (int game = 11; game <= 100; ++game)
      Session().Store->WriteString(std::to_string(game) + "_" + std::to_string(1 + game % 3), "A~c");
    // 0 means that all numbers from 9 to 100 are taken.
    QCOMPARE(FindFreeGameNumber(), 0);
    // 57 % 3 is 0, so this removes 57_1, and the gap is found although higher numbers are in use.
    Session().Store->DeleteKeysWithPrefix("57_");
    QCOMPARE(FindFreeGameNumber(), 57);
  }
};

QTEST_GUILESS_MAIN(CatalogueTest)
#include "catalogue_test.moc"
