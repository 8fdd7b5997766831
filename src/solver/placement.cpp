// Piece by piece: each target cell in turn receives its piece, first by turns of rings
// that touch no placed cell, else by a three-cycle (a short sequence that moves three
// pieces and nothing else) that carries it in and leaves every placed piece alone.
// Three-cycles come from commutators of overlapping rings, X Y X' Y'; moved to any
// three cells by conjugation, U C U', where U brings the cells onto the commutator's.
#include <algorithm>
#include <bit>

#include "solver/core.h"

namespace solvercore {

namespace {

using TPerm = std::array<std::uint8_t, kMaxCells>;  // where each cell's content goes

// Conjugation carries a few three-cycles to every triple; more only cost time.
constexpr std::size_t kEnoughBases = 64;

std::uint64_t Bit(int cell) {
  return std::uint64_t{1} << cell;
}

TMoves Inverted(const TMoves& word) {
  TMoves inverse;
  for (auto it = word.rbegin(); it != word.rend(); ++it) inverse.push_back(Inverse(*it));
  return inverse;
}

TMoves Commutator(const TMoves& x, const TMoves& y) {
  TMoves word = x;
  word.insert(word.end(), y.begin(), y.end());
  for (const TMoves& part : {Inverted(x), Inverted(y)}) word.insert(word.end(), part.begin(), part.end());
  return word;
}

class TPlacer {
 public:
  // The tables take a few milliseconds on the largest boards; a stop cuts them short
  // (and Place then answers nothing).
  TPlacer(const TPuzzle& puzzle, const TDeadline& deadline) : FPuzzle(puzzle), FCells(puzzle.Cells) {
    for (int move = 0; move < puzzle.MoveCount(); ++move) FMovePerm.push_back(PermOf({move}));
    for (std::size_t ring = 0; ring < puzzle.Rings.size(); ++ring)
      if (puzzle.Rings[ring].size() % 2 == 0) FEvenRings.push_back(static_cast<int>(ring));
    const std::size_t triples = static_cast<std::size_t>(FCells * FCells * FCells);
    FCost.assign(triples, -1);
    FNext.assign(triples, -1);
    FBaseOf.assign(triples, -1);
    FindGroups();
    CollectThreeCycles();
    SpreadThreeCycles(deadline);
  }

  // Contents where the goal wants them (Distance 0); numbered pieces of one value are
  // interchangeable, so any of them may fill a cell.
  std::optional<TMoves> Place(TState state, const std::vector<int>& order, const TDeadline& deadline) const {
    std::uint64_t placed = 0;
    for (int cell = 0; cell < FCells; ++cell)
      if (!(FPuzzle.RingCells & Bit(cell))) {
        if (!Fits(state, cell, cell)) return std::nullopt;
        placed |= Bit(cell);
      }
    // Per group of connected rings: only three-cycles from now on.
    std::vector<bool> cyclesOnly(static_cast<std::size_t>(FCells), false);
    TMoves moves;
    for (;;) {
      if (deadline.Over()) return std::nullopt;
      auto target = std::find_if(order.begin(), order.end(), [&](int cell) { return !(placed & Bit(cell)); });
      if (target == order.end()) return moves;
      const int home = *target;
      const int group = FGroup[static_cast<std::size_t>(home)];
      if (!Fits(state, home, home)) {
        std::optional<TMoves> plan = Plan(state, placed, cyclesOnly[static_cast<std::size_t>(group)], home);
        if (!plan) return std::nullopt;
        FPuzzle.Apply(state, *plan);
        moves.insert(moves.end(), plan->begin(), plan->end());
      }
      placed |= Bit(home);
      // Three-cycles cannot change the parity of a group's pieces, and only they
      // remain once no ring of even length of the group is free: while one still is,
      // an odd group is repaired by one turn of its even ring that disturbs the fewest
      // placed pieces. Numbered pieces need no such care: a cycle through a placed
      // cell that gets an equal piece back changes parity unseen.
      if (FPuzzle.Goal == TSolverGoal::Picture && !cyclesOnly[static_cast<std::size_t>(group)]) {
        if (std::optional<int> ring = ParityRepair(state, placed, group)) {
          FPuzzle.Apply(state, 2 * *ring + 1);
          moves.push_back(2 * *ring + 1);
          placed &= ~FPuzzle.RingMask[static_cast<std::size_t>(*ring)];
          cyclesOnly[static_cast<std::size_t>(group)] = true;
        }
      }
    }
  }

