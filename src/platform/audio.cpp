#include "platform/audio.h"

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

 private:
  void Run();

  std::thread FThread;
  std::mutex FMutex;
  std::condition_variable FWake;
  std::deque<std::function<void()>> FTasks;
  bool FStopping = false;
  bool FNudged = false;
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

const TAudioLibrary* gLib = nullptr;
bool gOpen = false;
TAudioFormat gFormat;
std::map<std::string, Mix_Chunk*> gChunks;

// The synthesiser and the song it plays, shared with the mixer's callback under gSynthMutex.
std::mutex gSynthMutex;
fluid_settings_t* gSettings = nullptr;
fluid_synth_t* gSynth = nullptr;
int gSynthRate = 0;
fluid_player_t* gSong = nullptr;
bool gSongDone = false;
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
std::vector<short> gScratch;  // the right channel on a mono device

// ---- Shared with the mixer's callback ------------------------------------------------------------
//
// The mixer plays one track at a time, owned by one player. Each playback round has a number; an
// end reported by the mixer names the round, so an end that arrives after the player has moved on
// (closed, restarted, halted) is recognised and dropped. Lock order: gSynthMutex, then
// gMixerMutex; the GUI thread only ever takes gMixerMutex.

std::mutex gMixerMutex;
TMediaPlayer* gOwner = nullptr;
unsigned long long gRound = 0;
bool gEndPosted = false;
std::atomic<bool> gCounting{false};
std::atomic<std::int64_t> gFramesMixed{0};
std::atomic<std::int64_t> gEndFrame{INT64_MAX};
std::atomic<std::int64_t> gRoundFrames{0};
int gFrameBytes = kChannels * 2;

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

// The music of the mixer: the synthesiser's output, written before the effects are mixed in.
void SDLCALL RenderMusic(void*, Uint8* stream, int length) {
  std::memset(stream, 0, static_cast<std::size_t>(length));
  std::lock_guard lock(gSynthMutex);
  if (!gSong) return;
  const int channels = gFormat.Channels;
  const int frames = length / gFrameBytes;
  auto* out = reinterpret_cast<short*>(stream);
  if (channels >= 2) {
    gLib->fluid_synth_write_s16(gSynth, frames, out, 0, channels, out, 1, channels);
  } else {
    gScratch.resize(static_cast<std::size_t>(frames));
    gLib->fluid_synth_write_s16(gSynth, frames, out, 0, 1, gScratch.data(), 0, 1);
  }
  const bool done = !gSongDone && gLib->fluid_player_get_status(gSong) == FLUID_PLAYER_DONE;
  gSongDone |= done;
  TMixerEvents::Count(frames, done);
}

void SDLCALL EffectFinished(int) {
  if (const std::unique_ptr<TAudioThread>& thread = ThreadSlot()) thread->Nudge();
}

