#pragma once
// Wave effects and music: the game's own small mixer on SDL2's audio device.
//
// Everything here is called from the GUI thread and returns at once, apart from AudioOutputFormat.
// The libraries, the device and the decoders are all handled on one audio thread of ours: the
// libraries are opened there when first needed, the device is opened on first use or early through
// InitAudio() and closed again after three seconds of silence. The mixer sums one song and one
// effect with clipping. The game's own songs play from the Ogg Vorbis files the build rendered from
// them (libvorbisfile); any other MIDI file, such as a player's own under the game's name, is
// played by FluidSynth, which is loaded only then, with the soundfont read once for the run. WAV
// and Ogg Vorbis effects are decoded by the game; only an effect in another format loads SDL2_mixer
// to decode it (the mixer then runs under SDL2_mixer's device). When no device opens (or the
// libraries are missing) the game stays silent. Sound files are plain files named relative to the
// current directory (the game folder).

#include <QObject>
#include <QString>
#include <cstddef>
#include <memory>
#include <optional>
#include <string>

// Holds every audio request back until InitAudio(): the game's start is not shared with loading
// libraries and a soundfont.
void HoldAudio();

// Starts the audio thread (releasing what HoldAudio held back) and, with openDevice, has it open
// the device at once, ready for the first sound. Without, the libraries and the device wait for the
// first sound or song (a game with sound and music off loads none of them).
void InitAudio(bool openDevice = true);

// Stops all sound, closes every media player, the device and the synthesiser, and ends the audio
// thread. Audio may be used again afterwards: the next call opens the device anew.
void ShutdownAudio();

// Plays a wave file in the background and returns at once; a sound still playing is cut off.
// Files are kept by name. Returns false, silently, when the file is missing or not a sound or the
// device is known not to open.
bool PlayWaveFile(const std::string& file);

// What the device really runs at (the sound server may change the rate); nothing without a device.
// Waits for the device to open.
struct TAudioFormat {
  int Rate = 0;
  int Channels = 0;
  int BitsPerSample = 0;
};
std::optional<TAudioFormat> AudioOutputFormat();

// The programs of the soundfont the synthesiser holds, once it has loaded one (all of them when it
// could not be cut down to the songs'); waits for the audio thread.
struct TMidiPrograms;
std::optional<TMidiPrograms> LoadedSoundFontPrograms();

// How many times a wave file has been read from disk since start-up (cached files are not read).
std::size_t WaveFilesRead();

// The General MIDI soundfont the music uses: $TORVANE_SOUNDFONT when set, otherwise the first one
// found in the usual Debian places; empty when none is found.
std::string FindSoundFont();

// A MIDI sequencer player: open a file, play it, hear from it when it has played to the end.
// Only one player sounds at a time; starting one stops any other.
class TMediaPlayer : public QObject {
  Q_OBJECT

 public:
  // Open is never reported for a sequencer; it exists so the modes read like every media device's.
  enum class TMode { NotReady, Stopped, Playing, Open };

  explicit TMediaPlayer(QObject* parent = nullptr);
  ~TMediaPlayer() override;

  // The file Open() reads, relative to the current directory.
  QString FileName;

  // Reads and prepares FileName, a Standard MIDI File; the player is then stopped at the beginning.
  // The song is played from the rendered file beside it (FileName with the extension .ogg) when
  // that was rendered from this very file, otherwise by the synthesiser.
  // Throws std::runtime_error when the file is missing or no MIDI file or the device is known not
  // to open.
  void Open();
  // Stops and releases the file; the player is then not ready. Never fails.
  void Close() noexcept;
  // Plays from the current position, rewinding first when the player stands at the end; the song
  // sounds as soon as the synthesiser is ready. With notify, Notify() is raised once this playback
  // has reached the end. Throws std::runtime_error when the player is not open.
  void Play(bool notify);
  TMode Mode() const { return FMode; }

 signals:
  // Raised on the GUI thread when a playback asked with notify has completed; the mode is then
  // Stopped. Connect directly: a slot that calls Play() at once continues without a gap.
  void Notify();

 private:
  friend struct TMixerEvents;
  struct TTrack;

  void TrackEnded(unsigned long long round, bool mixerStopped);
  void HaltOwnTrack();
  void LostMixer();

  std::unique_ptr<TTrack> FTrack;
  TMode FMode = TMode::NotReady;
  bool FNotify = false;
  // The mixer is still running this player's track (after the end it has already begun the next
  // round underneath; it is halted unless Play() follows at once).
  bool FRunning = false;
};
