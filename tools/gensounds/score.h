#pragma once
// The plain-text scores the game's music is written in, and the notes they stand for.
//
// A score names its tempo and metre, a chord progression bar by bar, and parts. A part either
// spells out its notes or accompanies the chords in a style (held chords, arpeggio, struck chords,
// bass line, drum patterns). data/music/*.txt are the scores; the format is described there.

#include <stdexcept>
#include <string>
#include <vector>

namespace gensounds {

constexpr int kTicksPerBeat = 480;  // a beat is a quarter note

struct TNote {
  int Tick = 0;
  int Length = 0;
  int Pitch = 0;
  int Velocity = 0;
};

struct TPart {
  std::string Name;
  int Channel = 0;   // 0-based; 9 is the percussion channel
  int Program = -1;  // 0-based General MIDI program; none for percussion
  int Volume = 100;
  int Pan = 64;
  int Reverb = 40;
  int Chorus = 0;
  std::vector<TNote> Notes;
};

struct TSong {
  std::string Title;
  double Tempo = 120;  // beats a minute
  int MeterBeats = 4;
  int MeterUnit = 4;
  bool HasKey = false;
  int KeySharps = 0;  // negative for flats
  bool KeyMinor = false;
  int BarTicks = 4 * kTicksPerBeat;
  int LengthTicks = 0;  // the song ends here, at a bar line, where it can start again
  std::vector<TPart> Parts;

  double Seconds() const { return LengthTicks / static_cast<double>(kTicksPerBeat) * 60.0 / Tempo; }
};

// A mistake in a score; what() reads "name:line: what is wrong".
class TScoreError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Reads a score; name is used in error messages.
TSong ReadScore(const std::string& text, const std::string& name);

// A note name such as "c4" (middle C, 60), "f#3", "bb2"; -1 when it is not one.
int PitchFromName(const std::string& name);

}  // namespace gensounds