void QuitSubsystem() {
  gLib->SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

// Opens the libraries and the device once they are needed. Without a device the audio subsystem
// is shut down again: SDL would otherwise keep polling for devices that come and go.
bool EnsureOpen() {
  if (gOpen) return true;
  if (gDevice == TDevice::Failed) return false;
  if (!gLib) gLib = AudioLibrary();
  if (!gLib) {
    gDevice = TDevice::Failed;
    return false;
  }
  // Qt handles the signals; SDL must not take over Ctrl+C.
  gLib->SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  gLib->SDL_SetHint(SDL_HINT_AUDIO_DEVICE_APP_NAME, "Torvane");
  if (gLib->SDL_Init(SDL_INIT_AUDIO) != 0) {
    gDevice = TDevice::Failed;
    return false;
  }
  if (gLib->Mix_OpenAudio(kRate, AUDIO_S16SYS, kChannels, kBufferFrames) != 0) {
    QuitSubsystem();
    gDevice = TDevice::Failed;
    return false;
  }
  gLib->Mix_AllocateChannels(1);
  int rate = 0, channels = 0;
  Uint16 format = 0;
  gLib->Mix_QuerySpec(&rate, &format, &channels);
  gFormat = {rate, channels, static_cast<int>(SDL_AUDIO_BITSIZE(format))};
  gFrameBytes = std::max(1, channels * static_cast<int>(SDL_AUDIO_BITSIZE(format)) / 8);
  gLib->Mix_ChannelFinished(&EffectFinished);
  gLib->Mix_HookMusic(&RenderMusic, nullptr);
  gOpen = true;
  gDevice = TDevice::Ready;
  return true;
}

void DropSong() {
  if (!gSong) return;
  gLib->delete_fluid_player(gSong);
  gSong = nullptr;
  gLib->fluid_synth_system_reset(gSynth);  // no note of the old song hangs on
}

void DropSynth() {
  std::lock_guard lock(gSynthMutex);
  DropSong();
  if (gSynth) gLib->delete_fluid_synth(gSynth);
  if (gSettings) gLib->delete_fluid_settings(gSettings);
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
  std::lock_guard lock(gSynthMutex);
  int id = gLib->fluid_synth_sfload(gSynth, path.c_str(), 1);
  if (id == FLUID_FAILED && image) {
    // The synthesiser would not take the cut-down soundfont: the whole one, then.
    {
      std::lock_guard imageLock(FontImage().Mutex);
      FontImage().Image.reset();
    }
    image.reset();
    id = gLib->fluid_synth_sfload(gSynth, path.c_str(), 1);
  }
  if (id == FLUID_FAILED) return gFontId >= 0;
  if (gFontId >= 0) gLib->fluid_synth_sfunload(gSynth, gFontId, 1);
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
  gLib->Mix_HookMusic(nullptr, nullptr);
  gLib->Mix_ChannelFinished(nullptr);
  gLib->Mix_HaltChannel(-1);
  for (const auto& [name, chunk] : gChunks) gLib->Mix_FreeChunk(chunk);
  gChunks.clear();
  gLib->Mix_CloseAudio();
  QuitSubsystem();
  gOpen = false;
}

bool NothingPlays() {
  if (!gOpen) return false;
  std::lock_guard lock(gSynthMutex);
  return !gSong && gLib->Mix_Playing(-1) == 0;
}

// The one synthesiser of the run, at the device's rate, with its soundfont read once.
bool EnsureSynth(const TMidiPrograms& programs) {
  if (!EnsureOpen()) return false;
  if (gSynth && gSynthRate == gFormat.Rate) return EnsureFont(programs);
  DropSynth();
  if (FindSoundFont().empty()) return false;
  fluid_settings_t* settings = gLib->new_fluid_settings();
  if (!settings) return false;
  gLib->fluid_settings_setnum(settings, "synth.sample-rate", gFormat.Rate);
  // The level the music was made for: the mixer's full music volume (six times the synthesiser's
  // own default).
  gLib->fluid_settings_setnum(settings, "synth.gain", 1.2);
  // The music is two or three voices: one core renders it, and no thread of the synthesiser's own
  // drives the song (it runs on the rendered samples).
  gLib->fluid_settings_setint(settings, "synth.cpu-cores", 1);
  // The songs sound at most eight notes, 45 voices with their stereo samples and release tails, at
  // once; each voice the synthesiser holds ready costs about 10 kB (it holds 256 by default).
  gLib->fluid_settings_setint(settings, "synth.polyphony", 64);
  gLib->fluid_settings_setstr(settings, "player.timing-source", "sample");
  // The songs play a handful of the soundfont's instruments: their samples are read when a song
  // picks them, not all of them up front (about 5 MB less for the whole run).
  gLib->fluid_settings_setint(settings, "synth.dynamic-sample-loading", 1);
  if (gLib->omp_set_num_threads) gLib->omp_set_num_threads(1);
  fluid_synth_t* synth = gLib->new_fluid_synth(settings);
  fluid_sfloader_t* loader = synth ? gLib->new_fluid_defsfloader(settings) : nullptr;
  if (!loader) {
    if (synth) gLib->delete_fluid_synth(synth);
    gLib->delete_fluid_settings(settings);
    return false;
  }
  // Tried before the synthesiser's own loader, which it then owns.
  gLib->fluid_sfloader_set_callbacks(loader, OpenFontFile, ReadSoundFontFile, SeekSoundFontFile,
                                     TellSoundFontFile, CloseSoundFontFile);
  gLib->fluid_synth_add_sfloader(synth, loader);
  {
    std::lock_guard lock(gSynthMutex);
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
};

// Starts the song when its round is still the one the GUI thread asked for by the time the
// synthesiser is ready.
bool StillAsked(const TSongStart& start) {
  std::lock_guard mixer(gMixerMutex);
  return gOwner == start.Player && gRound == start.Round;
}

void StartSong(const TSongStart& start) {
  if (!StillAsked(start) || !EnsureSynth(start.Programs)) return;
  std::lock_guard lock(gSynthMutex);
  if (!StillAsked(start)) return;
  DropSong();
  gSong = gLib->new_fluid_player(gSynth);
  const bool looping = start.Seconds >= kShortestLoop;
  if (!gSong || gLib->fluid_player_add_mem(gSong, start.Bytes->data(), start.Bytes->size()) != FLUID_OK) {
    DropSong();
    return;
  }
  gLib->fluid_player_set_loop(gSong, looping ? -1 : 1);
  gLib->fluid_player_play(gSong);
  gSongDone = false;
  const std::int64_t frames = looping ? std::llround(start.Seconds * gFormat.Rate) : 0;
  std::lock_guard mixer(gMixerMutex);
  gFramesMixed = 0;
  gRoundFrames = frames;
  gEndFrame = looping ? frames : INT64_MAX;
  gCounting = looping;
}

void HaltSong() {
  std::lock_guard lock(gSynthMutex);
  DropSong();
}

void PlayEffect(const std::string& file, const std::shared_ptr<const QByteArray>& bytes) {
  if (!EnsureOpen()) return;
  Mix_Chunk*& chunk = gChunks[file];
  if (!chunk) {
    // The mixer decodes the sound into a buffer of its own, in the device's format.
    SDL_RWops* source = gLib->SDL_RWFromConstMem(bytes->constData(), static_cast<int>(bytes->size()));
    chunk = source ? gLib->Mix_LoadWAV_RW(source, 1) : nullptr;
  }
  if (!chunk) {
    gChunks.erase(file);
    return;
  }
  gLib->Mix_PlayChannelTimed(kEffectChannel, chunk, 0, -1);
}

void TAudioThread::Run() {
  std::unique_lock lock(FMutex);
  for (;;) {
    if (FStopping) break;  // what is still queued was for a session that is over
    if (FTasks.empty()) {
      FNudged = false;
      lock.unlock();
      const bool idle = NothingPlays();
      lock.lock();
      if (FNudged || !FTasks.empty() || FStopping) continue;
      if (idle) {
        if (!FWake.wait_for(lock, kRestAfter, [this] { return !FTasks.empty() || FStopping || FNudged; })) {
          lock.unlock();
          if (NothingPlays()) Rest();
          lock.lock();
        }
      } else {
        FWake.wait(lock, [this] { return !FTasks.empty() || FStopping || FNudged; });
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
  if (gLib) {
    Rest();
    DropSynth();
  }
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
  if (gDevice == TDevice::Failed) throw std::runtime_error("no audio device");
  const TFileRead file = ReadRegularFile(FileName, MusicFileLimit);
  if (!file.Read()) throw std::runtime_error(("cannot read " + FileName).toStdString());
  auto bytes = std::make_shared<std::vector<unsigned char>>(file.Bytes.begin(), file.Bytes.end());
  // The length is read from the file: the synthesiser cannot tell it.
  const std::optional<TMidiFacts> facts = MidiFileFacts(bytes->data(), bytes->size());
  if (!facts) throw std::runtime_error(("not a MIDI file: " + FileName).toStdString());
  FTrack = std::make_unique<TTrack>(TTrack{std::move(bytes), facts->Seconds, facts->Programs});
  // The synthesiser is got ready now, so that the song can start as soon as it is played.
  Post([programs = facts->Programs] { EnsureSynth(programs); });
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
  Post([start = TSongStart{this, round, FTrack->Bytes, FTrack->Seconds, FTrack->Programs}] {
    StartSong(start);
  });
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
