// The core on its own: boards, the shuffle and the solved test, the catalogue and the
// player's puzzles over a memory store, and the game's history, kept games, best
// results and codes. Everything a front end would otherwise have to set up globally
// comes in as an argument here.
#include <gtest/gtest.h>

#include "game/best.h"
#include "game/game.h"
#include "game/gamecode.h"
#include "game/resume.h"
#include "model/board.h"
#include "model/catalogue.h"
#include "model/keystore.h"
#include "model/random.h"
#include "model/shuffle.h"
#include "solver/boardinput.h"
#include "solver/solver.h"
#include "store/sessioncore.h"

namespace {

std::vector<int> Values(const TBoard& board) {
  std::vector<int> values;
  for (int r = 1; r <= board.Rows; ++r)
    for (int c = 1; c <= board.Cols; ++c)
      values.push_back(board.TileAt(r, c)->Value * 100 + board.TileAt(r, c)->HomeX);
  return values;
}

TGameSetup Numbered(int game, int grid, std::uint32_t seed) {
  TGameSetup setup;
  setup.Puzzle.Game = game;
  setup.Puzzle.Grid = grid;
  setup.Shuffle = ShuffleRecipeFor(seed, TShuffleTuning{});
  return setup;
}

// User puzzle 9 on grid 1: one square ring at (1,1), stored as the builder stores it.
TMemoryKeyStore OneUserPuzzle() {
  TMemoryKeyStore store;
  store.WriteString("9_1", "Mine~Corner");
  store.WriteString("9_1_11", "11,12,22,21");
  return store;
}

// No picture is in any library here.
std::optional<TCodePicture> NoPicture(std::string_view) {
  return std::nullopt;
}

}  // namespace

TEST(Shuffle, SameSeedSameBoardOtherSeedOther) {
  for (int kind = 1; kind <= 8; ++kind) {
    for (int grid = 1; grid <= 3; ++grid) {
      std::unique_ptr<TBoard> a = CreateBoard(kind, grid), b = CreateBoard(kind, grid),
                              c = CreateBoard(kind, grid);
      TRandom ra(7), rb(7), rc(8);
      ShuffleBoard(*a, ra, {});
      ShuffleBoard(*b, rb, {});
      ShuffleBoard(*c, rc, {});
      EXPECT_EQ(Values(*a), Values(*b)) << "kind " << kind << " grid " << grid;
      EXPECT_NE(Values(*a), Values(*c)) << "kind " << kind << " grid " << grid;
      EXPECT_FALSE(a->IsSolved(TGoal::Rows));
    }
  }
}

TEST(Shuffle, TuningIsTheCallersNotTheProgramsState) {
  // Loose tuning (rows may keep all their pieces, k = 1) is satisfied sooner than the
  // shipped one, which takes the same passes for the same seed.
  const auto passes = [](TShuffleTuning tuning) {
    std::unique_ptr<TBoard> board = CreateBoard(1, 1);
    TRandom random(3);
    return ShuffleBoard(*board, random, tuning);
  };
  EXPECT_LT(passes({100, 1}), passes({}));
  EXPECT_EQ(passes({}), passes({}));
}

TEST(SolvedTest, GoalDecides) {
  std::unique_ptr<TBoard> board = CreateBoard(2, 1);
  EXPECT_TRUE(board->IsSolved(TGoal::Rows));
  EXPECT_TRUE(board->IsSolved(TGoal::Cells));
  // Two pieces of row 1 swap cells: the row still holds its colour, the picture is wrong.
  TPnt first = *board->TileAt(1, 1);
  board->TileAt(1, 1)->Assign(*board->TileAt(1, 2));
  board->TileAt(1, 2)->Assign(first);
  EXPECT_TRUE(board->IsSolved(TGoal::Rows));
  EXPECT_FALSE(board->IsSolved(TGoal::Cells));
}

TEST(Catalogue, ReadsTheStoreItIsGiven) {
  TMemoryKeyStore store = OneUserPuzzle();
  TCatalogue catalogue{&store, {"Classic~Squares", "Classic~Checkers"}, 100};
  EXPECT_EQ(GetPuzzleInfo(catalogue, 9, 1).Title, "Corner 4x6");
  EXPECT_FALSE(GetPuzzleInfo(catalogue, 9, 2).Available);
  EXPECT_EQ(GetPuzzleInfo(catalogue, 2, 3).Title, "Checkers 6x8");
  EXPECT_EQ(CategoryList(catalogue), "Classic,,Mine");
  EXPECT_EQ(catalogue.HighestGameNumber, 9);
  EXPECT_EQ(CategoryGames(catalogue, "Mine"), "9,1");
  EXPECT_EQ(FindFreeGameNumber(catalogue), 10);
  // Without a store there are only the built-in kinds.
  EXPECT_FALSE(PuzzleExists(TCatalogue{}, 9, 1));
}

TEST(UserPuzzle, RingsComeFromTheStore) {
  TMemoryKeyStore store = OneUserPuzzle();
  std::unique_ptr<TBoard> board = CreateBoard(9, 1, &store);
  EXPECT_EQ(board->RotorAt(1, 1)->Count(), 4);
  EXPECT_EQ(CreateBoard(9, 1)->RotorAt(1, 1)->Count(), 0);
  const std::vector<TRingLayout> rings = StoredRings(store, 9, 1);
  ASSERT_EQ(rings.size(), 1u);
  EXPECT_EQ(FindUserPuzzle(TCatalogue{&store, {}, 9}, 1, rings), 9);
  EXPECT_TRUE(StoredRings(store, 9, 2).empty());
}

