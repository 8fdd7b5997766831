// The complete method: the rings' permutations as a group, held as a stabiliser chain
// (Schreier-Sims). A position is reachable exactly when the permutation that takes every
// piece home belongs to the group; a table of short words for the chain's coset
// representatives (filled as Minkwitz fills his, by sifting words and keeping the
// shortest) then spells out any member as turns. A numbered position names no single
// permutation, since pieces of one row look alike: each group of connected rings is a
// factor of its own, its pieces are matched to the cells of their rows, and where the
// matching's parity is wrong two pieces of one row change targets.
#include <algorithm>
#include <cmath>
#include <random>

#include "solver/core.h"

namespace solvercore {

namespace {

using TPerm = std::array<std::uint8_t, kMaxCells>;  // where each cell's content goes

TPerm Identity() {
  TPerm perm{};
  for (int cell = 0; cell < kMaxCells; ++cell)
    perm[static_cast<std::size_t>(cell)] = static_cast<std::uint8_t>(cell);
  return perm;
}

// First a, then b.
TPerm Then(const TPerm& a, const TPerm& b) {
  TPerm perm{};
  for (std::size_t cell = 0; cell < kMaxCells; ++cell) perm[cell] = b[a[cell]];
  return perm;
}

TPerm Inverted(const TPerm& perm) {
  TPerm inverse{};
  for (std::size_t cell = 0; cell < kMaxCells; ++cell) inverse[perm[cell]] = static_cast<std::uint8_t>(cell);
  return inverse;
}

TMoves Inverted(const TMoves& word) {
  TMoves inverse;
  inverse.reserve(word.size());
  for (auto it = word.rbegin(); it != word.rend(); ++it) inverse.push_back(Inverse(*it));
  return inverse;
}

TPerm MovePerm(const TPuzzle& puzzle, int move) {
  TPerm perm = Identity();
  const std::vector<int>& ring = puzzle.Rings[static_cast<std::size_t>(RingOf(move))];
  const std::size_t n = ring.size();
  for (std::size_t j = 0; j < n; ++j)
    perm[static_cast<std::size_t>(ring[j])] =
        static_cast<std::uint8_t>(IsForward(move) ? ring[(j + 1) % n] : ring[(j + n - 1) % n]);
  return perm;
}

// Words longer than this are not worth keeping in the table.
constexpr std::size_t kLongestWord = 1500;

class TGroup {
 public:
  explicit TGroup(const TPuzzle& puzzle) : FPuzzle(puzzle) {
    for (int move = 0; move < puzzle.MoveCount(); ++move) {
      FMoves.push_back(MovePerm(puzzle, move));
      if (!Member(FMoves.back())) Extend(0, FMoves.back());
    }
    FindOrbits();
  }

  // Picture: the permutation that takes every content to its home. Numbered: one that
  // takes every content into its row, if the group has one; nullopt proves there is none,
  // unless `sure` comes back false.
  std::optional<TPerm> Target(const TState& state, bool& sure) const {
    sure = true;
    if (FPuzzle.Goal == TSolverGoal::Picture) {
      TPerm target = Identity();
      for (int cell = 0; cell < FPuzzle.Cells; ++cell)
        target[static_cast<std::size_t>(cell)] = state[static_cast<std::size_t>(cell)];
      if (!Member(target)) return std::nullopt;
      return target;
    }
    return NumberedTarget(state, sure);
  }

  // The turns of a member, from the table of words; nullopt when the table could not be
  // completed within `work` sifted words.
  std::optional<TMoves> Spell(const TPerm& target, long work, const TDeadline& deadline) {
    if (!FillWords(work, deadline)) return std::nullopt;
    // target = residue (the identity) then the representatives of the levels, deepest first.
    TPerm rest = target;
    std::vector<const TMoves*> parts;
    for (std::size_t level = 0; level < FLevels.size(); ++level) {
      const std::size_t point = rest[static_cast<std::size_t>(FLevels[level].Base)];
      const TWord& word = FWords[level][point];
      rest = Then(rest, Inverted(word.Perm));
      parts.push_back(&word.Moves);
    }
    TMoves moves;
    for (auto it = parts.rbegin(); it != parts.rend(); ++it)
      moves.insert(moves.end(), (*it)->begin(), (*it)->end());
    return moves;
  }

