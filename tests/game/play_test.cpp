// The game in play: turns, undo, redo and restart against a board turned by hand,
// what each operation reports, the win, and the flags that keep a win out of the
// best results.
#include <QtTest>

#include "common/freshsession.h"
#include "game/game.h"
#include "game_fixture.h"
#include "store/session.h"

using namespace gamefix;

namespace {

// "F11 B23": rotor (1,1) forward, then rotor (2,3) back.
std::vector<TMove> Moves(const QString& text) {
  std::vector<TMove> moves;
  for (const QString& word : text.split(' ', Qt::SkipEmptyParts))
    moves.push_back(
        {word[1].digitValue(), word[2].digitValue(), word[0] == 'F' ? TTurnDir::Forward : TTurnDir::Back});
  return moves;
}

// The board of a setup with these turns made directly on its rotors.
std::vector<int> Expected(const TGameSetup& setup, const std::vector<TMove>& path) {
  std::unique_ptr<TBoard> board = BuildBoard(setup);
  for (const TMove& move : path) {
    TBtn* rotor = board->RotorAt(move.Row, move.Col);
    if (move.Dir == TTurnDir::Forward)
      rotor->TurnForward();
    else
      rotor->TurnBack();
  }
  return Pieces(*board);
}

}  // namespace

class PlayTest : public QObject {
  Q_OBJECT
  TFreshSession FSession;  // a new one per test

 private slots:
  void init() {
    FSession.Renew();
    fixture::ResetModel();
  }

  // Operations: a move as above, U undo, R redo, S restart. Path: the turns from the
  // shuffled start to where the game must stand.
  void sequences_data() {
    QTest::addColumn<QString>("operations");
    QTest::addColumn<QString>("path");
    QTest::addColumn<bool>("canRedo");
    QTest::newRow("one turn") << "F11"
                              << "F11" << false;
    QTest::newRow("undo") << "F11 U"
                          << "" << true;
    QTest::newRow("undo of a back turn") << "B23 F11 U U"
                                         << "" << true;
    QTest::newRow("undo, redo") << "F11 B22 U U R"
                                << "F11" << true;
    QTest::newRow("redo to the end") << "F11 B22 U U R R"
                                     << "F11 B22" << false;
    QTest::newRow("a new turn ends redo") << "F11 B22 U F35"
                                          << "F11 F35" << false;
    QTest::newRow("nothing to undo") << "U U F11"
                                     << "F11" << false;
    QTest::newRow("nothing to redo") << "F11 R"
                                     << "F11" << false;
    QTest::newRow("same rotor twice") << "F22 F22 U"
                                      << "F22" << true;
    QTest::newRow("restart") << "F11 B22 F11 S"
                             << "" << false;
    QTest::newRow("restart ends redo") << "F11 B22 U S R"
                                       << "" << false;
    QTest::newRow("play after restart") << "F11 S B22 U R"
                                        << "B22" << false;
    QTest::newRow("rotor without ring") << "F46 F11 B17"
                                        << "F11" << false;
  }

  void sequences() {
    QFETCH(QString, operations);
    QFETCH(QString, path);
    QFETCH(bool, canRedo);
    const TGameSetup setup = Numbered(1, 1, 4242);
    TGame game;
    game.Start(setup, Session().Store.get());
    for (const QString& op : operations.split(' ')) {
      if (op == "U")
        game.Undo();
      else if (op == "R")
        game.Redo();
      else if (op == "S")
        game.Restart();
      else
        game.Turn(Moves(op)[0].Row, Moves(op)[0].Col, Moves(op)[0].Dir);
    }
    const std::vector<TMove> expected = Moves(path);
    QCOMPARE(Pieces(*game.Board()), Expected(setup, expected));
    QCOMPARE(game.Counter(), static_cast<int>(expected.size()));
    QCOMPARE(game.Position(), expected.size());
    QVERIFY(std::equal(expected.begin(), expected.end(), game.History().begin()));
    QCOMPARE(game.CanUndo(), !expected.empty());
    QCOMPARE(game.CanRedo(), canRedo);
  }

