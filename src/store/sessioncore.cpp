/*
 * Answers questions about puzzles, shuffles and seeds from the current session. The wrappers
 * gather a fresh catalogue or tuning from Session() and pass it to the overload of the same name
 * that takes it as an argument. The only state kept here is the test seed, so a change to the
 * session's settings or store shows in the next call. Whatever goes through Session() needs a live
 * session, or the program ends.
 */
#include "store/sessioncore.h"

#include "model/random.h"
#include "store/encriptor.h"
#include "store/session.h"

namespace {

std::optional<std::uint32_t> TestSeed;

}  // namespace

// The store pointer is borrowed and is null while the session has no store, so the catalogue must
// not outlive the session's store. KindTexts[0] gets the text PUZZLE1.
TCatalogue SessionCatalogue() {
  TCatalogue catalogue;
  catalogue.Store = Session().Store.get();
  for (std::size_t k = 0; k < catalogue.KindTexts.size(); ++k)
    catalogue.KindTexts[k] = Session().Config.Text("PUZZLE" + std::to_string(k + 1));
  catalogue.HighestGameNumber = Session().HighestGameNumber;
  return catalogue;
}

TShuffleTuning SessionTuning() {
  return {Session().Config.RndPercent, Session().Config.RndCoeficient};
}

std::uint32_t FreshSeed() {
  return TestSeed ? *TestSeed : ClockSeed();
}

void SetTestSeed(std::optional<std::uint32_t> seed) {
  TestSeed = seed;
}

TPuzzleInfo GetPuzzleInfo(int game, int grid) {
  return GetPuzzleInfo(SessionCatalogue(), game, grid);
}

std::string CategoryList() {
  // A named copy is needed: the call may change its HighestGameNumber, which is then written back.
  TCatalogue catalogue = SessionCatalogue();
  std::string list = CategoryList(catalogue);
  Session().HighestGameNumber = catalogue.HighestGameNumber;
  return list;
}

std::string CategoryGames(const std::string& category) {
  return CategoryGames(SessionCatalogue(), category);
}

bool PuzzleExists(int game, int grid) {
  return PuzzleExists(SessionCatalogue(), game, grid);
}

int FindFreeGameNumber() {
  return FindFreeGameNumber(SessionCatalogue());
}

std::vector<TRingLayout> StoredRings(int game, int grid) {
  if (!Session().Store) return {};
  return StoredRings(*Session().Store, game, grid);
}

int FindUserPuzzle(int grid, const std::vector<TRingLayout>& rings) {
  return FindUserPuzzle(SessionCatalogue(), grid, rings);
}

TShuffleRecipe NewShuffleRecipe(int turns) {
  TRandom random(FreshSeed());
  return NewShuffleRecipe(random, SessionTuning(), turns);
}

TShuffleRecipe ShuffleRecipeFor(std::uint32_t seed) {
  return ShuffleRecipeFor(seed, SessionTuning());
}

int DrawColourSet() {
  TRandom random(FreshSeed());
  return DrawColourSet(random);
}

void RecordGameOnScreen(const TPuzzleId& puzzle) {
  // A zero is recorded as 1, for the game and the grid alike.
  Session().CurrentGame = puzzle.Game ? puzzle.Game : 1;
  Session().CurrentGrid = puzzle.Grid ? puzzle.Grid : 1;
  Session().PictureMode = puzzle.Family == TFamily::Picture;
}
