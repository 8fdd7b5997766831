// Sound effects and background music of the main window.
#include "app/mainwindow.h"
#include "platform/audio.h"
#include "platform/music.h"
#include "store/configuration.h"
#include "store/session.h"

void TPuz1::PlaySoundFile(const std::string& file) {
  PlaySoundIfOn(Session().Config.Sounds, file);
}

// An active builder counts the same as an idle board here, and OptionsItemClick passes the same
// condition when the music option changes.
void TPuz1::StartMusic() {
  StartMusicFor(*FMusic, Session().Config.Musics, Idle() || FPlay.Builder().Active());
}

void TPuz1::StopMusic() {
  // FMusic may still be null here; stopping then does nothing.
  if (FMusic) StopMusicFor(*FMusic);
}

void TPuz1::MediaPlayerNotify() {
  MediaPlayerNotifyFor(*FMusic, Session().Config.Musics);
}
