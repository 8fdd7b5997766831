// Writes the seed corpora of the fuzz targets, so that the fuzzer starts from inputs that
// reach deep into each reader instead of guessing its way past the first check:
//   bitmap/    Windows bitmaps of 1, 4, 8 and 24 bits, stored bottom-up and top-down,
//              run-length encoded (RLE4, RLE8), with the oldest header, and in the
//              library's sizes, which the check accepts
//   gamecode/  game codes of every kind of game, of both versions and in small letters
//   resume/    kept games of those, with turns, undone turns and flags
// Usage: make_fuzz_seeds FOLDER (the three folders are made in it).
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "fuzz_library.h"
#include "game/game.h"
#include "game/gamecode.h"
#include "game/resume.h"

namespace {

using TBytes = std::vector<std::uint8_t>;

void Put16(TBytes& b, unsigned v) {
  b.push_back(static_cast<std::uint8_t>(v));
  b.push_back(static_cast<std::uint8_t>(v >> 8));
}

void Put32(TBytes& b, std::uint32_t v) {
  Put16(b, v & 0xFFFF);
  Put16(b, v >> 16);
}

// A pixel's palette index (or grey level for 24 bits): stripes, so that runs and changes
// both occur.
int Pixel(int x, int y, int colours) {
  return ((x / 3) + y) % colours;
}

// The pixel rows of an uncompressed bitmap, in the stored order, each padded to 4 bytes.
TBytes PlainRows(int width, int height, int bits, bool topDown) {
  TBytes data;
  const int stride = ((width * bits + 31) / 32) * 4;
  for (int i = 0; i < height; ++i) {
    const int y = topDown ? i : height - 1 - i;
    TBytes row(static_cast<std::size_t>(stride), 0);
    for (int x = 0; x < width; ++x) {
      if (bits == 24) {
        const auto grey = static_cast<std::uint8_t>(Pixel(x, y, 256));
        for (int c = 0; c < 3; ++c)
          row[static_cast<std::size_t>(3 * x + c)] = static_cast<std::uint8_t>(grey + 40 * c);
      } else {
        const int value = Pixel(x, y, 1 << bits);
        const int bit = x * bits;
        row[static_cast<std::size_t>(bit / 8)] |= static_cast<std::uint8_t>(value << (8 - bits - bit % 8));
      }
    }
    data.insert(data.end(), row.begin(), row.end());
  }
  return data;
}

// RLE8 or RLE4 rows, bottom-up: encoded runs, one absolute run per row, a delta on the
// second row, end of line and end of bitmap.
TBytes RleRows(int width, int height, int bits) {
  TBytes data;
  for (int y = height - 1; y >= 0; --y) {
    int x = 0;
    if (y == height - 2 && width > 4) {  // skip two pixels: the rest of the row stays 0
      data.insert(data.end(), {0, 2, 2, 0});
      x = 2;
    }
    if (width - x >= 4) {  // absolute mode: four pixels as they are
      data.push_back(0);
      data.push_back(4);
      if (bits == 8) {
        for (int i = 0; i < 4; ++i) data.push_back(static_cast<std::uint8_t>(Pixel(x + i, y, 256)));
      } else {
        data.push_back(static_cast<std::uint8_t>(Pixel(x, y, 16) << 4 | Pixel(x + 1, y, 16)));
        data.push_back(static_cast<std::uint8_t>(Pixel(x + 2, y, 16) << 4 | Pixel(x + 3, y, 16)));
      }
      x += 4;
    }
    while (x < width) {  // encoded mode: runs of one index (two alternating for RLE4)
      const int run = std::min(width - x, 255);
      data.push_back(static_cast<std::uint8_t>(run));
      const int value = Pixel(x, y, 1 << bits);
      data.push_back(static_cast<std::uint8_t>(bits == 8 ? value : value << 4 | (value + 1) % 16));
      x += run;
    }
    data.insert(data.end(), {0, 0});
  }
  data.insert(data.end(), {0, 1});
  return data;
}

enum class THeader { Info, Core };

TBytes Bitmap(int width, int height, int bits, bool topDown, int compression,
              THeader header = THeader::Info) {
  const TBytes pixels =
      compression == 0 ? PlainRows(width, height, bits, topDown) : RleRows(width, height, bits);
  const int colours = bits <= 8 ? 1 << bits : 0;
  const std::uint32_t infoSize = header == THeader::Info ? 40 : 12;
  const std::uint32_t entry = header == THeader::Info ? 4 : 3;
  const std::uint32_t offset = 14 + infoSize + entry * static_cast<std::uint32_t>(colours);
  TBytes b{'B', 'M'};
  Put32(b, offset + static_cast<std::uint32_t>(pixels.size()));
  Put32(b, 0);
  Put32(b, offset);
  Put32(b, infoSize);
  if (header == THeader::Info) {
    Put32(b, static_cast<std::uint32_t>(width));
    Put32(b, static_cast<std::uint32_t>(topDown ? -height : height));
    Put16(b, 1);
    Put16(b, static_cast<unsigned>(bits));
    Put32(b, static_cast<std::uint32_t>(compression));
    Put32(b, static_cast<std::uint32_t>(pixels.size()));
    Put32(b, 2835);
    Put32(b, 2835);
    Put32(b, static_cast<std::uint32_t>(colours));
    Put32(b, 0);
  } else {
    Put16(b, static_cast<unsigned>(width));
    Put16(b, static_cast<unsigned>(height));
    Put16(b, 1);
    Put16(b, static_cast<unsigned>(bits));
  }
  for (int i = 0; i < colours; ++i) {
    b.push_back(static_cast<std::uint8_t>(i * 37));
    b.push_back(static_cast<std::uint8_t>(i * 91));
    b.push_back(static_cast<std::uint8_t>(i * 53));
    if (entry == 4) b.push_back(0);
  }
  b.insert(b.end(), pixels.begin(), pixels.end());
  return b;
}

bool Write(const std::filesystem::path& file, const std::string& bytes) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out << bytes;
  return static_cast<bool>(out);
}

