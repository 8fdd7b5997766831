// Beam search: all turns from the kept positions of one depth, the best `width` of
// them kept for the next. A position's score is the sum of its contents' distances
// from where they belong (weighting far pieces more made sparse wirings stall).
#include <algorithm>

#include "solver/core.h"

namespace solvercore {

namespace {

// Positions by their keys: open addressing, grows at half load.
class TKeySet {
 public:
  // False when the key was there already.
  bool Insert(std::uint64_t key) {
    if (key == 0) key = 1;
    if ((FCount + 1) * 2 > FSlots.size()) Grow();
    if (!Place(FSlots, key)) return false;
    ++FCount;
    return true;
  }
  void Clear() {
    std::fill(FSlots.begin(), FSlots.end(), 0);
    FCount = 0;
  }

 private:
  static bool Place(std::vector<std::uint64_t>& slots, std::uint64_t key) {
    const std::size_t mask = slots.size() - 1;
    for (std::size_t i = static_cast<std::size_t>(key * 0x9E3779B97F4A7C15ull >> 20) & mask;;
         i = (i + 1) & mask) {
      if (slots[i] == key) return false;
      if (slots[i] == 0) {
        slots[i] = key;
        return true;
      }
    }
  }
  void Grow() {
    std::vector<std::uint64_t> larger(std::max<std::size_t>(1024, FSlots.size() * 2), 0);
    for (std::uint64_t key : FSlots)
      if (key != 0) Place(larger, key);
    FSlots.swap(larger);
  }

  std::vector<std::uint64_t> FSlots;
  std::size_t FCount = 0;
};

struct TNode {
  TState State;
  int Score;
  std::uint64_t Key;
  int Id;    // into the step list, for the way back
  int Last;  // the move that led here, -1 at the start
};

struct TCandidate {
  int Score;
  std::uint64_t Key;
  int Parent;  // index into the beam
  int Move;
};

struct TStep {
  int Parent, Move;
};

class TBeam {
 public:
  TBeam(const TPuzzle& puzzle, int width) : FPuzzle(puzzle), FWidth(std::max(1, width)) {}

  std::optional<TMoves> Run(int maxDepth, const TDeadline& deadline) {
    TNode start{FPuzzle.Start, Score(FPuzzle.Start), FPuzzle.KeyOf(FPuzzle.Start), 0, -1};
    if (start.Score == 0) return TMoves{};
    FSteps.push_back({-1, -1});
    FBeam.push_back(start);
    FSeen.Insert(start.Key);
    for (int depth = 1; depth <= maxDepth; ++depth) {
      if (!Expand(deadline)) return std::nullopt;
      for (const TCandidate& candidate : FCandidates)
        if (candidate.Score == 0)
          return PathTo(FBeam[static_cast<std::size_t>(candidate.Parent)].Id, candidate.Move);
      if (FCandidates.empty()) return std::nullopt;
      Select();
    }
    return std::nullopt;
  }

 private:
  int Score(const TState& state) const {
    int score = 0;
    for (int cell = 0; cell < FPuzzle.Cells; ++cell)
      score += FPuzzle.Distance(cell, state[static_cast<std::size_t>(cell)]);
    return score;
  }

  // Score and key of a turn worked out from the ring alone, without making the position.
  // False when the deadline passed meanwhile.
  bool Expand(const TDeadline& deadline) {
    FCandidates.clear();
    FDepthSeen.Clear();
    for (std::size_t i = 0; i < FBeam.size(); ++i) {
      if (i % 128 == 0 && deadline.Over()) return false;
      const TNode& node = FBeam[i];
      for (int move = 0; move < FPuzzle.MoveCount(); ++move) {
        if (node.Last >= 0 && move == Inverse(node.Last)) continue;
        const std::vector<int>& ring = FPuzzle.Rings[static_cast<std::size_t>(RingOf(move))];
        const std::size_t n = ring.size();
        int score = node.Score;
        std::uint64_t key = node.Key;
        for (std::size_t j = 0; j < n; ++j) {
          const int from = ring[j];
          const int to = IsForward(move) ? ring[(j + 1) % n] : ring[(j + n - 1) % n];
          const int content = node.State[static_cast<std::size_t>(from)];
          score += FPuzzle.Distance(to, content) - FPuzzle.Distance(from, content);
          key ^= FPuzzle.Key(from, content) ^ FPuzzle.Key(to, content);
        }
        if (!FDepthSeen.Insert(key)) continue;
        FCandidates.push_back({score, key, static_cast<int>(i), move});
      }
    }
    return true;
  }

  void Select() {
    auto better = [](const TCandidate& a, const TCandidate& b) {
      return a.Score != b.Score ? a.Score < b.Score : a.Key < b.Key;
    };
    // Some of the best may have been kept before; twice the width is plenty to choose from.
    const std::size_t choice = std::min(FCandidates.size(), static_cast<std::size_t>(FWidth) * 2);
    std::partial_sort(FCandidates.begin(), FCandidates.begin() + static_cast<std::ptrdiff_t>(choice),
                      FCandidates.end(), better);
    FCandidates.resize(choice);
    std::vector<TNode> next;
    next.reserve(static_cast<std::size_t>(FWidth));
    for (const TCandidate& candidate : FCandidates) {
      if (static_cast<int>(next.size()) >= FWidth) break;
      // Positions kept at an earlier depth are never searched again.
      if (!FSeen.Insert(candidate.Key)) continue;
      const TNode& parent = FBeam[static_cast<std::size_t>(candidate.Parent)];
      TNode node{parent.State, candidate.Score, candidate.Key, static_cast<int>(FSteps.size()),
                 candidate.Move};
      FPuzzle.Apply(node.State, candidate.Move);
      FSteps.push_back({parent.Id, candidate.Move});
      next.push_back(node);
    }
    FBeam.swap(next);
  }

  TMoves PathTo(int id, int lastMove) const {
    TMoves moves{lastMove};
    for (; FSteps[static_cast<std::size_t>(id)].Parent >= 0; id = FSteps[static_cast<std::size_t>(id)].Parent)
      moves.push_back(FSteps[static_cast<std::size_t>(id)].Move);
    std::reverse(moves.begin(), moves.end());
    return moves;
  }

  const TPuzzle& FPuzzle;
  int FWidth;
  std::vector<TNode> FBeam;
  std::vector<TCandidate> FCandidates;
  std::vector<TStep> FSteps;
  TKeySet FSeen, FDepthSeen;
};

}  // namespace

std::optional<TMoves> BeamSearch(const TPuzzle& puzzle, int width, int maxDepth, const TDeadline& deadline) {
  return TBeam(puzzle, width).Run(maxDepth, deadline);
}

}  // namespace solvercore
