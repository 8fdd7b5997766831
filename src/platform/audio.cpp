#include "platform/audio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <QMetaObject>
#include <algorithm>
#include <atomic>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <mutex>
#include <set>
#include <stdexcept>
#include <utility>
#include <vector>

#include "platform/audio_midi.h"
#include "platform/regularfile.h"

namespace {

// CD rate, 16 bit stereo; 1024 frames keep a click within about 25 ms of the press.
constexpr int kRate = 44100;
constexpr int kChannels = 2;
constexpr int kBufferFrames = 1024;
// The one mixer channel effects play on: a new effect replaces the one playing.
constexpr int kEffectChannel = 0;
// Shorter songs are left to end on their own (see TMediaPlayer::Play).
constexpr double kShortestLoop = 0.1;

// ---- State of the GUI thread -------------------------------------------------------------------

enum class TDevice { Closed, Ready, Failed };
TDevice gDevice = TDevice::Closed;
// InitAudio's helper thread, collected by the first audio call. It is SDL's own thread so that SDL
// releases what it keeps for the thread when it ends.
SDL_Thread* gOpening = nullptr;
TAudioFormat gFormat;
std::map<std::string, Mix_Chunk*> gChunks;
std::size_t gWaveReads = 0;
std::set<TMediaPlayer*> gPlayers;

// ---- Shared with the mixer's thread --------------------------------------------------------------
//
// The mixer plays one track at a time, owned by one player. Each playback round has a number; an
// end reported by the mixer names the round, so an end that arrives after the player has moved on
// (closed, restarted, halted) is recognised and dropped. Lock order: the mixer's own lock, then
// gMixerMutex; the GUI thread therefore never calls into the mixer while holding gMixerMutex.

std::mutex gMixerMutex;
TMediaPlayer* gOwner = nullptr;
unsigned long long gRound = 0;
bool gEndPosted = false;
std::atomic<bool> gCounting{false};
std::atomic<std::int64_t> gFramesMixed{0};
std::atomic<std::int64_t> gEndFrame{INT64_MAX};
int gFrameBytes = kChannels * 2;

const char* const kSoundFontPlaces[] = {
    "/usr/share/sounds/sf2/TimGM6mb.sf2",   "/usr/share/sounds/sf2/default-GM.sf2",
    "/usr/share/sounds/sf2/FluidR3_GM.sf2", "/usr/share/soundfonts/default.sf2",
    "/usr/share/soundfonts/FluidR3_GM.sf2", "/usr/share/sounds/sf3/default-GM.sf3",
};

}  // namespace

// Hands the mixer's reports to the players on the GUI thread.
struct TMixerEvents {
  static void PostEnd(bool mixerStopped) {
    // Called with gMixerMutex held.
    if (!gOwner) return;
    TMediaPlayer* player = gOwner;
    const unsigned long long round = gRound;
    QMetaObject::invokeMethod(
        player, [player, round, mixerStopped] { player->TrackEnded(round, mixerStopped); },
        Qt::QueuedConnection);
  }

  // The mixer stopped the track: it ended on its own, or was halted (then the round is stale).
  static void SDLCALL MusicFinished() {
    std::lock_guard lock(gMixerMutex);
    PostEnd(true);
  }

  // Runs after every mixed buffer: counts the frames of the round and reports its musical end.
  static void SDLCALL PostMix(void*, Uint8*, int length) {
    if (!gCounting.load()) return;
    const std::int64_t frames = gFramesMixed.fetch_add(length / gFrameBytes) + length / gFrameBytes;
    if (frames < gEndFrame.load()) return;
    std::lock_guard lock(gMixerMutex);
    if (gEndPosted || frames < gEndFrame.load()) return;
    gEndPosted = true;
    PostEnd(false);
  }

  static void LoseOwner(TMediaPlayer* previous, TMediaPlayer* next) {
    if (previous && previous != next) previous->LostMixer();
  }
};

