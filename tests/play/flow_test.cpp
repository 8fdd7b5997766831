// The flow of play: turns, history, new games and their question, the win and its best
// result, keeping and resuming, pause, hints, solves, the demonstration and the
// commands each state allows and a change of language, all against TPlay with
// stand-ins for the front end.
#include <gtest/gtest.h>

#include <algorithm>

#include "game/shufflelevel.h"
#include "play_fixture.h"

using namespace playfix;

namespace {

std::vector<std::string> Tail(const std::vector<std::string>& log, std::size_t from) {
  return {log.begin() + static_cast<std::ptrdiff_t>(std::min(from, log.size())), log.end()};
}

}  // namespace

TEST(Flow, TurnsUndoRedoRestartReachTheView) {
  TFrontEnd f;
  f.Play.Start(Numbered(1, 1, 5), TStartKind::Shuffled);
  EXPECT_EQ(f.Play.Mode(), TPlayMode::Playing);
  EXPECT_EQ(f.View.Modes.back(), TPlayMode::Playing);
  const std::size_t start = f.View.Log.size();
  EXPECT_TRUE(f.Play.Turn(1, 1, TTurnDir::Forward));
  EXPECT_TRUE(f.Play.Turn(2, 3, TTurnDir::Back));
  EXPECT_FALSE(f.Play.Turn(9, 9, TTurnDir::Back));  // no such rotor: nothing happens
  EXPECT_TRUE(f.Play.Undo());
  EXPECT_TRUE(f.Play.Redo());
  EXPECT_EQ(f.Play.Game().Counter(), 2);
  // Restart asks; a no keeps everything, a yes goes back to the shuffled board.
  f.Asker.Answers = {false, true};
  EXPECT_FALSE(f.Play.Restart());
  EXPECT_EQ(f.Play.Game().Counter(), 2);
  EXPECT_TRUE(f.Play.Restart());
  EXPECT_EQ(f.Play.Game().Counter(), 0);
  EXPECT_EQ(f.Asker.Asked, (std::vector{TQuestion::RestartGame, TQuestion::RestartGame}));
  EXPECT_EQ(Tail(f.View.Log, start), (std::vector<std::string>{"turn", "turn", "undo", "redo", "restart"}));
  // Nothing left to restart: not even a question.
  EXPECT_FALSE(f.Play.Restart());
  EXPECT_EQ(f.Asker.Asked.size(), 2u);
}

TEST(Flow, NewGameAsksOnlyWhenSomethingWouldBeLost) {
  struct TCase {
    const char* name;
    TStartKind kind;
    bool turned;
    bool builderChanges;
    bool asks;
  };
  const TCase cases[] = {
      {"ordered board", TStartKind::Ordered, false, false, false},
      {"shuffled, not turned yet", TStartKind::Shuffled, false, false, false},
      {"game in play", TStartKind::Shuffled, true, false, true},
      {"demonstration", TStartKind::Demo, false, false, false},
      {"builder, nothing changed", TStartKind::Builder, false, false, false},
      {"builder with changes", TStartKind::Builder, false, true, true},
  };
  for (const TCase& test : cases) {
    for (bool answer : {false, true}) {
      TFrontEnd f;
      f.Play.Start(Numbered(1, 1, 3), test.kind);
      if (test.turned) f.Play.Turn(1, 1, TTurnDir::Forward);
      if (test.builderChanges) {
        f.Asker.Commands = {bcDelete};  // the ring of rotor 1 1 deleted
        ASSERT_EQ(f.Play.BuilderRotorClick(1, 1), bcDelete);
      }
      f.Asker.Answers = {answer};
      EXPECT_EQ(f.Play.ConfirmAbandon(), answer || !test.asks) << test.name;
      EXPECT_EQ(f.Asker.Asked.size(), test.asks ? 1u : 0u) << test.name;
    }
  }
}

