// The puzzle builder: which menu a rotor gets and what each command does, the picked
// cells and the ring they make, saving, dropping, deleting and renaming the player's
// puzzles, all against TPlay with a scripted asker and a store in memory.
#include <gtest/gtest.h>

#include "model/board.h"
#include "model/userboard.h"
#include "play_fixture.h"

using namespace playfix;

namespace {

// The ordered board of game, grid (9 and up: the player's, its rings from store).
TGameSetup Ordered(int game, int grid) {
  TGameSetup setup;
  setup.Puzzle.Game = game;
  setup.Puzzle.Grid = grid;
  return setup;
}

// The store's lines for game, grid, in the order kept.
std::vector<std::string> Keys(const TKeyStore& store, int game, int grid) {
  const std::string key = PuzzleKey(game, grid);
  std::vector<std::string> found;
  for (const std::string& line : store.Lines())
    if (line.rfind(key + "=", 0) == 0 || line.rfind(key + "_", 0) == 0) found.push_back(line);
  return found;
}

// Picks (or unpicks, with a minus) the cells written as row and column digits.
void Pick(TPlay& play, const std::vector<int>& cells) {
  for (int code : cells) {
    const int cell = std::abs(code);
    ASSERT_EQ(play.PickTile(cell / 10, cell % 10), code > 0) << code;
  }
}

// Defines the ring of the rotor at (rotor / 10, rotor % 10) from cells and completes it.
void DefineRing(TFrontEnd& f, int rotor, const std::vector<int>& cells) {
  f.Asker.Commands = {bcDefine};
  ASSERT_EQ(f.Play.BuilderRotorClick(rotor / 10, rotor % 10), bcDefine);
  Pick(f.Play, cells);
  f.Asker.Commands = {bcComplete};
  ASSERT_EQ(f.Play.BuilderRotorClick(rotor / 10, rotor % 10), bcComplete);
}

// A front end with game 3 on grid 2 shown, then the builder on game 9, grid 1.
struct TBuilding : TFrontEnd {
  explicit TBuilding(std::vector<std::string> lines = {}) {
    Store = TMemoryKeyStore(std::move(lines));
    Play.Start(Ordered(3, 2), TStartKind::Ordered);
    Play.StartBuilder(Ordered(9, 1), {.Category = "Mine", .Name = "Ring"});
  }
};

}  // namespace

TEST(Builder, DefinesARingFromThePicksInTheirOrderAndSavesIt) {
  TBuilding f;
  EXPECT_EQ(f.Play.Mode(), TPlayMode::Builder);
  EXPECT_EQ(f.Play.Builder().Mode(), TBuilderMode::Editing);
  EXPECT_EQ(f.Play.Builder().PuzzleName(), "Ring");
  EXPECT_FALSE(f.Play.Turn(2, 2, TTurnDir::Forward));  // the builder's rotors do not turn
  EXPECT_FALSE(f.Play.PickTile(2, 2));                 // nothing is being defined yet

  // While the menu is open the status line rests on its own text.
  std::optional<TRestingHint> whileOpen;
  f.Asker.WhileChoosing = [&] { whileOpen = f.Play.RestingHint(); };
  f.Asker.Commands = {bcDefine};
  EXPECT_EQ(f.Play.BuilderRotorClick(2, 2), bcDefine);
  EXPECT_EQ(whileOpen, TRestingHint::ChooseCommand);
  EXPECT_EQ(f.Play.Builder().Mode(), TBuilderMode::Defining);
  EXPECT_EQ(f.Play.RestingHint(), TRestingHint::PickTiles);
  EXPECT_EQ(f.Play.Builder().DefinedRotor(), f.Play.Game().Board()->RotorAt(2, 2));

  // 23 is unpicked in the middle; the rest keep their order.
  Pick(f.Play, {22, 23, 33, -23, 32});
  EXPECT_EQ(f.Play.Builder().Picks(), (std::vector<TRingCell>{{2, 2}, {3, 3}, {3, 2}}));
  EXPECT_FALSE(f.Play.PickTile(9, 9));  // no such tile

  f.Asker.Commands = {bcComplete};
  EXPECT_EQ(f.Play.BuilderRotorClick(2, 2), bcComplete);
  EXPECT_EQ(f.Asker.Menus, (std::vector<TScriptedAsker::TMenu>{{22, bkDefine}, {22, bkCompleteOrDelete}}));
  EXPECT_EQ(f.Play.Builder().Mode(), TBuilderMode::Editing);
  EXPECT_TRUE(f.Play.Builder().Picks().empty());
  EXPECT_EQ(RingText(*f.Play.Game().Board()->RotorAt(2, 2)), "22,33,32");
  EXPECT_EQ(f.Play.RestingHint(), TRestingHint::Default);
  EXPECT_GT(f.View.BuilderChanges, 0);

  ASSERT_TRUE(f.Play.CanSavePuzzle());
  EXPECT_TRUE(f.Play.SavePuzzle(9, 1));
  EXPECT_EQ(Keys(f.Store, 9, 1), (std::vector<std::string>{"9_1=Mine~Ring", "9_1_22=22,33,32"}));
  EXPECT_EQ(f.View.Filed, std::vector<int>{9});
  // Saved: leaving loses nothing.
  EXPECT_TRUE(f.Play.ConfirmAbandon());
  EXPECT_TRUE(f.Asker.Asked.empty());

  // The saved puzzle plays like any other.
  f.Play.Start(Ordered(9, 1), TStartKind::Ordered);
  EXPECT_EQ(f.Play.Game().Board()->RotorAt(2, 2)->Count(), 3);
  EXPECT_EQ(f.Play.Game().Board()->RotorAt(1, 1)->Count(), 0);
}

