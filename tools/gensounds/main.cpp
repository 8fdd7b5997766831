// gensounds: writes the game's sound effects and music into the game folder.
//
//   gensounds <score folder> <game folder>
//
// The effects are synthesised; the two music files are composed from the scores ttmusic.txt
// (calm, for idle boards and the builder) and bgmusic.txt (livelier, while a game is played).

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "effects.h"
#include "midi.h"
#include "score.h"

namespace fs = std::filesystem;
using namespace gensounds;

namespace {

void Save(const fs::path& path, const std::vector<unsigned char>& bytes) {
  // Written aside and renamed, so a stopped build never leaves half a file in the game folder.
  const fs::path partial = path.string() + ".partial";
  {
    std::ofstream out(partial, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!out) throw std::runtime_error("cannot write " + partial.string());
  }
  fs::rename(partial, path);
}

void SaveWave(const fs::path& folder, const char* name, const TSamples& samples) {
  Save(folder / name, WriteWav(samples));
  std::printf("%-12s %6.3f s\n", name, samples.size() / static_cast<double>(kWaveRate));
}

void SaveMusic(const fs::path& scores, const fs::path& folder, const char* score, const char* name) {
  const fs::path path = scores / score;
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + path.string());
  const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  const TSong song = ReadScore(text, path.string());
  Save(folder / name, WriteMidi(song));
  std::size_t notes = 0;
  for (const TPart& part : song.Parts) notes += part.Notes.size();
  std::printf("%-12s %6.3f s, %zu bars, %zu parts, %zu notes (%s)\n", name, song.Seconds(),
              static_cast<std::size_t>(song.LengthTicks / song.BarTicks), song.Parts.size(), notes,
              song.Title.c_str());
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: gensounds <score folder> <game folder>\n");
    return 2;
  }
  try {
    const fs::path scores = argv[1], folder = argv[2];
    fs::create_directories(folder);
    SaveWave(folder, "btnl.dat", TurnClick(659.26));  // E5
    SaveWave(folder, "btnr.dat", TurnClick(987.77));  // B5, a fifth above
    SaveWave(folder, "btnovr.dat", HoverTick());
    SaveWave(folder, "won.dat", Fanfare());
    SaveMusic(scores, folder, "ttmusic.txt", "ttmusic.dat");
    SaveMusic(scores, folder, "bgmusic.txt", "bgmusic.dat");
  } catch (const std::exception& error) {
    std::fprintf(stderr, "gensounds: %s\n", error.what());
    return 1;
  }
  return 0;
}
