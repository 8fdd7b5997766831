/*
 * Parses a text score and expands it into timed notes. ReadLines collects settings, chord tokens
 * and part sources from the whole text; BuildChords then lays the chords end to end and sets the
 * song length; BuildPart turns each part into notes, either written out or generated from a style.
 * The stages must run in that order, because the later ones read the bar length, the chords and
 * the song length from shared fields. Without chords, a part written as notes sets the length for
 * the parts built after it. Errors in the score are thrown as TScoreError with the source name and
 * line.
 */
#include "score.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <map>
#include <optional>
#include <sstream>

namespace gensounds {
namespace {

// A word of music or a lone "|". The line number travels with it because chords and notes are only
// checked after the whole text is read.
struct TToken {
  std::string Text;
  int Line = 0;
};

// A chord of the progression: pitch classes relative to the root, over a bass note.
struct TChord {
  // Root and Bass are pitch classes from 0 to 11. The bass may be a note outside the chord, as in
  // a slash chord.
  int Root = 0;
  int Bass = 0;
  // Semitones above the root, ascending; a ninth is 14, so values can exceed an octave.
  std::vector<int> Intervals;
  // Start is inclusive and End exclusive, in ticks from the start of the song.
  int Start = 0;
  int End = 0;
};

// None marks a part whose notes are written out.
enum class TStyleKind { None, Hold, Arp, Comp, Bass, Drums };

struct TDrumLine {
  int Pitch = 0;
  std::string Pattern;
  std::vector<int> Bars;  // bars (1-based) the line replaces the regular hits in; empty for a hit
};

// A part's settings as read, next to the TPart that the build stage fills and Read finally moves
// into the song.
struct TPartSource {
  TPart Part;
  int Line = 0;
  bool HasChannel = false;
  int Velocity = 80;
  // The share of a note's length that sounds. Left empty, it lets each builder use its own
  // default: 0.95 for written notes, 1.0 for hold, 0.9 for stepped styles. Drums don't use it.
  std::optional<double> Gate;
  int VoiceCount = 4;
  int VoiceCentre = 60;
  // The range is inclusive and spans at least 12 semitones, which ReadPartSetting enforces.
  // BassNote and Fit depend on that to find each pitch class inside it.
  int RangeLow = 28;
  int RangeHigh = 50;
  TStyleKind Style = TStyleKind::None;
  int StyleLine = 0;
  // In ticks; stays 0 for hold and for written notes, so test it before dividing by it.
  int Step = 0;
  std::string Pattern;
  std::vector<TDrumLine> Drums;
  // Kept apart from Notes so that an empty notes block still counts as one.
  bool HasNotes = false;
  std::vector<TToken> Notes;
};

// Keyed by the exact text after the root name. Keep the intervals ascending: Voice shortens a
// chord from the end and expects to lose the highest tones there.
const std::map<std::string, std::vector<int>>& ChordQualities() {
  static const std::map<std::string, std::vector<int>> qualities = {
      {"", {0, 4, 7}},           {"m", {0, 3, 7}},         {"7", {0, 4, 7, 10}},
      {"maj7", {0, 4, 7, 11}},   {"m7", {0, 3, 7, 10}},    {"6", {0, 4, 7, 9}},
      {"m6", {0, 3, 7, 9}},      {"9", {0, 4, 7, 10, 14}}, {"maj9", {0, 4, 7, 11, 14}},
      {"m9", {0, 3, 7, 10, 14}}, {"add9", {0, 4, 7, 14}},  {"sus2", {0, 2, 7}},
      {"sus4", {0, 5, 7}},       {"7sus4", {0, 5, 7, 10}}, {"dim", {0, 3, 6}},
      {"dim7", {0, 3, 6, 9}},    {"m7b5", {0, 3, 6, 10}},  {"aug", {0, 4, 8}},
  };
  return qualities;
}

int LetterClass(char letter) {
  switch (letter) {
    case 'c':
      return 0;
    case 'd':
      return 2;
    case 'e':
      return 4;
    case 'f':
      return 5;
    case 'g':
      return 7;
    case 'a':
      return 9;
    case 'b':
      return 11;
  }
  return -1;
}

// "C", "F#", "Bb" at the start of text: the pitch class, and how many characters it took.
std::optional<std::pair<int, std::size_t>> ReadPitchClass(const std::string& text) {
  if (text.empty()) return std::nullopt;
  // Either case is accepted here. ParseChord insists on a capital for the root and PitchFromName
  // on a small letter, which keeps chords and notes apart.
  int pc = LetterClass(static_cast<char>(std::tolower(static_cast<unsigned char>(text[0]))));
  if (pc < 0) return std::nullopt;
  std::size_t used = 1;
  if (text.size() > 1 && (text[1] == '#' || text[1] == 'b')) {
    pc += text[1] == '#' ? 1 : -1;
    used = 2;
  }
  // Adding 12 first keeps the remainder from going negative: Cb is 0 - 1, which becomes 11, while
  // B# is 12 and wraps to 0.
  return std::make_pair((pc + 12) % 12, used);
}

// Nine characters at most, so the value fits an int and atoi cannot overflow. A lone minus sign, a
// plus sign or any trailing character gives no value.
std::optional<int> ReadInt(const std::string& text) {
  if (text.empty() || text.size() > 9) return std::nullopt;
  std::size_t i = text[0] == '-' ? 1 : 0;
  if (i == text.size()) return std::nullopt;
  for (std::size_t j = i; j < text.size(); ++j)
    if (!std::isdigit(static_cast<unsigned char>(text[j]))) return std::nullopt;
  return std::atoi(text.c_str());
}

// Good for one Read: the call fills the member fields and moves the parts out of them.
class TScoreReader {
 public:
  TScoreReader(const std::string& text, const std::string& name) : FText(text), FName(name) {}

