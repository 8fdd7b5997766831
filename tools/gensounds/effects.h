#pragma once
// The game's sound effects, synthesised: turn clicks, the hover tick and the win fanfare.

#include <vector>

namespace gensounds {

constexpr int kWaveRate = 44100;

// Mono samples from -1 to 1 at kWaveRate.
using TSamples = std::vector<float>;

// A short wooden mallet click, like a marimba bar struck lightly, at the given pitch.
TSamples TurnClick(double hertz);
// A soft, quiet tick for the pointer entering a rotor button.
TSamples HoverTick();
// A short bright brass fanfare ending on a ringing C major chord.
TSamples Fanfare();

// A 16-bit PCM mono WAV file.
std::vector<unsigned char> WriteWav(const TSamples& samples);

}  // namespace gensounds
