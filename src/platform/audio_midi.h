#pragma once
// Reading the playing time of a Standard MIDI File.

#include <cstddef>
#include <optional>

// Seconds from the start of the song to its end: the latest end-of-track of all tracks, through
// every tempo change. Nothing when the data is not a well-formed format 0 or 1 file (format 2 holds
// independent patterns and has no single playing time).
std::optional<double> MidiFileSeconds(const unsigned char* data, std::size_t size);