 private:
  struct TLevel {
    int Base = 0;
    std::vector<TPerm> Gens;
    std::array<std::int16_t, kMaxCells> Rep{};  // index into Reps, -1 off the orbit
    std::vector<TPerm> Reps;                    // each takes Base to its point
    std::vector<TPerm> Inverses;                // of Reps
  };
  struct TWord {
    bool Known = false;
    TPerm Perm{};
    TMoves Moves;
  };

  // What is left of `perm` after dividing out the levels from `level` on, and the level
  // where that stopped (FLevels.size() when it went through).
  std::size_t Sift(TPerm& perm, std::size_t level) const {
    for (; level < FLevels.size(); ++level) {
      const TLevel& at = FLevels[level];
      const int rep = at.Rep[perm[static_cast<std::size_t>(at.Base)]];
      if (rep < 0) return level;
      perm = Then(perm, at.Inverses[static_cast<std::size_t>(rep)]);
    }
    return level;
  }
  bool Member(TPerm perm) const { return Sift(perm, 0) == FLevels.size() && perm == Identity(); }

  // Adds `gen` (which fixes the bases above `level`) to the generators of the level,
  // with everything it brings: the points it adds to the level's orbit, and every new
  // Schreier generator that does not sift through the levels below.
  void Extend(std::size_t level, const TPerm& gen) {
    if (level == FLevels.size()) {
      TLevel fresh;
      while (gen[static_cast<std::size_t>(fresh.Base)] == fresh.Base) ++fresh.Base;
      fresh.Rep.fill(-1);
      fresh.Rep[static_cast<std::size_t>(fresh.Base)] = 0;
      fresh.Reps.push_back(Identity());
      fresh.Inverses.push_back(Identity());
      FLevels.push_back(fresh);
    }
    FLevels[level].Gens.push_back(gen);
    const std::size_t newGen = FLevels[level].Gens.size() - 1, oldReps = FLevels[level].Reps.size();
    // Pairs of an old point and an old generator passed before.
    for (std::size_t i = 0; i < FLevels[level].Reps.size(); ++i)
      for (std::size_t g = i < oldReps ? newGen : 0; g < FLevels[level].Gens.size(); ++g) {
        const TPerm step = Then(FLevels[level].Reps[i], FLevels[level].Gens[g]);
        const std::size_t point = step[static_cast<std::size_t>(FLevels[level].Base)];
        if (FLevels[level].Rep[point] < 0) {
          FLevels[level].Rep[point] = static_cast<std::int16_t>(FLevels[level].Reps.size());
          FLevels[level].Reps.push_back(step);
          FLevels[level].Inverses.push_back(Inverted(step));
          continue;
        }
        TPerm schreier =
            Then(step, FLevels[level].Inverses[static_cast<std::size_t>(FLevels[level].Rep[point])]);
        const std::size_t stopped = Sift(schreier, level + 1);
        if (schreier == Identity()) continue;
        // It fixes every base above `stopped`: a generator of each of those levels,
        // the deepest made complete first.
        for (std::size_t at = stopped + 1; at-- > level + 1;) Extend(at, schreier);
      }
  }

  // Connected rings move their cells among themselves only, so the group is the product
  // of one factor per such set of cells.
  void FindOrbits() {
    FOrbit.fill(-1);
    int orbits = 0;
    for (int cell = 0; cell < FPuzzle.Cells; ++cell) {
      if (FOrbit[static_cast<std::size_t>(cell)] >= 0 || !(FPuzzle.RingCells >> cell & 1)) continue;
      std::vector<int> todo{cell};
      FOrbit[static_cast<std::size_t>(cell)] = orbits;
      while (!todo.empty()) {
        const int at = todo.back();
        todo.pop_back();
        for (const TPerm& move : FMoves) {
          const int to = move[static_cast<std::size_t>(at)];
          if (FOrbit[static_cast<std::size_t>(to)] < 0) {
            FOrbit[static_cast<std::size_t>(to)] = orbits;
            todo.push_back(to);
          }
        }
      }
      ++orbits;
    }
    FOrbits = orbits;
  }

