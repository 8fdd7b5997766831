#pragma once
// Resuming a game: the game in progress kept in the data file when the window closes
// (key "RESUMEGAME", one line) and shown again, exactly where it was, at the next
// start. The option flag "RESUME" turns it off; a missing flag counts as on.
//
// The record holds the game code (puzzle, grid, colours, shuffle), the number of a
// stored user puzzle, the picture's title and grid-lines flag, the position, the
// turns (two characters each: the rotor's row digit and its column as a letter, a..g
// for a forward turn, A..G for a back turn), the clock in milliseconds, the flags and
// a checksum:  R1|TV1-K3.2.1.5A3F09C1.34.9-4CADF9|0||0|2|1a3C|8250|0|2347DC10
// Reading checks every part; a record that fails, or whose user puzzle or picture is
// gone, is ignored.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "game/game.h"
#include "game/gamecode.h"

class TKeyStore;

inline constexpr char kResumeKey[] = "RESUMEGAME";
inline constexpr char kResumeOptionKey[] = "RESUME";
// Longer games are not kept (the turns after the position are dropped first).
inline constexpr std::size_t kMaxResumeTurns = 20000;
// A hundred days of play.
inline constexpr std::int64_t kMaxResumeMs = 100LL * 24 * 3600 * 1000;

// The record of a shuffled game; empty when there is nothing to keep (an ordered
// board) or too many turns before the position.
std::string ResumeText(const TGameSnapshot& snapshot);
// The snapshot of a record made in this family of games; nullopt for anything damaged,
// out of range, or naming a user puzzle that no longer has these rings or a picture
// that pictures does not find (as for a game code). Whether every turn fits the board
// is TGame::Restore's check.
// A numbered user puzzle's rings are looked up in `rings`.
std::optional<TGameSnapshot> ParseResumeText(std::string_view text, TFamily family, const TKeyStore* rings,
                                             const TPictureFinder& pictures);

// "RESUME": on unless the data file says otherwise ("1" on, anything else off).
bool ResumeEnabled(const TKeyStore& store);
void SetResumeEnabled(TKeyStore& store, bool on);
// Keeps the game when the option is on and a shuffled game is unwon; otherwise removes
// any kept game. The caller flushes.
void SaveResume(TKeyStore& store, const TGame& game);
// The kept game, when the option is on and the record is sound.
std::optional<TGameSnapshot> LoadResume(const TKeyStore& store, TFamily family,
                                        const TPictureFinder& pictures);
void ForgetResume(TKeyStore& store);
