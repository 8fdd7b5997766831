// Iterative deepening towards a ball around the goal: every position within a few turns
// of the goal is first listed with its distance (a breadth-first walk from the goal, as
// large as a memory cap allows), so that the search from the start only has to reach
// that ball, and any position outside it is at least one turn farther than its rim.
// Every answer is a shortest solution. Work is counted in positions, so the same
// position gives the same answer on every machine; the deadline is only a safety stop.
#include <algorithm>
#include <bit>

#include "solver/core.h"

namespace solvercore {

namespace {

// Positions of the ball by key, with their distance from the goal in the key's top bits.
class TBall {
 public:
  // Whole rings of distances only: the ball stops before a ring that would take it
  // past `maxEntries` positions (each ring is guessed from the growth of the last).
  // False when the deadline cut it short.
  bool Build(const TPuzzle& puzzle, std::size_t maxEntries, const TDeadline& deadline) {
    TState goal{};
    for (int cell = 0; cell < puzzle.Cells; ++cell)
      goal[static_cast<std::size_t>(cell)] =
          static_cast<std::uint8_t>(puzzle.Goal == TSolverGoal::Numbered ? cell / puzzle.Cols + 1 : cell);
    std::vector<TState> ring{goal}, next;
    Insert(puzzle.KeyOf(goal), 0);
    std::size_t previous = 1;
    for (int distance = 1; distance < kMaxRadius; ++distance) {
      const double growth = static_cast<double>(ring.size()) / static_cast<double>(previous);
      const double guess = static_cast<double>(ring.size()) * std::max(growth, 1.0);
      if (distance > 1 && static_cast<double>(FCount) + guess > static_cast<double>(maxEntries)) return true;
      // The positions themselves are kept only for a ring that will be walked on.
      const bool walkOn = static_cast<double>(FCount) + guess * (1 + std::max(growth, 1.0)) <=
                          static_cast<double>(maxEntries);
      const std::size_t before = FCount;
      next.clear();
      std::size_t work = 0;
      for (const TState& state : ring) {
        if (++work % 256 == 0 && deadline.Over()) return false;
        const std::uint64_t key = puzzle.KeyOf(state);
        for (int move = 0; move < puzzle.MoveCount(); ++move) {
          const std::uint64_t moved = puzzle.KeyAfter(state, key, move);
          if (Find(moved) >= 0) continue;
          Insert(moved, distance);
          if (!walkOn) continue;
          next.push_back(state);
          puzzle.Apply(next.back(), move);
        }
      }
      if (FCount == before) {
        FRadius = kMaxRadius;  // every reachable position is in the ball
        return true;
      }
      FRadius = distance;
      if (!walkOn) return true;
      previous = ring.size();
      ring.swap(next);
    }
    return true;
  }

  // The distance of a position in the ball, -1 for one outside.
  int Find(std::uint64_t key) const {
    if (FSlots.empty()) return -1;
    key = Stored(key);
    const std::size_t mask = FSlots.size() - 1;
    for (std::size_t i = Slot(key, mask);; i = (i + 1) & mask) {
      if ((FSlots[i] & kKeyBits) == key) return static_cast<int>(FSlots[i] >> kKeyWidth);
      if (FSlots[i] == 0) return -1;
    }
  }
  // Every position outside is farther than this from the goal.
  int Radius() const { return FRadius; }
  bool Complete() const { return FRadius == kMaxRadius; }

 private:
  static constexpr int kKeyWidth = 56;
  static constexpr std::uint64_t kKeyBits = (std::uint64_t{1} << kKeyWidth) - 1;
  static constexpr int kMaxRadius = 255;

  static std::uint64_t Stored(std::uint64_t key) {
    key &= kKeyBits;
    return key == 0 ? 1 : key;
  }
  static std::size_t Slot(std::uint64_t key, std::size_t mask) {
    return static_cast<std::size_t>(key * 0x9E3779B97F4A7C15ull >> 20) & mask;
  }
  static void Place(std::vector<std::uint64_t>& slots, std::uint64_t entry) {
    const std::size_t mask = slots.size() - 1;
    std::size_t i = Slot(entry & kKeyBits, mask);
    while (slots[i] != 0) i = (i + 1) & mask;
    slots[i] = entry;
  }
  void Insert(std::uint64_t key, int distance) {
    if ((FCount + 1) * 2 > FSlots.size()) {
      std::vector<std::uint64_t> larger(std::max<std::size_t>(1024, FSlots.size() * 2), 0);
      for (std::uint64_t entry : FSlots)
        if (entry != 0) Place(larger, entry);
      FSlots.swap(larger);
    }
    Place(FSlots, Stored(key) | static_cast<std::uint64_t>(distance) << kKeyWidth);
    ++FCount;
  }

  std::vector<std::uint64_t> FSlots;
  std::size_t FCount = 0;
  int FRadius = 0;
};

class TExact {
 public:
  TExact(const TPuzzle& puzzle, const TExactLimits& limits, const TDeadline& deadline)
      : FPuzzle(puzzle), FLimits(limits), FDeadline(deadline) {
    const std::size_t rings = puzzle.Rings.size();
    FDisjoint.assign(rings * rings, false);
    for (std::size_t a = 0; a < rings; ++a)
      for (std::size_t b = 0; b < rings; ++b)
        FDisjoint[a * rings + b] = (puzzle.RingMask[a] & puzzle.RingMask[b]) == 0;
  }

