#pragma once
// Best results: for every puzzle and board size, the fewest turns and the shortest
// time of a won game, each with the date it was set. Kept in the data file, one entry
// per puzzle and grid, under names that start with "BEST_":
//   BEST_K<kind>_<grid>        a built-in kind 1..8
//   BEST_U<grid>_<16 hex>      a user puzzle, by the fingerprint of its rings, so that
//                              renaming or renumbering it keeps its results and a new
//                              puzzle under a deleted one's number starts afresh
//   BEST_P<difficulty>_<grid>  picture games, whatever the picture
// each followed by "_T<steps>" for the games of a short shuffle (BEST_K3_2_T5), so that
// every level of shuffle has results of its own and the full shuffle's names stay as
// they were,
// with the value "<turns>,<date>,<milliseconds>,<date>" (dates as YYYY-MM-DD). A part
// that does not read as such is ignored on its own, and replaced by the next win.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "game/puzzle.h"

class TKeyStore;
class TGame;
struct TChange;

inline constexpr char kBestPrefix[] = "BEST_";

struct TBestKey {
  enum class TKind { Kind, User, Picture };
  TKind Kind = TKind::Kind;
  int Number = 1;  // the built-in kind or the picture difficulty; 0 for a user puzzle
  int Grid = 1;
  std::string Fingerprint;  // user puzzles: RingsFingerprint
  int Turns = 0;            // the steps of a short shuffle, 0 for the full one
  bool operator==(const TBestKey&) const = default;
};

// The key of a puzzle under the full shuffle, and of a setup under its own.
TBestKey BestKeyOf(const TPuzzleId& puzzle);
TBestKey BestKeyOf(const TGameSetup& setup);
std::string BestKeyName(const TBestKey& key);
std::optional<TBestKey> ParseBestKeyName(std::string_view name);

struct TBestMark {
  std::int64_t Value = 0;  // turns, or milliseconds
  std::string Date;
  bool operator==(const TBestMark&) const = default;
};

struct TBestEntry {
  std::optional<TBestMark> Turns, Time;
  bool operator==(const TBestEntry&) const = default;
};

struct TBestOutcome {
  bool Counted = false;  // the win was eligible and has been compared
  bool NewTurns = false, NewTime = false;
  TBestEntry Before, After;
};

class TBestResults {
 public:
  explicit TBestResults(TKeyStore& store) : FStore(store) {}

  TBestEntry Get(const TBestKey& key) const;
  // A win of `turns` in `ms`: each part kept where it beats the stored one (a tie
  // keeps the older). Writes the store; the caller flushes.
  TBestOutcome Record(const TBestKey& key, int turns, std::int64_t ms, std::string_view date);
  // The win just reported by the game; not counted when the change says so (Hint or
  // Solve used, or a win of a shuffle that was won before).
  TBestOutcome RecordWin(const TGame& game, const TChange& win, std::string_view date);
  // Every stored result that reads, in data file order.
  std::vector<std::pair<TBestKey, TBestEntry>> All() const;
  // Removes every best result. The caller flushes.
  void Reset();

 private:
  TKeyStore& FStore;
};

// Today's local date as YYYY-MM-DD.
std::string TodayText();
