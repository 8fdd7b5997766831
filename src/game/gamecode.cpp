#include "game/gamecode.h"

#include <cstdint>

#include "game/shufflelevel.h"
#include "game/textcode.h"
#include "model/text.h"

namespace {

using gametext::ParseDecimal;
using gametext::SplitFields;

constexpr std::string_view kPrefix = "TV";
constexpr int kCheckDigits = 6;
constexpr std::size_t kFields = 7;  // puzzle, grid, colours, seed, percent, strictness, extra

// From version 2 on the version is checked too: a 1 typed for a 2 would give another board.
std::string CodeChecksum(int version, std::string_view body) {
  // The first version sums the body alone; adding the version here would make its codes fail their
  // check.
  if (version == kFirstShuffleVersion) return gametext::Checksum(body, kCheckDigits);
  return gametext::Checksum(std::to_string(version) + "-" + std::string(body), kCheckDigits);
}

// A short shuffle's steps follow the puzzle as "T" and their count: "K3T5".
std::string PuzzleField(const TGameSetup& setup) {
  const TPuzzleId& puzzle = setup.Puzzle;
  const std::string steps = setup.Shuffle->Turns > 0 ? "T" + std::to_string(setup.Shuffle->Turns) : "";
  if (puzzle.Family == TFamily::Picture) return "P" + std::to_string(puzzle.Game) + steps;
  if (puzzle.IsUser()) return "U" + steps;
  return "K" + std::to_string(puzzle.Game) + steps;
}

// Takes a short shuffle's step count off the puzzle field. Only the counts of the levels
// the game offers are read: any other would be a board no player was given.
TCodeError ReadSteps(std::string_view& field, int version, TShuffleRecipe& recipe) {
  const std::size_t mark = field.find_first_of("Tt");
  if (mark == std::string_view::npos) return TCodeError::None;
  const std::string_view count = field.substr(mark + 1);
  field = field.substr(0, mark);
  if (version == kFirstShuffleVersion || !ParseDecimal(count, INT64_MIN, INT64_MAX))
    return TCodeError::Malformed;
  const std::optional<std::int64_t> turns = ParseDecimal(count, 1, kMediumTurns);
  if (!turns || !ShuffleLevelOf(static_cast<int>(*turns))) return TCodeError::UnknownPuzzle;
  recipe.Turns = static_cast<int>(*turns);
  return TCodeError::None;
}

bool IsBlank(char ch) {
  return ch == ' ' || ch == '\t' || ch == '\r' || ch == '\n' || ch == '\v' || ch == '\f';
}

std::string WithoutBlanks(std::string_view text) {
  std::string kept;
  for (char ch : text)
    if (!IsBlank(ch)) kept += ch;
  return kept;
}

// A file name from a code names a file of the game folder, and nothing that could end
// it early or reach elsewhere: no control character (NUL included), no path separator.
bool PlainFileName(std::string_view name) {
  return !name.empty() && name != "." && name != ".." && !gametext::HasControl(name) &&
         name.find_first_of("/\\") == std::string_view::npos;
}

// The puzzle field and the extra field: kind, difficulty or rings, and the picture's
// file as the code spells it. Whether the code belongs here is asked later.
TCodeError ReadPuzzle(std::string_view field, std::string_view extra, TPuzzleId& puzzle) {
  if (field.empty()) return TCodeError::Malformed;
  const char letter = field[0];
  const std::string_view number = field.substr(1);
  puzzle.Family = letter == 'P' || letter == 'p' ? TFamily::Picture : TFamily::Numbered;
  if (letter == 'K' || letter == 'k' || letter == 'P' || letter == 'p') {
    const int last = puzzle.Family == TFamily::Picture ? 5 : 8;
    if (!ParseDecimal(number, INT64_MIN, INT64_MAX)) return TCodeError::Malformed;
    std::optional<std::int64_t> game = ParseDecimal(number, 1, last);
    if (!game) return TCodeError::UnknownPuzzle;
    puzzle.Game = static_cast<int>(*game);
  } else if ((letter == 'U' || letter == 'u') && number.empty()) {
    std::optional<std::vector<TRingLayout>> rings = ParseRingsField(extra, puzzle.Grid);
    if (!rings) return TCodeError::BadRings;
    puzzle.Game = 0;
    puzzle.Rings = std::move(*rings);
    return TCodeError::None;
  } else {
    return TCodeError::Malformed;
  }
  if (puzzle.Family == TFamily::Numbered) return extra.empty() ? TCodeError::None : TCodeError::Malformed;
  std::optional<std::string> file = gametext::Unescape(extra);
  if (!file || !PlainFileName(*file)) return TCodeError::Malformed;
  puzzle.PicFile = std::move(*file);
  return TCodeError::None;
}

TCodeError ReadBody(std::string_view body, int version, TGameSetup& setup) {
  const std::vector<std::string_view> fields = SplitFields(body, '.', kFields);
  if (fields.size() < kFields - 1) return TCodeError::Malformed;
  std::optional<std::int64_t> grid = ParseDecimal(fields[1], INT64_MIN, INT64_MAX);
  std::optional<std::int64_t> colours = ParseDecimal(fields[2], 0, 2);
  std::optional<std::uint64_t> seed = gametext::ParseHex(fields[3], 8);
  std::optional<std::int64_t> percent = ParseDecimal(fields[4], kMinPercent, kMaxPercent);
  std::optional<std::int64_t> strictness = ParseDecimal(fields[5], kMinStrictness, kMaxStrictness);
  if (!grid || !colours || !seed || !percent || !strictness) return TCodeError::Malformed;
  if (*grid < 1 || *grid > 3) return TCodeError::UnknownPuzzle;
  setup.Puzzle.Grid = static_cast<int>(*grid);
  setup.ColourSet = static_cast<int>(*colours);
  setup.Shuffle = TShuffleRecipe{static_cast<std::uint32_t>(*seed), static_cast<int>(*percent),
                                 static_cast<int>(*strictness), version};
  std::string_view puzzle = fields[0];
  if (const TCodeError error = ReadSteps(puzzle, version, *setup.Shuffle); error != TCodeError::None)
    return error;
  return ReadPuzzle(puzzle, fields.size() == kFields ? fields[6] : std::string_view(), setup.Puzzle);
}

// The text between the code's first and last "-", as EncodeGameCode writes it.
std::string CodeBody(const TGameSetup& setup) {
  const TPuzzleId& puzzle = setup.Puzzle;
  std::string body = PuzzleField(setup) + "." + std::to_string(puzzle.Grid) + "." +
                     std::to_string(setup.ColourSet) + "." + gametext::Hex(setup.Shuffle->Seed, 8) + "." +
                     std::to_string(setup.Shuffle->Percent) + "." + std::to_string(setup.Shuffle->Strictness);
  if (puzzle.IsUser()) body += "." + RingsField(puzzle.Rings);
  if (puzzle.Family == TFamily::Picture) body += "." + gametext::Escape(puzzle.PicFile);
  return body;
}

}  // namespace

