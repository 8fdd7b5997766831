#pragma once
// Reading the playing time of a Standard MIDI File.

#include <bitset>
#include <cstddef>
#include <optional>

// Seconds from the start of the song to its end: the latest end-of-track of all tracks, through
// every tempo change. Nothing when the data is not a well-formed format 0 or 1 file (format 2 holds
// independent patterns and has no single playing time).
std::optional<double> MidiFileSeconds(const unsigned char* data, std::size_t size);

// The instruments a song asks for by General MIDI program number: melodic ones (any bank) and drum
// kits (channel 10). Program 0 of each is always in, the instrument of a channel no program change
// reaches.
struct TMidiPrograms {
  std::bitset<128> Melodic;
  std::bitset<128> Drums;

  bool Covers(const TMidiPrograms& other) const {
    return (other.Melodic & ~Melodic).none() && (other.Drums & ~Drums).none();
  }
  TMidiPrograms& operator|=(const TMidiPrograms& other) {
    Melodic |= other.Melodic;
    Drums |= other.Drums;
    return *this;
  }
};

// What one reading of a well-formed format 0 or 1 file tells: its playing time, as
// MidiFileSeconds, and the programs it asks for.
struct TMidiFacts {
  double Seconds = 0;
  TMidiPrograms Programs;
};
std::optional<TMidiFacts> MidiFileFacts(const unsigned char* data, std::size_t size);