  // What the window is told: which rotor turned and which way, so it can slide it.
  void changesNameTheRotorAndItsWay() {
    TGame game;
    game.Start(Numbered(3, 2, 77), Session().Store.get());
    TChange turn = game.Turn(2, 4, TTurnDir::Back);
    QCOMPARE(turn.Kind, TChange::TKind::Turned);
    QCOMPARE(turn.Rotor, game.Board()->RotorAt(2, 4));
    QCOMPARE(turn.Dir, TTurnDir::Back);
    TChange undo = game.Undo();
    QCOMPARE(undo.Rotor, game.Board()->RotorAt(2, 4));
    QCOMPARE(undo.Dir, TTurnDir::Forward);
    QCOMPARE(game.Redo().Dir, TTurnDir::Back);
    QVERIFY(!game.Redo());
    QCOMPARE(game.Restart().Kind, TChange::TKind::Rearranged);
    QVERIFY(!game.Undo());
    QVERIFY(!game.Turn(6, 6, TTurnDir::Forward));  // the last row has no rotor
    QVERIFY(!game.Turn(0, 1, TTurnDir::Forward));
    QCOMPARE(game.Counter(), 0);
    TGame empty;
    QVERIFY(!empty.Turn(1, 1, TTurnDir::Forward) && !empty.Restart() && !empty.Undo());
  }

  // Undoing every turn of a shuffled game, and restarting it, give back the shuffled
  // start, the view handles of every piece included; redoing them all gives the end.
  void undoAllGivesTheShuffledStart_data() {
    QTest::addColumn<int>("game");
    QTest::addColumn<int>("grid");
    for (int kind = 1; kind <= 8; ++kind)
      for (int grid = 1; grid <= 3; ++grid) QTest::addRow("kind %d grid %d", kind, grid) << kind << grid;
  }

  void undoAllGivesTheShuffledStart() {
    QFETCH(int, game);
    QFETCH(int, grid);
    TGame play;
    play.Start(Numbered(game, grid, static_cast<std::uint32_t>(game * 31 + grid)), Session().Store.get());
    fixture::GiveControls(*play.Board());
    const auto start = fixture::Contents(*play.Board());
    const std::vector<TRingLayout> rings = RingsOf(*play.Board());
    SetTestSeed(static_cast<std::uint32_t>(game + 100 * grid));
    for (int i = 0; i < 60; ++i) {
      const TRingLayout& ring = rings[static_cast<std::size_t>(Random(static_cast<int>(rings.size())))];
      QVERIFY(play.Turn(ring.Row, ring.Col, Random(2) ? TTurnDir::Forward : TTurnDir::Back));
    }
    const auto end = fixture::Contents(*play.Board());
    while (play.CanUndo()) QVERIFY(play.Undo());
    QVERIFY(fixture::Contents(*play.Board()) == start);
    QCOMPARE(play.Counter(), 0);
    while (play.CanRedo()) QVERIFY(play.Redo());
    QVERIFY(fixture::Contents(*play.Board()) == end);
    QCOMPARE(play.Counter(), 60);
    play.Restart();
    QVERIFY(fixture::Contents(*play.Board()) == start);
    QVERIFY(!play.CanUndo() && !play.CanRedo());
  }

  // A user puzzle without a number is played on its own rings; one with a number reads
  // them from the data file and carries them for its code.
  void userPuzzlesByRings() {
    TGame game;
    const std::vector<TRingLayout> rings = SampleRings();
    game.Start(Unnamed(1, rings, 5), Session().Store.get());
    QVERIFY(RingsOf(*game.Board()) == rings);
    QVERIFY(!game.Turn(1, 2, TTurnDir::Forward));  // a ring of Squares, not of this puzzle
    QVERIFY(game.Turn(2, 3, TTurnDir::Forward));
    StorePuzzle(12, 1, rings, "Bars");
    game.Start(Numbered(12, 1, 5), Session().Store.get());
    QVERIFY(game.Setup().Puzzle.Rings == rings);
    QCOMPARE(game.Setup().Puzzle.Game, 12);
  }