 private:
  // The even ring to turn when `group` is odd and about to run out of free even rings.
  std::optional<int> ParityRepair(const TState& state, std::uint64_t placed, int group) const {
    std::vector<int> even;
    for (int ring : FEvenRings)
      if (FGroup[static_cast<std::size_t>(FPuzzle.Rings[static_cast<std::size_t>(ring)][0])] == group)
        even.push_back(ring);
    auto busy = [&](int ring) {
      return std::popcount(FPuzzle.RingMask[static_cast<std::size_t>(ring)] & placed);
    };
    if (even.empty() || !OddGroup(state, group) ||
        std::any_of(even.begin(), even.end(), [&](int ring) { return busy(ring) == 0; }))
      return std::nullopt;
    return *std::min_element(even.begin(), even.end(), [&](int a, int b) { return busy(a) < busy(b); });
  }

  bool OddGroup(const TState& state, int group) const {
    TState restricted{};
    for (int cell = 0; cell < FCells; ++cell)
      restricted[static_cast<std::size_t>(cell)] =
          FGroup[static_cast<std::size_t>(cell)] == group ? state[static_cast<std::size_t>(cell)] : cell;
    return OddPermutation(restricted, FCells);
  }

  // Cells joined by rings, each group named by its smallest cell.
  void FindGroups() {
    for (int cell = 0; cell < FCells; ++cell) FGroup[static_cast<std::size_t>(cell)] = cell;
    for (bool changed = true; changed;) {
      changed = false;
      for (const std::vector<int>& ring : FPuzzle.Rings) {
        int low = FCells;
        for (int cell : ring) low = std::min(low, FGroup[static_cast<std::size_t>(cell)]);
        for (int cell : ring)
          if (FGroup[static_cast<std::size_t>(cell)] != low)
            FGroup[static_cast<std::size_t>(cell)] = low, changed = true;
      }
    }
  }

  int Triple(int a, int b, int c) const { return (a * FCells + b) * FCells + c; }

  TPerm PermOf(const TMoves& word) const {
    TState state{};
    for (int cell = 0; cell < FCells; ++cell)
      state[static_cast<std::size_t>(cell)] = static_cast<std::uint8_t>(cell);
    FPuzzle.Apply(state, word);
    TPerm perm{};
    for (int cell = 0; cell < FCells; ++cell)
      perm[state[static_cast<std::size_t>(cell)]] = static_cast<std::uint8_t>(cell);
    return perm;
  }

  std::uint64_t Support(const TPerm& perm) const {
    std::uint64_t support = 0;
    for (int cell = 0; cell < FCells; ++cell)
      if (perm[static_cast<std::size_t>(cell)] != cell) support |= Bit(cell);
    return support;
  }

  // Keeps a word that turns out to be a three-cycle.
  bool AddIfThreeCycle(const TMoves& word) { return AddIfThreeCycle(word, PermOf(word)); }
  bool AddIfThreeCycle(const TMoves& word, const TPerm& perm) {
    const std::uint64_t support = Support(perm);
    if (std::popcount(support) != 3) return false;
    const int a = std::countr_zero(support), b = perm[static_cast<std::size_t>(a)],
              c = perm[static_cast<std::size_t>(b)];
    const int base = static_cast<int>(FBase.size());
    FBase.push_back(word);
    for (int index : {Triple(a, b, c), Triple(b, c, a), Triple(c, a, b)}) {
      std::size_t i = static_cast<std::size_t>(index);
      if (FCost[i] >= 0 && FCost[i] <= static_cast<int>(word.size())) continue;
      FCost[i] = static_cast<int>(word.size());
      FBaseOf[i] = base;
    }
    return true;
  }

