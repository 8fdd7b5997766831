/*
 * Works out how long a Standard MIDI File plays and which programs it asks for, from bytes already
 * in memory. MidiFileFacts checks the header, walks the chunks and hands each track to ReadTrack,
 * which adds to one shared list of tempo changes and one shared set of programs. The playing time
 * can be summed only after the last track, because a tempo change in one track holds for all of
 * them. Damaged data ends the reading with an empty result, not an exception.
 */
#include "platform/audio_midi.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace {

// The synthesiser's own default when a file sets no tempo: 120 quarter notes a minute.
constexpr std::uint32_t kDefaultTempo = 500000;
// A song longer than a day is a damaged file, not music.
constexpr std::int64_t kMaxTicks = std::int64_t{1} << 40;

// A tempo change at an absolute tick from the start of the song, so changes from different tracks
// can be merged by sorting.
struct TTempo {
  std::int64_t Tick;
  std::uint32_t MicrosPerQuarter;
};

// A cursor over bytes it does not own; they must outlive it. Reads that would pass the end return
// false, except Sub(), which trusts its caller.
class TReader {
 public:
  TReader(const unsigned char* data, std::size_t size) : FData(data), FSize(size) {}

  bool AtEnd() const { return FPos >= FSize; }
  std::size_t Left() const { return FSize - FPos; }

  bool Byte(std::uint8_t& out) {
    if (FPos >= FSize) return false;
    out = FData[FPos++];
    return true;
  }
  bool Skip(std::size_t n) {
    if (n > Left()) return false;
    FPos += n;
    return true;
  }
  // The bytes 01 E0 read with bytes = 2 give 1 * 256 + 224 = 480. On failure the bytes before the
  // end are already consumed, so callers give up or check Left() first.
  bool BigEndian(int bytes, std::uint32_t& out) {
    out = 0;
    for (int i = 0; i < bytes; ++i) {
      std::uint8_t b;
      if (!Byte(b)) return false;
      out = (out << 8) | b;
    }
    return true;
  }
  // Variable-length quantity: at most four bytes of seven bits.
  bool Vlq(std::uint32_t& out) {
    out = 0;
    for (int i = 0; i < 4; ++i) {
      std::uint8_t b;
      if (!Byte(b)) return false;
      out = (out << 7) | (b & 0x7F);
      if (!(b & 0x80)) return true;
    }
    return false;
  }
  // Moves on only when the tag matches; after a mismatch the caller still has the four bytes to
  // skip.
  bool Tag(const char* tag) {
    if (Left() < 4) return false;
    const bool same = std::equal(tag, tag + 4, FData + FPos);
    if (same) FPos += 4;
    return same;
  }
  // Precondition: n is at most Left(), checked by both callers. The parent moves past the whole
  // block, however much of it the sub-reader uses.
  TReader Sub(std::size_t n) {
    TReader sub(FData + FPos, n);
    FPos += n;
    return sub;
  }

 private:
  const unsigned char* FData;
  std::size_t FSize;
  std::size_t FPos = 0;
};

int ChannelDataBytes(std::uint8_t status) {
  const std::uint8_t kind = status & 0xF0;
  return (kind == 0xC0 || kind == 0xD0) ? 1 : 2;
}

// Channels are numbered from 0 in the status byte, so channel 10 is 9 here.
constexpr int kDrumChannel = 9;

// Walks one track; returns its end tick and collects its tempo changes and program changes.
std::optional<std::int64_t> ReadTrack(TReader track, std::vector<TTempo>& tempos, TMidiPrograms& programs) {
  std::int64_t tick = 0;
  std::uint8_t running = 0;
  while (!track.AtEnd()) {
    std::uint32_t delta;
    if (!track.Vlq(delta)) return std::nullopt;
    tick += delta;
    if (tick > kMaxTicks) return std::nullopt;
    std::uint8_t status;
    if (!track.Byte(status)) return std::nullopt;
    if (status == 0xFF) {
      std::uint8_t type;
      std::uint32_t length;
      if (!track.Byte(type) || !track.Vlq(length) || length > track.Left()) return std::nullopt;
      // End of track: whatever else the chunk holds is ignored.
      if (type == 0x2F) return tick;
      if (type == 0x51 && length == 3) {
        std::uint32_t tempo;
        track.BigEndian(3, tempo);
        if (tempo == 0) return std::nullopt;
        tempos.push_back({tick, tempo});
      } else {
        track.Skip(length);
      }
      // Meta and system exclusive events cancel running status, so a data byte straight after one
      // is refused.
      running = 0;
    } else if (status == 0xF0 || status == 0xF7) {
      std::uint32_t length;
      if (!track.Vlq(length) || !track.Skip(length)) return std::nullopt;
      running = 0;
    } else if (status >= 0xF1) {
      // System common and real-time bytes do not belong in a file.
      return std::nullopt;
    } else {
      int data = 0;
      std::uint8_t first = status;
      if (status & 0x80) {
        running = status;
        data = ChannelDataBytes(status);
        if (!track.Byte(first)) return std::nullopt;
        --data;
      } else {
        if (!running) return std::nullopt;
        data = ChannelDataBytes(running) - 1;  // the status byte was already the first data byte
      }
      // running equals the status in force in both branches, and first is the event's first data
      // byte: C9 08 adds drum kit 8, C0 08 melodic program 8.
      if ((running & 0xF0) == 0xC0) {
        const std::size_t program = first & 0x7F;
        ((running & 0x0F) == kDrumChannel ? programs.Drums : programs.Melodic).set(program);
      }
      if (!track.Skip(static_cast<std::size_t>(data))) return std::nullopt;
    }
  }
  // A track that stops without its end-of-track event ends with its last event.
  return tick;
}

}  // namespace