  TSong Read() {
    ReadLines();
    BuildChords();
    for (std::size_t i = 0; i < FParts.size(); ++i) BuildPart(FParts[i], static_cast<int>(i));
    if (FSong.LengthTicks == 0) Fail(0, "the score has no bars");
    for (TPartSource& source : FParts) FSong.Parts.push_back(std::move(source.Part));
    return FSong;
  }

 private:
  [[noreturn]] void Fail(int line, const std::string& what) const {
    throw TScoreError(FName + ":" + std::to_string(line) + ": " + what);
  }

  int Number(const std::vector<std::string>& words, std::size_t index, int line, int low, int high) const {
    if (index >= words.size()) Fail(line, "'" + words[0] + "' needs a value");
    const std::optional<int> value = ReadInt(words[index]);
    if (!value || *value < low || *value > high)
      Fail(line, "'" + words[0] + "' takes a whole number from " + std::to_string(low) + " to " +
                     std::to_string(high) + ", not '" + words[index] + "'");
    return *value;
  }

  // Numbers are tried first, so "-1" is reported as out of range rather than as an unknown note
  // name.
  int Pitch(const std::string& word, int line) const {
    if (const std::optional<int> number = ReadInt(word)) {
      if (*number < 0 || *number > 127) Fail(line, "note number out of range: " + word);
      return *number;
    }
    const int pitch = PitchFromName(word);
    if (pitch < 0) Fail(line, "not a note: '" + word + "'");
    return pitch;
  }

  // Beats as "2", "1/2", "3/2" or "1.5", in ticks; they must fall on whole ticks.
  int Ticks(const std::string& text, int line) const {
    // The length is kept as an exact fraction until the end. "3/2" is 3 over 2, and "1.5" is read
    // as the digits 15 over 10.
    std::int64_t num = 0, den = 1;
    const std::size_t slash = text.find('/');
    const std::size_t dot = text.find('.');
    std::string digits = text;
    if (slash != std::string::npos) {
      const std::optional<int> a = ReadInt(text.substr(0, slash));
      const std::optional<int> b = ReadInt(text.substr(slash + 1));
      if (!a || !b || *a <= 0 || *b <= 0) Fail(line, "not a length in beats: '" + text + "'");
      num = *a;
      den = *b;
    } else if (dot != std::string::npos) {
      const std::string whole = text.substr(0, dot), part = text.substr(dot + 1);
      // The digits on both sides of the point are joined into one integer; ".5" becomes "05",
      // which is 5 over 10.
      const std::optional<int> a = ReadInt((whole.empty() ? "0" : whole) + part);
      if (!a || part.empty() || part.size() > 4 || *a <= 0)
        Fail(line, "not a length in beats: '" + text + "'");
      num = *a;
      for (std::size_t i = 0; i < part.size(); ++i) den *= 10;
    } else {
      const std::optional<int> a = ReadInt(text);
      if (!a || *a <= 0 || *a > 1000) Fail(line, "not a length in beats: '" + text + "'");
      num = *a;
    }
    // Rounding here would let the lengths in a bar add up to slightly more or less than the bar,
    // and the bar checks compare ticks exactly.
    if ((num * kTicksPerBeat) % den != 0) Fail(line, "a length of " + text + " beats is too fine");
    return static_cast<int>(num * kTicksPerBeat / den);
  }

  // A small state machine over lines. The top level opens chords or part blocks, a part opens a
  // notes block, and 'end' goes back one level. Nothing is turned into ticks relative to a bar
  // here, so the meter line may come after the chords and parts.
  void ReadLines() {
    std::istringstream lines(FText);
    std::string raw;
    int line = 0;
    enum class TBlock { Top, Chords, Part, Notes } block = TBlock::Top;
    while (std::getline(lines, raw)) {
      ++line;
      if (const std::size_t hash = raw.find('#'); hash != std::string::npos) {
        // '#' also sharpens notes (f#4, F#m7): a comment starts at a '#' that follows a space.
        std::size_t at = hash;
        // Step from one '#' to the next until one starts the line or follows white space; the
        // others belong to note names.
        while (at != std::string::npos && at > 0 && !std::isspace(static_cast<unsigned char>(raw[at - 1])))
          at = raw.find('#', at + 1);
        if (at != std::string::npos) raw.erase(at);
      }
      std::istringstream wordStream(raw);
      std::vector<std::string> words;
      for (std::string word; wordStream >> word;) words.push_back(word);
      if (words.empty()) continue;
      const std::string& key = words[0];

      // This comes before the keyword tests, so words such as "title" or "tempo" inside these
      // blocks are taken as music. Only 'end' alone on its line closes them.
      if (block == TBlock::Chords || block == TBlock::Notes) {
        if (key == "end" && words.size() == 1) {
          block = block == TBlock::Chords ? TBlock::Top : TBlock::Part;
          continue;
        }
        std::vector<TToken>& into = block == TBlock::Chords ? FChordTokens : FParts.back().Notes;
        for (const std::string& word : words) SplitBarLines(word, line, into);
        continue;
      }

      if (block == TBlock::Top) {
        if (key == "title") {
          // Taken from the raw line rather than from the words, so that spacing inside the title
          // survives.
          FSong.Title = raw.substr(raw.find("title") + 5);
          FSong.Title.erase(0, FSong.Title.find_first_not_of(" \t"));
          // The '\r' goes too, for text with Windows line endings. If nothing but blanks was left,
          // npos + 1 wraps to 0 and the title becomes empty.
          FSong.Title.erase(FSong.Title.find_last_not_of(" \t\r") + 1);
        } else if (key == "tempo") {
          FSong.Tempo = Number(words, 1, line, 20, 300);
        } else if (key == "meter") {
          ReadMeter(words, line);
        } else if (key == "key") {
          ReadKey(words, line);
        } else if (key == "chords") {
          if (!FChordTokens.empty()) Fail(line, "a second chord progression");
          block = TBlock::Chords;
        } else if (key == "part") {
          if (words.size() != 2) Fail(line, "'part' takes a name");
          FParts.push_back({});
          FParts.back().Part.Name = words[1];
          FParts.back().Line = line;
          block = TBlock::Part;
        } else {
          Fail(line, "unknown word '" + key + "'");
        }
        continue;
      }

      // Fetched afresh for each line, because adding a part can move the vector's elements.
      TPartSource& part = FParts.back();
      if (key == "end") {
        // The channel is the one setting without a usable default; the error points to the line
        // that opened the part.
        if (!part.HasChannel) Fail(part.Line, "part " + part.Part.Name + " has no channel");
        block = TBlock::Top;
      } else if (key == "notes") {
        part.HasNotes = true;
        block = TBlock::Notes;
      } else {
        ReadPartSetting(part, words, line);
      }
    }
    if (block != TBlock::Top) Fail(line, "the score ends inside a block: 'end' is missing");
  }