  // Two rings sharing one cell give a three-cycle at once; rings sharing more give
  // small commutators, and one of those against a ring or another small element it
  // meets in one cell again gives a three-cycle.
  void CollectThreeCycles() {
    std::vector<std::pair<TMoves, std::uint64_t>> small;
    const int moves = FPuzzle.MoveCount();
    for (int x = 0; x < moves; ++x)
      for (int y = 0; y < moves; ++y) {
        if (RingOf(x) == RingOf(y) || !(FPuzzle.RingMask[RingOf(x)] & FPuzzle.RingMask[RingOf(y)])) continue;
        const TMoves word = Commutator({x}, {y});
        if (AddIfThreeCycle(word)) continue;
        const std::uint64_t support = Support(PermOf(word));
        if (std::popcount(support) <= 12) small.push_back({word, support});
      }
    if (!FBase.empty()) return;
    for (const auto& [word, support] : small) {
      for (int z = 0; z < moves; ++z)
        if (std::popcount(support & FPuzzle.RingMask[RingOf(z)]) == 1) AddIfThreeCycle(Commutator(word, {z}));
      // A commutator made of a three-cycle and shorter cycles is a three-cycle to
      // the power that clears the others.
      const TPerm once = PermOf(word);
      TPerm power = once;
      for (int k = 2; k <= 12; ++k) {
        for (std::uint8_t& to : power) to = once[to];
        if (std::popcount(Support(power)) != 3) continue;
        TMoves repeated;
        for (int i = 0; i < k; ++i) repeated.insert(repeated.end(), word.begin(), word.end());
        AddIfThreeCycle(repeated, power);
      }
    }
    if (!FBase.empty()) return;
    // Small elements moved elsewhere by one turn may meet another in one cell.
    std::vector<std::pair<TMoves, std::uint64_t>> moved;
    for (const auto& [word, support] : small)
      for (int x = 0; x < moves; ++x) {
        TMoves conjugate{x};
        conjugate.insert(conjugate.end(), word.begin(), word.end());
        conjugate.push_back(Inverse(x));
        moved.push_back({conjugate, Support(PermOf(conjugate))});
      }
    for (const auto& [first, firstSupport] : small)
      for (const auto& [second, secondSupport] : moved)
        if (std::popcount(firstSupport & secondSupport) == 1) {
          AddIfThreeCycle(Commutator(first, second));
          if (FBase.size() >= kEnoughBases) return;
        }
  }

  // Cheapest conjugate for every ordered triple: a bucket queue on the word length.
  void SpreadThreeCycles(const TDeadline& deadline) {
    std::vector<std::vector<int>> buckets;
    auto push = [&](int index, int cost) {
      if (static_cast<int>(buckets.size()) <= cost) buckets.resize(static_cast<std::size_t>(cost) + 1);
      buckets[static_cast<std::size_t>(cost)].push_back(index);
    };
    for (std::size_t i = 0; i < FCost.size(); ++i)
      if (FCost[i] >= 0) push(static_cast<int>(i), FCost[i]);
    for (std::size_t cost = 0; cost < buckets.size(); ++cost)
      for (std::size_t k = 0; k < buckets[cost].size(); ++k) {
        if (k % 4096 == 0 && deadline.Over()) return;
        const int index = buckets[cost][k];
        if (FCost[static_cast<std::size_t>(index)] != static_cast<int>(cost)) continue;
        const int c = index % FCells, b = index / FCells % FCells, a = index / (FCells * FCells);
        for (int move = 0; move < FPuzzle.MoveCount(); ++move) {
          const TPerm& back = FMovePerm[static_cast<std::size_t>(Inverse(move))];
          const std::size_t from = static_cast<std::size_t>(Triple(back[a], back[b], back[c]));
          const int reached = static_cast<int>(cost) + 2;
          if (FCost[from] >= 0 && FCost[from] <= reached) continue;
          FCost[from] = reached;
          FNext[from] = move;
          push(static_cast<int>(from), reached);
        }
      }
  }

  // Moves the content of a to b, of b to c and of c to a; nothing else.
  TMoves ThreeCycle(int a, int b, int c) const {
    TMoves setup;
    for (int index = Triple(a, b, c); FNext[static_cast<std::size_t>(index)] >= 0; index = Triple(a, b, c)) {
      const int move = FNext[static_cast<std::size_t>(index)];
      setup.push_back(move);
      const TPerm& perm = FMovePerm[static_cast<std::size_t>(move)];
      a = perm[static_cast<std::size_t>(a)], b = perm[static_cast<std::size_t>(b)],
      c = perm[static_cast<std::size_t>(c)];
    }
    TMoves word = setup;
    const TMoves& base = FBase[static_cast<std::size_t>(FBaseOf[static_cast<std::size_t>(Triple(a, b, c))])];
    word.insert(word.end(), base.begin(), base.end());
    const TMoves undo = Inverted(setup);
    word.insert(word.end(), undo.begin(), undo.end());
    return word;
  }

  // The content of `cell` may stand in `where`.
  bool Fits(const TState& state, int cell, int where) const {
    return FPuzzle.Distance(where, state[static_cast<std::size_t>(cell)]) == 0;
  }