  // A factor holds at least every even permutation of its cells: then a matching of the
  // wrong parity is put right by exchanging two targets of one row, and nothing else can
  // be wrong.
  bool AtLeastAlternating(int orbit) const {
    int cells = 0;
    for (int cell = 0; cell < FPuzzle.Cells; ++cell) cells += FOrbit[static_cast<std::size_t>(cell)] == orbit;
    double order = 0, alternating = -std::log(2.0);
    for (const TLevel& level : FLevels)
      if (FOrbit[static_cast<std::size_t>(level.Base)] == orbit)
        order += std::log(static_cast<double>(level.Reps.size()));
    for (int k = 2; k <= cells; ++k) alternating += std::log(static_cast<double>(k));
    return order >= alternating - 1e-6;
  }

  std::optional<TPerm> NumberedTarget(const TState& state, bool& sure) const {
    TPerm target = Identity();
    for (int cell = 0; cell < FPuzzle.Cells; ++cell)
      if (FOrbit[static_cast<std::size_t>(cell)] < 0 &&
          state[static_cast<std::size_t>(cell)] != cell / FPuzzle.Cols + 1)
        return std::nullopt;  // a piece in no ring, and not in its row
    // Per factor and value, the pieces and the cells that want them, matched in order.
    std::vector<std::pair<int, int>> flips;  // per factor: two cells whose targets may change
    for (int orbit = 0; orbit < FOrbits; ++orbit) {
      std::vector<std::vector<int>> holders(static_cast<std::size_t>(FPuzzle.Rows + 1));
      std::vector<std::vector<int>> homes(static_cast<std::size_t>(FPuzzle.Rows + 1));
      for (int cell = 0; cell < FPuzzle.Cells; ++cell) {
        if (FOrbit[static_cast<std::size_t>(cell)] != orbit) continue;
        const int value = state[static_cast<std::size_t>(cell)];
        if (value < 1 || value > FPuzzle.Rows) return std::nullopt;
        holders[static_cast<std::size_t>(value)].push_back(cell);
        homes[static_cast<std::size_t>(cell / FPuzzle.Cols + 1)].push_back(cell);
      }
      std::pair<int, int> flip{-1, -1};
      for (int value = 1; value <= FPuzzle.Rows; ++value) {
        const std::vector<int>& from = holders[static_cast<std::size_t>(value)];
        const std::vector<int>& to = homes[static_cast<std::size_t>(value)];
        if (from.size() != to.size()) return std::nullopt;  // the wrong pieces in this factor
        for (std::size_t i = 0; i < from.size(); ++i)
          target[static_cast<std::size_t>(from[i])] = static_cast<std::uint8_t>(to[i]);
        if (from.size() >= 2 && flip.first < 0) flip = {from[0], from[1]};
      }
      flips.push_back(flip);
    }
    // The factors are independent, so each is put right on its own.
    for (int orbit = 0; orbit < FOrbits; ++orbit) {
      if (FactorMember(target, orbit)) continue;
      const std::pair<int, int> flip = flips[static_cast<std::size_t>(orbit)];
      if (flip.first >= 0) {
        std::swap(target[static_cast<std::size_t>(flip.first)],
                  target[static_cast<std::size_t>(flip.second)]);
        if (FactorMember(target, orbit)) continue;
      }
      sure = AtLeastAlternating(orbit);
      return std::nullopt;
    }
    return target;
  }

  // The part of `perm` on one factor's cells belongs to the group.
  bool FactorMember(const TPerm& perm, int orbit) const {
    TPerm part = Identity();
    for (int cell = 0; cell < FPuzzle.Cells; ++cell)
      if (FOrbit[static_cast<std::size_t>(cell)] == orbit)
        part[static_cast<std::size_t>(cell)] = perm[static_cast<std::size_t>(cell)];
    return Member(part);
  }

