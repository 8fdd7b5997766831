// Fuzzes the reader of the rendered songs and Ogg effects: any bytes must be refused or read
// without faults or hangs; a song that is read holds its loop within its stream, and decoding it
// across the loop's end never writes past what was asked for. Seed it with the build's
// game/ttmusic.ogg cut short (-max_len), or with small streams of one's own.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

#include "platform/audio_vorbis.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  auto bytes = std::make_shared<const std::vector<unsigned char>>(data, data + size);
  if (std::unique_ptr<TRenderedSong> song = TRenderedSong::FromBytes(bytes)) {
    if (song->LoopLength() <= 0 || song->LoopStart() + song->LoopLength() > song->Frames()) std::abort();
    if (song->Channels() < 1 || song->Channels() > 2) std::abort();
    // A little more than the stream's start and one turn of its loop, in device-sized pieces, with
    // a guard after each piece.
    constexpr int kPiece = 1024;
    std::vector<float> out(static_cast<std::size_t>((kPiece + 1) * song->Channels()), 12345.0f);
    const std::int64_t frames =
        std::min<std::int64_t>(song->LoopStart() + song->LoopLength() + kPiece, 200000);
    for (std::int64_t at = 0; at < frames; at += kPiece) {
      const int got = song->Read(out.data(), kPiece);
      if (got < 0 || got > kPiece) std::abort();
      for (int c = 0; c < song->Channels(); ++c)
        if (out[static_cast<std::size_t>(kPiece * song->Channels() + c)] != 12345.0f) std::abort();
      if (got < kPiece) break;
    }
  }
  if (const std::optional<TDecodedSound> sound = DecodeVorbis(bytes, 5.0)) {
    if (sound->Samples.size() >
        static_cast<std::size_t>(5.0 * sound->Rate + 4096) * static_cast<std::size_t>(sound->Channels))
      std::abort();
  }
  return 0;
}
