#pragma once
// What the player chose to play, as the window needs it: the picture the select game
// or the add picture dialog chose, and the title of the game on screen.
#include <QString>

#include "game/puzzle.h"

class TBuilder;
struct TPuzzleInfo;

// The picture the select game dialog chose becomes the current one; its difficulty
// and size are the game and grid to start.
void TakePendingPicture(int& game, int& grid);
// The picture the add picture dialog just put into the library, chosen as if in Select
// game at the difficulty and grid lines in use; false when the library is empty.
bool ChooseAddedPicture();
// The window's title for the game on screen (shown), the builder's while it is open;
// grid is the one the game was started with (0: the current one).
QString GameTitle(const TPuzzleInfo& info, int grid, const TBuilder& builder, const TPuzzleId& shown);