  std::optional<TMoves> Run() {
    if (!FBall.Build(FPuzzle, FLimits.BallEntries, FDeadline)) return std::nullopt;
    TState state = FPuzzle.Start;
    const std::uint64_t key = FPuzzle.KeyOf(state);
    if (FBall.Find(key) >= 0) return WayHome(state, key);
    if (FBall.Complete()) {
      FUnreachable = true;
      return std::nullopt;
    }
    long before = 0, growth = 0;
    for (int bound = Estimate(state, key); bound <= FLimits.MaxDepth; ++bound) {
      FPath.clear();
      const long start = FNodes;
      const TResult result = Dive(state, key, bound, -1, 0);
      if (result == TResult::Found) return FPath;
      if (result == TResult::GaveUp) return std::nullopt;
      // A deeper bound costs about as many times more as the last one did; one that
      // would not finish within the share is not begun (the answer is usually found
      // half way through the last bound).
      const long spent = FNodes - start;
      if (before > 0) growth = std::max<long>(2, spent / before);
      before = std::max<long>(spent, 1);
      if (growth > 0 && FNodes + spent * growth / 2 > FLimits.Nodes) return std::nullopt;
    }
    return std::nullopt;
  }

  long Nodes() const { return FNodes; }
  bool Unreachable() const { return FUnreachable; }

 private:
  enum class TResult { Found, NotFound, GaveUp };

  // Never more than the turns still needed.
  int Estimate(const TState& state, std::uint64_t key) const {
    const int inBall = FBall.Find(key);
    if (inBall >= 0) return inBall;
    return std::max(FBall.Radius() + 1, FPuzzle.LowerBound(state));
  }

  // Down the ball's distances to the goal.
  TMoves WayHome(TState state, std::uint64_t key) const {
    TMoves moves;
    for (int distance = FBall.Find(key); distance > 0; --distance)
      for (int move = 0; move < FPuzzle.MoveCount(); ++move) {
        const std::uint64_t moved = FPuzzle.KeyAfter(state, key, move);
        if (FBall.Find(moved) == distance - 1) {
          FPuzzle.Apply(state, move);
          key = moved;
          moves.push_back(move);
          break;
        }
      }
    return moves;
  }

  // Turning one ring more than half way round is the other way round, shorter; a
  // ring of even length goes its half turn forward only.
  int LongestRun(int move) const {
    const int length = static_cast<int>(FPuzzle.Rings[static_cast<std::size_t>(RingOf(move))].size());
    return IsForward(move) ? length / 2 : (length - 1) / 2;
  }

  // Rings that share no cell commute: only one of their two orders is tried.
  bool Allowed(int move, int last, int run) const {
    if (last < 0) return LongestRun(move) >= 1;
    const int ring = RingOf(move), lastRing = RingOf(last);
    if (ring == lastRing) return move == last && run + 1 <= LongestRun(move);
    if (FDisjoint[static_cast<std::size_t>(ring) * FPuzzle.Rings.size() +
                  static_cast<std::size_t>(lastRing)] &&
        ring < lastRing)
      return false;
    return LongestRun(move) >= 1;
  }

  TResult Dive(TState& state, std::uint64_t key, int budget, int last, int run) {
    // The cheap bound first; the ball is looked at only for positions that pass it.
    if (FPuzzle.LowerBound(state) > budget) return TResult::NotFound;
    const int inBall = FBall.Find(key);
    if (inBall > budget) return TResult::NotFound;
    if (inBall >= 0) {
      const TMoves home = WayHome(state, key);
      FPath.insert(FPath.end(), home.begin(), home.end());
      return TResult::Found;
    }
    if (FBall.Radius() + 1 > budget) return TResult::NotFound;
    if (++FNodes > FLimits.Nodes || ((FNodes & 1023) == 0 && FDeadline.Over())) return TResult::GaveUp;
    for (int move = 0; move < FPuzzle.MoveCount(); ++move) {
      if (!Allowed(move, last, run)) continue;
      const std::uint64_t moved = FPuzzle.KeyAfter(state, key, move);
      FPuzzle.Apply(state, move);
      FPath.push_back(move);
      const TResult result = Dive(state, moved, budget - 1, move, move == last ? run + 1 : 1);
      if (result == TResult::Found) return result;
      FPath.pop_back();
      FPuzzle.Apply(state, Inverse(move));
      if (result == TResult::GaveUp) return result;
    }
    return TResult::NotFound;
  }

  const TPuzzle& FPuzzle;
  TExactLimits FLimits;
  const TDeadline& FDeadline;
  long FNodes = 0;
  bool FUnreachable = false;
  std::vector<bool> FDisjoint;
  TBall FBall;
  TMoves FPath;
};

}  // namespace

std::optional<TMoves> ExactSearch(const TPuzzle& puzzle, const TExactLimits& limits,
                                  const TDeadline& deadline, long* nodes, bool* unreachable) {
  if (puzzle.Solved(puzzle.Start)) return TMoves{};
  TExact exact(puzzle, limits, deadline);
  std::optional<TMoves> moves = exact.Run();
  if (nodes) *nodes = exact.Nodes();
  if (unreachable) *unreachable = exact.Unreachable();
  return moves;
}

}  // namespace solvercore
