#pragma once
// The game's sound and music rules over the audio layer, against explicit state so the main window
// and the tests share one implementation. The option flags are passed in as they stand.

#include <string>

class TMediaPlayer;

inline constexpr const char* kIdleMusicFile = "ttmusic.dat";  // idle boards, demonstration, builder
inline constexpr const char* kPlayMusicFile = "bgmusic.dat";  // while a game is played

struct TMusicState {
  TMediaPlayer* Player = nullptr;  // must be set before any of the functions below is called
  // Set when opening or starting the music failed; the game then goes on silently.
  bool MusicFailed = false;
};

// Plays a wave effect when sounds are on; otherwise the file is not even opened.
void PlaySoundIfOn(bool soundsOn, const std::string& file);

// Chooses the track for the game state and starts it, unless it is already the player's file.
void StartMusicFor(TMusicState& state, bool musicsOn, bool idleOrBuilder);

// Closes the player; closing never fails.
void StopMusicFor(TMusicState& state);

// The player's notify event: a stopped player is started again, asking to hear of the end, so the
// music loops.
void MediaPlayerNotifyFor(TMusicState& state, bool musicsOn);

// The options command's handling of a change of the music flag.
void ApplyMusicOptionChange(TMusicState& state, bool wasOn, bool nowOn, bool idleOrBuilder);
