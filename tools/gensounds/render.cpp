// rendersongs: renders the game's MIDI songs into Ogg Vorbis files that loop, for the game to play
// without a synthesiser.
//
//   rendersongs <game folder> <song.dat>...
//
// Each song is rendered by FluidSynth with the General MIDI soundfont the game uses, at the game's
// settings, and written beside it with the extension .ogg. One round of the song is rendered from
// silence, with the notes that still sound at its end left to die away. The file holds that
// round's start, up to the point where the last round's notes have died away, and then one whole
// round as it sounds when the song comes round: the round with the previous round's dying notes
// mixed into its start. It loops over that last part (LOOPSTART, LOOPLENGTH), and names the MIDI
// file it was made from by its digest, so that the game plays it only for that very file.

#include <cmath>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

#include "oggwriter.h"
#include "platform/audio.h"
#include "platform/audio_midi.h"
#include "platform/audio_synth.h"
#include "platform/audio_vorbis.h"

namespace fs = std::filesystem;

namespace {

constexpr int kRate = 44100;
// The longest a round's last notes are given to die away, and the level below which they count
// as gone (the synthesiser's own output has its dither near -96 dBFS).
constexpr double kLongestTail = 10;
constexpr double kGoneDb = -90;

std::vector<unsigned char> ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + path.string());
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Frames from the round's end until what sounds after it has died away.
std::int64_t TailFrames(const std::vector<float>& round, std::int64_t end) {
  const double gone = std::pow(10.0, kGoneDb / 20);
  std::int64_t last = end;
  for (std::int64_t i = end * 2; i < static_cast<std::int64_t>(round.size()); ++i)
    if (std::abs(round[static_cast<std::size_t>(i)]) > gone) last = i / 2 + 1;
  return last - end;
}

void Render(const fs::path& midiPath, const std::string& soundFont, int serial) {
  const std::vector<unsigned char> midi = ReadFile(midiPath);
  const std::optional<TMidiFacts> facts = MidiFileFacts(midi.data(), midi.size());
  if (!facts || facts->Seconds < 1) throw std::runtime_error(midiPath.string() + " is no song that loops");
  const std::int64_t round = std::llround(facts->Seconds * kRate);
  const auto longest = round + static_cast<std::int64_t>(kLongestTail * kRate);
  const std::optional<std::vector<float>> once = RenderMidiSong(midi, kRate, longest, soundFont);
  if (!once) throw std::runtime_error("FluidSynth could not render " + midiPath.string());
  const std::vector<float>& r = *once;
  const std::int64_t tail = TailFrames(r, round);

  // The first start up to the loop, then the loop: each frame of the round from the top, plus the
  // previous round's dying notes over the loop's last tail frames.
  std::vector<float> song(static_cast<std::size_t>((tail + round) * 2));
  for (std::int64_t t = 0; t < tail + round; ++t)
    for (int c = 0; c < 2; ++c) {
      float value = r[static_cast<std::size_t>(t * 2 + c)];
      if (t >= round) value += r[static_cast<std::size_t>((t - round) * 2 + c)];
      song[static_cast<std::size_t>(t * 2 + c)] = value;
    }

  fs::path out = midiPath;
  out.replace_extension(".ogg");
  const fs::path partial = out.string() + ".partial";
  WriteOggVorbis(partial.string(), song, 2, kRate,
                 {{"TITLE", midiPath.stem().string()},
                  {"LOOPSTART", std::to_string(tail)},
                  {"LOOPLENGTH", std::to_string(round)},
                  {kMidiDigestTag, MidiDigest(midi.data(), midi.size())}},
                 serial);
  // Written aside and renamed, so a stopped build never leaves half a file in the game folder.
  fs::rename(partial, out);
  std::printf("%-12s %6.3f s a round, loop from %.3f s, %ju bytes\n", out.filename().c_str(),
              static_cast<double>(round) / kRate, static_cast<double>(tail) / kRate,
              static_cast<std::uintmax_t>(fs::file_size(out)));
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: rendersongs <game folder> <song.dat>...\n");
    return 2;
  }
  try {
    const std::string soundFont = FindSoundFont();
    if (soundFont.empty())
      throw std::runtime_error(
          "no General MIDI soundfont (install timgm6mb-soundfont or set TORVANE_SOUNDFONT)");
    for (int i = 2; i < argc; ++i) Render(fs::path(argv[1]) / argv[i], soundFont, i);
  } catch (const std::exception& error) {
    std::fprintf(stderr, "rendersongs: %s\n", error.what());
    return 1;
  }
  return 0;
}
