#pragma once
// The game's rendered songs: Ogg Vorbis files the build renders from the shipped MIDI songs, with
// their loop and the song they were rendered from in the stream's comments:
//   LOOPSTART=<frame>  LOOPLENGTH=<frames>  TORVANE_MIDI_SHA256=<hex digest of the MIDI file>
// The file plays from the start to LOOPSTART + LOOPLENGTH and then again from LOOPSTART, for ever.
// The part before LOOPSTART is the song's first start from silence; the loop holds one round as it
// sounds once the song has come round, with the previous round's last notes dying away in it.
// Decoded by libvorbisfile, opened at run time.

#include <QString>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// A rendered song or a short Ogg effect is never larger than this.
inline constexpr std::int64_t RenderedSongFileLimit = std::int64_t{16} << 20;
// Nor does it play for longer, at any rate (a round of a song is about a minute).
inline constexpr double LongestRenderedSeconds = 20 * 60;

inline constexpr const char* kMidiDigestTag = "TORVANE_MIDI_SHA256";

// The hexadecimal SHA-256 digest of a MIDI file, as the rendered song records it.
std::string MidiDigest(const unsigned char* data, std::size_t size);

// A whole Ogg Vorbis stream decoded, for an effect: interleaved floats, of at most maxSeconds.
// Nothing when it is no Vorbis stream of one or two channels.
struct TDecodedSound {
  int Rate = 0;
  int Channels = 0;
  std::vector<float> Samples;
};
std::optional<TDecodedSound> DecodeVorbis(std::shared_ptr<const std::vector<unsigned char>> bytes,
                                          double maxSeconds);

class TRenderedSong {
 public:
  // A song read from a regular file of at most RenderedSongFileLimit bytes, or from bytes in
  // memory. Nothing when libvorbisfile is missing or the data is no single Vorbis stream of one or
  // two channels whose loop lies within it.
  static std::unique_ptr<TRenderedSong> FromFile(const QString& path);
  static std::unique_ptr<TRenderedSong> FromBytes(std::shared_ptr<const std::vector<unsigned char>> bytes);
  ~TRenderedSong();
  TRenderedSong(const TRenderedSong&) = delete;
  TRenderedSong& operator=(const TRenderedSong&) = delete;

  int Rate() const { return FRate; }
  int Channels() const { return FChannels; }
  std::int64_t Frames() const { return FFrames; }
  std::int64_t LoopStart() const { return FLoopStart; }
  std::int64_t LoopLength() const { return FLoopLength; }
  const std::string& MidiDigest() const { return FDigest; }

  // Decodes the next frames into out (interleaved, Channels() floats a frame), going on from the
  // loop's start whenever its end is reached. Returns the frames written: fewer only when the
  // stream turns out damaged, and then the song stays silent from there on.
  int Read(float* out, int frames);

 private:
  friend std::optional<TDecodedSound> DecodeVorbis(std::shared_ptr<const std::vector<unsigned char>>, double);
  struct TSource;
  explicit TRenderedSong(std::unique_ptr<TSource> source);
  bool Open();
  bool ReadTags();

  std::unique_ptr<TSource> FSource;
  struct TDecoder;
  std::unique_ptr<TDecoder> FDecoder;
  int FRate = 0;
  int FChannels = 0;
  std::int64_t FFrames = 0;
  std::int64_t FLoopStart = 0;
  std::int64_t FLoopLength = 0;
  std::int64_t FPos = 0;
  bool FBroken = false;
  std::string FDigest;
};
