#pragma once
// Values the dialogs hand to the game: they outlive the dialogs that fill them.
#include <string>

// The picture-game choice of the select game dialog, applied by the next game start.
struct TPendingPicture {
  bool Pending = false;
  std::string PicFile;   // bitmap file name
  std::string PicName;   // display text: picture name, a blank, the grid name
  bool ShowGrid = false;
  int Difficulty = 0;    // index in the difficulty list, 0..4
  int Grid = 0;          // grid index
};
extern TPendingPicture PendingPicture;

// What the puzzle properties dialog hands back (and takes in, when renaming).
extern bool RenameMode;
extern std::string EnteredCategory;
extern std::string EnteredName;
extern int EnteredGrid;
extern int MatchingGame;
