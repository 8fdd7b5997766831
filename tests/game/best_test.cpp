// Best results in a real data file: the first win, better and worse wins, wins that do
// not count, the keys per kind of puzzle, Reset, and stored values that do not read.
#include "game/best.h"

#include <QtTest>

#include "common/freshsession.h"
#include "game/shufflelevel.h"
#include "game_fixture.h"
#include "store/session.h"

using namespace gamefix;

namespace {

const TBestKey kSquares6x6{TBestKey::TKind::Kind, 1, 2, {}};

std::optional<TBestMark> Mark(std::int64_t value, const char* date) {
  return TBestMark{value, date};
}

}  // namespace

class BestTest : public QObject {
  Q_OBJECT
  TFreshSession FSession;  // a new one per test

 private slots:
  void init() {
    FSession.Renew();
    fixture::ResetModel();
    FFile = std::make_unique<TDataFile>();
  }

  void cleanup() {
    Session().Store.reset();
    FFile.reset();
  }

  // Fewest turns and shortest time are kept apart, each with its own date; a tie
  // keeps the older date. What is written survives the data file being read again.
  void firstBetterWorse() {
    TBestResults best(*Session().Store);
    TBestOutcome first = best.Record(kSquares6x6, 40, 90000, "2025-03-01");
    QVERIFY(first.Counted && first.NewTurns && first.NewTime);
    QVERIFY(first.Before == TBestEntry{});
    FFile->Reopen();
    TBestResults reread(*Session().Store);
    QVERIFY((reread.Get(kSquares6x6) == TBestEntry{Mark(40, "2025-03-01"), Mark(90000, "2025-03-01")}));
    QCOMPARE(QString::fromStdString(Session().Store->ReadString("BEST_K1_2")),
             "40,2025-03-01,90000,2025-03-01");

    TBestOutcome fewer = reread.Record(kSquares6x6, 35, 95000, "2025-03-02");
    QVERIFY(fewer.NewTurns && !fewer.NewTime);
    QVERIFY((fewer.After == TBestEntry{Mark(35, "2025-03-02"), Mark(90000, "2025-03-01")}));
    QVERIFY(fewer.Before == first.After);
    TBestOutcome quicker = reread.Record(kSquares6x6, 60, 80000, "2025-03-03");
    QVERIFY(!quicker.NewTurns && quicker.NewTime);
    const TBestEntry now = reread.Get(kSquares6x6);
    QVERIFY((now == TBestEntry{Mark(35, "2025-03-02"), Mark(80000, "2025-03-03")}));
    const std::vector<std::string> lines = Session().Store->Lines();
    for (auto [turns, ms] : {std::pair{50, 99000}, {35, 80000}}) {
      TBestOutcome worse = reread.Record(kSquares6x6, turns, static_cast<std::int64_t>(ms), "2025-03-04");
      QVERIFY(worse.Counted && !worse.NewTurns && !worse.NewTime);
      QVERIFY(worse.After == now);
    }
    QVERIFY(Session().Store->Lines() == lines);
    QVERIFY(reread.Get({TBestKey::TKind::Kind, 1, 1, {}}) == TBestEntry{});
    QVERIFY(!reread.Record(kSquares6x6, 0, 100, "2025-03-05").Counted);
    QVERIFY(!reread.Record(kSquares6x6, 3, 100, "yesterday").Counted);
  }

  // Wins reported by the game: the counter and the clock; none after a hint, none for
  // a win undone and made again.
  void winsOfTheGame() {
    TFakeTime time;
    TGame game(time.Source());
    TBestResults best(*Session().Store);
    game.Start(Tiny(), Session().Store.get());
    game.MarkHintUsed();
    TChange hinted = SolveTiny(game);
    QVERIFY(hinted.Won);
    QVERIFY(!best.RecordWin(game, hinted, "2025-04-01").Counted);
    QVERIFY(best.All().empty());

    game.Start(Tiny(), Session().Store.get());
    time.Now += 4000;
    game.Turn(1, 5, TTurnDir::Forward);  // the single cell: a turn that changes nothing
    time.Now += 3000;
    game.Turn(1, 5, TTurnDir::Back);
    time.Now += 2000;
    game.Turn(1, 5, TTurnDir::Back);
    int turns = 0;
    TChange win = SolveTiny(game, &turns);
    TBestOutcome outcome = best.RecordWin(game, win, "2025-04-02");
    QVERIFY(outcome.Counted && outcome.NewTurns && outcome.NewTime);
    QVERIFY((outcome.After == TBestEntry{Mark(3 + turns, "2025-04-02"), Mark(5000, "2025-04-02")}));

    game.Undo();
    game.Undo();
    TChange again = game.Redo();
    while (!again.Won) again = game.Redo();
    QVERIFY(!best.RecordWin(game, again, "2025-04-03").Counted);
    QVERIFY(!best.RecordWin(game, TChange{}, "2025-04-03").Counted);
    QVERIFY(best.Get(BestKeyOf(game.Setup().Puzzle)) == outcome.After);
  }

