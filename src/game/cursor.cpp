/*
 * Picks a button for the keyboard cursor by scanning the whole list and keeping the best
 * candidate, so the list may come in any order. Nothing is stored between calls.
 */
#include "game/cursor.h"

#include <cstdlib>
#include <tuple>

std::optional<TLatticePoint> CursorStart(const std::vector<TLatticePoint>& buttons, int rows, int cols) {
  std::optional<TLatticePoint> best;
  int bestDistance = 0;
  for (const TLatticePoint& p : buttons) {
    // Doubled, so the centre of an odd board stays whole.
    const int dr = 2 * p.Row - rows, dc = 2 * p.Col - cols;
    const int distance = dr * dr + dc * dc;
    const bool earlier = best && std::tie(p.Row, p.Col) < std::tie(best->Row, best->Col);
    if (!best || distance < bestDistance || (distance == bestDistance && earlier)) {
      best = p;
      bestDistance = distance;
    }
  }
  return best;
}

TLatticePoint MoveCursor(const std::vector<TLatticePoint>& buttons, TLatticePoint from, TCursorMove move,
                         int rows, int cols) {
  const bool across = move == TCursorMove::Left || move == TCursorMove::Right;
  const bool ahead = move == TCursorMove::Right || move == TCursorMove::Down;
  // The lattice has one line fewer than the board has cells.
  const int lines = (across ? cols : rows) - 1;
  // With fewer than two lines there is nowhere to go, and a single cell would make the modulus
  // below zero.
  if (lines < 2) return from;
  TLatticePoint best = from;
  // Real steps run from 1 to lines - 1, so the first candidate always beats this key.
  std::tuple<int, int, int> bestKey{lines, 0, 0};
  for (const TLatticePoint& p : buttons) {
    const int along = across ? p.Col - from.Col : p.Row - from.Row;
    const int sideways = across ? p.Row - from.Row : p.Col - from.Col;
    // The second remainder lifts negatives: on 6 columns (5 lines), Left from column 1 to 5 gives
    // -4, then 1, a single step round the edge.
    const int step = (((ahead ? along : -along) % lines) + lines) % lines;
    if (step == 0) continue;
    const std::tuple<int, int, int> key{step, std::abs(sideways), sideways};
    if (key < bestKey) {
      bestKey = key;
      best = p;
    }
  }
  return best;
}
