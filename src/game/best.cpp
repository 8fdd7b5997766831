/*
 * Turns a puzzle and its shuffle into a key, the key into an entry name, and the entry's text into
 * two independent marks, turns and time. A win passes from RecordWin to Record, which reads the
 * stored entry, improves each mark on its own and writes the line back if either changed. Listing
 * goes the other way, parsing names back into keys and reading each value through the same Get.
 * BestKeyName and ParseBestKeyName must therefore change together, as must MarkText and ReadEntry.
 */
#include "game/best.h"

#include <ctime>

#include "game/game.h"
#include "game/shufflelevel.h"
#include "game/textcode.h"
#include "model/keystore.h"
#include "model/text.h"

namespace {

using gametext::ParseDecimal;
using gametext::SplitFields;

constexpr std::int64_t kMaxTurns = 100000000;
// 1000 days, or 86,400,000,000 ms. The LL makes the product 64-bit, as it would overflow a 32-bit
// int.
constexpr std::int64_t kMaxMs = 1000LL * 24 * 3600 * 1000;

bool ValidDate(std::string_view date) {
  const std::vector<std::string_view> parts = SplitFields(date, '-');
  // The lengths are checked as well as the ranges, so "2024-3-05" is refused although 3 is a
  // month.
  if (parts.size() != 3 || parts[0].size() != 4 || parts[1].size() != 2 || parts[2].size() != 2) return false;
  return ParseDecimal(parts[0], 1900, 9999) && ParseDecimal(parts[1], 1, 12) && ParseDecimal(parts[2], 1, 31);
}

// A mark needs both its number and its date; if either fails to read, there is no mark.
std::optional<TBestMark> ReadMark(std::string_view value, std::string_view date, std::int64_t low,
                                  std::int64_t high) {
  std::optional<std::int64_t> number = ParseDecimal(value, low, high);
  if (!number || !ValidDate(date)) return std::nullopt;
  return TBestMark{*number, std::string(date)};
}

// Anything but four fields gives an empty entry. With four, each half is judged alone, so a
// damaged time leaves the turns readable.
TBestEntry ReadEntry(std::string_view value) {
  TBestEntry entry;
  const std::vector<std::string_view> parts = SplitFields(value, ',');
  if (parts.size() != 4) return entry;
  // A win takes at least one turn; a time of 0 ms is possible for a very quick turn.
  entry.Turns = ReadMark(parts[0], parts[1], 1, kMaxTurns);
  entry.Time = ReadMark(parts[2], parts[3], 0, kMaxMs);
  return entry;
}

// A missing mark still writes its comma, which keeps the value at four fields: a time without
// turns becomes ",,5000,2024-05-01".
std::string MarkText(const std::optional<TBestMark>& mark) {
  return mark ? std::to_string(mark->Value) + "," + mark->Date : std::string(",");
}

// A better value replaces the mark; an equal or worse one leaves it.
bool Improve(std::optional<TBestMark>& mark, std::int64_t value, std::string_view date) {
  if (mark && mark->Value <= value) return false;
  mark = TBestMark{value, std::string(date)};
  return true;
}

std::string NameOf(const std::string& line) {
  return line.substr(0, line.find('='));
}

}  // namespace

// The picture test comes first. Turns stays 0, the full shuffle, and a built-in puzzle keeps the
// default Kind.
TBestKey BestKeyOf(const TPuzzleId& puzzle) {
  TBestKey key;
  key.Grid = puzzle.Grid;
  if (puzzle.Family == TFamily::Picture) {
    key.Kind = TBestKey::TKind::Picture;
    key.Number = puzzle.Game;
  } else if (puzzle.IsUser()) {
    key.Kind = TBestKey::TKind::User;
    key.Number = 0;
    key.Fingerprint = RingsFingerprint(puzzle.Grid, puzzle.Rings);
  } else {
    key.Number = puzzle.Game;
  }
  return key;
}

TBestKey BestKeyOf(const TGameSetup& setup) {
  TBestKey key = BestKeyOf(setup.Puzzle);
  if (setup.Shuffle) key.Turns = setup.Shuffle->Turns;
  return key;
}

std::string BestKeyName(const TBestKey& key) {
  const std::string grid = std::to_string(key.Grid);
  const std::string steps = key.Turns > 0 ? "_T" + std::to_string(key.Turns) : "";
  switch (key.Kind) {
    case TBestKey::TKind::User:
      // The brackets make a std::string first; without them two character arrays would be added,
      // which does not compile.
      return kBestPrefix + ("U" + grid) + "_" + key.Fingerprint + steps;
    case TBestKey::TKind::Picture:
      return kBestPrefix + ("P" + std::to_string(key.Number)) + "_" + grid + steps;
    case TBestKey::TKind::Kind:
      break;
  }
  return kBestPrefix + ("K" + std::to_string(key.Number)) + "_" + grid + steps;
}