  // Cuts a word at its bar lines and keeps each as its own token, so "C|F" gives "C", "|", "F".
  // The loop runs one past the end to flush the last piece.
  static void SplitBarLines(const std::string& word, int line, std::vector<TToken>& into) {
    std::size_t start = 0;
    for (std::size_t i = 0; i <= word.size(); ++i) {
      if (i == word.size() || word[i] == '|') {
        if (i > start) into.push_back({word.substr(start, i - start), line});
        if (i < word.size()) into.push_back({"|", line});
        start = i + 1;
      }
    }
  }

  void ReadMeter(const std::vector<std::string>& words, int line) {
    const std::size_t slash = words.size() == 2 ? words[1].find('/') : std::string::npos;
    const std::optional<int> beats =
        slash == std::string::npos ? std::nullopt : ReadInt(words[1].substr(0, slash));
    const std::optional<int> unit =
        slash == std::string::npos ? std::nullopt : ReadInt(words[1].substr(slash + 1));
    // The unit must be a power of two, since the MIDI writer stores its logarithm.
    if (!beats || !unit || *beats < 1 || *beats > 16 || (*unit != 2 && *unit != 4 && *unit != 8))
      Fail(line, "'meter' takes a time signature such as 4/4 or 6/8");
    FSong.MeterBeats = *beats;
    FSong.MeterUnit = *unit;
    // A beat in ticks is a quarter note whatever the meter, so 6/8 gives 6 * 4 / 8 = 3 beats a
    // bar. Multiplying first keeps the division from losing a fraction.
    FSong.BarTicks = *beats * kTicksPerBeat * 4 / *unit;
  }

  // Sharps count up and flats count down; a tonic that would need more than seven is not in the
  // tables. Without a mode the key is major. The key is only recorded: it does not alter pitches,
  // so accidentals must be written on the notes.
  void ReadKey(const std::vector<std::string>& words, int line) {
    static const std::map<std::string, int> major = {
        {"C", 0},  {"G", 1},   {"D", 2},   {"A", 3},   {"E", 4},   {"B", 5},   {"F#", 6}, {"C#", 7},
        {"F", -1}, {"Bb", -2}, {"Eb", -3}, {"Ab", -4}, {"Db", -5}, {"Gb", -6}, {"Cb", -7}};
    static const std::map<std::string, int> minor = {
        {"A", 0},  {"E", 1},  {"B", 2},  {"F#", 3}, {"C#", 4},  {"G#", 5},  {"D#", 6}, {"A#", 7},
        {"D", -1}, {"G", -2}, {"C", -3}, {"F", -4}, {"Bb", -5}, {"Eb", -6}, {"Ab", -7}};
    const bool isMinor = words.size() == 3 && words[2] == "minor";
    if (words.size() < 2 || words.size() > 3 || (words.size() == 3 && !isMinor && words[2] != "major"))
      Fail(line, "'key' takes a tonic and 'major' or 'minor'");
    const auto& table = isMinor ? minor : major;
    const auto found = table.find(words[1]);
    if (found == table.end()) Fail(line, "not a key: " + words[1]);
    FSong.HasKey = true;
    FSong.KeySharps = found->second;
    FSong.KeyMinor = isMinor;
  }

  // Spaces and bar lines in a pattern are only for the reader of the score: "x.x. | x..." becomes
  // "x.x.x...".
  std::string JoinPattern(const std::vector<std::string>& words, std::size_t from, int line) const {
    std::string pattern;
    for (std::size_t i = from; i < words.size(); ++i)
      for (char c : words[i])
        if (c != '|') pattern += c;
    if (pattern.empty()) Fail(line, "'" + words[0] + "' needs a pattern");
    return pattern;
  }

