#pragma once
// What the player chose to play, as the window needs it: the picture the select game
// or the add picture dialog chose, and the title of the game on screen.
#include <QString>
#include <optional>

#include "game/puzzle.h"

class TBuilder;
struct TPuzzleInfo;

// The game and grid (0: the current ones) a game start plays once the picture the
// player chose is taken over and a missing picture replaced; the notice of a replacement.
std::optional<QString> ResolvePicture(int& game, int& grid);
// The setup of game and grid (0: the current ones) of the game folder's family; shown:
// the puzzle on screen, if any, started again as it is when it has no number. A shuffled
// one is shuffled at the player's level, a demonstration's fully.
TGameSetup SetupFor(int game, int grid, const TPuzzleId* shown, int colourSet, bool shuffle, bool demo);
// The picture the add picture dialog just put into the library, chosen as if in Select
// game at the difficulty and grid lines in use; false when the library is empty.
bool ChooseAddedPicture();
// The window's title for the game on screen (shown), the builder's while it is open;
// grid is the one the game was started with (0: the current one).
QString GameTitle(const TPuzzleInfo& info, int grid, const TBuilder& builder, const TPuzzleId& shown);