  // A user puzzle is known by its rings on its grid, not by its number; picture games
  // by difficulty and grid, not by the picture.
  void keys() {
    StorePuzzle(12, 2, SampleRings(), "Bars");
    StorePuzzle(15, 2, SampleRings(), "Bars again");
    StorePuzzle(16, 2, {{1, 1, {{1, 1}, {1, 2}}}}, "Bars");
    TGame game;
    game.Start(Numbered(12, 2, 1), Session().Store.get());
    const TBestKey twelve = BestKeyOf(game.Setup().Puzzle);
    game.Start(Numbered(15, 2, 1), Session().Store.get());
    QVERIFY(BestKeyOf(game.Setup().Puzzle) == twelve);
    game.Start(Unnamed(2, SampleRings(), 1), Session().Store.get());
    QVERIFY(BestKeyOf(game.Setup().Puzzle) == twelve);
    game.Start(Numbered(16, 2, 1), Session().Store.get());
    QVERIFY(BestKeyOf(game.Setup().Puzzle) != twelve);
    QVERIFY(BestKeyOf(Picture(3, 2, 1, "a.bmp").Puzzle) == BestKeyOf(Picture(3, 2, 9, "b.bmp").Puzzle));
    QVERIFY(BestKeyOf(Picture(3, 2, 1, "a.bmp").Puzzle) != BestKeyOf(Picture(3, 1, 1, "a.bmp").Puzzle));
    QVERIFY(BestKeyOf(Picture(3, 2, 1, "a.bmp").Puzzle) != BestKeyOf(Numbered(3, 2, 1).Puzzle));

    for (const TBestKey& key : {twelve, BestKeyOf(Picture(5, 3, 1, "a.bmp").Puzzle), kSquares6x6,
                                TBestKey{TBestKey::TKind::Kind, 8, 3, {}}}) {
      const std::string name = BestKeyName(key);
      QVERIFY(name.rfind(kBestPrefix, 0) == 0);
      QVERIFY(ParseBestKeyName(name) == key);
    }
    QVERIFY(ParseBestKeyName("best_k3_1") == (TBestKey{TBestKey::TKind::Kind, 3, 1, {}}));
    for (const char* bad : {"BEST_K9_1", "BEST_K0_1", "BEST_Kx_1", "BEST_K3_4", "BEST_K3", "BEST_P6_1",
                            "BEST_U4_0123456789ABCDEF", "BEST_U1_0123", "BEST_U1_0123456789ABCDEZ",
                            "BEST_X1_1", "BEST_K3_1_2", "BESTK3_1", "BEST_"})
      QVERIFY2(!ParseBestKeyName(bad), bad);
  }

  // Every level of shuffle keeps results of its own; the full shuffle's keep their old
  // names, so results from before the levels stay where they were.
  void shortShufflesHaveResultsOfTheirOwn() {
    TGame game;
    TBestResults best(*Session().Store);
    TGameSetup gentle = Tiny();
    gentle.Shuffle->Turns = kGentleTurns;
    game.Start(gentle, Session().Store.get());
    const TChange win = SolveTiny(game);
    QVERIFY(best.RecordWin(game, win, "2025-04-05").Counted);
    const std::string full = BestKeyName(BestKeyOf(gentle.Puzzle));
    QVERIFY(Session().Store->ReadString(full).empty());
    QCOMPARE(QString::fromStdString(BestKeyName(BestKeyOf(game.Setup()))),
             QString::fromStdString(full + "_T5"));
    QVERIFY(best.Get(BestKeyOf(game.Setup())).Turns);

    for (int turns : {kGentleTurns, kMediumTurns}) {
      TBestKey key = kSquares6x6;
      key.Turns = turns;
      QVERIFY(ParseBestKeyName(BestKeyName(key)) == key);
    }
    QCOMPARE(QString::fromStdString(BestKeyName(kSquares6x6)), QStringLiteral("BEST_K1_2"));
    for (const char* bad : {"BEST_K1_2_T7", "BEST_K1_2_T0", "BEST_K1_2_X5", "BEST_K1_2_T", "BEST_K1_2_T5_T5"})
      QVERIFY2(!ParseBestKeyName(bad), bad);
  }

  // The level of shuffle read back from the data file; a data file from before the levels,
  // or a value no level has, plays the full shuffle.
  void levelInTheDataFile() {
    TMemoryKeyStore store;
    QCOMPARE(ReadShuffleLevel(store), TShuffleLevel::Full);
    const std::pair<const char*, TShuffleLevel> stored[] = {
        {"medium", TShuffleLevel::Medium}, {"GENTLE", TShuffleLevel::Gentle}, {"hard", TShuffleLevel::Full}};
    for (const auto& [value, level] : stored) {
      store.WriteString(kShuffleLevelKey, value);
      QCOMPARE(ReadShuffleLevel(store), level);
    }
    for (TShuffleLevel level : {TShuffleLevel::Gentle, TShuffleLevel::Medium, TShuffleLevel::Full}) {
      WriteShuffleLevel(store, level);
      QCOMPARE(ReadShuffleLevel(store), level);
      QCOMPARE(ShuffleLevelOf(ShuffleTurnsOf(level)), std::optional(level));
    }
  }