TEST(Flow, WinRecordsTheBestResultAndCelebratesAfterItsDelay) {
  TFrontEnd f;
  f.Play.Start(Tiny(), TStartKind::Shuffled);
  f.Play.KeepOrForget();
  ASSERT_FALSE(f.Store.ReadString(kResumeKey).empty());
  // The clock starts with the first turn.
  f.Timers.Advance(700);
  f.Play.Turn(1, 5, TTurnDir::Forward);
  f.Timers.Advance(2500);
  const int turns = 1 + WinTiny(f.Play);
  EXPECT_EQ(f.Play.Mode(), TPlayMode::Won);
  ASSERT_TRUE(f.View.Win);
  EXPECT_EQ(f.View.Win->Turns, turns);
  EXPECT_EQ(f.View.Win->Ms, 2500);
  EXPECT_TRUE(f.View.Win->Outcome.Counted);
  EXPECT_TRUE(f.View.Win->Outcome.NewTurns);
  EXPECT_EQ(f.Play.LastWin().Turns, turns);
  EXPECT_TRUE(f.Store.ReadString(kResumeKey).empty());  // a won game is not kept
  EXPECT_GE(f.View.StoreWrites, 1);
  // A won board takes no more turns and asks nothing before the next game.
  EXPECT_FALSE(f.Play.Turn(1, 1, TTurnDir::Forward));
  EXPECT_TRUE(f.Play.ConfirmAbandon());
  // The celebration comes on the play layer's clock, not before.
  f.Timers.Advance(99);
  EXPECT_EQ(f.View.Log.back(), "won");
  f.Timers.Advance(1);
  EXPECT_EQ(f.View.Log.back(), "celebrate");
}

TEST(Flow, HelpedOrRepeatedWinsDoNotCount) {
  TFrontEnd f;
  f.Play.Start(Tiny(), TStartKind::Shuffled);
  f.Play.AskHint();
  f.Worker.Finish();
  ASSERT_TRUE(f.View.Hint);
  WinTiny(f.Play);
  ASSERT_TRUE(f.View.Win);
  EXPECT_FALSE(f.View.Win->Outcome.Counted);
  EXPECT_EQ(f.View.Win->Hints, 1);
  EXPECT_TRUE(TBestResults(f.Store).All().empty());
}

TEST(Flow, ResumeShowsTheKeptGameWithItsClockWaiting) {
  TFrontEnd first;
  first.Play.Start(Numbered(1, 2, 77), TStartKind::Shuffled);
  first.Play.Turn(2, 2, TTurnDir::Back);
  first.Play.Turn(3, 3, TTurnDir::Forward);
  first.Play.Undo();
  first.Timers.Advance(4000);
  first.Play.KeepOrForget();
  const std::int64_t kept4s = first.Play.Game().Clock().ElapsedMs();
  ASSERT_EQ(kept4s, 4000);

  TFrontEnd second;
  second.Store = first.Store;
  const std::optional<TGameSnapshot> kept = LoadResume(
      second.Store, TFamily::Numbered, [](std::string_view) { return std::optional<TCodePicture>(); });
  ASSERT_TRUE(kept);
  ASSERT_TRUE(second.Play.Resume(*kept));
  EXPECT_EQ(second.View.Log.back(), "board");
  EXPECT_EQ(second.Play.Mode(), TPlayMode::Playing);
  EXPECT_EQ(second.Play.Game().Counter(), 1);
  EXPECT_TRUE(second.Play.Game().CanRedo());
  EXPECT_TRUE(second.Play.ClockWaitsForTurn());
  // Focus coming and going does not start the clock; the first turn does.
  second.Play.SetAway(false);
  second.Timers.Advance(1000);
  EXPECT_EQ(second.Play.Game().Clock().ElapsedMs(), 4000);
  second.Play.Turn(1, 1, TTurnDir::Forward);
  EXPECT_FALSE(second.Play.ClockWaitsForTurn());
  second.Timers.Advance(1000);
  EXPECT_EQ(second.Play.Game().Clock().ElapsedMs(), 5000);
  // A snapshot that does not fit its board changes nothing.
  TGameSnapshot broken = *kept;
  broken.Position = broken.History.size() + 1;
  EXPECT_FALSE(second.Play.Resume(broken));
  EXPECT_EQ(second.Play.Game().Counter(), 2);
}

