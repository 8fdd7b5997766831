#pragma once
// Game codes on the desktop: the code of the game in play copied to the clipboard, and
// the game a code names, taken from the clipboard or typed into a small dialog and
// completed with what the code does not say.
#include <QString>
#include <optional>

#include "game/puzzle.h"

class QWidget;

// The family of games the game folder holds.
TFamily FamilyOfFolder();
// Puts setup's code on the clipboard; the status line's text that says so.
QString CopyGameCode(const TGameSetup& setup);
// The game the player's code names; none when the dialog was cancelled or the code
// refused (a message beside window says why).
std::optional<TGameSetup> AskGameCode(QWidget& window);
// The board view of a picture game reads its picture from the configuration.
void UsePicture(const TPuzzleId& puzzle);
