#pragma once
// The start-up steps before the main window: the image lists, the data file and
// its configuration.
#include <QString>
#include <functional>
#include <optional>
#include <string>
#include <vector>

// Publishes the image lists, opens the data file and loads the configuration and the
// application title. False (with the exit status set) when the data file cannot be used:
// an unreadable, foreign or damaged file, or a damaged number (reported on standard error),
// is never written. On a screen the player is told which file it is and may start afresh
// on a fresh copy of the installed game's (the launcher says where that is); the old file
// is kept beside it.
// Throws EStoreRefused for a picture game none of whose pictures can be played.
bool OpenGameData(const std::vector<std::string>& args, int& status);
// A picture game whose current picture ("JIG") has no file any more plays the first
// picture of the library that can be played: the picture games never turn into numbered
// puzzles. What the status line says about it, and the grid of that picture.
struct TPictureReplacement {
  QString Notice;
  int Grid = 0;
};
// Makes that picture the current one; nullopt when the current picture is there, the run
// plays numbered puzzles, or the library has no picture to play.
std::optional<TPictureReplacement> ReplaceMissingPicture();
// Sets the application's title from the loaded configuration.
void ApplyApplicationIdentity();
// Sets the windows' icon: the configured icon file, else the built-in one. Decoding it takes a
// few milliseconds, so the game does it once its window has been painted.
void ApplyWindowIcon();
// Destroys the store, which writes pending changes.
void CloseGameData();
// Runs the program (the game or the help-only start) and returns its exit status. A data
// file that must not be used (EStoreRefused) and memory running out end it with status 1,
// saying why on standard error and, when there is a screen to show it on, in a message
// box: the game is mostly started from a desktop menu, where nobody reads standard error.
int RunReportingRefusals(const std::function<int()>& program);