// Reads "BEST_K3_2_T5" as the fields K3, 2 and T5: the last gives Turns 5 and is dropped, then K3
// gives number 3 and 2 the grid. Prefix and letters may be in either case.
std::optional<TBestKey> ParseBestKeyName(std::string_view name) {
  const std::string_view prefix = kBestPrefix;
  if (name.size() <= prefix.size() || !SameAsciiNoCase(name.substr(0, prefix.size()), prefix))
    return std::nullopt;
  std::vector<std::string_view> parts = SplitFields(name.substr(prefix.size()), '_');
  TBestKey key;
  if (parts.size() == 3) {
    // Only the levels the game offers have results.
    const std::string_view steps = parts[2];
    std::optional<std::int64_t> turns = steps.size() >= 2 && (steps[0] == 'T' || steps[0] == 't')
                                            ? ParseDecimal(steps.substr(1), 1, kMediumTurns)
                                            : std::nullopt;
    if (!turns || !ShuffleLevelOf(static_cast<int>(*turns))) return std::nullopt;
    key.Turns = static_cast<int>(*turns);
    parts.pop_back();
  }
  if (parts.size() != 2 || parts[0].size() < 2) return std::nullopt;
  const char letter = parts[0][0];
  // 1 to 8 is the range of the built-in kinds. User puzzles, where this number is the grid, and
  // pictures are held to 3 and 5 further down.
  std::optional<std::int64_t> number = ParseDecimal(parts[0].substr(1), 1, 8);
  if (!number) return std::nullopt;
  if (letter == 'U' || letter == 'u') {
    key.Kind = TBestKey::TKind::User;
    key.Number = 0;
    std::optional<std::uint64_t> print = gametext::ParseHex(parts[1], 16);
    if (*number > 3 || parts[1].size() != 16 || !print) return std::nullopt;
    key.Grid = static_cast<int>(*number);
    // Writing the number out again gives one spelling whatever the letter case in the file, so
    // equal fingerprints compare equal.
    key.Fingerprint = gametext::Hex(*print, 16);
    return key;
  }
  std::optional<std::int64_t> grid = ParseDecimal(parts[1], 1, 3);
  if (!grid) return std::nullopt;
  key.Grid = static_cast<int>(*grid);
  key.Number = static_cast<int>(*number);
  if (letter == 'K' || letter == 'k') return key;
  key.Kind = TBestKey::TKind::Picture;
  if ((letter == 'P' || letter == 'p') && key.Number <= 5) return key;
  return std::nullopt;
}

TBestEntry TBestResults::Get(const TBestKey& key) const {
  return ReadEntry(FStore.ReadString(BestKeyName(key)));
}

// With 40 turns and 60000 ms stored, a win in 38 turns and 70000 ms replaces the turns and their
// date and leaves the time alone. Out-of-range input returns with Counted false and Before equal
// to After.
TBestOutcome TBestResults::Record(const TBestKey& key, int turns, std::int64_t ms, std::string_view date) {
  TBestOutcome outcome;
  outcome.Before = outcome.After = Get(key);
  if (turns < 1 || turns > kMaxTurns || ms < 0 || ms > kMaxMs || !ValidDate(date)) return outcome;
  outcome.Counted = true;
  // Two separate statements, so that a new turns record does not keep the time from being
  // compared.
  outcome.NewTurns = Improve(outcome.After.Turns, turns, date);
  outcome.NewTime = Improve(outcome.After.Time, ms, date);
  if (outcome.NewTurns || outcome.NewTime)
    FStore.WriteString(BestKeyName(key), MarkText(outcome.After.Turns) + "," + MarkText(outcome.After.Time));
  return outcome;
}

// Call this after the winning move and before another one, while the clock stands still.
// Eligibility is taken from win.Counts, because the game has by then marked itself as won before
// and would no longer call the win eligible.
TBestOutcome TBestResults::RecordWin(const TGame& game, const TChange& win, std::string_view date) {
  const TBestKey key = BestKeyOf(game.Setup());
  if (!win.Won || !win.Counts) {
    TBestOutcome outcome;
    outcome.Before = outcome.After = Get(key);
    return outcome;
  }
  return Record(key, game.Counter(), game.Clock().ElapsedMs(), date);
}

std::vector<std::pair<TBestKey, TBestEntry>> TBestResults::All() const {
  std::vector<std::pair<TBestKey, TBestEntry>> all;
  for (const std::string& line : FStore.Lines()) {
    if (line.find('=') == std::string::npos) continue;
    std::optional<TBestKey> key = ParseBestKeyName(NameOf(line));
    if (!key) continue;
    // The store reads the first of lines whose names match; so does the list.
    bool seen = false;
    // Comparing the rebuilt names treats "best_k3_2" and "BEST_K3_2" as the same key.
    for (const auto& [known, entry] : all) seen = seen || BestKeyName(known) == BestKeyName(*key);
    if (seen) continue;
    TBestEntry entry = Get(*key);
    if (entry.Turns || entry.Time) all.emplace_back(std::move(*key), std::move(entry));
  }
  return all;
}

void TBestResults::Reset() {
  // Goes by the prefix alone, so entries that All leaves out as unreadable are removed too.
  FStore.DeleteKeysWithPrefix(kBestPrefix);
}

std::string TodayText() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  // The date takes 10 characters and the closing zero.
  char text[16];
  std::strftime(text, sizeof text, "%Y-%m-%d", &local);
  return text;
}
