#include "model/shuffle.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "model/board.h"
#include "model/random.h"

int ShuffleStrictness(const TShuffleTuning& tuning) {
  return tuning.Strictness > 0 ? tuning.Strictness : 9;
}

int OverloadThreshold(int lineLength, const TShuffleTuning& tuning) {
  if (lineLength <= 0) return 50;
  // Evaluated in this order, in floating point, as the tuning values were chosen for it.
  double threshold = (100.0 / lineLength) * (9.0 / ShuffleStrictness(tuning));
  return threshold > 50 ? 50 : static_cast<int>(threshold);
}

int SharePercent(int count, int lineLength) {
  if (lineLength <= 0) return 0;
  return static_cast<int>(static_cast<double>(count) / lineLength * 100.0);
}

bool RowOverloaded(const TBoard& board, int row, const TShuffleTuning& tuning) {
  const int limit = OverloadThreshold(board.Cols, tuning);
  for (int v = 1; v <= board.Rows; ++v) {
    int count = 0;
    for (int c = 1; c <= board.Cols; ++c)
      if (board.TileAt(row, c)->Value == v) ++count;
    if (SharePercent(count, board.Cols) > limit) return true;
  }
  return false;
}

bool ColumnOverloaded(const TBoard& board, int col, const TShuffleTuning& tuning) {
  const int limit = OverloadThreshold(board.Rows, tuning);
  for (int v = 1; v <= board.Rows; ++v) {
    int count = 0;
    for (int r = 1; r <= board.Rows; ++r)
      if (board.TileAt(r, col)->Value == v) ++count;
    if (SharePercent(count, board.Rows) > limit) return true;
  }
  return false;
}

int RandomTurn(const TBtn& rotor, TRandom& random) {
  // A ring of one tile has no real turn; it gets the smallest one, a = 1.
  int a = 1 + random.Below(rotor.Count() - 1);
  return random.Below(3) < 2 ? -a : a;
}

bool HasActiveRotor(const TBoard& board) {
  for (int r = 1; r <= board.Rows; ++r)
    for (int c = 1; c <= board.Cols; ++c)
      if (board.RotorAt(r, c)->Count() > 0) return true;
  return false;
}

namespace {

// Draws lattice points until one has a non-empty ring: column first, then row.
TBtn* PickRotor(const TBoard& board, TRandom& random) {
  for (;;) {
    int c = 1 + random.Below(board.Cols);
    int r = 1 + random.Below(board.Rows);
    TBtn* rotor = board.RotorAt(r, c);
    if (rotor->Count() > 0) return rotor;
  }
}

int BadLines(const TBoard& board, const TShuffleTuning& tuning) {
  int bad = 0;
  for (int r = 1; r <= board.Rows; ++r)
    if (RowOverloaded(board, r, tuning)) ++bad;
  for (int c = 1; c <= board.Cols; ++c)
    if (ColumnOverloaded(board, c, tuning)) ++bad;
  for (int r = 1; r <= board.Rows; ++r)
    if (board.RowScore(r) > tuning.Percent) ++bad;
  return bad;
}

// The board reduced to small integers while it is being mixed. Each cell holds
// the number of the content it carries; each row and column keeps how often
// every value occurs in it, one byte per value packed into a 64-bit word, so a
// piece arriving or leaving changes a line with one addition. A share only
// grows with the count, so each test allows a value up to some count: those
// limits are worked out once per shuffle and stored as a word per line that,
// added to the line's counts, sets the top bit of every byte over its limit.
// The tiles receive their final contents once, at the end.
class TMixer {
 public:
  // The largest grid is 6 x 8. Values 1..6 take bytes 1..6 of a word; a larger
  // board would be shuffled step by step.
  static constexpr int kMaxRows = 6, kMaxCols = 8, kMaxCells = kMaxRows * kMaxCols;