std::optional<TMidiFacts> MidiFileFacts(const unsigned char* data, std::size_t size) {
  TReader file(data, size);
  TMidiFacts facts;
  facts.Programs.Melodic.set(0);
  facts.Programs.Drums.set(0);
  std::uint32_t headerLength, format, trackCount, division;
  if (!file.Tag("MThd") || !file.BigEndian(4, headerLength) || headerLength < 6 || headerLength > file.Left())
    return std::nullopt;
  // A header longer than six bytes is accepted; its extra bytes are passed over with the
  // sub-reader.
  TReader header = file.Sub(headerLength);
  header.BigEndian(2, format);
  header.BigEndian(2, trackCount);
  header.BigEndian(2, division);
  if (format > 1 || trackCount == 0 || division == 0) return std::nullopt;

  std::vector<TTempo> tempos;
  std::int64_t endTick = 0;
  std::uint32_t tracksRead = 0;
  // Eight bytes are a chunk's tag and length, so the unchecked Skip and BigEndian below cannot run
  // short. Fewer tracks than announced are accepted if there is at least one.
  while (tracksRead < trackCount && file.Left() >= 8) {
    const bool isTrack = file.Tag("MTrk");
    if (!isTrack) file.Skip(4);  // chunks of unknown kinds are passed over
    std::uint32_t length;
    file.BigEndian(4, length);
    if (length > file.Left()) return std::nullopt;
    TReader chunk = file.Sub(length);
    if (!isTrack) continue;
    const std::optional<std::int64_t> end = ReadTrack(chunk, tempos, facts.Programs);
    if (!end) return std::nullopt;
    endTick = std::max(endTick, *end);
    ++tracksRead;
  }
  if (tracksRead == 0) return std::nullopt;

  if (division & 0x8000) {
    // Time code: frames a second (29 stands for 29.97) times ticks a frame.
    const int frames = -static_cast<std::int8_t>(division >> 8);
    const int ticksPerFrame = static_cast<int>(division & 0xFF);
    if (frames <= 0 || ticksPerFrame == 0) return std::nullopt;
    const double fps = frames == 29 ? 29.97 : frames;
    // A division of E7 28 means 25 frames of 40 ticks, 1000 ticks a second, so 3000 ticks last 3
    // seconds. Tempo changes play no part here.
    facts.Seconds = static_cast<double>(endTick) / (fps * ticksPerFrame);
    return facts;
  }

  // The sort must be stable: of several changes at one tick the last one read wins, the earlier
  // ones covering zero ticks.
  std::stable_sort(tempos.begin(), tempos.end(),
                   [](const TTempo& a, const TTempo& b) { return a.Tick < b.Tick; });
  double seconds = 0;
  std::int64_t tick = 0;
  std::uint32_t tempo = kDefaultTempo;
  for (const TTempo& change : tempos) {
    if (change.Tick >= endTick) break;
    // Adds the stretch played at the old tempo before switching: 960 ticks at 500000 microseconds
    // a quarter and 480 ticks a quarter last 1 second.
    seconds += static_cast<double>(change.Tick - tick) * tempo / 1e6 / division;
    tick = change.Tick;
    tempo = change.MicrosPerQuarter;
  }
  seconds += static_cast<double>(endTick - tick) * tempo / 1e6 / division;
  facts.Seconds = seconds;
  return facts;
}

std::optional<double> MidiFileSeconds(const unsigned char* data, std::size_t size) {
  const std::optional<TMidiFacts> facts = MidiFileFacts(data, size);
  return facts ? std::optional(facts->Seconds) : std::nullopt;
}