  // Turns that bring a piece `home` wants there: free turns towards some cell, then,
  // unless that is home, a three-cycle from there through home to a third cell: an
  // unplaced one, or a placed one that gets an equal piece back.
  std::optional<TMoves> Plan(const TState& state, std::uint64_t placed, bool cyclesOnly, int home) const {
    std::array<int, kMaxCells> distance, viaMove, viaCell;
    distance.fill(kFar);
    std::vector<int> queue;
    for (int cell = 0; cell < FCells; ++cell)
      if (cell != home && !(placed & Bit(cell)) && Fits(state, cell, home)) {
        distance[static_cast<std::size_t>(cell)] = 0;
        queue.push_back(cell);
      }
    for (std::size_t k = 0; k < queue.size() && !cyclesOnly; ++k) {
      const int cell = queue[k];
      for (int move = 0; move < FPuzzle.MoveCount(); ++move) {
        if (FPuzzle.RingMask[RingOf(move)] & placed) continue;
        const int to = FMovePerm[static_cast<std::size_t>(move)][static_cast<std::size_t>(cell)];
        if (distance[static_cast<std::size_t>(to)] != kFar) continue;
        distance[static_cast<std::size_t>(to)] = distance[static_cast<std::size_t>(cell)] + 1;
        viaMove[static_cast<std::size_t>(to)] = move;
        viaCell[static_cast<std::size_t>(to)] = cell;
        queue.push_back(to);
      }
    }
    int best = kFar, bestCell = -1, bestThird = -1;
    for (int cell : queue) {
      const int travel = distance[static_cast<std::size_t>(cell)];
      if (cell == home) {
        if (travel < best) best = travel, bestCell = cell, bestThird = -1;
        continue;
      }
      for (int third = 0; third < FCells; ++third) {
        if (third == cell || third == home) continue;
        if ((placed & Bit(third)) && !(travel == 0 && Fits(state, home, third))) continue;
        const int cost = FCost[static_cast<std::size_t>(Triple(cell, home, third))];
        if (cost >= 0 && travel + cost < best) best = travel + cost, bestCell = cell, bestThird = third;
      }
    }
    if (bestCell < 0) return std::nullopt;
    TMoves plan;
    for (int cell = bestCell; distance[static_cast<std::size_t>(cell)] > 0;
         cell = viaCell[static_cast<std::size_t>(cell)])
      plan.push_back(viaMove[static_cast<std::size_t>(cell)]);
    std::reverse(plan.begin(), plan.end());
    if (bestThird >= 0) {
      const TMoves cycle = ThreeCycle(bestCell, home, bestThird);
      plan.insert(plan.end(), cycle.begin(), cycle.end());
    }
    return plan;
  }

  const TPuzzle& FPuzzle;
  int FCells;
  std::vector<TPerm> FMovePerm;
  std::vector<int> FEvenRings;
  std::array<int, kMaxCells> FGroup{};
  std::vector<TMoves> FBase;
  // Per ordered triple: length of its cheapest three-cycle (-1: none), the first setup
  // turn towards a commutator's triple (-1: it is one), and that commutator.
  std::vector<int> FCost, FNext, FBaseOf;
};

// Row by row or column by column, from each corner: the last cells placed lie in the
// opposite corner, where the most rings stay free the longest.
std::vector<std::vector<int>> PlacingOrders(const TPuzzle& puzzle) {
  std::vector<std::vector<int>> orders;
  for (bool byRows : {true, false})
    for (bool fromTop : {true, false})
      for (bool fromLeft : {true, false}) {
        std::vector<int> order;
        const int outer = byRows ? puzzle.Rows : puzzle.Cols, inner = byRows ? puzzle.Cols : puzzle.Rows;
        for (int i = 0; i < outer; ++i)
          for (int j = 0; j < inner; ++j) {
            int row = byRows ? i : j, col = byRows ? j : i;
            if (!fromTop) row = puzzle.Rows - 1 - row;
            if (!fromLeft) col = puzzle.Cols - 1 - col;
            order.push_back(row * puzzle.Cols + col);
          }
        orders.push_back(order);
      }
  return orders;
}

}  // namespace

std::optional<TMoves> PlacementSearch(const TPuzzle& puzzle, bool firstFound, const TDeadline& deadline) {
  std::vector<std::optional<TMoves>> found = PlacementFrom(puzzle, {puzzle.Start}, firstFound, deadline);
  return std::move(found.front());
}

std::vector<std::optional<TMoves>> PlacementFrom(const TPuzzle& puzzle, const std::vector<TState>& starts,
                                                 bool firstFound, const TDeadline& deadline) {
  const TPlacer placer(puzzle, deadline);
  const std::vector<std::vector<int>> orders = PlacingOrders(puzzle);
  std::vector<std::optional<TMoves>> found;
  for (const TState& start : starts) {
    TPuzzle from = puzzle;
    from.Start = start;
    std::optional<TMoves> best;
    for (const std::vector<int>& order : orders) {
      std::optional<TMoves> moves = placer.Place(start, order, deadline);
      if (!moves) continue;
      *moves = Shorten(from, std::move(*moves));
      if (!best || moves->size() < best->size()) best = std::move(moves);
      if (firstFound) break;
    }
    found.push_back(std::move(best));
  }
  return found;
}

}  // namespace solvercore