bool Write(const std::filesystem::path& file, const TBytes& bytes) {
  return Write(file, std::string(bytes.begin(), bytes.end()));
}

bool WriteBitmaps(const std::filesystem::path& folder) {
  bool ok = true;
  for (int bits : {1, 4, 8, 24})
    for (bool topDown : {false, true})
      ok &= Write(folder / ("b" + std::to_string(bits) + (topDown ? "-topdown" : "-bottomup") + ".bmp"),
                  Bitmap(13, 7, bits, topDown, 0));
  ok &= Write(folder / "b8-rle8.bmp", Bitmap(13, 7, 8, false, 1));
  ok &= Write(folder / "b4-rle4.bmp", Bitmap(13, 7, 4, false, 2));
  ok &= Write(folder / "b8-core.bmp", Bitmap(13, 7, 8, false, 0, THeader::Core));
  // The library's sizes: these are accepted and decoded whole.
  ok &= Write(folder / "library-4x6.bmp", Bitmap(352, 264, 8, false, 0));
  ok &= Write(folder / "library-6x6-topdown.bmp", Bitmap(352, 352, 8, true, 0));
  ok &= Write(folder / "library-6x8-rle8.bmp", Bitmap(440, 352, 8, false, 1));
  return ok;
}

// A setup of each kind, as the game deals them.
std::vector<TGameSetup> Setups() {
  std::vector<TGameSetup> setups;
  std::uint32_t seed = 0x5A3F09C1u;
  for (int grid = 1; grid <= 3; ++grid) {
    for (int kind = 1; kind <= 8; ++kind) {
      TGameSetup setup;
      setup.Puzzle.Game = kind;
      setup.Puzzle.Grid = grid;
      setup.ColourSet = kind % 3;
      setup.Shuffle =
          TShuffleRecipe{seed += 0x9E3779B9u, 34, 9, kind % 2 ? kShuffleVersion : kFirstShuffleVersion};
      setups.push_back(setup);
    }
    TGameSetup picture;
    picture.Puzzle.Family = TFamily::Picture;
    picture.Puzzle.Game = grid + 1;
    picture.Puzzle.Grid = grid;
    picture.Puzzle.PicFile = fuzzlib::kPictures[grid - 1].File;
    picture.Puzzle.PicName = "Picture " + std::to_string(grid);
    picture.Puzzle.ShowGrid = grid != 2;
    picture.Shuffle = TShuffleRecipe{seed += 0x9E3779B9u, 34, 9, kShuffleVersion};
    setups.push_back(picture);
  }
  TGameSetup user;
  user.Puzzle.Game = 0;
  user.Puzzle.Grid = 2;
  user.Puzzle.Rings = {{1, 1, {{1, 1}, {1, 2}, {2, 2}, {2, 1}}}, {3, 4, {{3, 4}, {3, 5}, {4, 5}}}};
  user.Shuffle = TShuffleRecipe{0xC0FFEEu, 20, 40, kShuffleVersion};
  setups.push_back(user);
  return setups;
}

std::string Lower(std::string text) {
  for (char& ch : text)
    if (ch >= 'A' && ch <= 'Z') ch = static_cast<char>(ch - 'A' + 'a');
  return text;
}

bool WriteCodesAndGames(const std::filesystem::path& codes, const std::filesystem::path& games) {
  bool ok = true;
  int n = 0;
  for (const TGameSetup& setup : Setups()) {
    const std::string code = EncodeGameCode(setup);
    const std::string name = std::to_string(++n);
    ok &= Write(codes / (name + ".txt"), code);
    if (n % 4 == 0) ok &= Write(codes / (name + "-lower.txt"), Lower(code));
    TGame game([] { return std::int64_t{83000}; });
    game.Start(setup);
    for (int i = 0; i < n % 7; ++i)
      game.Turn(1 + i % 3, 1 + i % 5, i % 2 ? TTurnDir::Forward : TTurnDir::Back);
    if (n % 3 == 0) game.Undo();
    if (n % 5 == 0) game.MarkHintUsed();
    ok &= Write(games / (name + ".txt"), ResumeText(game.Snapshot()));
  }
  return ok;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: make_fuzz_seeds FOLDER\n");
    return 2;
  }
  const std::filesystem::path root(argv[1]);
  std::error_code error;
  for (const char* folder : {"bitmap", "gamecode", "resume"})
    std::filesystem::create_directories(root / folder, error);
  if (error || !WriteBitmaps(root / "bitmap") || !WriteCodesAndGames(root / "gamecode", root / "resume")) {
    std::fprintf(stderr, "make_fuzz_seeds: cannot write the seeds in %s\n", argv[1]);
    return 1;
  }
  return 0;
}
