#pragma once
// The core's questions answered from the session of this run: the catalogue over the
// data file and the texts of the built-in kinds, the shuffle's tuning, fresh seeds
// for the random draws, and the calls of the desktop game that take them from there.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "game/puzzle.h"
#include "model/catalogue.h"
#include "model/shuffle.h"

// The session's store, kind texts and highest game number.
TCatalogue SessionCatalogue();
// RNDPERCENT and RNDCOEFICIENT as LoadConfiguration read them.
TShuffleTuning SessionTuning();

// A seed for a fresh generator: the clock's, or the test seed while one is set.
std::uint32_t FreshSeed();
// Fixes the seed that FreshSeed gives; nullopt returns to the clock.
void SetTestSeed(std::optional<std::uint32_t> seed);

// The catalogue of the session.
TPuzzleInfo GetPuzzleInfo(int game, int grid);
// Also lowers the session's HighestGameNumber to the highest game that exists.
std::string CategoryList();
std::string CategoryGames(const std::string& category);
bool PuzzleExists(int game, int grid);
int FindFreeGameNumber();

// The puzzles and shuffles of the session.
std::vector<TRingLayout> StoredRings(int game, int grid);
int FindUserPuzzle(int grid, const std::vector<TRingLayout>& rings);
TShuffleRecipe NewShuffleRecipe(int turns = 0);
TShuffleRecipe ShuffleRecipeFor(std::uint32_t seed);
int DrawColourSet();

// Records the puzzle now on screen in the session (CurrentGame, CurrentGrid,
// PictureMode), as every game start and restore does; game 1 stands for a puzzle
// known only by its rings.
void RecordGameOnScreen(const TPuzzleId& puzzle);
