/*
 * Turns a solver input into the tables the searches run on, and carries out the basic steps on a
 * position: turning a ring, keying, testing for the goal and bounding the turns left. From checks
 * the input, collects the rings and then has the distances and keys worked out; the methods after
 * it read those tables and change nothing in the puzzle. A move number stands for a ring and a
 * direction, unpacked by RingOf and IsForward.
 */
#include "solver/core.h"

#include <algorithm>
#include <deque>
#include <random>

namespace solvercore {

namespace {

// One bit per cell finds a cell listed twice. The range test comes first, as a shift by a negative
// or too large count is undefined. An empty ring passes here.
bool ValidRing(const TSolverRing& ring, int cells) {
  std::uint64_t seen = 0;
  for (int cell : ring.Cells) {
    if (cell < 0 || cell >= cells) return false;
    const std::uint64_t bit = std::uint64_t{1} << cell;
    if (seen & bit) return false;
    seen |= bit;
  }
  return true;
}

// Numbered goal: values no row wants become 0, which is far from everywhere.
std::uint8_t ContentCode(const TSolverInput& input, int content) {
  if (input.Goal == TSolverGoal::Numbered) return content >= 1 && content <= input.Rows ? content : 0;
  // From has checked the range of a picture's contents before it calls this, so the cast loses
  // nothing.
  return static_cast<std::uint8_t>(content);
}

}  // namespace

std::optional<TPuzzle> TPuzzle::From(const TSolverInput& input) {
  const int cells = input.Rows * input.Cols;
  if (input.Rows <= 0 || input.Cols <= 0 || cells > kMaxCells) return std::nullopt;
  if (static_cast<int>(input.Contents.size()) != cells) return std::nullopt;
  TPuzzle puzzle;
  puzzle.Cells = cells;
  puzzle.Rows = input.Rows;
  puzzle.Cols = input.Cols;
  puzzle.Goal = input.Goal;
  std::vector<bool> used(static_cast<std::size_t>(cells), false);
  for (int cell = 0; cell < cells; ++cell) {
    const int content = input.Contents[static_cast<std::size_t>(cell)];
    if (input.Goal == TSolverGoal::Picture) {
      // A picture is a permutation of its home cells.
      if (content < 0 || content >= cells || used[static_cast<std::size_t>(content)]) return std::nullopt;
      used[static_cast<std::size_t>(content)] = true;
    }
    puzzle.Start[static_cast<std::size_t>(cell)] = ContentCode(input, content);
  }
  for (const TSolverRing& ring : input.Rings) {
    if (!ValidRing(ring, cells)) return std::nullopt;
    // A ring of fewer than two cells moves nothing. Leaving it out means indexes into Rings can
    // differ from those of the input, so Lattice grows in step with Rings to lead back to the
    // ring's row and column. Apply also relies on no ring being empty.
    if (ring.Cells.size() < 2) continue;
    std::uint64_t mask = 0;
    for (int cell : ring.Cells) mask |= std::uint64_t{1} << cell;
    puzzle.Rings.push_back(ring.Cells);
    puzzle.RingMask.push_back(mask);
    puzzle.RingCells |= mask;
    // The direction is only a filler; Turn sets the real one for each move.
    puzzle.Lattice.push_back({ring.Row, ring.Col, TSolverDir::Forward});
    puzzle.LongestRing = std::max(puzzle.LongestRing, static_cast<int>(ring.Cells.size()));
  }
  // Comes last, as it reads the size, the goal and the finished list of rings.
  puzzle.MeasureDistances();
  return puzzle;
}

void TPuzzle::MeasureDistances() {
  // Cells one turn apart: neighbours along some ring.
  std::vector<std::vector<int>> next(static_cast<std::size_t>(Cells));
  for (const std::vector<int>& ring : Rings)
    for (std::size_t j = 0; j < ring.size(); ++j) {
      const int a = ring[j], b = ring[(j + 1) % ring.size()];
      next[static_cast<std::size_t>(a)].push_back(b);
      next[static_cast<std::size_t>(b)].push_back(a);
    }
  FCellDistance.assign(kMaxCells * kMaxCells, kFar);
  // A breadth-first walk from each cell. kFar doubles as the mark of a cell not reached yet, so a
  // cell no chain of rings leads to simply keeps it.
  for (int from = 0; from < Cells; ++from) {
    std::deque<int> queue{from};
    FCellDistance[Index(from, from)] = 0;
    while (!queue.empty()) {
      const int cell = queue.front();
      queue.pop_front();
      for (int to : next[static_cast<std::size_t>(cell)])
        if (FCellDistance[Index(from, to)] == kFar) {
          FCellDistance[Index(from, to)] = FCellDistance[Index(from, cell)] + 1;
          queue.push_back(to);
        }
    }
  }
  FDistance.assign(kMaxCells * kMaxCells, kFar);
  for (int cell = 0; cell < Cells; ++cell)
    for (int content = 0; content < kMaxCells; ++content) {
      int best = kFar;
      if (Goal == TSolverGoal::Picture) {
        if (content < Cells) best = CellDistance(cell, content);
      } else if (content >= 1 && content <= Rows) {
        // The goal of a value is any cell of its row, so the nearest one counts: with 4 columns,
        // value 3 belongs in cells 8 to 11.
        for (int col = 0; col < Cols; ++col)
          best = std::min(best, CellDistance(cell, (content - 1) * Cols + col));
      }
      FDistance[Index(cell, content)] = best;
    }
  // Fixed keys: the same board always searches the same way.
  std::mt19937_64 random(0x7a3c91d5u);
  FKeys.resize(kMaxCells * kMaxCells);
  for (std::uint64_t& key : FKeys) key = random();
}

void TPuzzle::Apply(TState& state, int move) const {
  const std::vector<int>& ring = Rings[static_cast<std::size_t>(RingOf(move))];
  const std::size_t last = ring.size() - 1;
  // Forward takes each content to the next cell of the ring: a, b, c, d becomes d, a, b, c.
  // Copying from the end reads each cell before it is overwritten; only the last content has to be
  // carried.
  if (IsForward(move)) {
    const std::uint8_t carried = state[static_cast<std::size_t>(ring[last])];
    for (std::size_t j = last; j > 0; --j)
      state[static_cast<std::size_t>(ring[j])] = state[static_cast<std::size_t>(ring[j - 1])];
    state[static_cast<std::size_t>(ring[0])] = carried;
  } else {
    const std::uint8_t carried = state[static_cast<std::size_t>(ring[0])];
    for (std::size_t j = 0; j < last; ++j)
      state[static_cast<std::size_t>(ring[j])] = state[static_cast<std::size_t>(ring[j + 1])];
    state[static_cast<std::size_t>(ring[last])] = carried;
  }
}

TSolverTurn TPuzzle::Turn(int move) const {
  TSolverTurn turn = Lattice[static_cast<std::size_t>(RingOf(move))];
  turn.Dir = IsForward(move) ? TSolverDir::Forward : TSolverDir::Back;
  return turn;
}

std::vector<TSolverTurn> TPuzzle::Turns(const TMoves& moves) const {
  std::vector<TSolverTurn> turns;
  turns.reserve(moves.size());
  for (int move : moves) turns.push_back(Turn(move));
  return turns;
}

std::uint64_t TPuzzle::KeyOf(const TState& state) const {
  std::uint64_t key = 0;
  for (int cell = 0; cell < Cells; ++cell) key ^= Key(cell, state[static_cast<std::size_t>(cell)]);
  return key;
}

// The key must be that of state before the move. Each content's old place is XORed out and its new
// one in, which gives KeyOf of the turned position without making it.
std::uint64_t TPuzzle::KeyAfter(const TState& state, std::uint64_t key, int move) const {
  const std::vector<int>& ring = Rings[static_cast<std::size_t>(RingOf(move))];
  const std::size_t n = ring.size();
  for (std::size_t j = 0; j < n; ++j) {
    const int from = ring[j];
    const int to = IsForward(move) ? ring[(j + 1) % n] : ring[(j + n - 1) % n];
    const int content = state[static_cast<std::size_t>(from)];
    key ^= Key(from, content) ^ Key(to, content);
  }
  return key;
}

bool TPuzzle::Solved(const TState& state) const {
  for (int cell = 0; cell < Cells; ++cell)
    if (Distance(cell, state[static_cast<std::size_t>(cell)]) != 0) return false;
  return true;
}

// Looks at each content by itself: false proves there is no solution, but true does not promise
// one.
bool TPuzzle::Reachable(const TState& state) const {
  for (int cell = 0; cell < Cells; ++cell)
    if (Distance(cell, state[static_cast<std::size_t>(cell)]) >= kFar) return false;
  return true;
}

int TPuzzle::LowerBound(const TState& state) const {
  // A turn moves every content by at most one step, and at most LongestRing of them.
  int farthest = 0, sum = 0;
  for (int cell = 0; cell < Cells; ++cell) {
    const int d = Distance(cell, state[static_cast<std::size_t>(cell)]);
    farthest = std::max(farthest, d);
    sum += d;
  }
  // Without rings there is nothing to divide by.
  if (LongestRing == 0) return farthest;
  // Rounded up: a sum of 9 with a longest ring of 4 needs at least (9 + 3) / 4 = 3 turns, even if
  // no content is farther than 2.
  return std::max(farthest, (sum + LongestRing - 1) / LongestRing);
}

// Follows each cycle once; a cycle of n cells is worth n - 1 swaps. Targets 1, 2, 0, 3 form cycles
// of 3 and 1, so 2 swaps: even. The targets must be a permutation of the cells.
bool OddPermutation(const TState& targets, int cells) {
  std::uint64_t seen = 0;
  int swaps = 0;
  for (int cell = 0; cell < cells; ++cell) {
    int length = 0;
    for (int c = cell; !(seen >> c & 1); c = targets[static_cast<std::size_t>(c)]) {
      seen |= std::uint64_t{1} << c;
      ++length;
    }
    if (length > 0) swaps += length - 1;
  }
  return swaps % 2 == 1;
}

}  // namespace solvercore
