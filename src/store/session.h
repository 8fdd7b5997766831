#pragma once
// The program-wide values of one run of the game: the data file and what was read
// from it, the game on screen and the sizes of its board, and the picture choice
// waiting for the next game start. The program entry makes one session and keeps
// it for the whole run; a test makes a fresh one wherever it needs a clean start.
// Everything reaches the current one through Session().
#include <memory>
#include <string>

#include "store/configuration.h"

class TEncriptor;

// The picture-game choice of the select game dialog, applied by the next game start.
struct TPendingPicture {
  bool Pending = false;
  std::string PicFile;  // bitmap file name
  std::string PicName;  // display text: picture name, a blank, the grid name
  bool ShowGrid = false;
  int Difficulty = 0;  // index in the difficulty list, 0..4
  int Grid = 0;        // grid index
};

class TSession {
 public:
  // Becomes the current session until it is destroyed; the one current before
  // comes back then, so a test can start afresh inside a longer-lived session.
  TSession();
  ~TSession();
  TSession(const TSession&) = delete;
  TSession& operator=(const TSession&) = delete;

  // The one store of the run, created by OpenStore; destroying it writes what is
  // still pending.
  std::unique_ptr<TEncriptor> Store;
  // The settings and texts LoadConfiguration read from the store.
  TConfiguration Config;
  // The chosen data file (default or from the command line).
  std::string DataFileName = DefaultDataFileName;
  // Highest game number in use: 8 built-in kinds, raised by stored user puzzles.
  int HighestGameNumber = 8;

  // True in a picture game, false in a numbered puzzle. Set by the board view
  // whenever it builds the tiles of a game; the solved test reads it.
  bool PictureMode = false;
  // The game on screen, kept by CreateBoard; 0 until the first non-zero request.
  int CurrentGame = 0, CurrentGrid = 0;
  // Difficulty 1..5 of the current picture game.
  int CurrentDifficulty = 0;
  // Side of a piece control: 32 (the tile images), 44 once a picture game is built;
  // both times the zoom.
  int PieceSize = 32;
  // Distance between neighbouring cells: FISHSIZE, or 45/44 in a picture game.
  int CellPitch = 0;
  // The board's zoom: 1 draws the board at its designed size, 1.5 half as large again.
  // The window chooses it; the board view derives the two sizes above from it.
  double Zoom = 1.0;

  // Filled by the select game dialog's caller, applied and cleared by the game start.
  TPendingPicture PendingPicture;

 private:
  TSession* FPrevious;
};

// The current session. Reaching for it while none exists is a programming error
// and ends the program with a message.
TSession& Session();