  // A repeated setting replaces the earlier value, except hit and fill, which add a drum line each
  // time.
  void ReadPartSetting(TPartSource& part, const std::vector<std::string>& words, int line) {
    const std::string& key = words[0];
    if (key == "program") {
      // Programs and channels count from 1 in the score and from 0 in the song.
      part.Part.Program = Number(words, 1, line, 1, 128) - 1;
    } else if (key == "channel") {
      part.Part.Channel = Number(words, 1, line, 1, 16) - 1;
      part.HasChannel = true;
    } else if (key == "volume") {
      part.Part.Volume = Number(words, 1, line, 0, 127);
    } else if (key == "pan") {
      part.Part.Pan = Number(words, 1, line, 0, 127);
    } else if (key == "reverb") {
      part.Part.Reverb = Number(words, 1, line, 0, 127);
    } else if (key == "chorus") {
      part.Part.Chorus = Number(words, 1, line, 0, 127);
    } else if (key == "velocity") {
      part.Velocity = Number(words, 1, line, 1, 127);
    } else if (key == "gate") {
      part.Gate = Number(words, 1, line, 10, 100) / 100.0;
    } else if (key == "voicing") {
      part.VoiceCount = Number(words, 1, line, 1, 6);
      if (words.size() != 3) Fail(line, "'voicing' takes a number of voices and a centre note");
      part.VoiceCentre = Pitch(words[2], line);
    } else if (key == "range") {
      if (words.size() != 3) Fail(line, "'range' takes a lowest and a highest note");
      part.RangeLow = Pitch(words[1], line);
      part.RangeHigh = Pitch(words[2], line);
      // Twelve semitones guarantee that each pitch class occurs within the range at least once.
      if (part.RangeHigh - part.RangeLow < 12) Fail(line, "a range needs at least an octave");
    } else if (key == "style") {
      ReadStyle(part, words, line);
    } else if (key == "hit" || key == "fill") {
      TDrumLine drum;
      std::size_t at = 1;
      if (key == "fill") {
        if (words.size() < 2) Fail(line, "'fill' takes bars, a note and a pattern");
        // The bars are one word with commas, such as "4,8". An entry that is empty or below 1 is
        // an error, so a fill has at least one bar and an empty list reliably means a regular hit.
        std::istringstream list(words[1]);
        for (std::string bar; std::getline(list, bar, ',');) {
          const std::optional<int> number = ReadInt(bar);
          if (!number || *number < 1) Fail(line, "not a bar number: '" + bar + "'");
          drum.Bars.push_back(*number);
        }
        at = 2;
      }
      if (words.size() < at + 2) Fail(line, "'" + key + "' takes a note and a pattern");
      drum.Pitch = Pitch(words[at], line);
      drum.Pattern = JoinPattern(words, at + 1, line);
      if (drum.Pattern.find_first_not_of("xXo.") != std::string::npos)
        Fail(line, "a drum pattern holds only x (hit), X (accent), o (soft) and . (nothing)");
      part.Drums.push_back(drum);
    } else {
      Fail(line, "unknown part setting '" + key + "'");
    }
  }

  // Each style comes with the characters its pattern may hold. In the stepped styles '.' lets the
  // current notes ring on and '-' silences them; BuildSteps gives the other symbols their meaning.
  void ReadStyle(TPartSource& part, const std::vector<std::string>& words, int line) {
    static const std::map<std::string, std::pair<TStyleKind, const char*>> styles = {
        {"hold", {TStyleKind::Hold, ""}},
        {"arp", {TStyleKind::Arp, "123456789.-"}},
        {"comp", {TStyleKind::Comp, "xX.-"}},
        {"bass", {TStyleKind::Bass, "R3578A.-"}},
        {"drums", {TStyleKind::Drums, ""}}};
    const auto found = words.size() > 1 ? styles.find(words[1]) : styles.end();
    if (found == styles.end()) Fail(line, "'style' takes hold, arp, comp, bass or drums");
    part.Style = found->second.first;
    part.StyleLine = line;
    // Hold follows the chords alone and needs neither step nor pattern. Drums need a step but take
    // their patterns from the hit and fill lines.
    if (part.Style == TStyleKind::Hold) return;
    if (words.size() < 3) Fail(line, "style " + words[1] + " needs a step length in beats");
    part.Step = Ticks(words[2], line);
    if (part.Style == TStyleKind::Drums) return;
    part.Pattern = JoinPattern(words, 3, line);
    if (part.Pattern.find_first_not_of(found->second.second) != std::string::npos)
      Fail(line, "a " + words[1] + " pattern holds only the characters " + found->second.second);
  }

  // Splits tokens at bar lines; empty bars (around leading or doubled bar lines) are dropped.
  static std::vector<std::vector<TToken>> Bars(const std::vector<TToken>& tokens) {
    // Starting with one open bar gives the first token a place to go. A bar line opens another
    // only when the current one has content, and a last empty one is removed, so no tokens means
    // no bars.
    std::vector<std::vector<TToken>> bars(1);
    for (const TToken& token : tokens) {
      if (token.Text == "|") {
        if (!bars.back().empty()) bars.emplace_back();
      } else {
        bars.back().push_back(token);
      }
    }
    if (bars.back().empty()) bars.pop_back();
    return bars;
  }

  // Splits "F#m7/C#" into root 6, quality "m7" and bass 1. The quality must match the table
  // exactly, and the bass name must use up all the text after the slash.
  TChord ParseChord(const std::string& symbol, int line) const {
    const std::size_t slash = symbol.find('/');
    // Without a slash the position is npos and the whole symbol is the body.
    const std::string body = symbol.substr(0, slash);
    const auto root = std::isupper(static_cast<unsigned char>(body.empty() ? 'x' : body[0]))
                          ? ReadPitchClass(body)
                          : std::nullopt;
    if (!root) Fail(line, "not a chord: '" + symbol + "' (chords start with a capital letter)");
    const auto quality = ChordQualities().find(body.substr(root->second));
    if (quality == ChordQualities().end()) Fail(line, "unknown chord quality in '" + symbol + "'");
    TChord chord;
    chord.Root = root->first;
    chord.Bass = root->first;
    chord.Intervals = quality->second;
    if (slash != std::string::npos) {
      const std::string bassName = symbol.substr(slash + 1);
      const auto bass = ReadPitchClass(bassName);
      if (!bass || bass->second != bassName.size()) Fail(line, "not a bass note: '" + symbol + "'");
      chord.Bass = bass->first;
    }
    return chord;
  }

