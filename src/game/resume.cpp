/*
 * Turns a snapshot of a running game into one line of fields separated by "|" and back again.
 * ResumeText writes the fields in a fixed order and ends with a checksum of all that precedes it;
 * ParseResumeText verifies that checksum, then reads the fields by index, so both must change
 * together. SaveResume and LoadResume wrap the pair with the key store and the option flag. A
 * record is accepted whole or not at all.
 */
#include "game/resume.h"

#include <algorithm>
#include <cstdint>

#include "game/gamecode.h"
#include "game/textcode.h"
#include "model/keystore.h"
#include "model/text.h"

namespace {

using gametext::ParseDecimal;

constexpr std::string_view kVersion = "R1";
// Includes the version in front and the checksum at the end. A field added in ResumeText has to be
// counted here and shifts the indexes used in ParseResumeText.
constexpr int kCheckDigits = 8;
constexpr std::size_t kFields = 10;
// The code and the picture title are bounded as codes are; the turns by their count.
constexpr std::size_t kMaxLength = 4 * kMaxCodeLength + 2 * kMaxResumeTurns + 200;

// These values are stored in records as a sum: a hint used in a puzzle won before is 1 + 4 = 5.
// Renumbering them would change the meaning of records already kept.
enum TFlagBits { fbHint = 1, fbSolve = 2, fbWonBefore = 4 };

// Column 3 of row 1 becomes "1c" for a forward turn ('a' + 3 - 1) and "1C" for a back turn.
// ReadMoves reverses this.
std::string MovesText(const std::vector<TMove>& moves) {
  std::string text;
  text.reserve(2 * moves.size());
  for (const TMove& move : moves) {
    text += static_cast<char>('0' + move.Row);
    text += static_cast<char>((move.Dir == TTurnDir::Forward ? 'a' : 'A') + move.Col - 1);
  }
  return text;
}

std::optional<std::vector<TMove>> ReadMoves(std::string_view text) {
  // Turns take two characters each, so an odd length means a cut record; the size is checked
  // before memory is reserved for it.
  if (text.size() % 2 != 0 || text.size() > 2 * kMaxResumeTurns) return std::nullopt;
  std::vector<TMove> moves;
  moves.reserve(text.size() / 2);
  for (std::size_t i = 0; i < text.size(); i += 2) {
    const char row = text[i], col = text[i + 1];
    // Lattice rows 1..5 and columns 1..7 on the largest grid.
    if (row < '1' || row > '5') return std::nullopt;
    if (col >= 'a' && col <= 'g')
      moves.push_back({row - '0', col - 'a' + 1, TTurnDir::Forward});
    else if (col >= 'A' && col <= 'G')
      moves.push_back({row - '0', col - 'A' + 1, TTurnDir::Back});
    else
      return std::nullopt;
  }
  return moves;
}

int FlagBits(const TGameFlags& flags) {
  return (flags.HintUsed ? fbHint : 0) | (flags.SolveUsed ? fbSolve : 0) |
         (flags.WonBefore ? fbWonBefore : 0);
}

// The values are given by position, so their order has to match that of TGameFlags.
TGameFlags FlagsOf(std::int64_t bits) {
  return {(bits & fbHint) != 0, (bits & fbSolve) != 0, (bits & fbWonBefore) != 0};
}

// The number field: 0 but for a stored user puzzle, which must still have its rings.
bool ReadNumber(std::string_view field, TPuzzleId& puzzle, const TKeyStore* rings) {
  std::optional<std::int64_t> number = ParseDecimal(field, 0, INT32_MAX);
  if (!number) return false;
  if (*number == 0) return true;
  // Numbers 1 to 8 belong to the built-in kinds, so a record can name only 9 and up, and only when
  // the game code decoded to a user puzzle.
  if (!puzzle.IsUser() || *number < 9) return false;
  // Set before the rings are compared, so the puzzle is already changed when this returns false;
  // the caller then drops the whole snapshot.
  puzzle.Game = static_cast<int>(*number);
  return rings && StoredRings(*rings, puzzle.Game, puzzle.Grid) == puzzle.Rings;
}

// The picture's title and grid-lines flag; both empty and 0 in numbered puzzles.
bool ReadPicture(std::string_view name, std::string_view grid, TPuzzleId& puzzle) {
  std::optional<std::string> title = gametext::Unescape(name);
  std::optional<std::int64_t> lines = ParseDecimal(grid, 0, 1);
  // The title goes into the window's caption and back into the data file.
  if (!title || !lines || gametext::HasControl(*title)) return false;
  // ResumeText writes an empty title and 0 for these puzzles, so anything else was not written by
  // it.
  if (puzzle.Family == TFamily::Numbered) return title->empty() && *lines == 0;
  puzzle.PicName = std::move(*title);
  puzzle.ShowGrid = *lines == 1;
  return true;
}

}  // namespace

