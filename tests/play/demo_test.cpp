// The demonstration through the play layer: its phases on the play timers, its turns
// through the game (one counter), its end, and the player's stops.
#include <gtest/gtest.h>

#include "model/board.h"
#include "play_fixture.h"

using namespace playfix;

namespace {

constexpr int kStepMs = 185;  // the fixture's pace

int CountOf(const std::vector<std::string>& log, const std::string& prefix) {
  int count = 0;
  for (const std::string& line : log) count += line.rfind(prefix, 0) == 0;
  return count;
}

struct TDemo : TFrontEnd {
  explicit TDemo(const TGameSetup& setup) {
    Play.SetSeeds([this] { return ++Seed; });
    Play.Start(setup, TStartKind::Demo);
    Play.StartDemo();
    From = View.Log.size();
  }
  std::vector<std::string> Shown() const {
    return {View.Log.begin() + static_cast<std::ptrdiff_t>(From), View.Log.end()};
  }
  std::uint32_t Seed = 0;
  std::size_t From = 0;
};

}  // namespace

// Highlight, turn, release for one rotor with a ring, turn after turn, left first and
// then alternating, until the board has seen rows x columns + 1 turns. The end comes
// on the tick after the last turn, in place of its release.
TEST(Demo, EveryTurnIsChosenTurnedAndReleasedUntilTheBoardHasSeenEnough) {
  const std::pair<int, int> kinds[] = {{1, 1}, {5, 2}, {8, 3}};
  for (auto [game, grid] : kinds) {
    TDemo f(Numbered(game, grid, 7));
    const TBoard& board = *f.Play.Game().Board();
    const int turns = board.Rows * board.Cols + 1;
    // The pace is the play timers': nothing before the first phase is due.
    f.Timers.Advance(kStepMs - 1);
    EXPECT_TRUE(f.Shown().empty());
    f.Timers.Advance(1);
    ASSERT_EQ(f.Shown().size(), 1u);
    f.Timers.Advance(std::int64_t(kStepMs) * 4 * (turns + 1));

    const std::vector<std::string> shown = f.Shown();
    ASSERT_EQ(shown.size(), std::size_t(3 * turns)) << game;
    for (int t = 0; t < turns; ++t) {
      const std::string& on = shown[3 * t];
      ASSERT_EQ(on.rfind("demo on ", 0), 0u) << on;
      const int rotor = std::stoi(on.substr(8));
      EXPECT_GT(board.RotorAt(rotor / 10, rotor % 10)->Count(), 0);
      EXPECT_EQ(shown[3 * t + 1], "demo turn");
      EXPECT_EQ(shown[3 * t + 2], t < turns - 1 ? "demo off " + std::to_string(rotor) : "demo ended");
    }
    ASSERT_EQ(f.View.Presses.size(), std::size_t(turns));
    for (int t = 0; t < turns; ++t) EXPECT_EQ(f.View.Presses[t], t % 2 ? TTurnDir::Forward : TTurnDir::Back);
    // One counter, the game's.
    EXPECT_EQ(f.Play.Game().Counter(), turns);
    EXPECT_FALSE(f.Play.Demo().Running());
    EXPECT_FALSE(f.Play.Demo().Ticking());
    EXPECT_EQ(f.Play.Mode(), TPlayMode::Idle);
  }
}

TEST(Demo, ABoardWithoutRingsEndsAtTheFirstTick) {
  TGameSetup setup;
  setup.Puzzle.Game = 9;  // a user puzzle whose rings are all gone from the store
  setup.Puzzle.Grid = 1;
  TDemo f(setup);
  f.Timers.Advance(10 * kStepMs);
  EXPECT_EQ(f.Shown(), std::vector<std::string>{"demo ended"});
  EXPECT_FALSE(f.Play.Demo().Ticking());
}

// However the player stops it, in whichever phase, the demonstration ends exactly
// once, and no tick of it comes after. A stop sign ends it only on the next round of
// the timers: the front end is still handling the input that gave it.
TEST(Demo, AStopEndsTheDemoOnceAndNoTickFollows) {
  for (bool soon : {false, true}) {
    for (int phases : {0, 1, 2, 3, 7, 8}) {
      TDemo f(Numbered(1, 1, 3));
      f.Timers.Advance(std::int64_t(kStepMs) * phases);
      ASSERT_TRUE(f.Play.Demo().Running());
      const std::size_t before = f.View.Log.size();
      f.Play.InterruptDemo(soon);
      EXPECT_FALSE(f.Play.Demo().Ticking()) << phases;
      if (soon) {
        EXPECT_EQ(f.View.Log.size(), before) << phases;
        EXPECT_TRUE(f.Play.Demo().Running());
        f.Play.InterruptDemo(true);  // a second sign changes nothing
        f.Timers.RunDue();
      }
      EXPECT_FALSE(f.Play.Demo().Running());
      ASSERT_EQ(f.View.Log.size(), before + 1) << phases;
      EXPECT_EQ(f.View.Log.back(), "demo ended");
      EXPECT_EQ(f.Play.Mode(), TPlayMode::Idle);
      f.Play.InterruptDemo(soon);
      f.Timers.Advance(20 * kStepMs);
      EXPECT_EQ(f.View.Log.size(), before + 1) << phases;
    }
  }
}

// The next start forgets a stop sign given on the board before it, and no tick of the
// old demonstration reaches the new board. A demonstration start begins its turns by
// itself a moment after its board is shown.
TEST(Demo, ANewStartForgetsTheOldBoardsStopAndTicks) {
  TDemo f(Numbered(1, 1, 3));
  f.Timers.Advance(kStepMs * 2 - 1);
  f.Play.InterruptDemo(true);
  f.Play.Start(Numbered(1, 1, 4), TStartKind::Demo);
  constexpr int kDeferMs = 100;  // the fixture's
  f.Timers.Advance(kDeferMs + kStepMs - 1);
  EXPECT_EQ(CountOf(f.View.Log, "demo ended"), 0);
  EXPECT_TRUE(f.Play.Demo().Ticking());   // started by itself
  EXPECT_EQ(f.Play.Game().Counter(), 0);  // the first phase is not due yet
  f.Timers.Advance(8 * kStepMs + 1);
  EXPECT_EQ(f.Play.Game().Counter(), 2);
  EXPECT_EQ(CountOf(f.View.Log, "demo ended"), 0);
  // Stopped for closing: no more turns, and the board is left as it is.
  f.Play.StopDemo();
  f.Timers.Advance(8 * kStepMs);
  EXPECT_EQ(f.Play.Game().Counter(), 2);
  EXPECT_EQ(CountOf(f.View.Log, "demo ended"), 0);
}