  // Chords with a length keep it and the others share what is left of the bar equally. In 4/4,
  // "C:3 G" gives C three beats and G one, while "C G" gives two each.
  void BuildChords() {
    int tick = 0;
    for (const std::vector<TToken>& bar : Bars(FChordTokens)) {
      int given = 0, open = 0;
      std::vector<std::pair<TChord, int>> spans;
      for (const TToken& token : bar) {
        const std::size_t colon = token.Text.find(':');
        // Ticks accepts only lengths above zero, so 0 can mark a chord with no length of its own.
        const int length = colon == std::string::npos ? 0 : Ticks(token.Text.substr(colon + 1), token.Line);
        spans.emplace_back(ParseChord(token.Text.substr(0, colon), token.Line), length);
        given += length;
        open += length == 0;
      }
      const int left = FSong.BarTicks - given;
      // The bar must come out exact: no overrun, nothing left over when all lengths are given, and
      // an even share of at least one tick for each chord without one.
      if (left < 0 || (open == 0 && left != 0) || (open > 0 && (left == 0 || left % open != 0)))
        Fail(bar.front().Line,
             "the chords of bar " + std::to_string(tick / FSong.BarTicks + 1) + " do not fill the bar");
      // Each chord starts where the last one ended, so the list is in order without gaps, as
      // ChordAt needs. The division is reached only for a chord without a length, when open is
      // above zero.
      for (auto& [chord, length] : spans) {
        chord.Start = tick;
        tick += length ? length : left / open;
        chord.End = tick;
        FChords.push_back(chord);
      }
    }
    FSong.LengthTicks = tick;
  }

  // ---- Turning parts into notes ---------------------------------------------------------------

  // Small, fixed variations of loudness, the same on every run, so the parts do not sound mechanical.
  struct TJitter {
    std::uint32_t State;
    // A linear congruential generator in wrapping 32-bit arithmetic. The result uses the upper
    // half of the state, as the low bits of such generators repeat quickly, and lies between -3
    // and 3.
    int Next() {
      State = State * 1664525u + 1013904223u;
      return static_cast<int>((State >> 16) % 7) - 3;
    }
  };

  // Each call draws from the jitter, so adding or removing a note changes the loudness of the
  // part's later notes. The first tick of a bar gains 8, other beats 4. A base of 80 with accent
  // 14 on a bar start gives 102, give or take 3.
  int Velocity(const TPartSource& part, TJitter& jitter, int tick, int accent) const {
    int velocity = part.Velocity + accent + jitter.Next();
    if (tick % FSong.BarTicks == 0)
      velocity += 8;
    else if (tick % kTicksPerBeat == 0)
      velocity += 4;
    // A note-on with velocity 0 means note off in MIDI, hence the lower bound of 1.
    return std::clamp(velocity, 1, 127);
  }

  // The gate shortens a note but leaves at least 30 ticks, unless the full length is shorter
  // still. At gate 0.5, a raw length of 40 gives 20, raised to 30; a raw length of 20 gives 10,
  // raised to 30 and cut back to 20.
  static void Add(TPart& part, int tick, int rawLength, double gate, int pitch, int velocity) {
    const int length = std::max(30, static_cast<int>(std::lround(rawLength * gate)));
    part.Notes.push_back({tick, std::min(length, rawLength), pitch, velocity});
  }

  void BuildPart(TPartSource& source, int index) {
    // Seeded from the part's position, so parts vary differently, yet a score gives the same
    // result on each run. Reordering the parts changes their velocities.
    TJitter jitter{2463534242u + static_cast<std::uint32_t>(index) * 977u};
    const bool chordStyle = source.Style != TStyleKind::None && source.Style != TStyleKind::Drums;
    // Equal means both or neither: a part must have exactly one source of notes.
    if (source.HasNotes == (source.Style != TStyleKind::None))
      Fail(source.Line, "part " + source.Part.Name + " needs either notes or a style");
    if (chordStyle && FChords.empty())
      Fail(source.StyleLine, "part " + source.Part.Name + " accompanies chords, but the score has none");
    // The stepped and drum builders lay a whole number of steps in each bar and divide by this
    // value. Hold and written notes have step 0 and skip the test.
    if (source.Step && FSong.BarTicks % source.Step != 0)
      Fail(source.StyleLine, "the step of part " + source.Part.Name + " does not divide the bar");
    if (source.Style == TStyleKind::Drums && source.Drums.empty())
      Fail(source.StyleLine, "part " + source.Part.Name + " has drums but no hits");

    switch (source.Style) {
      case TStyleKind::None:
        BuildNotes(source, jitter);
        break;
      case TStyleKind::Hold:
        BuildHold(source, jitter);
        break;
      case TStyleKind::Drums:
        BuildDrums(source, jitter);
        break;
      default:
        BuildSteps(source, jitter);
        break;
    }
    // BuildHold adds notes in the order they end, and BuildDrums goes line by line through a bar,
    // so start order has to be restored here.
    std::stable_sort(source.Part.Notes.begin(), source.Part.Notes.end(),
                     [](const TNote& a, const TNote& b) { return a.Tick < b.Tick; });
  }

