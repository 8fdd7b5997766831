#include "platform/audio.h"

#include <QFileInfo>
#include <QMetaObject>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <climits>
#include <cmath>
#include <condition_variable>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <filesystem>
#include <functional>
#include <future>
#include <map>
#include <mutex>
#include <set>
#include <stdexcept>
#include <thread>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/audio_library.h"
#include "platform/audio_midi.h"
#include "platform/audio_synth.h"
#include "platform/audio_vorbis.h"
#include "platform/music.h"
#include "platform/regularfile.h"
#include "platform/soundfont.h"

namespace {

// CD rate, 16 bit stereo; 1024 frames keep a click within about 25 ms of the press.
constexpr int kRate = 44100;
constexpr int kChannels = 2;
constexpr int kBufferFrames = 1024;
// The one mixer channel effects play on: a new effect replaces the one playing.
constexpr int kEffectChannel = 0;
// Shorter songs are left to end on their own (see TMediaPlayer::Play).
constexpr double kShortestLoop = 0.1;
// The longest effect played: 16 MB of CD sound, the largest wave file read, last about 95 s.
constexpr double kLongestEffect = 120;
// An open device wakes its thread for every buffer, sound or not: once nothing has played for
// this long it is closed, and opened again for the next sound.
constexpr auto kRestAfter = std::chrono::seconds(3);

const char* const kSoundFontPlaces[] = {
    "/usr/share/sounds/sf2/TimGM6mb.sf2",   "/usr/share/sounds/sf2/default-GM.sf2",
    "/usr/share/sounds/sf2/FluidR3_GM.sf2", "/usr/share/soundfonts/default.sf2",
    "/usr/share/soundfonts/FluidR3_GM.sf2", "/usr/share/sounds/sf3/default-GM.sf3",
};

// ---- What the GUI thread knows of the device ----------------------------------------------------

enum class TDevice { Unknown, Ready, Failed };
// Set by the audio thread after each attempt to open; Failed stays until ShutdownAudio.
std::atomic<TDevice> gDevice{TDevice::Unknown};
// Wave files as read from disk, by name (GUI thread).
std::map<std::string, std::shared_ptr<const QByteArray>> gWaveBytes;
std::size_t gWaveReads = 0;
std::set<TMediaPlayer*> gPlayers;
// Held back until the window has been painted.
bool gHeld = false;

// ---- The audio thread ----------------------------------------------------------------------------
//
// Every call into SDL, the mixer and the synthesiser is made on one thread of ours, fed through a
// queue: the GUI thread never waits for a library to load, a device to open or a soundfont to be
// read. Between tasks the thread sleeps on the queue without a timeout, except for the one wait
// before the device is rested.

class TAudioThread {
 public:
  explicit TAudioThread(bool start) {
    if (start) Start();
  }
  ~TAudioThread() {
    {
      std::lock_guard lock(FMutex);
      FStopping = true;
    }
    FWake.notify_one();
    if (FThread.joinable()) FThread.join();
  }

  void Start() {
    if (!FThread.joinable()) FThread = std::thread([this] { Run(); });
  }
  void Post(std::function<void()> task) {
    {
      std::lock_guard lock(FMutex);
      FTasks.push_back(std::move(task));
    }
    FWake.notify_one();
  }
  // A sound has ended: the device may rest soon.
  void Nudge() {
    {
      std::lock_guard lock(FMutex);
      FNudged = true;
    }
    FWake.notify_one();
  }
  // The song's decoded sound runs low.
  void Refill() {
    {
      std::lock_guard lock(FMutex);
      FRefill = true;
    }
    FWake.notify_one();
  }

 private:
  void Run();