std::string EncodeGameCode(const TGameSetup& setup) {
  if (!setup.Shuffle) return {};
  const std::string body = CodeBody(setup);
  const int version = setup.Shuffle->Version;
  return std::string(kPrefix) + std::to_string(version) + "-" + body + "-" + CodeChecksum(version, body);
}

TDecodedCode DecodeGameCode(std::string_view text, TFamily family, const TPictureFinder& pictures) {
  TDecodedCode decoded;
  auto fail = [&decoded](TCodeError error) {
    decoded.Setup = {};
    decoded.Error = error;
    return decoded;
  };
  // Blanks are dropped first, so the bound is on what is read, not on what was pasted.
  if (text.size() > 4 * kMaxCodeLength) return fail(TCodeError::TooLong);
  const std::string code = WithoutBlanks(text);
  if (code.empty()) return fail(TCodeError::Empty);
  if (code.size() > kMaxCodeLength) return fail(TCodeError::TooLong);

  const std::size_t first = code.find('-'), last = code.rfind('-');
  const std::string_view head = std::string_view(code).substr(0, first);
  if (head.size() <= kPrefix.size() || !SameAsciiNoCase(head.substr(0, kPrefix.size()), kPrefix) ||
      !ParseDecimal(head.substr(kPrefix.size()), 0, INT64_MAX))
    return fail(TCodeError::Foreign);
  const std::string_view versionField = head.substr(kPrefix.size());
  const std::optional<std::int64_t> version =
      versionField.size() == 1 ? ParseDecimal(versionField, kFirstShuffleVersion, kShuffleVersion)
                               : std::nullopt;
  if (!version) return fail(TCodeError::NewerVersion);
  // Without its checksum a code has lost its end.
  if (first == std::string::npos || last == first) return fail(TCodeError::Damaged);

  const std::string_view body = std::string_view(code).substr(first + 1, last - first - 1);
  const std::string_view check = std::string_view(code).substr(last + 1);
  const bool signedAsWritten = SameAsciiNoCase(check, CodeChecksum(static_cast<int>(*version), body));
  TGameSetup& setup = decoded.Setup;
  const TCodeError error = ReadBody(body, static_cast<int>(*version), setup);
  std::optional<TCodePicture> picture;
  if (error == TCodeError::None && setup.Puzzle.Family == TFamily::Picture && pictures)
    picture = pictures(setup.Puzzle.PicFile);
  if (!signedAsWritten) {
    // Typed in another letter case (or with other leading zeros): the checksum is then
    // that of the code the game writes for what was read, with the library's spelling
    // of the picture's file.
    if (error != TCodeError::None) return fail(TCodeError::Damaged);
    TGameSetup written = setup;
    if (picture) written.Puzzle.PicFile = picture->File;
    if (!SameAsciiNoCase(check, CodeChecksum(static_cast<int>(*version), CodeBody(written))))
      return fail(TCodeError::Damaged);
  }
  if (error != TCodeError::None) return fail(error);
  if (setup.Puzzle.Family != family) return fail(TCodeError::WrongFamily);
  if (family == TFamily::Picture) {
    if (!picture) return fail(TCodeError::MissingPicture);
    // A picture is cut for the grid of its size; a code of another grid is no game of it.
    if (picture->Grid != setup.Puzzle.Grid) return fail(TCodeError::Malformed);
    setup.Puzzle.PicFile = picture->File;
  }
  return decoded;
}