namespace {

void OpenDevice() {
  // Qt handles the signals; SDL must not take over Ctrl+C.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  SDL_SetHint(SDL_HINT_AUDIO_DEVICE_APP_NAME, "Torvane");
  if (SDL_Init(SDL_INIT_AUDIO) != 0 || Mix_OpenAudio(kRate, AUDIO_S16SYS, kChannels, kBufferFrames) != 0) {
    gDevice = TDevice::Failed;
    return;
  }
  // Loading the synthesiser here keeps it off the GUI thread when InitAudio() runs first.
  Mix_Init(MIX_INIT_MID);
  const std::string soundFont = FindSoundFont();
  if (!soundFont.empty()) Mix_SetSoundFonts(soundFont.c_str());
  Mix_AllocateChannels(1);

  int rate = 0, channels = 0;
  Uint16 format = 0;
  Mix_QuerySpec(&rate, &format, &channels);
  gFormat = {rate, channels, static_cast<int>(SDL_AUDIO_BITSIZE(format))};
  gFrameBytes = std::max(1, channels * static_cast<int>(SDL_AUDIO_BITSIZE(format)) / 8);

  Mix_HookMusicFinished(&TMixerEvents::MusicFinished);
  Mix_SetPostMix(&TMixerEvents::PostMix, nullptr);
  gDevice = TDevice::Ready;
}

int SDLCALL OpenDeviceThread(void*) {
  OpenDevice();
  return 0;
}

void CollectOpening() {
  if (!gOpening) return;
  SDL_WaitThread(gOpening, nullptr);
  gOpening = nullptr;
}

bool EnsureAudio() {
  CollectOpening();
  if (gDevice == TDevice::Closed) OpenDevice();
  return gDevice == TDevice::Ready;
}

Mix_Chunk* CachedChunk(const std::string& file) {
  const auto found = gChunks.find(file);
  if (found != gChunks.end()) return found->second;
  ++gWaveReads;
  const TFileRead read = ReadRegularFile(QString::fromStdString(file), WaveFileLimit);
  if (!read.Read()) return nullptr;
  // The mixer decodes the sound into a buffer of its own; the bytes are not kept.
  SDL_RWops* source = SDL_RWFromConstMem(read.Bytes.constData(), static_cast<int>(read.Bytes.size()));
  Mix_Chunk* chunk = source ? Mix_LoadWAV_RW(source, 1) : nullptr;
  // A missing file is tried again next time: it may have been put there since.
  if (chunk) gChunks.emplace(file, chunk);
  return chunk;
}

std::runtime_error AudioError(const QString& what) {
  return std::runtime_error((what + ": " + QString::fromUtf8(Mix_GetError())).toStdString());
}

}  // namespace

void InitAudio() {
  if (gOpening || gDevice != TDevice::Closed) return;
  gOpening = SDL_CreateThread(&OpenDeviceThread, "audio-open", nullptr);
  // Without a thread the device opens on first use instead.
}

void ShutdownAudio() {
  CollectOpening();
  for (TMediaPlayer* player : std::vector<TMediaPlayer*>(gPlayers.begin(), gPlayers.end())) player->Close();
  if (gDevice == TDevice::Ready) {
    Mix_HookMusicFinished(nullptr);
    Mix_SetPostMix(nullptr, nullptr);
    Mix_HaltChannel(-1);
    for (const auto& [name, chunk] : gChunks) Mix_FreeChunk(chunk);
    gChunks.clear();
    Mix_CloseAudio();
    while (Mix_Init(0)) Mix_Quit();
  }
  if (gDevice != TDevice::Closed) SDL_Quit();
  gDevice = TDevice::Closed;
}

bool PlayWaveFile(const std::string& file) {
  if (file.empty() || !EnsureAudio()) return false;
  Mix_Chunk* chunk = CachedChunk(file);
  return chunk && Mix_PlayChannel(kEffectChannel, chunk, 0) == kEffectChannel;
}

std::optional<TAudioFormat> AudioOutputFormat() {
  if (!EnsureAudio()) return std::nullopt;
  return gFormat;
}

std::size_t WaveFilesRead() {
  return gWaveReads;
}

std::string FindSoundFont() {
  if (const char* chosen = std::getenv("TORVANE_SOUNDFONT"); chosen && *chosen) return chosen;
  std::error_code error;
  for (const char* place : kSoundFontPlaces)
    if (std::filesystem::is_regular_file(place, error)) return place;
  return {};
}

// ---- TMediaPlayer ----------------------------------------------------------------------------------

// The open file: its bytes stay in memory for the mixer, which may stream from them.
struct TMediaPlayer::TTrack {
  std::vector<unsigned char> Bytes;
  Mix_Music* Music = nullptr;
  // Length of one round in output frames; 0 when the length is not known.
  std::int64_t Frames = 0;
  // Never started: standing at the beginning.
  bool Fresh = true;

  ~TTrack() {
    if (Music) Mix_FreeMusic(Music);
  }
};

TMediaPlayer::TMediaPlayer(QObject* parent) : QObject(parent) {
  gPlayers.insert(this);
}

TMediaPlayer::~TMediaPlayer() {
  Close();
  gPlayers.erase(this);
}