  TMixer(TBoard& board, TRandom& random, const TShuffleTuning& tuning)
      : FBoard(board), FRandom(random), FTuning(tuning), FRows(board.Rows), FCols(board.Cols) {
    FUsable = FRows <= kMaxRows && FCols <= kMaxCols;
    if (!FUsable) return;
    for (int r = 0; r < FRows; ++r)
      for (int c = 0; c < FCols; ++c) {
        const int cell = r * kMaxCols + c;
        const TPnt& tile = *board.TileAt(r + 1, c + 1);
        FOriginal[cell].Assign(tile);
        FContent[cell] = static_cast<std::uint8_t>(cell);
        // Values no test counts leave every count alone.
        FUnitOf[cell] = (tile.Value >= 1 && tile.Value <= FRows) ? std::uint64_t{1} << (8 * tile.Value) : 0;
        FRowLines[r] += FUnitOf[cell];
        FColLines[c] += FUnitOf[cell];
      }
    CollectRings();
    MakeLimits();
  }

  // False when a ring lists a tile twice or one that is not a tile of this board
  // (possible only for rings edited by hand); such a board is shuffled step by step.
  bool Usable() const { return FUsable; }

  int Run(int maxPasses, TRotorPick pick) {
    int passes = 0;
    for (;;) {
      const TRing& ring =
          FRings[pick == TRotorPick::Single ? FRandom.Below(static_cast<int>(FRings.size())) : RedrawRing()];
      int turn = RandomTurn(*ring.Rotor, FRandom);
      int steps = std::abs(turn) + 1;
      Rotate(ring, turn > 0 ? steps : -steps);
      ++passes;
      if (WellMixed() || passes > maxPasses) return passes;
    }
  }

  void WriteBack() {
    for (int r = 0; r < FRows; ++r)
      for (int c = 0; c < FCols; ++c) {
        const int cell = r * kMaxCols + c;
        if (FContent[cell] != cell) FBoard.TileAt(r + 1, c + 1)->Assign(FOriginal[FContent[cell]]);
      }
  }

 private:
  struct TSpot {
    std::uint8_t Cell, Row, Col;  // 0-based; Cell = Row * kMaxCols + Col
  };
  struct TRing {
    TBtn* Rotor;
    int First, Count;  // its cells in FSpots
  };

  void CollectRings() {
    for (auto& point : FRingOfPoint) point = -1;
    for (int r = 1; r <= FRows; ++r) {
      for (int c = 1; c <= FCols; ++c) {
        TBtn* rotor = FBoard.RotorAt(r, c);
        if (rotor->Count() == 0) continue;
        TRing ring{rotor, static_cast<int>(FSpots.size()), rotor->Count()};
        for (const TPnt* tile : rotor->Tiles) {
          bool ours = tile && FBoard.TileAt(tile->Y, tile->X) == tile;
          const int cell = ours ? (tile->Y - 1) * kMaxCols + (tile->X - 1) : -1;
          for (int i = ring.First; ours && i < static_cast<int>(FSpots.size()); ++i)
            ours = FSpots[i].Cell != cell;
          if (!ours) {
            FUsable = false;
            return;
          }
          FSpots.push_back({static_cast<std::uint8_t>(cell), static_cast<std::uint8_t>(tile->Y - 1),
                            static_cast<std::uint8_t>(tile->X - 1)});
        }
        FRingOfPoint[(r - 1) * kMaxCols + (c - 1)] = static_cast<std::int8_t>(FRings.size());
        FRings.push_back(ring);
      }
    }
  }

  // The largest count of one value a line of n tiles may hold: shares up to
  // `limit` percent pass; -1 when not even an absent value passes.
  static int Allowed(int n, int limit) {
    int allowed = -1;
    while (allowed < n && SharePercent(allowed + 1, n) <= limit) ++allowed;
    return allowed;
  }

  static std::uint64_t ByteBias(int allowed, int value) {
    return static_cast<std::uint64_t>(0x80 - (allowed + 1)) << (8 * value);
  }

  void MakeLimits() {
    const int inRow = Allowed(FCols, OverloadThreshold(FCols, FTuning));
    const int inColumn = Allowed(FRows, OverloadThreshold(FRows, FTuning));
    // A row's own value must also stay within RNDPERCENT of the row.
    const int own = std::min(inRow, Allowed(FCols, FTuning.Percent));
    for (int v = 1; v <= FRows; ++v) {
      FValueBits |= std::uint64_t{0x80} << (8 * v);
      FColBias += ByteBias(inColumn, v);
      for (int r = 0; r < FRows; ++r) FRowBias[r] += ByteBias(v == r + 1 ? own : inRow, v);
    }
  }