  std::thread FThread;
  std::mutex FMutex;
  std::condition_variable FWake;
  std::deque<std::function<void()>> FTasks;
  bool FStopping = false;
  bool FNudged = false;
  bool FRefill = false;
};

// The audio thread's owner. Made on first use, after every static of the audio code, it is
// destroyed before them at exit, so that a program that ends without ShutdownAudio stops the
// thread before the state it works on goes.
std::unique_ptr<TAudioThread>& ThreadSlot() {
  static std::unique_ptr<TAudioThread> slot;
  return slot;
}

TAudioThread& AudioThread() {
  std::unique_ptr<TAudioThread>& thread = ThreadSlot();
  if (!thread) thread = std::make_unique<TAudioThread>(!gHeld);
  return *thread;
}

void Post(std::function<void()> task) {
  AudioThread().Post(std::move(task));
}

// Runs a task on the audio thread and waits for its answer.
template <typename T>
T Call(std::function<T()> task) {
  AudioThread().Start();
  std::packaged_task<T()> job(std::move(task));
  std::future<T> answer = job.get_future();
  Post([&job] { job(); });
  return answer.get();
}

// ---- State of the audio thread -------------------------------------------------------------------

const TSdlLibrary* gSdl = nullptr;
bool gOpen = false;
// The device is ours (SDL's audio device running the game's mixer) until an effect in a format
// the game does not decode asks for SDL2_mixer: from then on SDL2_mixer opens the device and the
// game's mixer runs as its music hook, underneath the mixer's own channel.
SDL_AudioDeviceID gDeviceId = 0;
bool gMixerWanted = false;
bool gThroughMixer = false;
const TMixerLibrary* gMix = nullptr;
std::map<std::string, Mix_Chunk*> gChunks;
TAudioFormat gFormat;
int gFrameBytes = kChannels * 2;
// Effects decoded by the game, in the device's format, by name; dropped when the device closes.
using TPcm = std::vector<short>;
std::map<std::string, std::shared_ptr<const TPcm>> gEffects;

// The synthesiser, for a player's own MIDI music (never made for the game's rendered songs).
const TSynthLibrary* gSynthLib = nullptr;
fluid_settings_t* gSettings = nullptr;
fluid_synth_t* gSynth = nullptr;
int gSynthRate = 0;
// The loaded soundfont: its synthesiser id, and the programs it holds (all, when it had to be
// loaded whole).
int gFontId = -1;
TMidiPrograms gFontPrograms;
// The cut-down soundfont the loader reads in place of the file at Path; the loader runs wherever
// the synthesiser reads samples (the device's callback too). Never destroyed: a program that ends
// without ShutdownAudio leaves the audio thread running while statics are torn down.
struct TFontImage {
  std::mutex Mutex;
  std::string Path;
  std::shared_ptr<const TSoundFontImage> Image;
};
TFontImage& FontImage() {
  static auto* const image = new TFontImage;
  return *image;
}

// ---- The mix, shared with the device's callback under gMixMutex ---------------------------------
//
// One song and one effect at a time, summed with clipping, each at its own volume.

// Where the song's samples come from: the rendered song, or the synthesiser playing a MIDI file.
class TMusicSource {
 public:
  virtual ~TMusicSource() = default;
  // Writes frames frames of the device's format into out (zeroed); false once a song that plays
  // once has ended. Called by the device's callback with gMixMutex held.
  virtual bool Render(short* out, int frames) = 0;
  // Work done ahead on the audio thread, without gMixMutex, when the source asked for it.
  virtual void Prepare() {}
};

std::mutex gMixMutex;
// Shared, so that the audio thread can prepare it outside the lock while it plays.
std::shared_ptr<TMusicSource> gSong;
bool gSongDone = false;
std::shared_ptr<const TPcm> gEffect;
std::size_t gEffectAt = 0;
// Set by the song's source in the callback: the audio thread is to prepare it.
std::atomic<bool> gSongRunsLow{false};
// Full scale for both: the songs and effects are made for it.
float gMusicVolume = 1.0f;
float gEffectVolume = 1.0f;

// ---- Shared with the mixer's callback ------------------------------------------------------------
//
// The mixer plays one track at a time, owned by one player. Each playback round has a number; an
// end reported by the mixer names the round, so an end that arrives after the player has moved on
// (closed, restarted, halted) is recognised and dropped. Lock order: gMixMutex, then gMixerMutex;
// the GUI thread only ever takes gMixerMutex.

std::mutex gMixerMutex;
TMediaPlayer* gOwner = nullptr;
unsigned long long gRound = 0;
bool gEndPosted = false;
std::atomic<bool> gCounting{false};
std::atomic<std::int64_t> gFramesMixed{0};
std::atomic<std::int64_t> gEndFrame{INT64_MAX};
std::atomic<std::int64_t> gRoundFrames{0};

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

  // Counts the frames of the round and reports its musical end; a song that plays once reports
  // when the synthesiser has finished it.
  static void Count(int frames, bool songDone) {
    if (songDone) {
      std::lock_guard lock(gMixerMutex);
      PostEnd(true);
      return;
    }
    if (!gCounting.load()) return;
    const std::int64_t mixed = gFramesMixed.fetch_add(frames) + frames;
    if (mixed < gEndFrame.load()) return;
    std::lock_guard lock(gMixerMutex);
    if (gEndPosted || mixed < gEndFrame.load()) return;
    gEndPosted = true;
    PostEnd(false);
  }

  static void LoseOwner(TMediaPlayer* previous, TMediaPlayer* next) {
    if (previous && previous != next) previous->LostMixer();
  }
};