const char* CodeErrorKey(TCodeError error) {
  switch (error) {
    case TCodeError::None:
    case TCodeError::Empty:
      return "CODEERREMPTY";
    case TCodeError::TooLong:
      return "CODEERRLONG";
    case TCodeError::Foreign:
      return "CODEERRFOREIGN";
    case TCodeError::NewerVersion:
      return "CODEERRVERSION";
    case TCodeError::Damaged:
      return "CODEERRDAMAGED";
    case TCodeError::Malformed:
      return "CODEERRMALFORMED";
    case TCodeError::WrongFamily:
      return "CODEERRFAMILY";
    case TCodeError::UnknownPuzzle:
      return "CODEERRPUZZLE";
    case TCodeError::BadRings:
      return "CODEERRRINGS";
    case TCodeError::MissingPicture:
      break;
  }
  return "CODEERRPICTURE";
}

const char* CodeErrorText(TCodeError error) {
  switch (error) {
    case TCodeError::None:
      return "";
    case TCodeError::Empty:
      return "There is no game code to enter.";
    case TCodeError::TooLong:
      return "This text is far too long to be a game code.";
    case TCodeError::Foreign:
      return "This is not a game code. Game codes start with TV2- (or TV1- from earlier versions).";
    case TCodeError::NewerVersion:
      return "This game code was made by another version of the game.";
    case TCodeError::Damaged:
      return "This game code is damaged: a character is wrong or missing.";
    case TCodeError::Malformed:
      return "This game code cannot be read.";
    case TCodeError::WrongFamily:
      return "This game code belongs to the other family of games (numbered puzzles or pictures).";
    case TCodeError::UnknownPuzzle:
      return "This game code names a puzzle or board size that does not exist.";
    case TCodeError::BadRings:
      return "The rings of the puzzle in this game code do not fit its board.";
    case TCodeError::MissingPicture:
      return "The picture of this game code is not in your picture library.";
  }
  // Reached only by a value outside the enumerators; the switch has no default.
  return "";
}
