// Fuzzes the MIDI length reader that times the music's loop: any bytes in a music file must be
// read without faults, and a length it reports must be one the loop can use.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "platform/audio_midi.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::optional<double> seconds = MidiFileSeconds(data, size);
  if (seconds && (!std::isfinite(*seconds) || *seconds < 0)) std::abort();
  return 0;
}
