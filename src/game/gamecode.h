#pragma once
// Game codes: a short text that names a puzzle, its grid, its colour set and its
// shuffle, so that another player can play exactly the same game, for example
//   TV2-K3.2.1.5A3F09C1.34.9-xxxxxx
// ("TV" and the shuffle's version, then kind 3 on grid 2 in colour set 1, shuffled from seed 5A3F09C1 with
// RNDPERCENT 34 and RNDCOEFICIENT 9, then a checksum). A user puzzle is "U" with its
// rings as a seventh field; a picture game "P" and its difficulty, with the picture's
// file name as the seventh field. Decoding replays the shuffle from the ordered board,
// so no code can give a board that the rotors could not reach.
#include <cstddef>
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
  MissingPicture  // the picture file is not in the game folder
};

struct TDecodedCode {
  TGameSetup Setup;  // meaningful when Error is None
  TCodeError Error = TCodeError::None;
};

// The code of a shuffled setup; empty for an ordered one. Picture games are named by
// their file name; a user puzzle by its rings, never by its number.
std::string EncodeGameCode(const TGameSetup& setup);
// Reads a code pasted or typed by the player; blanks anywhere are ignored. A user
// puzzle comes back with Game 0: FindUserPuzzle tells whether it is one of the
// player's own. A picture game comes back without PicName and ShowGrid.
TDecodedCode DecodeGameCode(std::string_view text, TFamily family);
// An English sentence for the player.
const char* CodeErrorText(TCodeError error);