  // No row or column holds a value above its limit. Until the very last pass
  // some line fails, mostly one of the first looked at.
  bool WellMixed() const {
    for (int r = 0; r < FRows; ++r)
      if ((FRowLines[r] + FRowBias[r]) & FValueBits) return false;
    for (int c = 0; c < FCols; ++c)
      if ((FColLines[c] + FColBias) & FValueBits) return false;
    return true;
  }

  int RedrawRing() const {
    for (;;) {
      int c = FRandom.Below(FCols);
      int r = FRandom.Below(FRows);
      int ring = FRingOfPoint[r * kMaxCols + c];
      if (ring >= 0) return ring;
    }
  }

  // Positive steps turn forward, negative ones back; a multiple of the ring's
  // length brings every content back to where it was.
  void Rotate(const TRing& ring, int steps) {
    const int n = ring.Count;
    int shift = steps;  // at most n + 1 either way, so this is quicker than a division
    while (shift < 0) shift += n;
    while (shift >= n) shift -= n;
    if (shift == 0) return;
    const TSpot* spots = &FSpots[ring.First];
    std::uint8_t arriving[kMaxCells];
    for (int i = 0, from = n - shift; i < n; ++i, ++from) {
      if (from == n) from = 0;
      arriving[i] = FContent[spots[from].Cell];
    }
    for (int i = 0; i < n; ++i) {
      const TSpot spot = spots[i];
      // A line's word is the number sum(count * 256^value); every count stays within 0..8, so
      // adding the difference of two units (wrapping around as it may) gives the new counts.
      const std::uint64_t change = FUnitOf[arriving[i]] - FUnitOf[FContent[spot.Cell]];
      FRowLines[spot.Row] += change;
      FColLines[spot.Col] += change;
      FContent[spot.Cell] = arriving[i];
    }
  }

  TBoard& FBoard;
  TRandom& FRandom;
  const TShuffleTuning FTuning;
  const int FRows, FCols;
  bool FUsable = true;

  // Per cell (row * kMaxCols + column, from 0): the content it holds, named by the cell it started in.
  std::uint8_t FContent[kMaxCells] = {};
  TPnt FOriginal[kMaxCells];
  // Per content: one count in the byte of its value.
  std::uint64_t FUnitOf[kMaxCells] = {};
  // Per lattice point: its ring in FRings, or -1.
  std::int8_t FRingOfPoint[kMaxCells] = {};

  std::vector<TSpot> FSpots;
  std::vector<TRing> FRings;

  // Counts of each line, and what to add so that a count above its limit sets its byte's top bit.
  std::uint64_t FRowLines[kMaxRows] = {}, FColLines[kMaxCols] = {};
  std::uint64_t FRowBias[kMaxRows] = {}, FColBias = 0;
  std::uint64_t FValueBits = 0;  // the top bits of the bytes of values 1..Rows
};

}  // namespace

int ShuffleBoardStepwise(TBoard& board, TRandom& random, const TShuffleTuning& tuning, int maxPasses) {
  // Without a single tile in any ring no rotor could ever be picked.
  if (!HasActiveRotor(board)) return 0;
  int passes = 0;
  for (;;) {
    TBtn* rotor = PickRotor(board, random);
    int turn = RandomTurn(*rotor, random);
    for (int step = 0; step < std::abs(turn) + 1; ++step) {
      if (turn > 0)
        rotor->TurnForward();
      else
        rotor->TurnBack();
    }
    ++passes;
    if (BadLines(board, tuning) == 0 || passes > maxPasses) return passes;
  }
}

int ShuffleBoard(TBoard& board, TRandom& random, const TShuffleTuning& tuning, int maxPasses,
                 TRotorPick pick) {
  if (!HasActiveRotor(board)) return 0;
  TMixer mixer(board, random, tuning);
  // Rings edited by hand into odd shapes are rare enough to keep their old draws.
  if (!mixer.Usable()) return ShuffleBoardStepwise(board, random, tuning, maxPasses);
  int passes = mixer.Run(maxPasses, pick);
  mixer.WriteBack();
  return passes;
}