TEST(Builder, EachMenuOffersWhatTheRotorAllowsAndDoesWhatWasChosen) {
  struct TCase {
    const char* name;
    bool ring;                  // the rotor at 22 has a ring
    std::vector<int> defining;  // a definition of 22 under way, these cells picked
    bool definingOn;
    TBuilderCommand chosen;
    TBuilderMenuKind offered;
    TBuilderCommand done;
    TBuilderMode after;
    int ringAfter;  // tiles in 22's ring after
  };
  const TCase cases[] = {
      {"no ring: define", false, {}, false, bcDefine, bkDefine, bcDefine, TBuilderMode::Defining, 0},
      {"no ring: closed", false, {}, false, bcNone, bkDefine, bcNone, TBuilderMode::Editing, 0},
      {"no ring: complete is not offered",
       false,
       {},
       false,
       bcComplete,
       bkDefine,
       bcNone,
       TBuilderMode::Editing,
       0},
      {"a ring: delete", true, {}, false, bcDelete, bkDeleteOnly, bcDelete, TBuilderMode::Editing, 0},
      {"a ring: define is not offered",
       true,
       {},
       false,
       bcDefine,
       bkDeleteOnly,
       bcNone,
       TBuilderMode::Editing,
       2},
      {"nothing picked: delete cancels",
       false,
       {},
       true,
       bcDelete,
       bkDeleteOnly,
       bcDelete,
       TBuilderMode::Editing,
       0},
      {"picked: complete",
       false,
       {22, 23},
       true,
       bcComplete,
       bkCompleteOrDelete,
       bcComplete,
       TBuilderMode::Editing,
       2},
      {"picked: delete drops them",
       false,
       {22, 23},
       true,
       bcDelete,
       bkCompleteOrDelete,
       bcDelete,
       TBuilderMode::Editing,
       0},
      {"picked: closed keeps them",
       false,
       {22, 23},
       true,
       bcNone,
       bkCompleteOrDelete,
       bcNone,
       TBuilderMode::Defining,
       0},
  };
  for (const TCase& test : cases) {
    TBuilding f;
    if (test.ring) DefineRing(f, 22, {22, 23});
    if (test.definingOn) {
      f.Asker.Commands = {bcDefine};
      f.Play.BuilderRotorClick(2, 2);
      Pick(f.Play, test.defining);
    }
    f.Asker.Menus.clear();
    f.Asker.Commands = {test.chosen};
    EXPECT_EQ(f.Play.BuilderRotorClick(2, 2), test.done) << test.name;
    ASSERT_EQ(f.Asker.Menus.size(), 1u) << test.name;
    EXPECT_EQ(f.Asker.Menus[0].Kind, test.offered) << test.name;
    EXPECT_EQ(f.Play.Builder().Mode(), test.after) << test.name;
    EXPECT_EQ(f.Play.Game().Board()->RotorAt(2, 2)->Count(), test.ringAfter) << test.name;
    if (test.after == TBuilderMode::Defining)
      EXPECT_EQ(f.Play.Builder().Picks().size(), test.defining.size()) << test.name;
    else
      EXPECT_TRUE(f.Play.Builder().Picks().empty()) << test.name;
  }
}

