/*
 * Serialises a song held in memory. WriteMidi writes the header chunk, then passes the song's own
 * events and those of each part through PutTrack. The event builders stamp absolute ticks and may
 * list events in any order; PutTrack sorts them and turns ticks into the delta times the format
 * stores. Values are cast to bytes without range checks, so channels must be 0 to 15 and data
 * bytes 0 to 127 on entry.
 */
#include "midi.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

namespace gensounds {
namespace {

// Bytes is a complete message including its status byte; the delta time is added by PutTrack.
struct TEvent {
  int Tick;
  int Order;  // at the same tick: settings, then notes ending, then notes starting
  std::vector<unsigned char> Bytes;
};

void Put32(std::vector<unsigned char>& out, std::uint32_t value) {
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<unsigned char>(value >> shift));
}

// Seven bits a byte, lowest group collected first and then written in reverse, with the top bit
// set on all but the last. 480 is 3 * 128 + 96, so it becomes 0x83 0x60; zero still takes one
// byte.
void PutVlq(std::vector<unsigned char>& out, std::uint32_t value) {
  unsigned char bytes[5];
  int n = 0;
  do {
    bytes[n++] = static_cast<unsigned char>(value & 0x7F);
    value >>= 7;
  } while (value);
  while (n--) out.push_back(static_cast<unsigned char>(bytes[n] | (n ? 0x80 : 0)));
}

std::vector<unsigned char> Meta(unsigned char type, const std::vector<unsigned char>& data) {
  std::vector<unsigned char> bytes = {0xFF, type};
  PutVlq(bytes, static_cast<std::uint32_t>(data.size()));
  bytes.insert(bytes.end(), data.begin(), data.end());
  return bytes;
}

std::vector<unsigned char> Text(const std::string& text) {
  return {text.begin(), text.end()};
}

// endTick must not lie before the last event, since the difference is cast to unsigned.
void PutTrack(std::vector<unsigned char>& out, std::vector<TEvent> events, int endTick) {
  // Ending before starting lets a repeated pitch sound again instead of being cut at once.
  // Stability keeps settings in the order they were added.
  std::stable_sort(events.begin(), events.end(), [](const TEvent& a, const TEvent& b) {
    return a.Tick != b.Tick ? a.Tick < b.Tick : a.Order < b.Order;
  });
  std::vector<unsigned char> body;
  int tick = 0;
  for (const TEvent& event : events) {
    PutVlq(body, static_cast<std::uint32_t>(event.Tick - tick));
    body.insert(body.end(), event.Bytes.begin(), event.Bytes.end());
    tick = event.Tick;
  }
  PutVlq(body, static_cast<std::uint32_t>(endTick - tick));
  const std::vector<unsigned char> end = Meta(0x2F, {});
  body.insert(body.end(), end.begin(), end.end());
  out.insert(out.end(), {'M', 'T', 'r', 'k'});
  // The length precedes the data, hence the separate body.
  Put32(out, static_cast<std::uint32_t>(body.size()));
  out.insert(out.end(), body.begin(), body.end());
}

std::vector<TEvent> ConductorEvents(const TSong& song) {
  // Microseconds per quarter note: a tempo of 120 gives 500000, stored as 07 A1 20.
  const auto tempo = static_cast<std::uint32_t>(std::lround(60e6 / song.Tempo));
  int unitLog = 0;
  while ((1 << unitLog) < song.MeterUnit) ++unitLog;
  std::vector<TEvent> events = {
      {0, 0, Meta(0x03, Text(song.Title))},
      {0, 0,
       Meta(0x58, {static_cast<unsigned char>(song.MeterBeats), static_cast<unsigned char>(unitLog), 24, 8})},
      {0, 0,
       Meta(0x51, {static_cast<unsigned char>(tempo >> 16), static_cast<unsigned char>(tempo >> 8),
                   static_cast<unsigned char>(tempo)})},
  };
  // Flats are negative and go out in two's complement: -3 becomes 0xFD.
  if (song.HasKey)
    events.push_back({0, 0,
                      Meta(0x59, {static_cast<unsigned char>(static_cast<std::int8_t>(song.KeySharps)),
                                  static_cast<unsigned char>(song.KeyMinor)})});
  return events;
}

std::vector<TEvent> PartEvents(const TPart& part) {
  const auto channel = static_cast<unsigned char>(part.Channel);
  auto control = [&](unsigned char number, int value) {
    return TEvent{
        0, 0, {static_cast<unsigned char>(0xB0 | channel), number, static_cast<unsigned char>(value)}};
  };
  std::vector<TEvent> events = {{0, 0, Meta(0x03, Text(part.Name))}};
  // A negative program means that no program change is sent.
  if (part.Program >= 0)
    events.push_back(
        {0, 0, {static_cast<unsigned char>(0xC0 | channel), static_cast<unsigned char>(part.Program)}});
  events.push_back(control(7, part.Volume));
  events.push_back(control(10, part.Pan));
  events.push_back(control(91, part.Reverb));
  events.push_back(control(93, part.Chorus));
  for (const TNote& note : part.Notes) {
    const auto pitch = static_cast<unsigned char>(note.Pitch);
    events.push_back(
        {note.Tick,
         2,
         {static_cast<unsigned char>(0x90 | channel), pitch, static_cast<unsigned char>(note.Velocity)}});
    // Added out of time order; PutTrack sorts it.
    events.push_back({note.Tick + note.Length, 1, {static_cast<unsigned char>(0x80 | channel), pitch, 64}});
  }
  return events;
}

}  // namespace

std::vector<unsigned char> WriteMidi(const TSong& song) {
  std::vector<unsigned char> out = {'M', 'T', 'h', 'd'};
  Put32(out, 6);
  const auto tracks = static_cast<unsigned>(song.Parts.size() + 1);
  out.insert(out.end(),
             {0, 1, static_cast<unsigned char>(tracks >> 8), static_cast<unsigned char>(tracks),
              static_cast<unsigned char>(kTicksPerBeat >> 8), static_cast<unsigned char>(kTicksPerBeat)});
  PutTrack(out, ConductorEvents(song), song.LengthTicks);
  for (const TPart& part : song.Parts) PutTrack(out, PartEvents(part), song.LengthTicks);
  return out;
}

}  // namespace gensounds
