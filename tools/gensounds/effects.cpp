/*
 * Synthesises three short sounds sample by sample and packs finished samples into the bytes of a
 * WAV file. Each sound starts from a zeroed buffer whose length is fixed up front; the clicks
 * write their samples straight into it, while the fanfare adds overlapping notes and then runs the
 * whole mix through a reverb and a soft limiter. Finish has to come last, because it sets the
 * final peak and brings the closing sample to zero. No state outlives a call.
 */
#include "effects.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>

namespace gensounds {
namespace {

constexpr double kTwoPi = 2 * std::numbers::pi;

// Fixed-seed noise, so every build writes the same files.
class TNoise {
 public:
  explicit TNoise(std::uint32_t seed) : FState(seed) {}
  double Next() {
    // Unsigned arithmetic wraps modulo 2^32, and the sequence relies on that.
    FState = FState * 1664525u + 1013904223u;
    // The top 24 bits divided by 2^23 give 0 up to just under 2, so the result lies in [-1, 1).
    return static_cast<double>(FState >> 8) / 8388608.0 - 1.0;
  }

 private:
  std::uint32_t FState;
};

TSamples Silence(double seconds) {
  // The fraction is dropped: 0.095 s is 4189.5 samples and gives 4189.
  return TSamples(static_cast<std::size_t>(seconds * kWaveRate), 0.0f);
}

double Time(std::size_t i) {
  return static_cast<double>(i) / kWaveRate;
}

// Scales to the given peak and lets the last moments fade to nothing, so no effect ends in a click.
void Finish(TSamples& samples, double peak, double fadeSeconds) {
  float loudest = 0;
  for (float s : samples) loudest = std::max(loudest, std::abs(s));
  // A fade longer than the sound is cut to the sound's length.
  const std::size_t fade = std::min(samples.size(), static_cast<std::size_t>(fadeSeconds * kWaveRate));
  for (std::size_t i = 0; i < samples.size(); ++i) {
    // An all-zero buffer gets gain 0 instead of a division by zero.
    double gain = loudest > 0 ? peak / loudest : 0;
    // left runs down to 1 at the last sample, where the cosine term makes the gain exactly 0. With
    // fade 0 this branch is not entered, so nothing divides by zero.
    if (const std::size_t left = samples.size() - i; left <= fade)
      gain *=
          0.5 - 0.5 * std::cos(std::numbers::pi * static_cast<double>(left - 1) / static_cast<double>(fade));
    samples[i] = static_cast<float>(samples[i] * gain);
  }
}

// A brass-like note: harmonics that brighten as the note speaks, a gentle vibrato once it is held.
void AddBrass(TSamples& out, double start, double length, double hertz, double level) {
  const double release = 0.14;
  const std::size_t first = static_cast<std::size_t>(start * kWaveRate);
  // The tail runs for four release constants, by which time it is down to about 2%. The loop also
  // stops at the end of the buffer.
  const std::size_t count = static_cast<std::size_t>((length + release * 4) * kWaveRate);
  // Keeps partials at or below 9 kHz, with 14 at most: 1046.5 Hz gets 8, 130.81 Hz gets 14.
  const int harmonics = std::max(1, std::min(14, static_cast<int>(9000.0 / hertz)));
  std::vector<double> phase(static_cast<std::size_t>(harmonics), 0.0);
  for (std::size_t i = 0; i < count && first + i < out.size(); ++i) {
    const double t = Time(i);
    const double attack = std::min(1.0, t / 0.022);
    double envelope = attack * attack * (3 - 2 * attack);
    // Starts at 0.78 + 0.22 = 1 where the attack ends, so the level settles toward 0.78 without a
    // step.
    envelope *= t < 0.022 ? 1.0 : 0.78 + 0.22 * std::exp(-(t - 0.022) / 0.06);
    if (t > length) envelope *= std::exp(-(t - length) / release);
    const double brightness =
        0.45 + 0.55 * attack * (t < 0.1 ? 1.0 : 0.75 + 0.25 * std::exp(-(t - 0.1) / 0.2));
    const double vibrato =
        t > 0.16 ? 0.0035 * std::min(1.0, (t - 0.16) / 0.25) * std::sin(kTwoPi * 5.3 * t) : 0.0;
    double sample = 0;
    for (int n = 1; n <= harmonics; ++n) {
      const auto k = static_cast<std::size_t>(n - 1);
      // Phase is accumulated because vibrato changes the frequency; computing it from t directly
      // would bend the pitch wrongly.
      phase[k] += kTwoPi * hertz * n * (1 + vibrato) / kWaveRate;
      // Full brightness weakens each higher harmonic by exp(-0.15), and the initial 0.45 by
      // exp(-0.37), so the upper ones swell during the attack.
      sample += std::sin(phase[k]) / std::pow(n, 1.05) * std::exp(-(n - 1) * (0.55 - 0.4 * brightness));
    }
    out[first + i] += static_cast<float>(level * envelope * sample);
  }
}

// A small bell: inharmonic partials that ring away.
void AddBell(TSamples& out, double start, double hertz, double level) {
  const std::size_t first = static_cast<std::size_t>(start * kWaveRate);
  // Each row holds frequency ratio, level and decay time in seconds; higher partials die sooner.
  const double partials[][3] = {{1.0, 1.0, 0.55}, {2.76, 0.45, 0.22}, {5.40, 0.25, 0.10}, {8.93, 0.12, 0.05}};
  for (std::size_t i = 0; first + i < out.size() && i < static_cast<std::size_t>(1.2 * kWaveRate); ++i) {
    const double t = Time(i);
    double sample = 0;
    for (const auto& p : partials) sample += p[1] * std::exp(-t / p[2]) * std::sin(kTwoPi * hertz * p[0] * t);
    out[first + i] += static_cast<float>(level * std::min(1.0, t / 0.002) * sample);
  }
}

// A little room around the fanfare: four combs into two all-passes.
void AddRoom(TSamples& samples, double wet) {
  const double combDelays[] = {0.0297, 0.0371, 0.0411, 0.0437};
  // Holds the wet signal alone, so all four combs read the same dry input.
  TSamples room(samples.size(), 0.0f);
  for (double delay : combDelays) {
    const auto d = static_cast<std::size_t>(delay * kWaveRate);
    std::vector<double> line(d, 0.0);
    for (std::size_t i = 0; i < samples.size(); ++i) {
      // The slot still holds what was stored d samples ago, so it must be read before it is
      // overwritten.
      const double y = line[i % d];
      line[i % d] = samples[i] + 0.76 * y;
      room[i] += static_cast<float>(y / 4);
    }
  }
  // These run in series, each reworking room in place, and thicken the echoes.
  for (double delay : {0.0050, 0.0017}) {
    const auto d = static_cast<std::size_t>(delay * kWaveRate);
    std::vector<double> line(d, 0.0);
    for (std::size_t i = 0; i < room.size(); ++i) {
      const double buffered = line[i % d];
      const double x = room[i];
      const double v = x + 0.7 * buffered;
      line[i % d] = v;
      room[i] = static_cast<float>(buffered - 0.7 * v);
    }
  }
  for (std::size_t i = 0; i < samples.size(); ++i) samples[i] += static_cast<float>(wet * room[i]);
}

void Put16(std::vector<unsigned char>& out, unsigned value) {
  // Low byte first, as WAV requires; bits above 16 are dropped.
  out.push_back(static_cast<unsigned char>(value));
  out.push_back(static_cast<unsigned char>(value >> 8));
}

void Put32(std::vector<unsigned char>& out, std::uint32_t value) {
  Put16(out, value & 0xFFFF);
  Put16(out, value >> 16);
}

}  // namespace

TSamples TurnClick(double hertz) {
  TSamples out = Silence(0.095);
  // The whole-number part of the pitch shifts the seed, so 659.26 and 987.77 get different but
  // repeatable noise.
  TNoise noise(0x5EEDu + static_cast<std::uint32_t>(hertz));
  double mallet = 0;
  for (std::size_t i = 0; i < out.size(); ++i) {
    const double t = Time(i);
    // The bar's modes: the fundamental rings longest; the higher ones give the wooden "tock".
    const double bar = std::exp(-t / 0.026) * std::sin(kTwoPi * hertz * t) +
                       0.32 * std::exp(-t / 0.009) * std::sin(kTwoPi * hertz * 3.93 * t) +
                       0.08 * std::exp(-t / 0.0035) * std::sin(kTwoPi * hertz * 9.2 * t);
    // The mallet's contact: a puff of softened noise.
    mallet += 0.35 * (noise.Next() - mallet);
    const double contact = 0.22 * std::exp(-t / 0.0014) * mallet;
    // Rises from 0 at the first sample, so the noise cannot start with a step.
    const double onset = 1 - std::exp(-t / 0.0004);
    out[i] = static_cast<float>(onset * (bar + contact));
  }
  Finish(out, 0.5, 0.015);
  return out;
}

TSamples HoverTick() {
  TSamples out = Silence(0.030);
  TNoise noise(0x71C4u);
  double soft = 0;
  for (std::size_t i = 0; i < out.size(); ++i) {
    const double t = Time(i);
    // A one-pole low-pass; 0.2 softens the noise more than the 0.35 in TurnClick.
    soft += 0.2 * (noise.Next() - soft);
    const double tone = 0.75 * std::sin(kTwoPi * 1900 * t) + 0.25 * std::sin(kTwoPi * 2850 * t);
    const double onset = 1 - std::exp(-t / 0.0005);
    out[i] = static_cast<float>(onset * std::exp(-t / 0.0055) * (tone + 0.15 * soft));
  }
  Finish(out, 0.12, 0.010);
  return out;
}

TSamples Fanfare() {
  TSamples out = Silence(2.2);
  const double g4 = 392.00, c5 = 523.25, e5 = 659.26, g5 = 783.99, c6 = 1046.50;
  // A rising call, a turn, and the held chord.
  AddBrass(out, 0.00, 0.10, g4, 0.55);
  AddBrass(out, 0.12, 0.10, c5, 0.60);
  AddBrass(out, 0.24, 0.10, e5, 0.62);
  AddBrass(out, 0.36, 0.30, g5, 0.66);
  AddBrass(out, 0.72, 0.09, e5, 0.55);
  // The chord is held until 1.79 s; its release would outlast the 2.2 s buffer, so the closing
  // fade covers the cut.
  AddBrass(out, 0.84, 0.95, c6, 0.62);
  AddBrass(out, 0.84, 0.95, g5, 0.42);
  AddBrass(out, 0.84, 0.95, e5, 0.38);
  AddBrass(out, 0.84, 0.95, c5, 0.36);
  AddBrass(out, 0.84, 0.95, 261.63, 0.30);
  AddBrass(out, 0.84, 0.95, 130.81, 0.22);
  // Glitter falling over the chord.
  AddBell(out, 0.86, 2093.0, 0.10);
  AddBell(out, 0.95, 1568.0, 0.09);
  AddBell(out, 1.04, 1318.5, 0.08);
  AddBell(out, 1.13, 1046.5, 0.08);
  // Needs the complete mix, since notes added later would get no reverb.
  AddRoom(out, 0.22);
  // Round off the loudest peaks rather than let them clip.
  float loudest = 0;
  for (float s : out) loudest = std::max(loudest, std::abs(s));
  // The loudest sample becomes tanh(1.4), about 0.89, and one half as loud about 0.60, so quieter
  // parts gain relative to the peaks.
  for (float& s : out) s = static_cast<float>(std::tanh(1.4 * s / loudest));
  Finish(out, 0.7, 0.12);
  return out;
}

std::vector<unsigned char> WriteWav(const TSamples& samples) {
  const auto dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
  std::vector<unsigned char> out = {'R', 'I', 'F', 'F'};
  // The RIFF size leaves out its own first 8 bytes: a 44-byte header less 8 is 36.
  Put32(out, 36 + dataBytes);
  out.insert(out.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
  Put32(out, 16);
  Put16(out, 1);  // PCM
  Put16(out, 1);  // mono
  Put32(out, kWaveRate);
  // Bytes per second, then bytes per frame and bits per sample; these must agree with the 16-bit
  // mono data.
  Put32(out, kWaveRate * 2);
  Put16(out, 2);
  Put16(out, 16);
  out.insert(out.end(), {'d', 'a', 't', 'a'});
  Put32(out, dataBytes);
  for (float s : samples) {
    // Clamping keeps out-of-range samples from wrapping to the opposite sign; the scale maps -1 to
    // -32767.
    const long value = std::lround(std::clamp(static_cast<double>(s), -1.0, 1.0) * 32767.0);
    Put16(out, static_cast<unsigned>(static_cast<std::uint16_t>(static_cast<std::int16_t>(value))));
  }
  return out;
}

}  // namespace gensounds