std::string ResumeText(const TGameSnapshot& snapshot) {
  if (!snapshot.Setup.Shuffle || snapshot.Position > snapshot.History.size()) return {};
  std::vector<TMove> moves = snapshot.History;
  // With 20010 turns and the position at 19990, the 20 turns after the position go and the game is
  // kept. With the position at 20005 it is still too long, and the next line gives up.
  if (moves.size() > kMaxResumeTurns) moves.resize(snapshot.Position);
  if (moves.size() > kMaxResumeTurns) return {};
  const TPuzzleId& puzzle = snapshot.Setup.Puzzle;
  const bool picture = puzzle.Family == TFamily::Picture;
  const std::string text = std::string(kVersion) + "|" + EncodeGameCode(snapshot.Setup) + "|" +
                           std::to_string(puzzle.IsUser() && puzzle.Game >= 9 ? puzzle.Game : 0) + "|" +
                           (picture ? gametext::Escape(puzzle.PicName) : "") + "|" +
                           (picture && puzzle.ShowGrid ? "1" : "0") + "|" +
                           std::to_string(snapshot.Position) + "|" + MovesText(moves) + "|" +
                           std::to_string(std::clamp<std::int64_t>(snapshot.ElapsedMs, 0, kMaxResumeMs)) +
                           "|" + std::to_string(FlagBits(snapshot.Flags));
  // The separator before the checksum is not hashed, matching the text up to the last "|" that
  // ParseResumeText hashes.
  return text + "|" + gametext::Checksum(text, kCheckDigits);
}

std::optional<TGameSnapshot> ParseResumeText(std::string_view text, TFamily family, const TKeyStore* rings,
                                             const TPictureFinder& pictures) {
  if (text.size() > kMaxLength) return std::nullopt;
  const std::size_t last = text.rfind('|');
  if (last == std::string_view::npos ||
      !SameAsciiNoCase(text.substr(last + 1), gametext::Checksum(text.substr(0, last), kCheckDigits)))
    return std::nullopt;
  // No limit is passed, so a surplus "|" yields an eleventh field and the count below refuses the
  // record.
  const std::vector<std::string_view> fields = gametext::SplitFields(text, '|');
  if (fields.size() != kFields || fields[0] != kVersion) return std::nullopt;

  TDecodedCode code = DecodeGameCode(fields[1], family, pictures);
  if (code.Error != TCodeError::None) return std::nullopt;
  TGameSnapshot snapshot;
  snapshot.Setup = std::move(code.Setup);
  std::optional<std::vector<TMove>> moves = ReadMoves(fields[6]);
  std::optional<std::int64_t> position =
      ParseDecimal(fields[5], 0, static_cast<std::int64_t>(kMaxResumeTurns));
  std::optional<std::int64_t> elapsed = ParseDecimal(fields[7], 0, kMaxResumeMs);
  // The upper bound is all three bits together, 7, so an unknown flag bit is refused.
  std::optional<std::int64_t> flags = ParseDecimal(fields[8], 0, fbHint | fbSolve | fbWonBefore);
  // A position below the number of turns is valid: the turns after it stay in the history.
  if (!moves || !position || !elapsed || !flags || static_cast<std::size_t>(*position) > moves->size())
    return std::nullopt;
  // Both calls need the setup already decoded: they test its family and rings before filling in
  // the number, title and grid-lines flag.
  if (!ReadNumber(fields[2], snapshot.Setup.Puzzle, rings) ||
      !ReadPicture(fields[3], fields[4], snapshot.Setup.Puzzle))
    return std::nullopt;
  snapshot.History = std::move(*moves);
  snapshot.Position = static_cast<std::size_t>(*position);
  snapshot.ElapsedMs = *elapsed;
  snapshot.Flags = FlagsOf(*flags);
  return snapshot;
}

bool ResumeEnabled(const TKeyStore& store) {
  const std::string value = store.ReadString(kResumeOptionKey);
  return value.empty() || value == "1";
}

void SetResumeEnabled(TKeyStore& store, bool on) {
  store.WriteString(kResumeOptionKey, on ? "1" : "0");
}

void SaveResume(TKeyStore& store, const TGame& game) {
  // Board() is tested before Snapshot() is taken. An empty text, whatever the reason, removes the
  // old record, so an earlier game cannot come back at the next start.
  const std::string text =
      ResumeEnabled(store) && game.Board() && !game.Won() ? ResumeText(game.Snapshot()) : std::string();
  if (text.empty())
    ForgetResume(store);
  else
    store.WriteString(kResumeKey, text);
}

std::optional<TGameSnapshot> LoadResume(const TKeyStore& store, TFamily family,
                                        const TPictureFinder& pictures) {
  if (!ResumeEnabled(store)) return std::nullopt;
  // The same store supplies the record and the rings of stored user puzzles.
  return ParseResumeText(store.ReadString(kResumeKey), family, &store, pictures);
}

void ForgetResume(TKeyStore& store) {
  store.DeleteKey(kResumeKey);
}
