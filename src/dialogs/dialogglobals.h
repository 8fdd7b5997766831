#pragma once
// Values the dialogs hand to the game: they outlive the dialogs that fill them.
#include <string>

#include "store/session.h"

// What the puzzle properties dialog hands back (and takes in, when renaming).
extern bool RenameMode;
extern std::string EnteredCategory;
extern std::string EnteredName;
extern int EnteredGrid;
extern int MatchingGame;
