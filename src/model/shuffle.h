#pragma once
// The shuffle and its quality measures. TBoard::Shuffle runs ShuffleBoard; the
// step-by-step form does every turn and every count the slow, obvious way and is
// kept to check the quick one against.
class TBoard;

// The strictness k of the overload tests: RNDCOEFICIENT, or the neutral 9 when
// the setting is missing, zero or negative.
int ShuffleStrictness();
// The largest share (percent) one value may take of a line of n tiles before the
// line counts as overloaded: (100 / n) * (9 / k), truncated, at most 50.
int OverloadThreshold(int lineLength);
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
int ShuffleBoard(TBoard& board, int maxPasses, TRotorPick pick = TRotorPick::Single);
int ShuffleBoard(TBoard& board);
// The same shuffle, turn by turn through the rotors with every measure recounted,
// picking by Redraw: the same random draws and result as ShuffleBoard with Redraw,
// the same distribution as with Single.
int ShuffleBoardStepwise(TBoard& board, int maxPasses);
int ShuffleBoardStepwise(TBoard& board);
