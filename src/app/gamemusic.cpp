/*
 * Start, OptionChanged and the player's notifications read the music option afresh and act on one
 * shared FState.
 */
#include "app/gamemusic.h"

#include "platform/audio.h"
#include "store/configuration.h"
#include "store/session.h"

void PlayEffect(const std::string& file) {
  PlaySoundIfOn(Session().Config.Sounds, file);
}

void PlayTurnEffect(TTurnDir dir) {
  PlayEffect(dir == TTurnDir::Back ? "btnl.dat" : "btnr.dat");
}

TGameMusic::TGameMusic() : FPlayer(std::make_unique<TMediaPlayer>()) {
  FState.Player = FPlayer.get();
  // With the player as context too, the connection ends with it, so the captured this is not used
  // afterwards.
  QObject::connect(FPlayer.get(), &TMediaPlayer::Notify, FPlayer.get(),
                   [this] { MediaPlayerNotifyFor(FState, Session().Config.Musics); });
}

TGameMusic::~TGameMusic() {
  Stop();
}

void TGameMusic::Start(bool idle) {
  StartMusicFor(FState, Session().Config.Musics, idle);
}

void TGameMusic::Stop() {
  StopMusicFor(FState);
}

// The configuration already holds the new value here, so the caller must save wasOn before the
// change.
void TGameMusic::OptionChanged(bool wasOn, bool idle) {
  ApplyMusicOptionChange(FState, wasOn, Session().Config.Musics, idle);
}