  // Notes are collected first and passed to Add only at the end, because a tie can still lengthen
  // one. The gate then applies to the whole tied length, not to each piece.
  void BuildNotes(TPartSource& source, TJitter& jitter) {
    const double gate = source.Gate.value_or(0.95);
    struct TOpen {
      int Tick, Length, Pitch, Velocity;
      bool Tied;
    };
    std::vector<TOpen> notes;
    int tick = 0;
    // A length stays in force until another is given, across rests and bar lines too. In "c4:1/2
    // d4 e4:1" the first two last half a beat each.
    int length = kTicksPerBeat;
    const std::vector<std::vector<TToken>> bars = Bars(source.Notes);
    for (std::size_t b = 0; b < bars.size(); ++b) {
      const int barStart = tick;
      for (const TToken& token : bars[b]) {
        std::string text = token.Text;
        bool tied = false, accent = false;
        // The tie and accent marks may stand in either order, but after the length, as in
        // "c4:1/2~!". They are removed before the length is parsed.
        while (!text.empty() && (text.back() == '~' || text.back() == '!')) {
          (text.back() == '~' ? tied : accent) = true;
          text.pop_back();
        }
        const std::size_t colon = text.find(':');
        if (colon != std::string::npos) length = Ticks(text.substr(colon + 1), token.Line);
        const std::string head = text.substr(0, colon);
        if (head != "r") {
          std::istringstream chord(head);
          for (std::string name; std::getline(chord, name, '+');) {
            const int pitch = Pitch(name, token.Line);
            // A tie takes effect when the same pitch returns exactly where the tied note ends.
            // That note is lengthened and keeps its velocity; otherwise a new note starts. Tones
            // of a "+" chord are matched one by one, so some can hold while others move.
            auto held = std::find_if(notes.begin(), notes.end(), [&](const TOpen& n) {
              return n.Tied && n.Pitch == pitch && n.Tick + n.Length == tick;
            });
            if (held != notes.end()) {
              held->Length += length;
              // Taking over this token's mark lets ties run on through several notes; without the
              // mark the note ends here.
              held->Tied = tied;
            } else {
              notes.push_back({tick, length, pitch, Velocity(source, jitter, tick, accent ? 14 : 0), tied});
            }
          }
        }
        tick += length;
      }
      if (tick - barStart != FSong.BarTicks)
        Fail(bars[b].front().Line, "bar " + std::to_string(b + 1) + " of part " + source.Part.Name + " has " +
                                       Beats(tick - barStart) + " beats, not " + Beats(FSong.BarTicks));
    }
    // Only a score without chords reaches the assignment, and only while no part has set a length
    // yet. The other written parts must then match it.
    if (FChords.empty() && FSong.LengthTicks == 0) FSong.LengthTicks = tick;
    if (tick != FSong.LengthTicks)
      Fail(source.Line, "part " + source.Part.Name + " lasts " + std::to_string(tick / FSong.BarTicks) +
                            " bars, the song " + std::to_string(FSong.LengthTicks / FSong.BarTicks));
    for (const TOpen& n : notes) Add(source.Part, n.Tick, n.Length, gate, n.Pitch, n.Velocity);
  }

  // A stream prints 3.5 where std::to_string would print 3.500000.
  static std::string Beats(int ticks) {
    std::ostringstream out;
    out << ticks / static_cast<double>(kTicksPerBeat);
    return out.str();
  }

  // The chord's tones for a number of voices around a centre note, moving as little as possible
  // from the previous voicing.
  static std::vector<int> Voice(const TChord& chord, int count, int centre,
                                const std::vector<int>& previous) {
    std::vector<int> tones = chord.Intervals;
    auto drop = [&](int interval) {
      if (static_cast<int>(tones.size()) > count)
        if (auto at = std::find(tones.begin(), tones.end(), interval); at != tones.end()) tones.erase(at);
    };
    // Each drop acts only while there are too many tones. With three voices m7 loses its fifth and
    // keeps 0, 3, 10; with two it loses the root as well and keeps 3, 10.
    drop(7);  // the fifth goes first, then the root: the bass has it
    drop(0);
    // If there are still too many, the highest tones go.
    if (static_cast<int>(tones.size()) > count) tones.resize(count);
    // With voices to spare, tones are doubled in this order: a triad in four voices becomes 0, 4,
    // 7, 0.
    for (int doubled : {0, 7, 4, 3})
      if (static_cast<int>(tones.size()) < count &&
          std::find(chord.Intervals.begin(), chord.Intervals.end(), doubled) != chord.Intervals.end())
        tones.push_back(doubled);
    while (static_cast<int>(tones.size()) < count) tones.push_back(tones.front());

    // Every tone may sit in one of the octaves near the centre; the best combination wins.
    std::vector<std::vector<int>> places;
    for (int interval : tones) {
      const int pc = (chord.Root + interval) % 12;
      std::vector<int> options;
      // The window is 24 semitones wide, so each tone has exactly two places. Six voices give at
      // most 64 combinations, few enough to try them all.
      for (int pitch = centre - 9; pitch <= centre + 14; ++pitch)
        if (((pitch % 12) + 12) % 12 == pc) options.push_back(pitch);
      places.push_back(options);
    }
    std::vector<int> best;
    double bestCost = std::numeric_limits<double>::max();
    std::vector<std::size_t> choice(places.size(), 0);
    while (true) {
      std::vector<int> voicing;
      for (std::size_t i = 0; i < places.size(); ++i) voicing.push_back(places[i][choice[i]]);
      std::sort(voicing.begin(), voicing.end());
      // A doubled tone must land in another octave, not on the same key.
      const bool distinct = std::adjacent_find(voicing.begin(), voicing.end()) == voicing.end();
      const int span = voicing.back() - voicing.front();
      // Close position: four voices within an octave, richer chords within a tenth.
      if (distinct && span <= (count > 4 ? 16 : 12)) {
        double mean = 0;
        for (int pitch : voicing) mean += pitch;
        mean /= static_cast<double>(voicing.size());
        // Lower is better. Around centre 60 in three voices, a first C chord takes 55, 60, 64: the
        // span costs 0.3 * 9 = 2.7 and the distance of its mean from the centre about 0.17. For
        // 60, 64, 67 it is 2.1 plus 1.83.
        double cost = 0.3 * span;
        for (std::size_t i = 1; i < voicing.size(); ++i)
          if (voicing[i] - voicing[i - 1] == 1) cost += 6;  // a semitone inside the chord muddies it
        // Both voicings are sorted, so voices are compared from the bottom up. From 55, 60, 64 an
        // F chord goes to 57, 60, 65, a movement of 3. The weaker pull to the centre keeps a long
        // progression from drifting away.
        if (previous.size() == voicing.size()) {
          for (std::size_t i = 0; i < voicing.size(); ++i) cost += std::abs(voicing[i] - previous[i]);
          cost += 0.25 * std::abs(mean - centre);
        } else {
          cost += 0.5 * std::abs(mean - centre);
        }
        if (cost < bestCost) {
          bestCost = cost;
          best = voicing;
        }
      }
      // Counts through the combinations like an odometer: a position that runs out returns to 0
      // and carries to the next. When the carry passes the last position, all have been tried.
      std::size_t i = 0;
      while (i < choice.size() && ++choice[i] == places[i].size()) choice[i++] = 0;
      if (i == choice.size()) break;
    }
    return best;
  }

