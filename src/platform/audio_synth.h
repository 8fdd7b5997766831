#pragma once
// The synthesiser's settings, one set for the game's live MIDI music and for the build's rendering
// of the shipped songs, so that a rendered song sounds as the synthesiser would play it.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// The level the music is made for: full scale in the game's mixer (six times the synthesiser's own
// default gain).
inline constexpr double kSynthGain = 1.2;

// A song as the synthesiser renders it from silence, with the soundfont at soundFont loaded whole:
// frames stereo frames of interleaved floats; the song plays once and what sounds after its end
// dies away in the remaining frames. Nothing when FluidSynth, the soundfont or the song cannot be
// loaded. Called off the game's audio thread (by the build's song renderer and the tests).
std::optional<std::vector<float>> RenderMidiSong(const std::vector<unsigned char>& midi, int rate,
                                                 std::int64_t frames, const std::string& soundFont);