namespace {

// Rounded to the nearest sample value, clipped to the range: no library call, so that a whole
// buffer converts in a few vector instructions.
short Clip(float value) {
  const float clipped = std::clamp(value, -32768.0f, 32767.0f);
  return static_cast<short>(clipped + (clipped >= 0 ? 0.5f : -0.5f));
}

// The game's mixer: the song first, then the effect added on top with clipping.
void SDLCALL Mix(void*, Uint8* stream, int length) {
  std::memset(stream, 0, static_cast<std::size_t>(length));
  const int channels = gFormat.Channels;
  const int frames = length / gFrameBytes;
  const std::size_t samples = static_cast<std::size_t>(frames) * static_cast<std::size_t>(channels);
  auto* out = reinterpret_cast<short*>(stream);
  bool effectEnded = false, songRunsLow = false;
  {
    std::lock_guard lock(gMixMutex);
    if (gSong && !gSongDone) {
      const bool done = !gSong->Render(out, frames);
      if (gMusicVolume != 1.0f)
        for (std::size_t i = 0; i < samples; ++i) out[i] = Clip(out[i] * gMusicVolume);
      gSongDone = done;
      songRunsLow = gSongRunsLow.exchange(false);
      TMixerEvents::Count(frames, done);
    }
    if (gEffect) {
      const std::size_t count = std::min(samples, gEffect->size() - gEffectAt);
      const short* from = gEffect->data() + gEffectAt;
      for (std::size_t i = 0; i < count; ++i) out[i] = Clip(out[i] + from[i] * gEffectVolume);
      gEffectAt += count;
      if (gEffectAt >= gEffect->size()) {
        gEffect.reset();
        effectEnded = true;
      }
    }
  }
  if (effectEnded || songRunsLow)
    if (const std::unique_ptr<TAudioThread>& thread = ThreadSlot()) {
      if (effectEnded) thread->Nudge();
      if (songRunsLow) thread->Refill();
    }
}

void SDLCALL MixerEffectFinished(int) {
  if (const std::unique_ptr<TAudioThread>& thread = ThreadSlot()) thread->Nudge();
}

// The device's format converted to from any other: sounds that are not in it already, and
// songs at another rate.
SDL_AudioStream* NewConverter(SDL_AudioFormat format, int channels, int rate) {
  return gSdl->SDL_NewAudioStream(format, static_cast<Uint8>(channels), rate, AUDIO_S16SYS,
                                  static_cast<Uint8>(gFormat.Channels), gFormat.Rate);
}

// A rendered song, decoded ahead on the audio thread into a ring of a second that the device's
// callback copies from, half a second at a time. Decoded in the callback's own small pieces, each
// on cold caches, the song cost about twice the work (0.48 % of a core against 0.2 %).
class TRenderedSource : public TMusicSource {
 public:
  explicit TRenderedSource(std::unique_ptr<TRenderedSong> song)
      : FSong(std::move(song)), FCapacity(std::max(kBufferFrames * 2, gFormat.Rate)) {
    if (FSong->Rate() != gFormat.Rate || FSong->Channels() != gFormat.Channels)
      FConverter = NewConverter(AUDIO_F32SYS, FSong->Channels(), FSong->Rate());
    FRing.resize(static_cast<std::size_t>(FCapacity * gFormat.Channels));
  }
  ~TRenderedSource() override {
    if (FConverter) gSdl->SDL_FreeAudioStream(FConverter);
  }
  bool Valid() const {
    return FConverter || (FSong->Rate() == gFormat.Rate && FSong->Channels() == gFormat.Channels);
  }

  bool Render(short* out, int frames) override {
    int done = Take(out, frames);
    if (done < frames) {
      // Run dry (the audio thread was held up): what it is decoding just now, then the rest
      // decoded here.
      std::lock_guard decoding(FDecoding);
      done += Take(out + done * gFormat.Channels, frames - done);
      if (done < frames) Decode(out + done * gFormat.Channels, frames - done);
    }
    if (FCount.load() < FCapacity / 2 && !FAsked.exchange(true)) gSongRunsLow = true;
    return true;
  }

  // Fills the ring, a piece at a time, so that a callback that runs dry waits for one piece at
  // most.
  void Prepare() override {
    FAsked = false;
    const int channels = gFormat.Channels;
    for (;;) {
      std::lock_guard decoding(FDecoding);
      const int room = std::min(FCapacity - FCount.load(), kPiece);
      if (room <= 0) return;
      FPiece.resize(static_cast<std::size_t>(room * channels));
      const int got = Decode(FPiece.data(), room);
      for (int done = 0; done < got;) {
        const int run = std::min(got - done, FCapacity - FTail);
        std::copy_n(&FPiece[static_cast<std::size_t>(done * channels)], run * channels,
                    &FRing[static_cast<std::size_t>(FTail * channels)]);
        FTail = (FTail + run) % FCapacity;
        done += run;
      }
      FCount += got;
      if (got < room) return;
    }
  }

 private:
  // The next frames of the song in the device's format; the frames written.
  int Decode(short* out, int frames) {
    const int channels = FSong->Channels();
    if (!FConverter) {
      FDecoded.resize(static_cast<std::size_t>(frames * channels));
      const int got = FSong->Read(FDecoded.data(), frames);
      for (int i = 0; i < got * channels; ++i) out[i] = Clip(FDecoded[i] * 32767.0f);
      return got;
    }
    const int bytes = frames * gFrameBytes;
    FDecoded.resize(static_cast<std::size_t>(kPiece * channels));
    while (gSdl->SDL_AudioStreamAvailable(FConverter) < bytes) {
      const int got = FSong->Read(FDecoded.data(), kPiece);
      if (got <= 0) break;
      if (gSdl->SDL_AudioStreamPut(FConverter, FDecoded.data(),
                                   got * channels * static_cast<int>(sizeof(float))) != 0)
        break;
    }
    return std::max(0, gSdl->SDL_AudioStreamGet(FConverter, out, bytes)) / gFrameBytes;
  }

  // Copies up to frames frames out of the ring; the frames copied.
  int Take(short* out, int frames) {
    const int channels = gFormat.Channels;
    const int taken = std::min(frames, FCount.load());
    for (int done = 0; done < taken;) {  // in at most two runs: to the ring's end, then from its start
      const int run = std::min(taken - done, FCapacity - FHead);
      std::copy_n(&FRing[static_cast<std::size_t>(FHead * channels)], run * channels, out + done * channels);
      FHead = (FHead + run) % FCapacity;
      done += run;
    }
    FCount -= taken;
    return taken;
  }

