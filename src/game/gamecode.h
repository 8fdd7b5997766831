#pragma once
// Game codes: a short text that names a puzzle, its grid, its colour set and its
// shuffle, so that another player can play exactly the same game, for example
//   TV2-K3.2.1.5A3F09C1.34.9-xxxxxx
// ("TV" and the shuffle's version, then kind 3 on grid 2 in colour set 1, shuffled from seed 5A3F09C1 with
// RNDPERCENT 34 and RNDCOEFICIENT 9, then a checksum). A user puzzle is "U" with its
// rings as a seventh field; a picture game "P" and its difficulty, with the picture's
// file name as the seventh field. A short shuffle adds "T" and its steps to the puzzle:
// "K3T5", "UT15", "P2T5". Decoding replays the shuffle from the ordered board,
// so no code can give a board that the rotors could not reach.
//
// Codes are read in any letter case: the checksum is that of the code as written, or of
// the code the game itself writes for what was read (so "tv2-k3.2.1.5a3f09c1.34.9-ad60bb"
// is the code above).
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "game/puzzle.h"

inline constexpr std::size_t kMaxCodeLength = 4096;

enum class TCodeError {
  None,
  Empty,          // nothing but blanks
  TooLong,        // longer than any code can be
  Foreign,        // does not start the way a game code does
  NewerVersion,   // a game code of another version of the game
  Damaged,        // the checksum does not match: mistyped or cut short
  Malformed,      // the right start and checksum, but fields that cannot be read
  WrongFamily,    // a picture game's code in numbered puzzles, or the other way round
  UnknownPuzzle,  // no such kind, difficulty or grid
  BadRings,       // a user puzzle's rings do not fit its grid
  MissingPicture  // the picture is not one of the player's library, or cannot be played
};

// A picture of the player's library as a picture code may name it.
struct TCodePicture {
  std::string File;  // the file name as the library spells it
  int Grid = 0;      // the grid of the picture's size
};
// Looks up the file a picture code names in the player's library (letter case aside);
// nullopt unless it is a library picture whose file is a picture the game can play.
// Only what it finds can be played: a code never names a file of its own choosing.
using TPictureFinder = std::function<std::optional<TCodePicture>(std::string_view file)>;

struct TDecodedCode {
  TGameSetup Setup;  // meaningful when Error is None
  TCodeError Error = TCodeError::None;
};

// The code of a shuffled setup; empty for an ordered one. Picture games are named by
// their file name; a user puzzle by its rings, never by its number.
std::string EncodeGameCode(const TGameSetup& setup);
// Reads a code pasted or typed by the player; blanks anywhere are ignored, and so is
// letter case. A user puzzle comes back with Game 0: FindUserPuzzle tells whether it is
// one of the player's own. A picture game comes back with the file pictures found for
// it, without PicName and ShowGrid; no text that comes out of a code holds a control
// character or a path separator.
TDecodedCode DecodeGameCode(std::string_view text, TFamily family, const TPictureFinder& pictures);
// An English sentence for the player.
const char* CodeErrorText(TCodeError error);
// The data file's text key for each refusal, shared by every front end.
const char* CodeErrorKey(TCodeError error);
