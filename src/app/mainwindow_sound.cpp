// Sound effects and background music of the main window.
#include "app/mainwindow.h"
#include "platform/audio.h"
#include "platform/music.h"
#include "store/configuration.h"

void TPuz1::PlaySoundFile(const std::string& file) { PlaySoundIfOn(Config.Sounds, file); }

void TPuz1::StartMusic() { StartMusicFor(*FMusic, Config.Musics, Idle || FBuilder.Active()); }

void TPuz1::StopMusic() {
  if (FMusic) StopMusicFor(*FMusic);
}

void TPuz1::MediaPlayerNotify() { MediaPlayerNotifyFor(*FMusic, Config.Musics); }