  // Reset removes the best results and nothing else; the list shows only what reads,
  // and of two lines with one name the first, as the store reads it.
  void listAndReset() {
    std::vector<std::string> lines = fixture::ShippedLines();
    lines.insert(lines.end(),
                 {"BEST_K1_2=20,2025-05-01,30000,2025-05-01", "best_k1_2=1,2025-01-01,1,2025-01-01",
                  "BEST_K9_1=5,2025-01-01,1,2025-01-01", "BEST_K4_1=garbage", "BESTIARY=kept"});
    FFile = std::make_unique<TDataFile>(lines);
    TBestResults best(*Session().Store);
    best.Record(BestKeyOf(Picture(2, 1, 1, "a.bmp").Puzzle), 30, 40000, "2025-05-02");
    const auto all = best.All();
    QCOMPARE(all.size(), 2u);
    QVERIFY(all[0].first == kSquares6x6);
    QCOMPARE(all[0].second.Turns->Value, 20);
    QCOMPARE(all[1].first.Kind, TBestKey::TKind::Picture);

    const std::size_t others = Session().Store->Lines().size() - 5;
    best.Reset();
    QVERIFY(best.All().empty());
    QCOMPARE(Session().Store->Lines().size(), others);
    QCOMPARE(QString::fromStdString(Session().Store->ReadString("BESTIARY")), "kept");
    QVERIFY(!Session().Store->ReadString("SUCCESSTXT").empty());
    FFile->Reopen();
    QVERIFY(TBestResults(*Session().Store).All().empty());
  }

  void badStoredValues_data() {
    QTest::addColumn<QString>("value");
    QTest::addColumn<int>("turns");  // -1: not read
    QTest::addColumn<int>("ms");
    QTest::newRow("negative turns") << "-5,2025-01-01,1000,2025-01-02" << -1 << 1000;
    QTest::newRow("negative time") << "5,2025-01-01,-1,2025-01-02" << 5 << -1;
    QTest::newRow("no turns") << "0,2025-01-01,0,2025-01-02" << -1 << 0;
    QTest::newRow("word") << "abc" << -1 << -1;
    QTest::newRow("empty") << "" << -1 << -1;
    QTest::newRow("two parts") << "5,2025-01-01" << -1 << -1;
    QTest::newRow("five parts") << "5,2025-01-01,1000,2025-01-02,7" << -1 << -1;
    QTest::newRow("month 13") << "5,2025-13-01,1000,2025-01-02" << -1 << 1000;
    QTest::newRow("short date") << "5,2025-1-01,1000,2025-01-02" << -1 << 1000;
    QTest::newRow("no date") << "5,,1000,2025-01-02" << -1 << 1000;
    QTest::newRow("huge") << "99999999999999999999,2025-01-01,1000,2025-01-02" << -1 << 1000;
    QTest::newRow("exponent") << "1e3,2025-01-01,1000,2025-01-02" << -1 << 1000;
    QTest::newRow("plus sign") << "+5,2025-01-01,1000,2025-01-02" << -1 << 1000;
    QTest::newRow("hexadecimal") << "$10,2025-01-01,1000,2025-01-02" << -1 << 1000;
    QTest::newRow("inner space") << "5 ,2025-01-01,1000,2025-01-02" << -1 << 1000;
    QTest::newRow("both sound") << "5,2025-01-01,1000,2025-01-02" << 5 << 1000;
  }

  // A part that does not read is as good as none: the next win fills it, while a sound
  // part and every other entry stay as they are.
  void badStoredValues() {
    QFETCH(QString, value);
    QFETCH(int, turns);
    QFETCH(int, ms);
    const TBestKey key{TBestKey::TKind::Kind, 6, 3, {}};
    TBestResults best(*Session().Store);
    best.Record(kSquares6x6, 12, 345, "2025-02-02");
    Session().Store->WriteString(BestKeyName(key), value.toStdString());
    const TBestEntry entry = best.Get(key);
    QCOMPARE(entry.Turns ? static_cast<int>(entry.Turns->Value) : -1, turns);
    QCOMPARE(entry.Time ? static_cast<int>(entry.Time->Value) : -1, ms);

    TBestOutcome outcome = best.Record(key, 7, 2000, "2025-06-01");
    QCOMPARE(outcome.NewTurns, turns < 0 || turns > 7);
    QCOMPARE(outcome.NewTime, ms < 0 || ms > 2000);
    QCOMPARE(best.Get(key).Turns->Value, turns < 0 ? 7 : std::min(turns, 7));
    QCOMPARE(best.Get(key).Time->Value, ms < 0 ? 2000 : std::min(ms, 2000));
    QVERIFY((best.Get(kSquares6x6) == TBestEntry{Mark(12, "2025-02-02"), Mark(345, "2025-02-02")}));
  }

  void today() {
    const std::string date = TodayText();
    QCOMPARE(date.size(), 10u);
    QVERIFY(TBestResults(*Session().Store).Record(kSquares6x6, 1, 1, date).Counted);
  }

 private:
  std::unique_ptr<TDataFile> FFile;
};

QTEST_GUILESS_MAIN(BestTest)
#include "best_test.moc"