  static constexpr int kPiece = 4096;
  std::unique_ptr<TRenderedSong> FSong;
  SDL_AudioStream* FConverter = nullptr;
  std::vector<float> FDecoded;
  std::vector<short> FPiece;
  // Held while the song is decoded: by the audio thread filling the ring, or by a callback that
  // found it empty.
  std::mutex FDecoding;
  // The ring: FCount frames from FHead, which only the callback moves, to FTail, which only the
  // audio thread moves.
  const int FCapacity;
  std::vector<short> FRing;
  int FHead = 0;
  int FTail = 0;
  std::atomic<int> FCount{0};
  std::atomic<bool> FAsked{false};
};

// A MIDI file played by the synthesiser.
class TSynthSource : public TMusicSource {
 public:
  explicit TSynthSource(fluid_player_t* player) : FPlayer(player) {}
  ~TSynthSource() override {
    gSynthLib->delete_fluid_player(FPlayer);
    gSynthLib->fluid_synth_system_reset(gSynth);  // no note of the old song hangs on
  }
  bool Render(short* out, int frames) override {
    const int channels = gFormat.Channels;
    if (channels >= 2) {
      gSynthLib->fluid_synth_write_s16(gSynth, frames, out, 0, channels, out, 1, channels);
    } else {
      FScratch.resize(static_cast<std::size_t>(frames));  // the right channel on a mono device
      gSynthLib->fluid_synth_write_s16(gSynth, frames, out, 0, 1, FScratch.data(), 0, 1);
    }
    return gSynthLib->fluid_player_get_status(FPlayer) != FLUID_PLAYER_DONE;
  }