  // Needs at least one chord, which BuildPart checks for the styles that follow chords. A tick
  // past the end gets the last chord.
  std::size_t ChordAt(int tick) const {
    for (std::size_t i = 0; i < FChords.size(); ++i)
      if (tick < FChords[i].End) return i;
    return FChords.size() - 1;
  }

  // open holds the notes sounding in the current chord and done those that have ended. Each
  // voicing is passed to the next Voice call so that tones tend to stay in place.
  void BuildHold(TPartSource& source, TJitter& jitter) {
    const double gate = source.Gate.value_or(1.0);
    std::vector<int> voicing;
    struct TOpen {
      int Tick, End, Pitch, Velocity;
    };
    std::vector<TOpen> open, done;
    for (const TChord& chord : FChords) {
      voicing = Voice(chord, source.VoiceCount, source.VoiceCentre, voicing);
      std::vector<TOpen> next;
      for (int pitch : voicing) {
        // A tone the chords share is held on rather than struck again.
        auto held = std::find_if(open.begin(), open.end(), [&](const TOpen& n) { return n.Pitch == pitch; });
        if (held != open.end()) {
          held->End = chord.End;
          next.push_back(*held);
          // Removing the carried tones leaves in open just those that stop at the chord change;
          // their End is already the end of the previous chord.
          open.erase(held);
        } else {
          next.push_back({chord.Start, chord.End, pitch, Velocity(source, jitter, chord.Start, 0)});
        }
      }
      done.insert(done.end(), open.begin(), open.end());
      open = next;
    }
    done.insert(done.end(), open.begin(), open.end());
    for (const TOpen& n : done) Add(source.Part, n.Tick, n.End - n.Tick, gate, n.Pitch, n.Velocity);
  }

  // Moves by octaves, so the pitch class stays; the range's minimum width keeps the second loop
  // from passing the upper limit.
  int Fit(int pitch, const TPartSource& source) const {
    while (pitch > source.RangeHigh) pitch -= 12;
    while (pitch < source.RangeLow) pitch += 12;
    return pitch;
  }

  // The chord's bass note in the part's range, as near as may be to the one before.
  int BassNote(const TChord& chord, const TPartSource& source, int near) const {
    // The scan goes upwards and replaces only for a smaller distance, so the lower of two equally
    // near notes wins. With range 28 to 50 and near 42, a C is 6 away at both 36 and 48, and 36 is
    // chosen.
    int best = -1;
    for (int pitch = source.RangeLow; pitch <= source.RangeHigh; ++pitch)
      if (pitch % 12 == chord.Bass && (best < 0 || std::abs(pitch - near) < std::abs(best - near)))
        best = pitch;
    return best;
  }

  std::vector<int> StepPitches(const TPartSource& source, char symbol, std::size_t chordIndex,
                               const std::vector<int>& voicing, int bassNote) const {
    const TChord& chord = FChords[chordIndex];
    switch (source.Style) {
      case TStyleKind::Arp: {
        const int index = symbol - '1';
        const int n = static_cast<int>(voicing.size());
        // Digits beyond the number of voices continue an octave higher. With 55, 60, 64 the digit
        // 5 is index 4: the second voice plus 12, which is 72.
        return {voicing[index % n] + 12 * (index / n)};
      }
      case TStyleKind::Comp:
        return voicing;
      default:
        break;
    }
    // Bass: tones counted from the chord's root, placed just above the bass note.
    const int root = bassNote + (((chord.Root - chord.Bass) % 12) + 12) % 12;
    // Returns the first wanted interval the chord has. This lets '3' find the fourth of a sus4
    // chord, and '7' falls back to the octave in a plain triad.
    auto tone = [&](std::initializer_list<int> wanted, int otherwise) {
      for (int interval : wanted)
        if (std::find(chord.Intervals.begin(), chord.Intervals.end(), interval) != chord.Intervals.end())
          return interval;
      return otherwise;
    };
    switch (symbol) {
      case '3':
        return {Fit(root + tone({4, 3, 5, 2}, 4), source)};
      case '5':
        return {Fit(root + tone({7, 6, 8}, 7), source)};
      case '7':
        return {Fit(root + tone({10, 11, 9}, 12), source)};
      case '8':
        return {bassNote + 12 <= source.RangeHigh ? bassNote + 12 : bassNote};
      case 'A': {
        // A half step towards the next chord's bass note.
        const TChord& next = FChords[(chordIndex + 1) % FChords.size()];
        const int target = BassNote(next, source, bassNote);
        // Approaches from the side the line is coming from: with range 28 to 50, from 36 towards
        // an F at 41 it plays 40.
        return {Fit(target >= bassNote ? target - 1 : target + 1, source)};
      }
      default:
        return {bassNote};
    }
  }