void TMediaPlayer::Open() {
  Close();
  if (FileName.isEmpty()) throw std::runtime_error("no music file named");
  if (!EnsureAudio()) throw std::runtime_error("no audio device");
  const TFileRead file = ReadRegularFile(FileName, MusicFileLimit);
  if (!file.Read()) throw std::runtime_error(("cannot read " + FileName).toStdString());
  auto track = std::make_unique<TTrack>();
  track->Bytes.assign(file.Bytes.begin(), file.Bytes.end());
  FTrack = std::move(track);
  try {
    LoadTrack();
  } catch (...) {
    FTrack.reset();
    throw;
  }

  // A MIDI file's length is read from the file (the synthesiser cannot tell it); others ask the mixer.
  std::optional<double> seconds;
  if (Mix_GetMusicType(FTrack->Music) == MUS_MID)
    seconds = MidiFileSeconds(FTrack->Bytes.data(), FTrack->Bytes.size());
  else if (const double known = Mix_MusicDuration(FTrack->Music); known > 0)
    seconds = known;
  if (seconds && *seconds >= kShortestLoop) FTrack->Frames = std::llround(*seconds * gFormat.Rate);
  FMode = TMode::Stopped;
}

// A fresh copy of the song stands at its beginning: that is how the player rewinds.
void TMediaPlayer::LoadTrack() {
  if (FTrack->Music) {
    Mix_FreeMusic(FTrack->Music);
    FTrack->Music = nullptr;
  }
  SDL_RWops* source = SDL_RWFromConstMem(FTrack->Bytes.data(), static_cast<int>(FTrack->Bytes.size()));
  FTrack->Music = source ? Mix_LoadMUS_RW(source, 1) : nullptr;
  if (!FTrack->Music) throw AudioError("cannot play " + FileName);
  FTrack->Fresh = true;
}

void TMediaPlayer::Close() noexcept {
  if (!FTrack) return;
  {
    std::lock_guard lock(gMixerMutex);
    if (gOwner == this) {
      gOwner = nullptr;
      ++gRound;
      gCounting = false;
    }
  }
  if (FRunning) Mix_HaltMusic();
  FRunning = false;
  FNotify = false;
  FTrack.reset();
  FMode = TMode::NotReady;
}

void TMediaPlayer::Play(bool notify) {
  if (!FTrack || FMode == TMode::NotReady) throw std::runtime_error("the media player is not open");
  if (FMode == TMode::Playing) {
    FNotify = notify;
    return;
  }
  const bool looping = FTrack->Frames > 0;

  if (FRunning && looping) {
    // The round has just ended and the mixer has already begun the next one from the top: carry on
    // with it, so the song loops without a gap.
    std::lock_guard lock(gMixerMutex);
    ++gRound;
    gEndFrame = gEndFrame.load() + FTrack->Frames;
    gEndPosted = false;
    FMode = TMode::Playing;
    FNotify = notify;
    return;
  }

  // Silence whatever the mixer plays first, so that its report cannot be taken for this round's.
  TMediaPlayer* previous = nullptr;
  {
    std::lock_guard lock(gMixerMutex);
    previous = gOwner;
    gOwner = nullptr;
    ++gRound;
    gCounting = false;
  }
  if (Mix_PlayingMusic()) Mix_HaltMusic();
  TMixerEvents::LoseOwner(previous, this);
  FRunning = false;
  if (!FTrack->Fresh) LoadTrack();

  {
    std::lock_guard lock(gMixerMutex);
    gOwner = this;
    ++gRound;
    gEndPosted = false;
    gFramesMixed = 0;
    gEndFrame = looping ? FTrack->Frames : INT64_MAX;
    gCounting = looping;
  }
  // A song of known length loops in the synthesiser; its end is counted in mixed frames. One of
  // unknown length plays once and ends when the mixer says so.
  if (Mix_PlayMusic(FTrack->Music, looping ? -1 : 0) != 0) {
    {
      std::lock_guard lock(gMixerMutex);
      gOwner = nullptr;
      ++gRound;
      gCounting = false;
    }
    throw AudioError("cannot play " + FileName);
  }
  FTrack->Fresh = false;
  FRunning = true;
  FMode = TMode::Playing;
  FNotify = notify;
}

void TMediaPlayer::TrackEnded(unsigned long long round, bool mixerStopped) {
  {
    std::lock_guard lock(gMixerMutex);
    if (gOwner != this || round != gRound) return;
    if (mixerStopped) {
      gOwner = nullptr;
      gCounting = false;
    }
  }
  if (FMode != TMode::Playing) return;
  FMode = TMode::Stopped;
  if (mixerStopped) FRunning = false;
  if (std::exchange(FNotify, false)) emit Notify();
  // Nobody asked for another round: stop the one the mixer has begun underneath.
  if (FMode == TMode::Stopped && FRunning) HaltOwnTrack();
}

void TMediaPlayer::HaltOwnTrack() {
  {
    std::lock_guard lock(gMixerMutex);
    if (gOwner == this) {
      gOwner = nullptr;
      ++gRound;
      gCounting = false;
    }
  }
  Mix_HaltMusic();
  FRunning = false;
}

// Another player has taken the mixer.
void TMediaPlayer::LostMixer() {
  if (FMode == TMode::Playing) FMode = TMode::Stopped;
  FRunning = false;
  FNotify = false;
}
