// Solutions put together from pieces (placing moves, three-cycles, beam steps) carry
// detours: a ring turned and turned back a few turns later, or a stretch that ends on
// a position seen before. Both are cut until nothing changes.
#include <algorithm>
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

// Positions one or two turns from a position of the way, by key: the latest position
// of the way they lead back to and the turns that lead there.
class TNearWay {
 public:
  struct TEntry {
    std::uint64_t Key = 0;
    std::int32_t Index = -1;  // into the way
    std::uint8_t Moves[2] = {0, 0};
    std::uint8_t Count = 0;
    int Reach() const { return Index - Count; }
  };

  explicit TNearWay(std::size_t expected) {
    std::size_t size = 1024;
    while (size < expected * 2) size *= 2;
    FSlots.resize(size);
  }
  // Keeps the entry that lands farthest along the way.
  void Offer(const TEntry& entry) {
    TEntry& slot = Find(entry.Key);
    if (slot.Index < 0 || entry.Reach() > slot.Reach()) slot = entry;
  }
  const TEntry* Get(std::uint64_t key) const {
    const TEntry& slot = const_cast<TNearWay*>(this)->Find(key);
    return slot.Index < 0 ? nullptr : &slot;
  }

 private:
  TEntry& Find(std::uint64_t key) {
    const std::size_t mask = FSlots.size() - 1;
    for (std::size_t i = static_cast<std::size_t>(key * 0x9E3779B97F4A7C15ull >> 20) & mask;;
         i = (i + 1) & mask)
      if (FSlots[i].Index < 0 || FSlots[i].Key == key) {
        FSlots[i].Key = key;
        return FSlots[i];
      }
  }
  std::vector<TEntry> FSlots;
};

// Calls `visit(key, moves, count)` for every position at most two turns from `state`.
template <class TVisit>
void AroundPosition(const TPuzzle& puzzle, const TState& state, std::uint64_t key, TVisit visit) {
  int moves[2];
  visit(key, moves, 0);
  for (int first = 0; first < puzzle.MoveCount(); ++first) {
    moves[0] = first;
    const std::uint64_t once = puzzle.KeyAfter(state, key, first);
    visit(once, moves, 1);
    TState turned = state;
    puzzle.Apply(turned, first);
    for (int second = 0; second < puzzle.MoveCount(); ++second) {
      if (second == Inverse(first)) continue;
      moves[1] = second;
      visit(puzzle.KeyAfter(turned, once, second), moves, 2);
    }
  }
}

// Short cuts within one stretch of a way, which starts at `puzzle.Start`.
TMoves ShortcutStretch(const TPuzzle& puzzle, const TMoves& moves) {
  std::vector<TState> way{puzzle.Start};
  std::vector<std::uint64_t> keys{puzzle.KeyOf(puzzle.Start)};
  for (int move : moves) {
    way.push_back(way.back());
    puzzle.Apply(way.back(), move);
    keys.push_back(puzzle.KeyOf(way.back()));
  }
  const std::size_t around = 1 + static_cast<std::size_t>(puzzle.MoveCount()) * puzzle.MoveCount();
  TNearWay near(way.size() * around);
  // From a position near the way, the turns back to the way are the inverses, in
  // reverse order, of those that led out.
  for (std::size_t j = 0; j < way.size(); ++j)
    AroundPosition(puzzle, way[j], keys[j], [&](std::uint64_t key, const int* out, int count) {
      TNearWay::TEntry entry{key, static_cast<std::int32_t>(j), {0, 0}, static_cast<std::uint8_t>(count)};
      for (int k = 0; k < count; ++k) entry.Moves[k] = static_cast<std::uint8_t>(Inverse(out[count - 1 - k]));
      near.Offer(entry);
    });
  TMoves shorter;
  for (std::size_t i = 0; i < moves.size();) {
    int bestSaving = 0, bestOut[2] = {-1, -1}, bestOutCount = 0;
    const TNearWay::TEntry* best = nullptr;
    AroundPosition(puzzle, way[i], keys[i], [&](std::uint64_t key, const int* out, int count) {
      const TNearWay::TEntry* entry = near.Get(key);
      if (!entry) return;
      const int saving = entry->Index - static_cast<int>(i) - count - entry->Count;
      if (saving <= bestSaving) return;
      bestSaving = saving, best = entry, bestOutCount = count;
      for (int k = 0; k < count; ++k) bestOut[k] = out[k];
    });
    if (!best) {
      shorter.push_back(moves[i++]);
      continue;
    }
    shorter.insert(shorter.end(), bestOut, bestOut + bestOutCount);
    shorter.insert(shorter.end(), best->Moves, best->Moves + best->Count);
    i = static_cast<std::size_t>(best->Index);
  }
  return shorter;
}

}  // namespace

TMoves Shortcut(const TPuzzle& puzzle, const TMoves& moves) {
  // Long ways go by stretches, so that the table stays within 8 MB (on the largest
  // boards stretches of 26 positions: short cuts are short).
  constexpr std::size_t kEntries = 1 << 17;
  const std::size_t around = 1 + static_cast<std::size_t>(puzzle.MoveCount()) * puzzle.MoveCount();
  const std::size_t stretch = std::max<std::size_t>(8, kEntries / around);
  TPuzzle from = puzzle;
  TMoves shorter;
  for (std::size_t begin = 0; begin < moves.size(); begin += stretch) {
    const auto first = moves.begin() + static_cast<std::ptrdiff_t>(begin);
    const TMoves part(first, first + static_cast<std::ptrdiff_t>(std::min(stretch, moves.size() - begin)));
    const TMoves cut = ShortcutStretch(from, part);
    from.Apply(from.Start, part);
    shorter.insert(shorter.end(), cut.begin(), cut.end());
  }
  return shorter;
}

TMoves Shorten(const TPuzzle& puzzle, TMoves moves) {
  for (std::size_t before = moves.size() + 1; moves.size() < before;) {
    before = moves.size();
    moves = DropLoops(puzzle, MergeRuns(puzzle, moves));
  }
  return moves;
}

}  // namespace solvercore