  // Walks the song step by step, keeping the sounding notes until a symbol or a new chord ends
  // them; only then is their length known and Add called.
  void BuildSteps(TPartSource& source, TJitter& jitter) {
    const double gate = source.Gate.value_or(0.9);
    const int steps = FSong.BarTicks / source.Step;
    const int bars = FSong.LengthTicks / FSong.BarTicks;
    std::vector<int> voicing, sounding;
    int soundingSince = 0, soundingVelocity = 0;
    // An index no chord has, so the first step counts as a change and sets the voicing and bass
    // note before they are used.
    std::size_t chordIndex = FChords.size();
    // The first bass note is sought near the lower third of the range: 28 to 50 gives 35.
    int bassNote = (source.RangeLow * 2 + source.RangeHigh) / 3;
    // Struck when a chord changes on a '.' before any symbol has been played.
    char lastSymbol = source.Style == TStyleKind::Comp ? 'x' : source.Style == TStyleKind::Arp ? '1' : 'R';
    auto release = [&](int tick) {
      for (int pitch : sounding)
        Add(source.Part, soundingSince, tick - soundingSince, gate, pitch, soundingVelocity);
      sounding.clear();
    };
    for (int bar = 0; bar < bars; ++bar) {
      for (int step = 0; step < steps; ++step) {
        const int tick = bar * FSong.BarTicks + step * source.Step;
        // Counted from the bar's start, so a short pattern repeats within the bar and begins
        // afresh in the next.
        char symbol = source.Pattern[static_cast<std::size_t>(step) % source.Pattern.size()];
        const std::size_t now = ChordAt(tick);
        const bool changed = now != chordIndex;
        if (changed) {
          chordIndex = now;
          voicing = Voice(FChords[now], source.VoiceCount, source.VoiceCentre, voicing);
          bassNote = BassNote(FChords[now], source, bassNote);
        }
        if (symbol == '.' && !changed) continue;
        // Must come before sounding and soundingSince are replaced, or the old notes would be
        // lost.
        release(tick);
        // Silence wins even over a new chord. Dots after it stay silent until the chord changes,
        // when the last played symbol is struck again.
        if (symbol == '-') continue;
        // A new chord is always struck: a held note must not ring on into it. The bass enters on
        // the chord's own bass note.
        if (symbol == '.') symbol = lastSymbol;
        if (source.Style == TStyleKind::Bass && changed) symbol = 'R';
        lastSymbol = symbol;
        sounding = StepPitches(source, symbol, now, voicing, bassNote);
        soundingSince = tick;
        // One draw for the whole chord, so its tones are equally loud.
        soundingVelocity = Velocity(source, jitter, tick, symbol == 'X' ? 14 : 0);
      }
    }
    // Ends what still rings at the song's end; without it the last notes would be missing.
    release(FSong.LengthTicks);
  }

  // Fills replace the regular hits for a bar as a whole: when any fill names the bar, only the
  // fill lines naming it play, so whatever should continue has to be repeated in a fill.
  void BuildDrums(TPartSource& source, TJitter& jitter) {
    const int steps = FSong.BarTicks / source.Step;
    const int bars = FSong.LengthTicks / FSong.BarTicks;
    for (const TDrumLine& line : source.Drums)
      for (int bar : line.Bars)
        if (bar > bars)
          Fail(source.StyleLine, "a fill names bar " + std::to_string(bar) + " of " + std::to_string(bars));
    for (int bar = 1; bar <= bars; ++bar) {
      const bool filled = std::any_of(source.Drums.begin(), source.Drums.end(), [&](const TDrumLine& line) {
        return std::find(line.Bars.begin(), line.Bars.end(), bar) != line.Bars.end();
      });
      for (const TDrumLine& line : source.Drums) {
        const bool inFill = std::find(line.Bars.begin(), line.Bars.end(), bar) != line.Bars.end();
        if (filled ? !inFill : !line.Bars.empty()) continue;
        for (int step = 0; step < steps; ++step) {
          const char hit = line.Pattern[static_cast<std::size_t>(step) % line.Pattern.size()];
          if (hit == '.') continue;
          // Bars count from 1 in the score and ticks from 0.
          const int tick = (bar - 1) * FSong.BarTicks + step * source.Step;
          const int accent = hit == 'X' ? 16 : hit == 'o' ? -24 : 0;
          // Drum notes last half a step, at least 30 ticks, and go in directly rather than through
          // Add, as no gate applies.
          source.Part.Notes.push_back(
              {tick, std::max(30, source.Step / 2), line.Pitch, Velocity(source, jitter, tick, accent)});
        }
      }
    }
  }

  // References to the caller's strings, which must outlive the reader.
  const std::string& FText;
  const std::string& FName;
  TSong FSong;
  std::vector<TToken> FChordTokens;
  std::vector<TChord> FChords;
  std::vector<TPartSource> FParts;
};

}  // namespace

// Returns -1 for anything that is not a small-letter note name with an octave, or that falls
// outside 0 to 127. An empty name is caught by the first test, before its first character is read.
int PitchFromName(const std::string& name) {
  const auto pc = ReadPitchClass(name);
  if (!pc || !std::islower(static_cast<unsigned char>(name[0]))) return -1;
  const std::optional<int> octave = ReadInt(name.substr(pc->second));
  if (!octave) return -1;
  // The letter's own octave: "cb4" is the B below middle C, "b#3" is middle C.
  int letter = LetterClass(name[0]);
  // Built on the letter rather than the wrapped pitch class: cb4 is 5 * 12 + 0 - 1 = 59, where
  // pitch class 11 would give 71.
  int pitch = (*octave + 1) * 12 + letter + (pc->second == 2 ? (name[1] == '#' ? 1 : -1) : 0);
  return pitch >= 0 && pitch <= 127 ? pitch : -1;
}

// The name appears only in error messages. The reader is a temporary that lives until the call
// returns, so its references to both arguments stay valid.
TSong ReadScore(const std::string& text, const std::string& name) {
  return TScoreReader(text, name).Read();
}

}  // namespace gensounds
