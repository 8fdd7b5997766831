// Fuzzes the MIDI reader that times the music's loop and names the instruments the soundfont must
// hold: any bytes in a music file must be read without faults, a length it reports must be one the
// loop can use, and the programs it reads hold program 0 of both kinds.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "platform/audio_midi.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::optional<TMidiFacts> facts = MidiFileFacts(data, size);
  if (!facts) return 0;
  if (!std::isfinite(facts->Seconds) || facts->Seconds < 0) std::abort();
  if (!facts->Programs.Melodic.test(0) || !facts->Programs.Drums.test(0)) std::abort();
  return 0;
}