TEST(Game, TurnUndoRedoRestartAndWin) {
  std::int64_t now = 0;
  TGame game([&] { return now; });
  // The user puzzle's only ring: a shuffle is a few turns of it away from solved.
  TMemoryKeyStore store = OneUserPuzzle();
  TGameSetup setup = Numbered(9, 1, 1);
  game.Start(setup, &store);
  ASSERT_TRUE(game.Board());
  const bool startSolved = game.IsSolved();
  EXPECT_TRUE(game.Turn(1, 1, TTurnDir::Forward));
  EXPECT_FALSE(game.Turn(3, 3, TTurnDir::Forward));  // no ring there
  EXPECT_EQ(game.Counter(), 1);
  EXPECT_TRUE(game.Undo());
  EXPECT_EQ(game.Counter(), 0);
  EXPECT_TRUE(game.Redo());
  EXPECT_TRUE(game.Restart());
  EXPECT_FALSE(game.CanUndo());
  EXPECT_EQ(game.IsSolved(), startSolved);
  // Turning the ring round comes by the solved board at some turn: that turn wins.
  bool won = false;
  for (int i = 0; i < 4 && !won; ++i) won = game.Turn(1, 1, TTurnDir::Forward).Won;
  EXPECT_TRUE(won || startSolved);
}

TEST(Resume, KeptGameComesBackExactly) {
  TMemoryKeyStore store;
  TGame game;
  game.Start(Numbered(5, 2, 42));
  game.Turn(2, 2, TTurnDir::Back);
  game.Turn(3, 3, TTurnDir::Forward);
  game.Undo();
  SaveResume(store, game);
  const std::optional<TGameSnapshot> kept = LoadResume(store, TFamily::Numbered, NoPicture);
  ASSERT_TRUE(kept);
  TGame again;
  ASSERT_TRUE(again.Restore(*kept));
  EXPECT_EQ(again.Snapshot().History, game.Snapshot().History);
  EXPECT_EQ(Values(*again.Board()), Values(*game.Board()));
  EXPECT_FALSE(LoadResume(store, TFamily::Picture, NoPicture));
  SetResumeEnabled(store, false);
  EXPECT_FALSE(LoadResume(store, TFamily::Numbered, NoPicture));
}

TEST(BestResults, KeptInTheStoreGiven) {
  TMemoryKeyStore store;
  TBestResults best(store);
  const TBestKey key = BestKeyOf(Numbered(3, 1, 1).Puzzle);
  EXPECT_TRUE(best.Record(key, 40, 90000, "2027-01-04").NewTurns);
  const TBestOutcome second = best.Record(key, 50, 60000, "2027-01-05");
  EXPECT_FALSE(second.NewTurns);
  EXPECT_TRUE(second.NewTime);
  EXPECT_EQ(best.All().size(), 1u);
  best.Reset();
  EXPECT_TRUE(best.All().empty());
}

TEST(Shuffle, ANewGameOfTinyRingsIsNeverOrdered) {
  // One ring of two tiles (always turned the whole way round by the mix) and one of three,
  // alone and together.
  const TRingLayout pair{1, 1, {{1, 1}, {2, 1}}}, triple{2, 2, {{2, 2}, {2, 3}, {3, 3}}};
  for (const std::vector<TRingLayout>& rings :
       {std::vector{pair}, std::vector{triple}, std::vector{pair, triple}}) {
    for (std::uint32_t seed = 1; seed <= 20; ++seed) {
      TGameSetup setup = Numbered(0, 1, seed);
      setup.Puzzle.Rings = rings;
      std::unique_ptr<TBoard> board = BuildBoard(setup, nullptr);
      EXPECT_FALSE(board->IsSolved(TGoal::Rows)) << rings.size() << " rings, seed " << seed;
      // The same code gives the same board.
      EXPECT_EQ(Values(*board), Values(*BuildBoard(setup, nullptr)));
    }
  }
}

TEST(GameCode, RoundTripGivesTheSameShuffle) {
  const TGameSetup setup = Numbered(7, 3, 123456);
  const TDecodedCode code = DecodeGameCode(EncodeGameCode(setup), TFamily::Numbered, NoPicture);
  ASSERT_EQ(code.Error, TCodeError::None);
  EXPECT_EQ(Values(*BuildBoard(code.Setup, nullptr)), Values(*BuildBoard(setup, nullptr)));
}

TEST(Solver, SolvesAShuffledBoard) {
  for (const bool hurried : {false, true}) {
    std::unique_ptr<TBoard> board = BuildBoard(Numbered(2, 3, 99), nullptr);
    const TSolverInput input = SolverInputOf(*board, TSolverGoal::Numbered);
    std::atomic<bool> stop{false}, hurry{hurried};
    // The game's own call: a short solution if one comes within a second, else the first
    // found; hurried from the start, still a solution.
    const TSolveResult result = SolveAsTheGame(input, kGameBudget, stop, &hurry);
    ASSERT_EQ(result.Status, TSolveStatus::Solved) << hurried;
    EXPECT_TRUE(SolvesBoard(input, result.Turns)) << hurried;
  }
}