// A short shuffle's par is worked out apart from the game, always from its shuffled
// start, and reaches the win; a par that comes back for an earlier game is dropped.
TEST(Flow, ParOfAShortShuffle) {
  TFrontEnd f;
  f.Play.Start(Numbered(1, 1, 9), TStartKind::Shuffled);
  EXPECT_FALSE(f.Worker.ParAsked());  // the full shuffle has none

  TGameSetup gentle = Numbered(1, 1, 9);
  gentle.Shuffle->Turns = kGentleTurns;
  f.Play.Start(gentle, TStartKind::Shuffled);
  ASSERT_TRUE(f.Worker.ParAsked());
  const TSolverInput start = f.Worker.ParFrom;
  f.Play.Start(Tiny(), TStartKind::Shuffled);
  f.Play.Start(gentle, TStartKind::Shuffled);
  f.Worker.FinishPar();
  EXPECT_EQ(std::count(f.View.Log.begin(), f.View.Log.end(), "par"), 1);
  ASSERT_TRUE(f.Play.Par());
  EXPECT_TRUE(f.Play.Par()->Proved);
  EXPECT_LE(f.Play.Par()->Turns, kGentleTurns);

  // Kept and resumed two turns in: the par is that of the start again.
  f.Play.Turn(1, 1, TTurnDir::Forward);
  f.Play.Turn(2, 2, TTurnDir::Back);
  f.Play.KeepOrForget();
  TFrontEnd second;
  second.Store = f.Store;
  const std::optional<TGameSnapshot> kept = LoadResume(
      second.Store, TFamily::Numbered, [](std::string_view) { return std::optional<TCodePicture>(); });
  ASSERT_TRUE(kept && second.Play.Resume(*kept));
  ASSERT_TRUE(second.Worker.ParAsked());
  EXPECT_EQ(second.Worker.ParFrom.Contents, start.Contents);

  // Won: the message knows the par.
  TGameSetup tiny = Tiny();
  tiny.Shuffle->Turns = kGentleTurns;
  f.Play.Start(tiny, TStartKind::Shuffled);
  f.Worker.FinishPar();
  WinTiny(f.Play);
  ASSERT_TRUE(f.View.Win && f.View.Win->Par);
  EXPECT_EQ(*f.View.Win->Par, (TPar{1, true}));
  EXPECT_FALSE(TBestResults(f.Store).Get(BestKeyOf(tiny)).Turns == std::nullopt);
}

TEST(Flow, CloseKeepsOnlyAGameInPlay) {
  TFrontEnd f;
  f.Play.Start(Numbered(3, 1, 8), TStartKind::Shuffled);
  f.Play.KeepOrForget();
  EXPECT_FALSE(f.Store.ReadString(kResumeKey).empty());
  f.Play.Start(Numbered(3, 1, 8), TStartKind::Ordered);
  f.Play.KeepOrForget();
  EXPECT_TRUE(f.Store.ReadString(kResumeKey).empty());
}

TEST(Flow, PauseStopsTheClockAndTheTurns) {
  TFrontEnd f;
  f.Play.Start(Numbered(1, 1, 5), TStartKind::Shuffled);
  f.Play.Turn(1, 1, TTurnDir::Forward);
  f.Timers.Advance(1000);
  f.Play.SetPaused(true);
  EXPECT_EQ(f.Play.Mode(), TPlayMode::Paused);
  EXPECT_EQ(f.View.Modes.back(), TPlayMode::Paused);
  f.Timers.Advance(5000);
  EXPECT_EQ(f.Play.Game().Clock().ElapsedMs(), 1000);
  EXPECT_FALSE(f.Play.Turn(1, 1, TTurnDir::Forward));
  EXPECT_FALSE(f.Play.Undo());
  EXPECT_TRUE(f.Play.Commands().Paused);
  f.Play.SetPaused(false);
  EXPECT_EQ(f.Play.Mode(), TPlayMode::Playing);
  f.Timers.Advance(500);
  EXPECT_EQ(f.Play.Game().Clock().ElapsedMs(), 1500);
  // An ordered board has nothing to pause.
  f.Play.Start(Numbered(1, 1, 5), TStartKind::Ordered);
  f.Play.SetPaused(true);
  EXPECT_EQ(f.Play.Mode(), TPlayMode::Idle);
}

