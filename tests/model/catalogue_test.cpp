// The puzzle catalogue: names, categories and which puzzles exist.
#include "model/catalogue.h"

#include <QtTest>

#include "model_fixture.h"

using namespace fixture;

class CatalogueTest : public QObject {
  Q_OBJECT

 private slots:
  void init() { ResetModel(); }

  void gridNames() {
    QCOMPARE(GridName(1), std::string("4x6"));
    QCOMPARE(GridName(2), std::string("6x6"));
    QCOMPARE(GridName(3), std::string("6x8"));
    QCOMPARE(GridName(0), std::string("4x6"));
    QCOMPARE(GridName(7), std::string("4x6"));
  }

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
    QTest::newRow("no separator") << 13 << 3 << true << "Loose"
                                  << ""
                                  << " 6x8";
    QTest::newRow("stray separators") << 14 << 1 << true << "Odd"
                                      << "Name"
                                      << "Name 4x6";
    QTest::newRow("game 0") << 0 << 1 << false << ""
                            << ""
                            << "";
  }

  void puzzleInfo() {
    QFETCH(int, game);
    QFETCH(int, grid);
    Store->WriteString("12_2", "Mine~Corner");
    Store->WriteString("13_3", "  Loose  ");
    Store->WriteString("14_1", "~Odd~~Name~");
    TPuzzleInfo info = GetPuzzleInfo(game, grid);
    QTEST(info.Available, "available");
    QTEST(QString::fromStdString(info.Category), "category");
    QTEST(QString::fromStdString(info.Name), "name");
    QTEST(QString::fromStdString(info.Title), "title");
  }

  // Categories in order of first appearance; one contained in another is still its own.
  void categoriesAndTheirGames() {
    Store->WriteString("9_1", "Cubes~One");
    Store->WriteString("11_2", "Cube~Two");  // on the middle grid only
    Store->WriteString("12_1", "Classic~Three");
    Store->WriteString("12_3", "Cubes~Three");
    HighestGameNumber = 14;

    QCOMPARE(QString::fromStdString(CategoryList()), QString("Classic,Swaps,Shapes,Cubes,Cube"));
    QCOMPARE(HighestGameNumber, 12);
    QCOMPARE(QString::fromStdString(CategoryGames("Cube")), QString("11,2"));
    QCOMPARE(QString::fromStdString(CategoryGames("Cubes")), QString("9,1;12,3"));
    QCOMPARE(QString::fromStdString(CategoryGames("Classic")), QString("1,1;1,2;1,3;2,1;2,2;2,3;12,1"));
    QCOMPARE(QString::fromStdString(CategoryGames("cube")), QString());
  }

  // Game 10 has no entry and adds nothing; the highest number drops to the last that exists.
  void highestGameNumberIsLowered() {
    Store->WriteString("9_3", "A~a");
    Store->WriteString("11_1", "B~b");
    HighestGameNumber = 14;
    QCOMPARE(QString::fromStdString(CategoryList()), QString("Classic,Swaps,Shapes,A,B"));
    QCOMPARE(HighestGameNumber, 11);
    Store->DeleteKey("9_3");
    Store->DeleteKey("11_1");
    QCOMPARE(QString::fromStdString(CategoryList()), QString("Classic,Swaps,Shapes"));
    QCOMPARE(HighestGameNumber, 8);
  }

  void puzzleExists() {
    Store->WriteString("9_1", "A~a");
    Store->WriteString("10_1", "   ");
    QVERIFY(PuzzleExists(9, 1));
    QVERIFY(!PuzzleExists(9, 2));
    QVERIFY(!PuzzleExists(10, 1));
    Store.reset();  // built-in kinds never need the store
    QVERIFY(PuzzleExists(5, 3));
    QVERIFY(PuzzleExists(1, 1));
  }

  void freeGameNumber() {
    QCOMPARE(FindFreeGameNumber(), 9);
    Store->WriteString("9_2", "A~a");
    Store->WriteString("10_1", "A~b");
    QCOMPARE(FindFreeGameNumber(), 11);
    for (int game = 11; game <= 100; ++game)
      Store->WriteString(std::to_string(game) + "_" + std::to_string(1 + game % 3), "A~c");
    QCOMPARE(FindFreeGameNumber(), 0);
    Store->DeleteKeysWithPrefix("57_");
    QCOMPARE(FindFreeGameNumber(), 57);
  }
};

QTEST_GUILESS_MAIN(CatalogueTest)
#include "catalogue_test.moc"