 private:
  fluid_player_t* FPlayer;
  std::vector<short> FScratch;
};

void QuitSubsystem() {
  gSdl->SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool OpenThroughMixer() {
  if (!gMix) gMix = MixerLibrary();
  if (!gMix || gMix->Mix_OpenAudio(kRate, AUDIO_S16SYS, kChannels, kBufferFrames) != 0) return false;
  gMix->Mix_AllocateChannels(1);
  int rate = 0, channels = 0;
  Uint16 format = 0;
  gMix->Mix_QuerySpec(&rate, &format, &channels);
  gFormat = {rate, channels, static_cast<int>(SDL_AUDIO_BITSIZE(format))};
  gMix->Mix_ChannelFinished(&MixerEffectFinished);
  gMix->Mix_HookMusic(&Mix, nullptr);
  gThroughMixer = true;
  return true;
}

bool OpenOwnDevice() {
  SDL_AudioSpec want{};
  want.freq = kRate;
  want.format = AUDIO_S16SYS;
  want.channels = kChannels;
  want.samples = kBufferFrames;
  want.callback = &Mix;
  SDL_AudioSpec have{};
  gDeviceId = gSdl->SDL_OpenAudioDevice(nullptr, 0, &want, &have,
                                        SDL_AUDIO_ALLOW_FREQUENCY_CHANGE | SDL_AUDIO_ALLOW_CHANNELS_CHANGE);
  if (gDeviceId == 0) return false;
  gFormat = {have.freq, have.channels, static_cast<int>(SDL_AUDIO_BITSIZE(have.format))};
  return true;
}

// Opens SDL and the device once they are needed. Without a device the audio subsystem is shut
// down again: SDL would otherwise keep polling for devices that come and go.
bool EnsureOpen() {
  if (gOpen) return true;
  if (gDevice == TDevice::Failed) return false;
  if (!gSdl) gSdl = SdlLibrary();
  if (!gSdl) {
    gDevice = TDevice::Failed;
    return false;
  }
  // Qt handles the signals; SDL must not take over Ctrl+C.
  gSdl->SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  gSdl->SDL_SetHint(SDL_HINT_AUDIO_DEVICE_APP_NAME, "Torvane");
  if (gSdl->SDL_Init(SDL_INIT_AUDIO) != 0) {
    gDevice = TDevice::Failed;
    return false;
  }
  gThroughMixer = false;
  if (!(gMixerWanted && OpenThroughMixer()) && !OpenOwnDevice()) {
    QuitSubsystem();
    gDevice = TDevice::Failed;
    return false;
  }
  gFrameBytes = std::max(1, gFormat.Channels * gFormat.BitsPerSample / 8);
  if (!gThroughMixer) gSdl->SDL_PauseAudioDevice(gDeviceId, 0);
  gOpen = true;
  gDevice = TDevice::Ready;
  return true;
}

void CloseDevice() {
  if (gThroughMixer) {
    gMix->Mix_HookMusic(nullptr, nullptr);
    gMix->Mix_ChannelFinished(nullptr);
    gMix->Mix_HaltChannel(-1);
    for (const auto& [name, chunk] : gChunks) gMix->Mix_FreeChunk(chunk);
    gChunks.clear();
    gMix->Mix_CloseAudio();
  } else {
    gSdl->SDL_CloseAudioDevice(gDeviceId);
    gDeviceId = 0;
  }
  QuitSubsystem();
  gOpen = false;
}

void DropSong() {
  std::lock_guard lock(gMixMutex);
  gSong.reset();
}

void DropSynth() {
  DropSong();
  if (gSynth) gSynthLib->delete_fluid_synth(gSynth);
  if (gSettings) gSynthLib->delete_fluid_settings(gSettings);
  gSynth = nullptr;
  gSettings = nullptr;
  gFontId = -1;
  gFontPrograms = {};
  std::lock_guard image(FontImage().Mutex);
  FontImage().Image.reset();
}

// The synthesiser's file access for soundfonts, through the cut-down image when there is one.
void* OpenFontFile(const char* name) {
  std::shared_ptr<const TSoundFontImage> image;
  {
    std::lock_guard lock(FontImage().Mutex);
    if (name == FontImage().Path) image = FontImage().Image;
  }
  return TSoundFontFile::Open(name, std::move(image)).release();
}
static_assert(std::is_same_v<fluid_long_long_t, long long> && FLUID_OK == 0 && FLUID_FAILED == -1,
              "the soundfont file callbacks answer as the synthesiser expects");

// The programs of the game's own songs, so that the first soundfont loaded serves them all.
TMidiPrograms GameSongPrograms() {
  TMidiPrograms programs;
  for (const char* song : {kIdleMusicFile, kPlayMusicFile}) {
    const TFileRead file = ReadRegularFile(QString::fromLatin1(song), MusicFileLimit);
    if (!file.Read()) continue;
    const auto* data = reinterpret_cast<const unsigned char*>(file.Bytes.constData());
    if (const std::optional<TMidiFacts> found =
            MidiFileFacts(data, static_cast<std::size_t>(file.Bytes.size())))
      programs |= found->Programs;
  }
  return programs;
}

// Loads the soundfont cut down to the programs the songs so far need (whole when it cannot be
// cut), once: again only for a song with an instrument it lacks.
bool EnsureFont(const TMidiPrograms& needed) {
  if (gFontId >= 0 && gFontPrograms.Covers(needed)) return true;
  TMidiPrograms programs = needed;
  programs |= gFontPrograms;
  if (gFontId < 0) programs |= GameSongPrograms();
  const std::string path = FindSoundFont();
  if (path.empty()) return false;
  std::optional<TSoundFontImage> image = SubsetSoundFont(path, programs);
  {
    std::lock_guard lock(FontImage().Mutex);
    FontImage().Path = path;
    FontImage().Image = image ? std::make_shared<const TSoundFontImage>(std::move(*image)) : nullptr;
  }
  std::lock_guard lock(gMixMutex);
  int id = gSynthLib->fluid_synth_sfload(gSynth, path.c_str(), 1);
  if (id == FLUID_FAILED && image) {
    // The synthesiser would not take the cut-down soundfont: the whole one, then.
    {
      std::lock_guard imageLock(FontImage().Mutex);
      FontImage().Image.reset();
    }
    image.reset();
    id = gSynthLib->fluid_synth_sfload(gSynth, path.c_str(), 1);
  }
  if (id == FLUID_FAILED) return gFontId >= 0;
  if (gFontId >= 0) gSynthLib->fluid_synth_sfunload(gSynth, gFontId, 1);
  gFontId = id;
  gFontPrograms = programs;
  if (!image) {  // the whole soundfont holds every program there is
    gFontPrograms.Melodic.set();
    gFontPrograms.Drums.set();
  }
  return true;
}

// Closes the device (the synthesiser and its soundfont stay for the next song).
void Rest() {
  if (!gOpen) return;
  CloseDevice();
  std::lock_guard lock(gMixMutex);
  gEffect.reset();
  gEffects.clear();  // decoded for this device's format
}

bool NothingPlays() {
  if (!gOpen) return false;
  std::lock_guard lock(gMixMutex);
  return !gSong && !gEffect && !(gThroughMixer && gMix->Mix_Playing(-1) != 0);
}

// The one synthesiser of the run, at the device's rate, with its soundfont read once.
bool EnsureSynth(const TMidiPrograms& programs) {
  if (!EnsureOpen()) return false;
  if (!gSynthLib) gSynthLib = SynthLibrary();
  if (!gSynthLib) return false;
  if (gSynth && gSynthRate == gFormat.Rate) return EnsureFont(programs);
  DropSynth();
  if (FindSoundFont().empty()) return false;
  fluid_settings_t* settings = gSynthLib->new_fluid_settings();
  if (!settings) return false;
  ConfigureSynth(*gSynthLib, settings, gFormat.Rate);
  fluid_synth_t* synth = gSynthLib->new_fluid_synth(settings);
  fluid_sfloader_t* loader = synth ? gSynthLib->new_fluid_defsfloader(settings) : nullptr;
  if (!loader) {
    if (synth) gSynthLib->delete_fluid_synth(synth);
    gSynthLib->delete_fluid_settings(settings);
    return false;
  }
  // Tried before the synthesiser's own loader, which it then owns.
  gSynthLib->fluid_sfloader_set_callbacks(loader, OpenFontFile, ReadSoundFontFile, SeekSoundFontFile,
                                          TellSoundFontFile, CloseSoundFontFile);
  gSynthLib->fluid_synth_add_sfloader(synth, loader);
  {
    std::lock_guard lock(gMixMutex);
    gSettings = settings;
    gSynth = synth;
    gSynthRate = gFormat.Rate;
  }
  if (EnsureFont(programs)) return true;
  DropSynth();
  return false;
}

struct TSongStart {
  TMediaPlayer* Player;
  unsigned long long Round;
  std::shared_ptr<const std::vector<unsigned char>> Bytes;
  double Seconds;  // one round; loops when at least kShortestLoop
  TMidiPrograms Programs;
  QString Rendered;    // where the rendered song of this MIDI file would be
  std::string Digest;  // of the MIDI file
};

// The rendered song of the MIDI file, when there is one made from this very file: its recorded
// digest and its loop's length must both agree with the MIDI file.
std::unique_ptr<TRenderedSong> RenderedSong(const TSongStart& start) {
  if (start.Rendered.isEmpty() || start.Seconds < kShortestLoop) return nullptr;
  std::unique_ptr<TRenderedSong> song = TRenderedSong::FromFile(start.Rendered);
  if (!song || song->MidiDigest() != start.Digest) return nullptr;
  const double loopSeconds = static_cast<double>(song->LoopLength()) / song->Rate();
  if (std::abs(loopSeconds - start.Seconds) > 0.01) return nullptr;
  return song;
}

// Starts the song when its round is still the one the GUI thread asked for by the time its
// source is ready: the rendered song when it is there, else the synthesiser on the MIDI file.
bool StillAsked(const TSongStart& start) {
  std::lock_guard mixer(gMixerMutex);
  return gOwner == start.Player && gRound == start.Round;
}

void StartSong(const TSongStart& start) {
  if (!StillAsked(start) || !EnsureOpen()) return;
  std::shared_ptr<TMusicSource> source;
  bool looping = start.Seconds >= kShortestLoop;
  std::int64_t frames = looping ? std::llround(start.Seconds * gFormat.Rate) : 0;
  if (std::unique_ptr<TRenderedSong> song = RenderedSong(start)) {
    frames = std::llround(static_cast<double>(song->LoopLength()) * gFormat.Rate / song->Rate());
    auto rendered = std::make_unique<TRenderedSource>(std::move(song));
    if (rendered->Valid()) {
      rendered->Prepare();  // its first half second ready before it sounds
      source = std::move(rendered);
    }
  }
  if (!source && !EnsureSynth(start.Programs)) return;
  std::lock_guard lock(gMixMutex);
  if (!StillAsked(start)) return;
  gSong.reset();
  if (!source) {
    fluid_player_t* player = gSynthLib->new_fluid_player(gSynth);
    if (!player) return;
    if (gSynthLib->fluid_player_add_mem(player, start.Bytes->data(), start.Bytes->size()) != FLUID_OK) {
      gSynthLib->delete_fluid_player(player);
      return;
    }
    gSynthLib->fluid_player_set_loop(player, looping ? -1 : 1);
    gSynthLib->fluid_player_play(player);
    source = std::make_unique<TSynthSource>(player);
  }
  gSong = std::move(source);
  gSongDone = false;
  std::lock_guard mixer(gMixerMutex);
  gFramesMixed = 0;
  gRoundFrames = frames;
  gEndFrame = looping ? frames : INT64_MAX;
  gCounting = looping;
}

void HaltSong() {
  DropSong();
}

// Decodes ahead what the song's source asked for.
void PrepareSong() {
  std::shared_ptr<TMusicSource> song;
  {
    std::lock_guard lock(gMixMutex);
    song = gSong;
  }
  if (song) song->Prepare();
}

// The sound in the device's format; nothing when it would play for longer than any effect may.
std::shared_ptr<const TPcm> Converted(SDL_AudioFormat format, int channels, int rate, const void* data,
                                      std::size_t bytes) {
  const std::size_t frameBytes = static_cast<std::size_t>(channels) * SDL_AUDIO_BITSIZE(format) / 8;
  if (frameBytes == 0 || rate <= 0 || bytes > static_cast<std::size_t>(INT_MAX)) return nullptr;
  const double seconds = static_cast<double>(bytes / frameBytes) / rate;
  if (seconds > kLongestEffect) return nullptr;
  SDL_AudioStream* converter = NewConverter(format, channels, rate);
  if (!converter) return nullptr;
  std::shared_ptr<TPcm> pcm;
  if (gSdl->SDL_AudioStreamPut(converter, data, static_cast<int>(bytes)) == 0 &&
      gSdl->SDL_AudioStreamFlush(converter) == 0) {
    const int available = gSdl->SDL_AudioStreamAvailable(converter);
    pcm = std::make_shared<TPcm>(static_cast<std::size_t>(available) / sizeof(short));
    const int got = gSdl->SDL_AudioStreamGet(converter, pcm->data(), available);
    pcm->resize(static_cast<std::size_t>(std::max(got, 0)) / sizeof(short));
  }
  gSdl->SDL_FreeAudioStream(converter);
  return pcm && !pcm->empty() ? pcm : nullptr;
}

bool IsWave(const QByteArray& bytes) {
  return bytes.size() >= 12 && std::memcmp(bytes.constData(), "RIFF", 4) == 0 &&
         std::memcmp(bytes.constData() + 8, "WAVE", 4) == 0;
}

// The game decodes WAV (through SDL) and Ogg Vorbis itself; nothing for anything else.
std::shared_ptr<const TPcm> DecodeEffect(const QByteArray& bytes) {
  if (IsWave(bytes)) {
    SDL_RWops* source = gSdl->SDL_RWFromConstMem(bytes.constData(), static_cast<int>(bytes.size()));
    SDL_AudioSpec wave{};
    Uint8* data = nullptr;
    Uint32 length = 0;
    if (!source || !gSdl->SDL_LoadWAV_RW(source, 1, &wave, &data, &length)) return nullptr;
    std::shared_ptr<const TPcm> pcm = Converted(wave.format, wave.channels, wave.freq, data, length);
    gSdl->SDL_FreeWAV(data);
    return pcm;
  }
  if (bytes.startsWith("OggS")) {
    auto copy = std::make_shared<const std::vector<unsigned char>>(bytes.begin(), bytes.end());
    if (std::optional<TDecodedSound> sound = DecodeVorbis(std::move(copy), kLongestEffect))
      return Converted(AUDIO_F32SYS, sound->Channels, sound->Rate, sound->Samples.data(),
                       sound->Samples.size() * sizeof(float));
  }
  return nullptr;
}

// An effect in a format the game does not decode: SDL2_mixer takes the device over (the song
// goes on through it) and decodes the sound.
void PlayThroughMixer(const std::string& file, const QByteArray& bytes) {
  if (!gThroughMixer) {
    gMixerWanted = true;
    if (!MixerLibrary()) return;
    if (gOpen) CloseDevice();
    {
      std::lock_guard lock(gMixMutex);
      gEffect.reset();
      gEffects.clear();
    }
    if (!EnsureOpen()) return;
  }
  Mix_Chunk*& chunk = gChunks[file];
  if (!chunk) {
    SDL_RWops* source = gSdl->SDL_RWFromConstMem(bytes.constData(), static_cast<int>(bytes.size()));
    chunk = source ? gMix->Mix_LoadWAV_RW(source, 1) : nullptr;
  }
  if (!chunk) {
    gChunks.erase(file);
    return;
  }
  {
    std::lock_guard lock(gMixMutex);
    gEffect.reset();  // the new sound cuts the old one off
  }
  gMix->Mix_PlayChannelTimed(kEffectChannel, chunk, 0, -1);
}

void PlayEffect(const std::string& file, const std::shared_ptr<const QByteArray>& bytes) {
  if (!EnsureOpen()) return;
  std::shared_ptr<const TPcm> pcm;
  {
    std::lock_guard lock(gMixMutex);
    if (const auto found = gEffects.find(file); found != gEffects.end()) pcm = found->second;
  }
  if (!pcm) pcm = DecodeEffect(*bytes);
  if (!pcm) {
    if (!IsWave(*bytes)) PlayThroughMixer(file, *bytes);
    return;
  }
  if (gThroughMixer) gMix->Mix_HaltChannel(-1);
  std::lock_guard lock(gMixMutex);
  gEffects[file] = pcm;
  gEffect = std::move(pcm);
  gEffectAt = 0;
}

void TAudioThread::Run() {
  std::unique_lock lock(FMutex);
  for (;;) {
    if (FStopping) break;  // what is still queued was for a session that is over
    if (FRefill) {
      FRefill = false;
      lock.unlock();
      PrepareSong();
      lock.lock();
      continue;
    }
    if (FTasks.empty()) {
      FNudged = false;
      lock.unlock();
      const bool idle = NothingPlays();
      lock.lock();
      if (FNudged || FRefill || !FTasks.empty() || FStopping) continue;
      if (idle) {
        if (!FWake.wait_for(lock, kRestAfter,
                            [this] { return !FTasks.empty() || FStopping || FNudged || FRefill; })) {
          lock.unlock();
          if (NothingPlays()) Rest();
          lock.lock();
        }
      } else {
        FWake.wait(lock, [this] { return !FTasks.empty() || FStopping || FNudged || FRefill; });
      }
      continue;
    }
    std::function<void()> task = std::move(FTasks.front());
    FTasks.pop_front();
    lock.unlock();
    task();
    lock.lock();
  }
  lock.unlock();
  if (gSdl) {
    DropSong();
    Rest();
    if (gSynthLib) DropSynth();
  }
  gMixerWanted = false;
}

// A sound file the mixer can decode starts with one of these.
bool LooksLikeSound(const QByteArray& bytes) {
  const auto at = [&bytes](int offset, const char* tag) {
    return bytes.size() >= offset + static_cast<int>(std::strlen(tag)) &&
           std::memcmp(bytes.constData() + offset, tag, std::strlen(tag)) == 0;
  };
  return (at(0, "RIFF") && at(8, "WAVE")) || (at(0, "FORM") && at(8, "AIF")) || at(0, "OggS") ||
         at(0, "fLaC") || at(0, "Creative Voice File");
}

std::shared_ptr<const QByteArray> WaveBytes(const std::string& file) {
  const auto found = gWaveBytes.find(file);
  if (found != gWaveBytes.end()) return found->second;
  ++gWaveReads;
  const TFileRead read = ReadRegularFile(QString::fromStdString(file), WaveFileLimit);
  // A missing file is tried again next time: it may have been put there since.
  if (!read.Read() || !LooksLikeSound(read.Bytes)) return nullptr;
  auto bytes = std::make_shared<const QByteArray>(read.Bytes);
  gWaveBytes.emplace(file, bytes);
  return bytes;
}

}  // namespace

void HoldAudio() {
  gHeld = true;
}

void InitAudio(bool openDevice) {
  gHeld = false;
  AudioThread().Start();
  if (openDevice) Post([] { EnsureOpen(); });
}

void ShutdownAudio() {
  for (TMediaPlayer* player : std::vector<TMediaPlayer*>(gPlayers.begin(), gPlayers.end())) player->Close();
  ThreadSlot().reset();
  gDevice = TDevice::Unknown;
  gWaveBytes.clear();
}

bool PlayWaveFile(const std::string& file) {
  if (file.empty() || gDevice == TDevice::Failed) return false;
  std::shared_ptr<const QByteArray> bytes = WaveBytes(file);
  if (!bytes) return false;
  Post([file, bytes] { PlayEffect(file, bytes); });
  return true;
}

std::optional<TMidiPrograms> LoadedSoundFontPrograms() {
  return Call<std::optional<TMidiPrograms>>([]() -> std::optional<TMidiPrograms> {
    return gFontId >= 0 ? std::optional(gFontPrograms) : std::nullopt;
  });
}

std::optional<TAudioFormat> AudioOutputFormat() {
  return Call<std::optional<TAudioFormat>>(
      []() -> std::optional<TAudioFormat> { return EnsureOpen() ? std::optional(gFormat) : std::nullopt; });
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

// The open file, handed to the synthesiser each time the song starts from the top.
struct TMediaPlayer::TTrack {
  std::shared_ptr<const std::vector<unsigned char>> Bytes;
  double Seconds = 0;
  TMidiPrograms Programs;  // the instruments the soundfont must hold for it
  QString Rendered;        // the rendered song beside it ("ttmusic.dat": "ttmusic.ogg")
  std::string Digest;      // of the MIDI file, which the rendered song must name
};

namespace {

QString RenderedFileOf(const QString& midiFile) {
  const QFileInfo info(midiFile);
  return info.path() + QLatin1Char('/') + info.completeBaseName() + QStringLiteral(".ogg");
}

}  // namespace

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
  if (gDevice == TDevice::Failed) throw std::runtime_error("no audio device");
  const TFileRead file = ReadRegularFile(FileName, MusicFileLimit);
  if (!file.Read()) throw std::runtime_error(("cannot read " + FileName).toStdString());
  auto bytes = std::make_shared<std::vector<unsigned char>>(file.Bytes.begin(), file.Bytes.end());
  // The length is read from the file: the synthesiser cannot tell it.
  const std::optional<TMidiFacts> facts = MidiFileFacts(bytes->data(), bytes->size());
  if (!facts) throw std::runtime_error(("not a MIDI file: " + FileName).toStdString());
  std::string digest = MidiDigest(bytes->data(), bytes->size());
  FTrack = std::make_unique<TTrack>(
      TTrack{std::move(bytes), facts->Seconds, facts->Programs, RenderedFileOf(FileName), std::move(digest)});
  // The device, or for a MIDI file that has no rendered song the synthesiser, is got ready now, so
  // that the song can start as soon as it is played.
  Post([start = TSongStart{this, 0, FTrack->Bytes, FTrack->Seconds, FTrack->Programs, FTrack->Rendered,
                           FTrack->Digest}] {
    if (RenderedSong(start))
      EnsureOpen();
    else
      EnsureSynth(start.Programs);
  });
  FMode = TMode::Stopped;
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
  if (FRunning) Post(&HaltSong);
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
  const bool looping = FTrack->Seconds >= kShortestLoop;

  if (FRunning && looping) {
    // The round has just ended and the synthesiser has already begun the next one from the top:
    // carry on with it, so the song loops without a gap.
    std::lock_guard lock(gMixerMutex);
    ++gRound;
    gEndFrame = gEndFrame.load() + gRoundFrames.load();
    gEndPosted = false;
    FMode = TMode::Playing;
    FNotify = notify;
    return;
  }

  // Whatever the mixer plays first is silenced by the start of this song; its reports name an
  // older round from here on.
  TMediaPlayer* previous = nullptr;
  unsigned long long round = 0;
  {
    std::lock_guard lock(gMixerMutex);
    previous = gOwner;
    gOwner = this;
    round = ++gRound;
    gEndPosted = false;
    gCounting = false;
  }
  TMixerEvents::LoseOwner(previous, this);
  Post([start = TSongStart{this, round, FTrack->Bytes, FTrack->Seconds, FTrack->Programs, FTrack->Rendered,
                           FTrack->Digest}] { StartSong(start); });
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
  if (mixerStopped) {
    FRunning = false;
    Post(&HaltSong);
  }
  if (std::exchange(FNotify, false)) emit Notify();
  // Nobody asked for another round: stop the one the synthesiser has begun underneath.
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
  Post(&HaltSong);
  FRunning = false;
}

// Another player has taken the mixer.
void TMediaPlayer::LostMixer() {
  if (FMode == TMode::Playing) FMode = TMode::Stopped;
  FRunning = false;
  FNotify = false;
}