TEST(Builder, SavingNeedsARingAndAChangeAndLeavesOutARingBeingPicked) {
  TBuilding f({"9_1=Old~Wheel", "9_1_11=11,12", "9_2=Old~Wheel", "9_2_11=11,12"});
  f.Play.StartBuilder(Ordered(9, 1), {.Category = "Old", .Name = "Wheel"});
  EXPECT_EQ(f.Play.Game().Board()->RotorAt(1, 1)->Count(), 2);
  EXPECT_FALSE(f.Play.CanSavePuzzle());  // nothing changed
  EXPECT_FALSE(f.Play.SavePuzzle(9, 1));
  EXPECT_TRUE(f.View.Filed.empty());

  // The stored ring deleted: nothing left to save.
  f.Asker.Commands = {bcDelete};
  f.Play.BuilderRotorClick(1, 1);
  EXPECT_FALSE(f.Play.CanSavePuzzle());
  DefineRing(f, 22, {22, 23});
  // A ring being picked when saving is not part of the puzzle.
  f.Asker.Commands = {bcDefine};
  f.Play.BuilderRotorClick(3, 3);
  Pick(f.Play, {33, 44});
  ASSERT_TRUE(f.Play.CanSavePuzzle());
  EXPECT_TRUE(f.Play.SavePuzzle(9, 1));
  EXPECT_EQ(Keys(f.Store, 9, 1), (std::vector<std::string>{"9_1=Old~Wheel", "9_1_22=22,23"}));
  EXPECT_EQ(Keys(f.Store, 9, 2), (std::vector<std::string>{"9_2=Old~Wheel", "9_2_11=11,12"}));
  EXPECT_EQ(f.View.Filed, std::vector<int>{9});
}

TEST(Builder, DropGoesBackToTheGameBeforeAskingOnlyAfterChanges) {
  TBuilding f;
  EXPECT_EQ(f.Play.DropPuzzle(), (TGamePair{3, 2}));
  EXPECT_TRUE(f.Asker.Asked.empty());

  DefineRing(f, 11, {11, 12});
  f.Asker.Answers = {false, true};
  EXPECT_EQ(f.Play.DropPuzzle(), std::nullopt);
  EXPECT_EQ(f.Play.Builder().Mode(), TBuilderMode::Editing);
  EXPECT_EQ(f.Play.DropPuzzle(), (TGamePair{3, 2}));
  EXPECT_EQ(f.Asker.Asked, (std::vector{TQuestion::AbandonGame, TQuestion::AbandonGame}));
  EXPECT_TRUE(Keys(f.Store, 9, 1).empty());

  // Outside the builder there is nothing to drop.
  f.Play.Start(Ordered(1, 1), TStartKind::Ordered);
  EXPECT_EQ(f.Play.DropPuzzle(), std::nullopt);
  EXPECT_EQ(f.Asker.Asked.size(), 2u);
}

TEST(Builder, CreateFilesANewPuzzleUnderAFreeOrItsMatchingNumber) {
  std::vector<std::string> full;
  for (int game = FirstUserGame; game <= LastUserGame; ++game)
    full.push_back(PuzzleKey(game, 1) + "=A~P" + std::to_string(game));
  struct TCase {
    const char* name;
    std::vector<std::string> lines;
    std::optional<TEnteredPuzzle> entered;
    TPuzzleFiling::TOutcome outcome;
    int game;
  };
  const TCase cases[] = {
      {"cancelled", {}, std::nullopt, TPuzzleFiling::Cancelled, 0},
      {"the first free number",
       {"9_2=A~B", "10_1=A~C"},
       TEnteredPuzzle{"Mine", "New", 1, 0},
       TPuzzleFiling::Filed,
       11},
      {"another grid of a puzzle", {"9_2=A~B"}, TEnteredPuzzle{"A", "B", 1, 9}, TPuzzleFiling::Filed, 9},
      {"no number left", full, TEnteredPuzzle{"Mine", "New", 2, 0}, TPuzzleFiling::LibraryFull, 0},
  };
  for (const TCase& test : cases) {
    TFrontEnd f;
    f.Store = TMemoryKeyStore(test.lines);
    f.Asker.Entries = {test.entered};
    const TPuzzleFiling filing = f.Play.EnterNewPuzzle();
    EXPECT_EQ(f.Asker.Renaming, std::vector<std::optional<TEnteredPuzzle>>{std::nullopt}) << test.name;
    EXPECT_EQ(filing.Outcome, test.outcome) << test.name;
    EXPECT_EQ(filing.Game, test.game) << test.name;
    EXPECT_EQ(f.Store.Lines(), test.lines) << test.name << ": nothing is written before the builder saves";
  }
}