TEST(Flow, HintComesFromTheWorkerAndGoesWithTheNextTurn) {
  TFrontEnd f;
  f.Play.Start(Numbered(2, 1, 11), TStartKind::Shuffled);
  f.Play.AskHint();
  ASSERT_TRUE(f.Worker.Busy());
  f.Timers.Advance(THintPlayer::ThinkingMs);
  EXPECT_TRUE(f.Play.Thinking());
  f.Worker.Finish();
  ASSERT_TRUE(f.Play.ShownHint());
  EXPECT_EQ(f.View.Hint, f.Play.ShownHint());
  EXPECT_EQ(f.Play.HintsUsed(), 1);
  EXPECT_TRUE(f.Play.Game().Flags().HintUsed);
  // Asked again on the same board: the same hint, from the kept solution, not counted.
  f.Play.AskHint();
  EXPECT_EQ(f.Worker.Searches, 1);
  EXPECT_EQ(f.Play.HintsUsed(), 1);
  // Following it: the hint goes, and the next one needs no search.
  const TSolverTurn hint = *f.Play.ShownHint();
  f.Play.Turn(hint.Row, hint.Col, hint.Dir == TSolverDir::Back ? TTurnDir::Back : TTurnDir::Forward);
  EXPECT_FALSE(f.View.Hint);
  f.Play.AskHint();
  EXPECT_EQ(f.Worker.Searches, 1);
  EXPECT_EQ(f.Play.HintsUsed(), 2);
  // A turn of one's own while a search runs cancels it: its answer never comes.
  f.Play.Undo();
  f.Play.Undo();
  f.Play.Turn(3, 3, TTurnDir::Forward);
  f.Play.AskHint();
  const int cancels = f.Worker.Cancels;
  f.Play.Turn(3, 3, TTurnDir::Back);
  EXPECT_GT(f.Worker.Cancels, cancels);
  EXPECT_FALSE(f.Worker.Busy());
}

// The search worked out after a turn may still be looking for a shorter way when the player
// asks: a hint takes the best found so far, a solve waits for the shortest.
TEST(Flow, AHintAskedDuringThePreparedSearchHurriesIt) {
  for (bool hint : {true, false}) {
    TFrontEnd f;
    f.Play.Start(Numbered(2, 1, 11), TStartKind::Shuffled);
    f.Play.Turn(3, 3, TTurnDir::Forward);
    ASSERT_TRUE(f.Worker.Busy());
    const int searches = f.Worker.Searches;
    hint ? f.Play.AskHint() : f.Play.Solve();
    EXPECT_EQ(f.Worker.Hurries, hint ? 1 : 0) << (hint ? "hint" : "solve");
    EXPECT_EQ(f.Worker.Searches, searches) << "the search under way answers it";
    f.Worker.Finish();
    if (hint) {
      EXPECT_TRUE(f.Play.ShownHint());
      f.Play.AskHint();  // from the kept solution: nothing to hurry
      EXPECT_EQ(f.Worker.Hurries, 1);
    } else {
      EXPECT_EQ(f.Play.Mode(), TPlayMode::Solving);
    }
  }
}

TEST(Flow, SolvePlaysToRestAndStopLeavesTheGameInPlay) {
  for (bool stop : {false, true}) {
    TFrontEnd f;
    f.Play.Start(Numbered(2, 1, 21), TStartKind::Shuffled);
    f.Play.Solve();
    f.Worker.Finish();
    EXPECT_EQ(f.Play.Mode(), TPlayMode::Solving);
    EXPECT_TRUE(f.Play.Game().Flags().SolveUsed);
    EXPECT_FALSE(f.Play.Commands().Hint);
    EXPECT_FALSE(f.Play.Turn(1, 1, TTurnDir::Forward));  // the player waits for the solve
    if (stop) {
      f.Timers.RunDue();
      EXPECT_EQ(f.Play.Game().Counter(), 1);
      f.Play.StopSolve();
      EXPECT_EQ(f.Play.Mode(), TPlayMode::Playing) << "stopped";
      EXPECT_FALSE(f.Play.Game().IsSolved());
    } else {
      f.Timers.Advance(0);
      EXPECT_TRUE(f.Play.Game().IsSolved());
      EXPECT_EQ(f.Play.Mode(), TPlayMode::Idle) << "at rest";
      EXPECT_FALSE(f.View.Win) << "a solve is no win";
      EXPECT_TRUE(TBestResults(f.Store).All().empty());
    }
    EXPECT_EQ(f.View.Log.back(), "normal pace");
  }
}

