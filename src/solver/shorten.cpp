// Solutions put together from pieces (placing moves, three-cycles, beam steps) carry
// detours: a ring turned and turned back a few turns later, or a stretch that ends on
// a position seen before. Both are cut until nothing changes.
#include <unordered_map>

#include "solver/core.h"

namespace solvercore {

namespace {

struct TRun {
  int Ring;
  int Steps;  // forward steps, modulo the ring's length
};

int Length(const TPuzzle& puzzle, int ring) {
  return static_cast<int>(puzzle.Rings[static_cast<std::size_t>(ring)].size());
}

// Turns of one ring add up, also across turns of rings that share no cell with it
// (those commute); what is left of each goes the shorter way round.
TMoves MergeRuns(const TPuzzle& puzzle, const TMoves& moves) {
  std::vector<TRun> runs;
  for (int move : moves) {
    const int ring = RingOf(move), length = Length(puzzle, ring);
    auto it = runs.rbegin();
    while (it != runs.rend() && it->Ring != ring &&
           !(puzzle.RingMask[static_cast<std::size_t>(it->Ring)] &
             puzzle.RingMask[static_cast<std::size_t>(ring)]))
      ++it;
    if (it == runs.rend() || it->Ring != ring) {
      runs.push_back({ring, IsForward(move) ? 1 : length - 1});
      continue;
    }
    it->Steps = (it->Steps + (IsForward(move) ? 1 : length - 1)) % length;
    if (it->Steps == 0) runs.erase(std::next(it).base());
  }
  TMoves merged;
  for (const TRun& run : runs) {
    const int length = Length(puzzle, run.Ring);
    const bool forward = run.Steps <= length / 2;
    for (int k = forward ? run.Steps : length - run.Steps; k > 0; --k)
      merged.push_back(2 * run.Ring + (forward ? 1 : 0));
  }
  return merged;
}

TMoves DropLoops(const TPuzzle& puzzle, const TMoves& moves) {
  TState state = puzzle.Start;
  std::vector<std::uint64_t> keys{puzzle.KeyOf(state)};
  std::unordered_map<std::uint64_t, std::size_t> seenAt{{keys[0], 0}};
  TMoves kept;
  for (int move : moves) {
    puzzle.Apply(state, move);
    const std::uint64_t key = puzzle.KeyOf(state);
    auto seen = seenAt.find(key);
    if (seen == seenAt.end()) {
      kept.push_back(move);
      keys.push_back(key);
      seenAt.emplace(key, kept.size());
      continue;
    }
    // Back where the solution stood after `seen->second` turns: forget the detour.
    while (kept.size() > seen->second) {
      seenAt.erase(keys.back());
      keys.pop_back();
      kept.pop_back();
    }
  }
  return kept;
}

}  // namespace

TMoves Shorten(const TPuzzle& puzzle, TMoves moves) {
  for (std::size_t before = moves.size() + 1; moves.size() < before;) {
    before = moves.size();
    moves = DropLoops(puzzle, MergeRuns(puzzle, moves));
  }
  return moves;
}

}  // namespace solvercore
