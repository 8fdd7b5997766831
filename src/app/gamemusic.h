#pragma once
// The window's music: the player, the track that suits the board (calm for idle boards,
// the demonstration and the builder, livelier while a game is played), looping, and
// the music option switched on or off.
#include <memory>
#include <string>

#include "game/game.h"
#include "platform/music.h"

// Plays a wave effect when sounds are on.
void PlayEffect(const std::string& file);

// The click of a turn back or forward.
void PlayTurnEffect(TTurnDir dir);

class TGameMusic {
 public:
  TGameMusic();
  ~TGameMusic();
  TGameMusic(const TGameMusic&) = delete;
  TGameMusic& operator=(const TGameMusic&) = delete;

  // The track for a board that is idle (or the builder's), or one in play.
  void Start(bool idle);
  void Stop();
  // The options were changed; wasOn: the music option before.
  void OptionChanged(bool wasOn, bool idle);
  TMusicState& State() { return FState; }

 private:
  std::unique_ptr<TMediaPlayer> FPlayer;
  TMusicState FState;
};