// While a question waits for its answer the front end's event loop goes on: the
// search's answer comes in and the timers fire. No solve may turn the board meanwhile,
// neither one under way nor one waiting for that answer.
TEST(Flow, TheBoardHoldsStillUnderAQuestion) {
  struct TCase {
    const char* Name;
    bool SolveBegun, Restart;
  };
  for (const TCase& c : {TCase{"solve playing, new game asked", true, false},
                         TCase{"solve waiting, new game asked", false, false},
                         TCase{"solve waiting, restart asked", false, true}}) {
    TFrontEnd f;
    f.Play.Start(Numbered(2, 1, 21), TStartKind::Shuffled);
    ASSERT_TRUE(f.Play.Turn(2, 2, TTurnDir::Forward));  // something to lose; its hint is searched
    f.Play.Solve();                                     // waits for that search
    f.Timers.Advance(THintPlayer::ThinkingMs);
    ASSERT_TRUE(f.Play.Thinking());
    if (c.SolveBegun) {
      f.Worker.Finish();
      f.Timers.RunDue();
      ASSERT_EQ(f.Play.Mode(), TPlayMode::Solving);
    }
    const int turns = f.Play.Game().Counter();
    f.Asker.WhileAsked = [&f] {
      if (f.Worker.Busy()) f.Worker.Finish();
      f.Timers.Advance(THintPlayer::SolveSlidesMs);
    };
    f.Asker.Answers = {false};
    EXPECT_FALSE(c.Restart ? static_cast<bool>(f.Play.Restart()) : f.Play.ConfirmAbandon()) << c.Name;
    EXPECT_EQ(f.Asker.Asked.size(), 1u) << c.Name;
    EXPECT_EQ(f.Play.Game().Counter(), turns) << c.Name;
    EXPECT_EQ(f.Play.Mode(), TPlayMode::Playing) << c.Name;
    EXPECT_FALSE(f.Play.Thinking()) << c.Name;
    // What the search found is kept: the next hint needs no search.
    const int searches = f.Worker.Searches;
    f.Play.AskHint();
    EXPECT_TRUE(f.Play.ShownHint()) << c.Name;
    EXPECT_EQ(f.Worker.Searches, searches) << c.Name;
  }
}

TEST(Flow, DemoTurnsThroughTheGame) {
  TFrontEnd f;
  f.Play.Start(Numbered(4, 2, 9), TStartKind::Demo);
  EXPECT_EQ(f.Play.Mode(), TPlayMode::Demo);
  EXPECT_FALSE(f.Play.Turn(2, 2, TTurnDir::Forward));  // not the player's board
  EXPECT_TRUE(f.Play.DemoTurn(2, 2, TTurnDir::Forward));
  EXPECT_TRUE(f.Play.DemoTurn(3, 3, TTurnDir::Back));
  EXPECT_EQ(f.Play.Game().Counter(), 2);
  EXPECT_EQ(f.View.Log.back(), "demo turn");
  EXPECT_TRUE(f.Play.ConfirmAbandon());
  f.Play.EndDemo();
  EXPECT_EQ(f.Play.Mode(), TPlayMode::Idle);
  EXPECT_FALSE(f.Play.DemoTurn(2, 2, TTurnDir::Forward));
}

TEST(Flow, OneTimeTipAfterItsTurn) {
  TFrontEnd f;
  f.Play.SetOneTimeTip(2);
  f.Play.Start(Numbered(1, 1, 5), TStartKind::Shuffled);
  f.Play.Turn(1, 1, TTurnDir::Forward);
  f.Timers.Advance(1000);
  EXPECT_EQ(f.View.Log.back(), "turn");
  f.Play.Turn(1, 1, TTurnDir::Forward);
  f.Timers.Advance(100);
  EXPECT_EQ(f.View.Log.back(), "tip");
  f.Play.Turn(1, 1, TTurnDir::Forward);
  f.Timers.Advance(1000);
  EXPECT_EQ(f.View.Log.back(), "turn");
}