TEST(Builder, DeleteAndRenameTakeOnlyTheGridShownAndAsk) {
  const std::vector<std::string> lines{"9_1=A~Ring",    "9_1_11=11,12", "10_1=B~Star",
                                       "10_1_22=22,23", "10_2=B~Star",  "10_2_33=33,34"};
  {
    TFrontEnd f;
    f.Store = TMemoryKeyStore(lines);
    f.Play.Start(Ordered(10, 2), TStartKind::Ordered);
    EXPECT_FALSE(f.Play.DeletePuzzle(3, 2));  // a built-in kind: not even a question
    EXPECT_TRUE(f.Asker.Asked.empty());
    f.Asker.Answers = {false, true};
    EXPECT_FALSE(f.Play.DeletePuzzle(10, 2));
    EXPECT_EQ(f.Store.Lines(), lines);
    EXPECT_TRUE(f.Play.DeletePuzzle(10, 2));
    EXPECT_EQ(f.Asker.Asked, (std::vector{TQuestion::DeletePuzzle, TQuestion::DeletePuzzle}));
    EXPECT_TRUE(Keys(f.Store, 10, 2).empty());
    EXPECT_EQ(Keys(f.Store, 10, 1).size(), 2u);
    EXPECT_EQ(f.View.Filed, std::vector<int>{0});
  }
  {
    // Grid 2 of Star renamed to Ring in category A joins game 9, starting from its own name.
    TFrontEnd f;
    f.Store = TMemoryKeyStore(lines);
    f.Play.Start(Ordered(10, 2), TStartKind::Ordered);
    f.Asker.Entries = {std::nullopt, TEnteredPuzzle{"A", "Ring", 2, 9}};
    EXPECT_EQ(f.Play.RenamePuzzle(10, 2).Outcome, TPuzzleFiling::Cancelled);
    EXPECT_EQ(f.Store.Lines(), lines);
    const TPuzzleFiling filing = f.Play.RenamePuzzle(10, 2);
    ASSERT_EQ(f.Asker.Renaming.size(), 2u);
    EXPECT_EQ(f.Asker.Renaming[1]->Category, "B");
    EXPECT_EQ(f.Asker.Renaming[1]->Name, "Star");
    EXPECT_EQ(f.Asker.Renaming[1]->Grid, 2);
    EXPECT_EQ(filing.Outcome, TPuzzleFiling::Filed);
    EXPECT_EQ(filing.Game, 9);
    EXPECT_EQ(Keys(f.Store, 9, 2), (std::vector<std::string>{"9_2=A~Ring", "9_2_33=33,34"}));
    EXPECT_TRUE(Keys(f.Store, 10, 2).empty());
    EXPECT_EQ(Keys(f.Store, 10, 1).size(), 2u);
    EXPECT_EQ(f.View.Filed, std::vector<int>{9});
  }
  {
    // Neither in the builder nor during the demonstration.
    TBuilding f(lines);
    EXPECT_FALSE(f.Play.DeletePuzzle(10, 1));
    EXPECT_EQ(f.Play.RenamePuzzle(10, 1).Outcome, TPuzzleFiling::Cancelled);
    f.Play.Start(Numbered(10, 1, 4), TStartKind::Demo);
    EXPECT_FALSE(f.Play.DeletePuzzle(10, 1));
    EXPECT_TRUE(f.Asker.Asked.empty());
    EXPECT_TRUE(f.Asker.Renaming.empty());
  }
}
