/*
 * Gives the dialogs' shared globals their single definition and starting values.
 */
#include "dialogs/dialogglobals.h"

bool RenameMode = false;
std::string EnteredCategory;
std::string EnteredName;
int EnteredGrid = 0;
int MatchingGame = 0;