  // Minkwitz's sift: a word keeps the shorter of itself and the table's word for its
  // point, and goes on as what is left after dividing that out.
  void SiftWord(TPerm perm, TMoves moves) {
    for (std::size_t level = 0; level < FLevels.size(); ++level) {
      const std::size_t point = perm[static_cast<std::size_t>(FLevels[level].Base)];
      TWord& word = FWords[level][point];
      if (!word.Known) {
        word = {true, perm, std::move(moves)};
        ++FKnown;
        return;
      }
      if (moves.size() < word.Moves.size()) {
        std::swap(word.Perm, perm);
        std::swap(word.Moves, moves);
      }
      perm = Then(perm, Inverted(word.Perm));
      const TMoves back = Inverted(word.Moves);
      moves.insert(moves.end(), back.begin(), back.end());
      if (perm == Identity() || moves.size() > kLongestWord) return;
    }
  }

  // Until every point of every level has its word: random words first, then products of
  // the table's own words, which reach the deep levels.
  bool FillWords(long work, const TDeadline& deadline) {
    std::size_t needed = 0;
    for (const TLevel& level : FLevels) needed += level.Reps.size();
    if (FWords.empty()) {
      FWords.assign(FLevels.size(), std::vector<TWord>(kMaxCells));
      for (std::size_t level = 0; level < FLevels.size(); ++level) {
        FWords[level][static_cast<std::size_t>(FLevels[level].Base)] = {true, Identity(), {}};
        ++FKnown;
      }
    }
    std::mt19937 random(0x5eed);
    const int moves = FPuzzle.MoveCount();
    for (long done = 0; FKnown < needed; ++done) {
      if (done >= work || (done % 64 == 0 && deadline.Over())) return false;
      TMoves word;
      TPerm perm = Identity();
      if (done % 2 == 0) {
        const int length = 1 + static_cast<int>(done / 64 % 24);
        for (int k = 0; k < length; ++k) {
          const int move = static_cast<int>(random() % static_cast<unsigned>(moves));
          word.push_back(move);
          perm = Then(perm, FMoves[static_cast<std::size_t>(move)]);
        }
      } else {
        const TWord* pick[2] = {nullptr, nullptr};
        for (const TWord*& part : pick)
          for (int tries = 0; tries < 64 && !part; ++tries) {
            const std::vector<TWord>& level = FWords[random() % FWords.size()];
            const TWord& candidate = level[random() % kMaxCells];
            if (candidate.Known && !candidate.Moves.empty()) part = &candidate;
          }
        if (!pick[0] || !pick[1]) continue;
        word = pick[0]->Moves;
        word.insert(word.end(), pick[1]->Moves.begin(), pick[1]->Moves.end());
        perm = Then(pick[0]->Perm, pick[1]->Perm);
      }
      if (word.size() <= kLongestWord) SiftWord(perm, std::move(word));
    }
    return true;
  }

  const TPuzzle& FPuzzle;
  std::vector<TPerm> FMoves;
  std::vector<TLevel> FLevels;
  std::array<int, kMaxCells> FOrbit{};
  int FOrbits = 0;
  std::vector<std::vector<TWord>> FWords;  // by level and point
  std::size_t FKnown = 0;
};

}  // namespace

TGroupAnswer GroupSolve(const TPuzzle& puzzle, long work, const TDeadline& deadline, TMoves& moves) {
  TGroup group(puzzle);
  bool sure = true;
  const std::optional<TPerm> target = group.Target(puzzle.Start, sure);
  if (!target) return sure ? TGroupAnswer::Unreachable : TGroupAnswer::GaveUp;
  std::optional<TMoves> spelt = group.Spell(*target, work, deadline);
  if (!spelt) return TGroupAnswer::GaveUp;
  moves = std::move(*spelt);
  return TGroupAnswer::Solved;
}

bool ProvedUnreachable(const TPuzzle& puzzle) {
  TGroup group(puzzle);
  bool sure = true;
  return !group.Target(puzzle.Start, sure) && sure;
}

}  // namespace solvercore
