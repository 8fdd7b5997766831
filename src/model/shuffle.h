#pragma once
// The shuffle and its quality measures, with the tuning and the random numbers it
// is given. The step-by-step form does every turn and every count the slow, obvious way and is
// kept to check the quick one against.
#include <vector>

class TBoard;
class TBtn;
class TRandom;
enum class TGoal;

// A shuffle gives up after this many passes beyond the first.
inline constexpr int MaxShufflePasses = 12000;

// The data file's two tuning values of the shuffle.
struct TShuffleTuning {
  int Percent = 34;    // RNDPERCENT: the largest share of its own pieces a row may keep
  int Strictness = 9;  // RNDCOEFICIENT: k of the overload tests
  bool operator==(const TShuffleTuning&) const = default;
};

// The strictness k of the overload tests: the tuning's, or the neutral 9 when it is
// missing, zero or negative.
int ShuffleStrictness(const TShuffleTuning& tuning);
// The largest share (percent) one value may take of a line of n tiles before the
// line counts as overloaded: (100 / n) * (9 / k), truncated, at most 50.
int OverloadThreshold(int lineLength, const TShuffleTuning& tuning);
// count of lineLength as a truncated percentage; 0 for an empty line.
int SharePercent(int count, int lineLength);

// How each pass picks its rotor, uniformly among the rotors that hold a ring either
// way. Redraw draws a column and a row until their lattice point has a ring, as
// the first games did (and as codes made then are replayed); Single takes one draw
// among the rings, a dozen times fewer numbers on the sparse kinds.
enum class TRotorPick { Redraw, Single };

// Scrambles the board and returns the number of passes made (0 when no rotor
// holds a tile). Stops at the first pass after which no row or column is
// overloaded and no row keeps more than RNDPERCENT % of its own pieces, or once
// more than maxPasses passes are done.
int ShuffleBoard(TBoard& board, TRandom& random, const TShuffleTuning& tuning,
                 int maxPasses = MaxShufflePasses, TRotorPick pick = TRotorPick::Single);
// The same shuffle, turn by turn through the rotors with every measure recounted,
// picking by Redraw: the same random draws and result as ShuffleBoard with Redraw,
// the same distribution as with Single.
int ShuffleBoardStepwise(TBoard& board, TRandom& random, const TShuffleTuning& tuning,
                         int maxPasses = MaxShufflePasses);

// A value fills more of the row (column) than its threshold allows.
bool RowOverloaded(const TBoard& board, int row, const TShuffleTuning& tuning);
bool ColumnOverloaded(const TBoard& board, int col, const TShuffleTuning& tuning);
// A signed turn for a rotor: 1..n-1 steps (1 for rings shorter than two), backward
// twice as often as forward.
int RandomTurn(const TBtn& rotor, TRandom& random);

// A short shuffle for an easy start: `turns` single steps, each of a rotor whose ring holds
// two tiles or more, drawn at random among the steps that still lead somewhere new. A step
// is refused when it would meet its own reverse, or take its rotor more than half way round,
// across the steps before it of rotors whose rings share no tile with its own (those could
// have been made in any order); and when the board, as the goal sees it, would stand as it
// stood before in this shuffle. Returns the steps made: fewer than asked only when no step
// is left that passes, which takes a board of very few rings.
struct TShuffleStep {
  int Row = 0, Col = 0;  // the rotor's lattice point
  bool Forward = false;
  bool operator==(const TShuffleStep&) const = default;
};
std::vector<TShuffleStep> ShuffleSteps(TBoard& board, TRandom& random, int turns, TGoal goal);
