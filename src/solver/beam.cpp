// Beam search: all turns from the kept positions of one depth, the best `width` of
// them kept for the next. A position's score is the sum of its contents' distances
// from where they belong (weighting far pieces more made sparse wirings stall).
#include <algorithm>

#include "solver/core.h"

namespace solvercore {

namespace {
std::size_t gChoice = std::getenv("CHOICE") ? std::atoi(std::getenv("CHOICE")) : 3;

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
  TBeam(const TPuzzle& puzzle, int width) : FPuzzle(puzzle), FWidth(std::max(1, width)) {
    // Each turn as the cells it carries a content from and to.
    for (int move = 0; move < puzzle.MoveCount(); ++move) {
      const std::vector<int>& ring = puzzle.Rings[static_cast<std::size_t>(RingOf(move))];
      const std::size_t n = ring.size();
      std::vector<std::pair<int, int>> steps;
      for (std::size_t j = 0; j < n; ++j)
        steps.push_back({ring[j], IsForward(move) ? ring[(j + 1) % n] : ring[(j + n - 1) % n]});
      FMoveSteps.push_back(std::move(steps));
    }
  }

  std::optional<TMoves> Run(int maxDepth, const TDeadline& deadline, TWaypoints* waypoints) {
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
      if (waypoints && depth <= waypoints->Until && depth % waypoints->Every == 0 && !FBeam.empty())
        waypoints->Found.push_back({FBeam.front().State, PathTo(FBeam.front().Id)});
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
    for (std::size_t i = 0; i < FBeam.size(); ++i) {
      if (i % 128 == 0 && deadline.Over()) return false;
      const TNode& node = FBeam[i];
      for (int move = 0; move < FPuzzle.MoveCount(); ++move) {
        if (node.Last >= 0 && move == Inverse(node.Last)) continue;
        int score = node.Score;
        std::uint64_t key = node.Key;
        for (const auto& [from, to] : FMoveSteps[static_cast<std::size_t>(move)]) {
          const int content = node.State[static_cast<std::size_t>(from)];
          score += FPuzzle.Distance(to, content) - FPuzzle.Distance(from, content);
          key ^= FPuzzle.Key(from, content) ^ FPuzzle.Key(to, content);
        }
        FCandidates.push_back({score, key, static_cast<int>(i), move});
      }
    }
    return true;
  }

  // The best of the candidates in the order of their scores; of one score, in an order
  // the keys shuffle (the children of one parent side by side would crowd out the rest).
  // Scores are small numbers, so a count of each rank gives every candidate its place.
  static std::size_t Rank(const TCandidate& candidate) {
    return static_cast<std::size_t>(candidate.Score) << 8 | static_cast<std::size_t>(candidate.Key >> 56);
  }
  void Select() {
    // Some of the best are repeats or were kept before; three times the width is plenty
    // to choose from.
    const std::size_t choice = std::min(FCandidates.size(), static_cast<std::size_t>(FWidth) * gChoice);
    std::size_t most = 0;
    for (const TCandidate& candidate : FCandidates) most = std::max(most, Rank(candidate));
    FPlaces.assign(most + 2, 0);
    for (const TCandidate& candidate : FCandidates) ++FPlaces[Rank(candidate) + 1];
    for (std::size_t rank = 1; rank < FPlaces.size(); ++rank) FPlaces[rank] += FPlaces[rank - 1];
    FChosen.resize(choice);
    for (const TCandidate& candidate : FCandidates) {
      std::size_t& place = FPlaces[Rank(candidate)];
      if (place < choice) FChosen[place] = candidate;
      ++place;
    }
    std::vector<TNode> next;
    next.reserve(static_cast<std::size_t>(FWidth));
    for (const TCandidate& candidate : FChosen) {
      if (static_cast<int>(next.size()) >= FWidth) break;
      // Each position once, and never again once it was kept at an earlier depth.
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
    TMoves moves = PathTo(id);
    moves.push_back(lastMove);
    return moves;
  }
  TMoves PathTo(int id) const {
    TMoves moves;
    for (; FSteps[static_cast<std::size_t>(id)].Parent >= 0; id = FSteps[static_cast<std::size_t>(id)].Parent)
      moves.push_back(FSteps[static_cast<std::size_t>(id)].Move);
    std::reverse(moves.begin(), moves.end());
    return moves;
  }

  const TPuzzle& FPuzzle;
  int FWidth;
  std::vector<std::vector<std::pair<int, int>>> FMoveSteps;
  std::vector<TNode> FBeam;
  std::vector<TCandidate> FCandidates;
  std::vector<TCandidate> FChosen;
  std::vector<std::size_t> FPlaces;  // where the next candidate of each rank goes
  std::vector<TStep> FSteps;
  TKeySet FSeen;
};

}  // namespace

std::optional<TMoves> BeamSearch(const TPuzzle& puzzle, int width, int maxDepth, const TDeadline& deadline,
                                 TWaypoints* waypoints) {
  return TBeam(puzzle, width).Run(maxDepth, deadline, waypoints);
}

}  // namespace solvercore