TEST(Flow, CommandsFollowTheState) {
  struct TCase {
    TPlayMode mode;
    bool undo, redo, history, own;
    TCommandStates want;
  };
  // hint, solve, undo, redo, restart, pause, paused, copy code; choose, builder open, edit own
  const TCase cases[] = {
      {TPlayMode::Idle, true, true, true, false, {.Choose = true}},
      {TPlayMode::Idle, false, false, false, true, {.Choose = true, .EditOwn = true}},
      {TPlayMode::Playing,
       false,
       false,
       false,
       false,
       {true, true, false, false, false, true, false, true, true}},
      {TPlayMode::Playing,
       true,
       true,
       true,
       true,
       {true, true, true, true, true, true, false, true, true, false, true}},
      {TPlayMode::Paused,
       true,
       true,
       true,
       false,
       {false, false, false, false, false, true, true, true, true}},
      {TPlayMode::Solving,
       true,
       false,
       true,
       false,
       {false, false, true, false, true, true, false, true, true}},
      {TPlayMode::Won, true, false, true, false, {.Choose = true}},
      {TPlayMode::Demo, true, false, true, false, {.Choose = true}},
      {TPlayMode::Builder, false, false, false, true, {.BuilderOpen = true}},
  };
  for (const TCase& test : cases)
    EXPECT_EQ(EnabledCommands({test.mode, test.undo, test.redo, test.history, test.own}), test.want)
        << static_cast<int>(test.mode) << (test.own ? " own" : "");
}

// A change of language: the view is asked to write everything again, and the status
// line rests on the text of the state it is in (the builder's own while it picks a
// ring); the game, its clock and the mode are untouched and nothing is asked.
TEST(Flow, LanguageSwitchRetextsTheViewAndLeavesPlayAlone) {
  struct TCase {
    const char* name;
    std::function<void(TFrontEnd&)> setUp;
    TPlayMode mode;
    TRestingHint resting;
  };
  const auto building = [](TFrontEnd& f) {
    TGameSetup setup;
    setup.Puzzle.Game = 9;
    setup.Puzzle.Grid = 1;
    f.Play.StartBuilder(setup, {.Category = "Mine", .Name = "Ring"});
  };
  const TCase cases[] = {
      {"in play",
       [](TFrontEnd& f) {
         f.Play.Start(Numbered(1, 1, 5), TStartKind::Shuffled);
         f.Play.Turn(1, 1, TTurnDir::Forward);
       },
       TPlayMode::Playing, TRestingHint::Default},
      {"paused",
       [](TFrontEnd& f) {
         f.Play.Start(Numbered(1, 1, 5), TStartKind::Shuffled);
         f.Play.Turn(1, 1, TTurnDir::Forward);
         f.Play.SetPaused(true);
       },
       TPlayMode::Paused, TRestingHint::Default},
      {"demonstration", [](TFrontEnd& f) { f.Play.Start(Numbered(2, 1, 5), TStartKind::Demo); },
       TPlayMode::Demo, TRestingHint::Default},
      {"builder", building, TPlayMode::Builder, TRestingHint::Default},
      {"builder picking a ring",
       [&](TFrontEnd& f) {
         building(f);
         f.Asker.Commands = {bcDefine};
         f.Play.BuilderRotorClick(1, 1);
         f.Play.PickTile(1, 1);
       },
       TPlayMode::Builder, TRestingHint::PickTiles},
  };
  for (const TCase& test : cases) {
    TFrontEnd f;
    test.setUp(f);
    f.Timers.Advance(1500);
    const std::size_t logged = f.View.Log.size();
    const int counter = f.Play.Game().Counter();
    const std::int64_t clock = f.Play.Game().Clock().ElapsedMs();
    const std::size_t asked = f.Asker.Asked.size();
    f.Play.LanguageChanged();
    EXPECT_EQ(Tail(f.View.Log, logged), std::vector<std::string>{"retext"}) << test.name;
    EXPECT_EQ(f.Play.Mode(), test.mode) << test.name;
    EXPECT_EQ(f.Play.RestingHint(), test.resting) << test.name;
    EXPECT_EQ(f.Play.Game().Counter(), counter) << test.name;
    EXPECT_EQ(f.Play.Game().Clock().ElapsedMs(), clock) << test.name;
    EXPECT_EQ(f.Asker.Asked.size(), asked) << test.name;
    if (test.resting == TRestingHint::PickTiles) {
      EXPECT_EQ(f.Play.Builder().Picks().size(), 1u) << "the picks stay";
    }
  }
}
