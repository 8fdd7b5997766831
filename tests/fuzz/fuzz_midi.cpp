// Fuzzes the MIDI reader that times the music's loop and names the instruments the soundfont must
// hold: any bytes in a music file must be read without faults, a length it reports must be one the
// loop can use, and a file it times has its programs read too.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "platform/audio_midi.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::optional<double> seconds = MidiFileSeconds(data, size);
  if (seconds && (!std::isfinite(*seconds) || *seconds < 0)) std::abort();
  const std::optional<TMidiPrograms> programs = MidiFilePrograms(data, size);
  if (seconds.has_value() != programs.has_value()) std::abort();
  if (programs && (!programs->Melodic.test(0) || !programs->Drums.test(0))) std::abort();
  return 0;
}