  // The win: reported once, stops the clock, counts unless a hint or the solver helped
  // or the same shuffle was won before (after undoing past it or restarting).
  void theWinAndWhetherItCounts() {
    TFakeTime time;
    TGame game(time.Source());
    game.Start(Tiny(), Session().Store.get());
    int turns = 0;
    TChange win = SolveTiny(game, &turns);
    QVERIFY(win.Won && win.Counts && game.Won());
    QCOMPARE(game.Counter(), turns);
    QCOMPARE(game.Clock().State(), TClock::TState::Stopped);

    TChange undo = game.Undo();
    QVERIFY(!undo.Won && !game.Won() && game.Flags().WonBefore);
    TChange again = game.Redo();
    QVERIFY(again.Won && !again.Counts);
    game.Restart();
    QVERIFY(SolveTiny(game).Won);
    QVERIFY(!game.CountsForBest());

    game.Start(Tiny(), Session().Store.get());
    game.MarkHintUsed();
    TChange hinted = SolveTiny(game);
    QVERIFY(hinted.Won && !hinted.Counts);
    game.Start(Tiny(), Session().Store.get());
    QVERIFY(game.CountsForBest());
    game.MarkSolveUsed();
    QVERIFY(!SolveTiny(game).Counts);

    // An ordered board turned away and back is no game to count.
    TGameSetup ordered = Tiny();
    ordered.Shuffle.reset();
    game.Start(ordered, Session().Store.get());
    game.Turn(1, 1, TTurnDir::Forward);
    TChange back = game.Undo();
    QVERIFY(back.Won && !back.Counts);
  }

  // The clock runs from the first turn, not while paused, and stands at the win.
  void theClockFollowsThePlay() {
    TFakeTime time;
    TGame game(time.Source());
    game.Start(Tiny(), Session().Store.get());
    time.Now += 5000;
    QCOMPARE(game.Clock().ElapsedMs(), 0);
    game.Clock().Pause();  // the window lost the focus before any turn
    QCOMPARE(game.Clock().State(), TClock::TState::Idle);
    game.Turn(1, 1, TTurnDir::Back);
    time.Now += 1500;
    QCOMPARE(game.Clock().ElapsedMs(), 1500);
    game.Clock().Pause();
    time.Now += 60000;
    QCOMPARE(game.Clock().ElapsedMs(), 1500);
    game.Undo();  // a move while paused: the player is back
    QVERIFY(game.Clock().Running());
    time.Now += 500;
    SolveTiny(game);
    QCOMPARE(game.Clock().ElapsedMs(), 2000);
    time.Now += 9000;
    game.Clock().Resume();  // focus back after the win: still stopped
    QCOMPARE(game.Clock().ElapsedMs(), 2000);
    game.Restart();
    QCOMPARE(game.Clock().State(), TClock::TState::Idle);
    QCOMPARE(game.Clock().ElapsedMs(), 0);
  }

  // The solved test of picture games asks for every piece in its own cell.
  void picturesAreSolvedCellByCell() {
    TGame game;
    TGameSetup picture = Picture(1, 1, 3, "pic1.bmp");
    picture.Shuffle.reset();
    game.Start(picture, Session().Store.get());
    // Two pieces of one row change places: the row is whole, the picture is not.
    SwapTiles(*game.Board()->TileAt(1, 1), *game.Board()->TileAt(1, 2));
    QVERIFY(!game.IsSolved());
    game.Start(Numbered(1, 1, 3), Session().Store.get());
    QVERIFY(!Session().PictureMode);
  }
};

QTEST_GUILESS_MAIN(PlayTest)
#include "play_test.moc"
