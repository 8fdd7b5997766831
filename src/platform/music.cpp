#include "platform/music.h"

#include <exception>

#include "platform/audio.h"

void PlaySoundIfOn(bool soundsOn, const std::string& file) {
  if (soundsOn) PlayWaveFile(file);
}

void StartMusicFor(TMusicState& state, bool musicsOn, bool idleOrBuilder) {
  if (!musicsOn) return;
  state.MusicFailed = false;
  const QString file = QString::fromLatin1(idleOrBuilder ? kIdleMusicFile : kPlayMusicFile);
  // The same track keeps playing. After a failure its name is still the player's, so it is not
  // tried again until the other track has been chosen in between.
  if (file == state.Player->FileName) return;
  try {
    state.Player->Close();
    state.Player->FileName = file;
    state.Player->Open();
    MediaPlayerNotifyFor(state, musicsOn);
  } catch (const std::exception&) {
    state.MusicFailed = true;
  }
}

void StopMusicFor(TMusicState& state) {
  state.Player->Close();
}

void MediaPlayerNotifyFor(TMusicState& state, bool musicsOn) {
  if (state.MusicFailed || !musicsOn || state.Player->Mode() != TMediaPlayer::TMode::Stopped) return;
  try {
    state.Player->Play(true);
  } catch (const std::exception&) {
    state.MusicFailed = true;
  }
}

void ApplyMusicOptionChange(TMusicState& state, bool wasOn, bool nowOn, bool idleOrBuilder) {
  if (nowOn) {
    // Switched on, the track starts afresh; left on, it changes only if the state calls for the other.
    if (!wasOn) state.Player->FileName.clear();
    StartMusicFor(state, true, idleOrBuilder);
  } else if (wasOn) {
    StopMusicFor(state);
    state.Player->FileName.clear();
  }
}