namespace {

// What the goal looks at: each cell's value for rows, each piece's home for cells.
std::vector<int> Looks(const TBoard& board, TGoal goal) {
  std::vector<int> looks;
  for (int r = 1; r <= board.Rows; ++r)
    for (int c = 1; c <= board.Cols; ++c) {
      const TPnt* tile = board.TileAt(r, c);
      looks.push_back(goal == TGoal::Rows ? tile->Value : (tile->HomeY - 1) * board.Cols + (tile->HomeX - 1));
    }
  return looks;
}

bool ShareTile(const TBtn& a, const TBtn& b) {
  for (const TPnt* tile : a.Tiles)
    if (std::find(b.Tiles.begin(), b.Tiles.end(), tile) != b.Tiles.end()) return true;
  return false;
}

struct TStep {
  int Ring = 0;
  bool Forward = false;
};

class TStepper {
 public:
  TStepper(TBoard& board, TGoal goal) : FBoard(board), FGoal(goal) {
    for (int r = 1; r <= board.Rows; ++r)
      for (int c = 1; c <= board.Cols; ++c)
        if (board.RotorAt(r, c)->Count() >= 2) FRings.push_back(board.RotorAt(r, c));
    const std::size_t n = FRings.size();
    FOverlap.assign(n * n, false);
    for (std::size_t a = 0; a < n; ++a)
      for (std::size_t b = 0; b < n; ++b) FOverlap[a * n + b] = a == b || ShareTile(*FRings[a], *FRings[b]);
    FSeen.push_back(Looks(board, goal));
  }

  // One step drawn among those that pass; false when none does.
  bool Step(TRandom& random) {
    std::vector<TStep> candidates;
    for (int ring = 0; ring < static_cast<int>(FRings.size()); ++ring)
      for (bool forward : {true, false}) candidates.push_back({ring, forward});
    while (!candidates.empty()) {
      const std::size_t pick = static_cast<std::size_t>(random.Below(static_cast<int>(candidates.size())));
      const TStep step = candidates[pick];
      candidates.erase(candidates.begin() + static_cast<std::ptrdiff_t>(pick));
      if (!LeadsOn(step)) continue;
      Turn(step, step.Forward);
      std::vector<int> looks = Looks(FBoard, FGoal);
      if (std::find(FSeen.begin(), FSeen.end(), looks) != FSeen.end()) {
        Turn(step, !step.Forward);
        continue;
      }
      FSeen.push_back(std::move(looks));
      FSteps.push_back(step);
      return true;
    }
    return false;
  }

  std::vector<TShuffleStep> Steps() const {
    std::vector<TShuffleStep> steps;
    for (const TStep& step : FSteps) {
      const TBtn& rotor = *FRings[static_cast<std::size_t>(step.Ring)];
      steps.push_back({rotor.Y, rotor.X, step.Forward});
    }
    return steps;
  }

 private:
  // The step goes farther from where the steps before it left off: it neither takes back
  // one of its rotor's steps nor turns that rotor past half way (a ring of even length goes
  // its half turn forward only, as the solver counts it).
  bool LeadsOn(const TStep& step) const {
    const std::size_t n = FRings.size();
    int run = 0;
    for (auto before = FSteps.rbegin(); before != FSteps.rend(); ++before) {
      if (before->Ring == step.Ring) {
        if (before->Forward != step.Forward) return false;
        ++run;
      } else if (FOverlap[static_cast<std::size_t>(step.Ring) * n + static_cast<std::size_t>(before->Ring)]) {
        break;
      }
    }
    const int length = FRings[static_cast<std::size_t>(step.Ring)]->Count();
    return run + 1 <= (step.Forward ? length / 2 : (length - 1) / 2);
  }

  void Turn(const TStep& step, bool forward) {
    TBtn& rotor = *FRings[static_cast<std::size_t>(step.Ring)];
    if (forward)
      rotor.TurnForward();
    else
      rotor.TurnBack();
  }

  TBoard& FBoard;
  const TGoal FGoal;
  std::vector<TBtn*> FRings;
  std::vector<bool> FOverlap;
  std::vector<std::vector<int>> FSeen;
  std::vector<TStep> FSteps;
};

}  // namespace

std::vector<TShuffleStep> ShuffleSteps(TBoard& board, TRandom& random, int turns, TGoal goal) {
  TStepper stepper(board, goal);
  for (int made = 0; made < turns && stepper.Step(random); ++made) {
  }
  return stepper.Steps();
}
