// The page's way into the core: plain C functions over one game in play, exported
// from the WebAssembly module. Answers are JSON texts (valid until the next call);
// boards and solutions travel to the solver worker as lists of numbers, read back
// only by this same code.
#include <emscripten/emscripten.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <cctype>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/best.h"
#include "game/cursor.h"
#include "game/game.h"
#include "game/gamecode.h"
#include "game/puzzle.h"
#include "game/resume.h"
#include "model/board.h"
#include "model/keystore.h"
#include "solver/boardinput.h"
#include "model/random.h"
#include "solver/solver.h"

namespace {

// ---- Answers -------------------------------------------------------------------------

class TJson {
 public:
  TJson& Key(std::string_view key) {
    Comma();
    Quote(key);
    FText += ':';
    FFresh = true;
    return *this;
  }
  TJson& Int(long long value) {
    Comma();
    FText += std::to_string(value);
    return *this;
  }
  TJson& Bool(bool value) {
    Comma();
    FText += value ? "true" : "false";
    return *this;
  }
  TJson& Str(std::string_view value) {
    Comma();
    Quote(value);
    return *this;
  }
  TJson& Null() {
    Comma();
    FText += "null";
    return *this;
  }
  TJson& Open(char bracket) {
    Comma();
    FText += bracket;
    FFresh = true;
    return *this;
  }
  TJson& Close(char bracket) {
    FText += bracket;
    FFresh = false;
    return *this;
  }
  const std::string& Text() const { return FText; }

 private:
  void Comma() {
    if (!FFresh && !FText.empty()) FText += ',';
    FFresh = false;
  }
  void Quote(std::string_view s) {
    FText += '"';
    for (const char ch : s) {
      const auto u = static_cast<unsigned char>(ch);
      if (ch == '"' || ch == '\\') {
        FText += '\\';
        FText += ch;
      } else if (u < 0x20) {
        static const char hex[] = "0123456789abcdef";
        FText += "\\u00";
        FText += hex[u >> 4];
        FText += hex[u & 15];
      } else {
        FText += ch;
      }
    }
    FText += '"';
  }
  std::string FText;
  bool FFresh = true;
};

std::string Answer;

const char* Reply(std::string text) {
  Answer = std::move(text);
  return Answer.c_str();
}

// ---- Numbers lists ---------------------------------------------------------------------

// Reads whitespace-separated integers; stops at the first thing that is not one.
class TNumbers {
 public:
  explicit TNumbers(const char* text) : FAt(text ? text : "") {}
  bool Next(int& value) {
    char* end = nullptr;
    const long v = std::strtol(FAt, &end, 10);
    if (end == FAt) return false;
    FAt = end;
    value = static_cast<int>(v);
    return true;
  }
  // A count that a list of the given limit may hold.
  bool Count(int& value, int limit) { return Next(value) && value >= 0 && value <= limit; }

 private:
  const char* FAt;
};

constexpr int kMaxCells = 64;  // 6 x 8 boards are the largest

std::string InputText(const TSolverInput& input) {
  std::string text = std::to_string(input.Rows) + ' ' + std::to_string(input.Cols) + ' ' +
                     std::to_string(input.Goal == TSolverGoal::Picture ? 1 : 0) + ' ' +
                     std::to_string(input.Rings.size());
  for (const TSolverRing& ring : input.Rings) {
    text += ' ' + std::to_string(ring.Row) + ' ' + std::to_string(ring.Col) + ' ' + std::to_string(ring.Cells.size());
    for (const int cell : ring.Cells) text += ' ' + std::to_string(cell);
  }
  for (const int content : input.Contents) text += ' ' + std::to_string(content);
  return text;
}

std::optional<TSolverInput> ParseInput(const char* text) {
  TNumbers numbers(text);
  TSolverInput input;
  int goal = 0, rings = 0;
  if (!numbers.Count(input.Rows, 8) || !numbers.Count(input.Cols, 8) || !numbers.Count(goal, 1) ||
      !numbers.Count(rings, kMaxCells))
    return std::nullopt;
  const int cells = input.Rows * input.Cols;
  input.Goal = goal == 1 ? TSolverGoal::Picture : TSolverGoal::Numbered;
  for (int i = 0; i < rings; ++i) {
    TSolverRing ring;
    int count = 0;
    if (!numbers.Count(ring.Row, 8) || !numbers.Count(ring.Col, 8) || !numbers.Count(count, cells))
      return std::nullopt;
    for (int k = 0; k < count; ++k) {
      int cell = 0;
      if (!numbers.Count(cell, cells - 1)) return std::nullopt;
      ring.Cells.push_back(cell);
    }
    input.Rings.push_back(std::move(ring));
  }
  for (int i = 0; i < cells; ++i) {
    int content = 0;
    if (!numbers.Count(content, cells)) return std::nullopt;
    input.Contents.push_back(content);
  }
  return input;
}

std::string TurnsText(const std::vector<TSolverTurn>& turns) {
  std::string text;
  for (const TSolverTurn& turn : turns) {
    if (!text.empty()) text += ' ';
    text += std::to_string(turn.Row) + ' ' + std::to_string(turn.Col) + ' ' +
            (turn.Dir == TSolverDir::Forward ? '1' : '0');
  }
  return text;
}

std::optional<std::vector<TSolverTurn>> ParseTurns(const char* text) {
  TNumbers numbers(text);
  std::vector<TSolverTurn> turns;
  int row = 0;
  while (numbers.Next(row)) {
    int col = 0, dir = 0;
    if (row < 0 || row > 8 || !numbers.Count(col, 8) || !numbers.Count(dir, 1)) return std::nullopt;
    turns.push_back({row, col, dir == 1 ? TSolverDir::Forward : TSolverDir::Back});
  }
  return turns;
}

// ---- The game in play --------------------------------------------------------------------

struct TPage {
  TGame Game;
  TSolution Solution;
  std::vector<TCodePicture> Pictures;
};

TPage& Page() {
  static TPage page;
  return page;
}

TSolverGoal GoalOf(const TGame& game) {
  return game.Setup().Puzzle.Family == TFamily::Picture ? TSolverGoal::Picture : TSolverGoal::Numbered;
}

// A picture code plays only a picture of the page's library (letter case aside).
std::optional<TCodePicture> FindPicture(std::string_view file) {
  for (const TCodePicture& picture : Page().Pictures) {
    if (picture.File.size() != file.size()) continue;
    bool same = true;
    for (std::size_t i = 0; i < file.size() && same; ++i)
      same = std::tolower(static_cast<unsigned char>(file[i])) == std::tolower(static_cast<unsigned char>(picture.File[i]));
    if (same) return picture;
  }
  return std::nullopt;
}

TFamily FamilyOf(int family) {
  return family == 1 ? TFamily::Picture : TFamily::Numbered;
}

const char* ClockName(TClock::TState state) {
  switch (state) {
    case TClock::TState::Running:
      return "running";
    case TClock::TState::Paused:
      return "paused";
    case TClock::TState::Stopped:
      return "stopped";
    case TClock::TState::Idle:
      break;
  }
  return "idle";
}

void WriteState(TJson& json) {
  const TGame& game = Page().Game;
  const TBoard* board = game.Board();
  json.Key("state").Open('{');
  if (!board) {
    json.Close('}');
    return;
  }
  const TGameSetup& setup = game.Setup();
  json.Key("family").Int(setup.Puzzle.Family == TFamily::Picture ? 1 : 0);
  json.Key("game").Int(setup.Puzzle.Game);
  json.Key("grid").Int(setup.Puzzle.Grid);
  json.Key("picFile").Str(setup.Puzzle.PicFile);
  json.Key("colourSet").Int(setup.ColourSet);
  json.Key("shuffled").Bool(game.Shuffled());
  json.Key("rows").Int(board->Rows);
  json.Key("cols").Int(board->Cols);
  // Per cell in reading order, the home cell of the piece standing there.
  json.Key("homes").Open('[');
  for (int r = 1; r <= board->Rows; ++r)
    for (int c = 1; c <= board->Cols; ++c) {
      const TPnt* tile = board->TileAt(r, c);
      json.Int((tile->HomeY - 1) * board->Cols + (tile->HomeX - 1));
    }
  json.Close(']');
  json.Key("rings").Open('[');
  for (const TRingLayout& ring : RingsOf(*board)) {
    json.Open('[').Int(ring.Row).Int(ring.Col).Open('[');
    for (const TRingCell& cell : ring.Cells) json.Int((cell.Row - 1) * board->Cols + (cell.Col - 1));
    json.Close(']').Close(']');
  }
  json.Close(']');
  json.Key("counter").Int(game.Counter());
  json.Key("canUndo").Bool(game.CanUndo());
  json.Key("canRedo").Bool(game.CanRedo());
  json.Key("solved").Bool(game.IsSolved());
  json.Key("won").Bool(game.Won());
  json.Key("elapsedMs").Int(game.Clock().ElapsedMs());
  json.Key("clock").Str(ClockName(game.Clock().State()));
  json.Key("hintUsed").Bool(game.Flags().HintUsed);
  json.Key("solveUsed").Bool(game.Flags().SolveUsed);
  json.Key("code").Str(EncodeGameCode(setup));
  json.Close('}');
}

const char* StateReply() {
  TJson json;
  json.Open('{');
  WriteState(json);
  json.Close('}');
  return Reply(json.Text());
}

const char* ChangeReply(const TChange& change) {
  TJson json;
  json.Open('{');
  json.Key("change").Str(change.Kind == TChange::TKind::Turned       ? "turned"
                         : change.Kind == TChange::TKind::Rearranged ? "rearranged"
                                                                     : "none");
  if (change.Rotor) {
    json.Key("row").Int(change.Rotor->Y);
    json.Key("col").Int(change.Rotor->X);
    json.Key("forward").Bool(change.Dir == TTurnDir::Forward);
  }
  json.Key("newWin").Bool(change.Won);
  json.Key("counts").Bool(change.Counts);
  WriteState(json);
  json.Close('}');
  return Reply(json.Text());
}

const char* ErrorReply(std::string_view key, std::string_view english) {
  TJson json;
  json.Open('{').Key("error").Str(key).Key("message").Str(english).Close('}');
  return Reply(json.Text());
}

TCursorMove CursorMoveOf(int move) {
  switch (move) {
    case 0:
      return TCursorMove::Left;
    case 1:
      return TCursorMove::Right;
    case 2:
      return TCursorMove::Up;
    default:
      return TCursorMove::Down;
  }
}

std::vector<TLatticePoint> Buttons(const TBoard& board) {
  std::vector<TLatticePoint> points;
  for (const TRingLayout& ring : RingsOf(board)) points.push_back({ring.Row, ring.Col});
  return points;
}

// ---- Best results ----------------------------------------------------------------------------

// The page's named values, kept by the page in the browser's storage as "name=value" lines.
TMemoryKeyStore& Values() {
  static TMemoryKeyStore values;
  return values;
}

void WriteMark(TJson& json, const char* value, const char* date, const std::optional<TBestMark>& mark) {
  if (!mark) return;
  json.Key(value).Int(mark->Value);
  json.Key(date).Str(mark->Date);
}

}  // namespace

extern "C" {

// A game of a numbered kind (family 0) or a picture difficulty (family 1) on a grid,
// shuffled from seed, or the ordered board when ordered is set.
// percent and strictness are the shuffle's tuning (RNDPERCENT, RNDCOEFICIENT).
EMSCRIPTEN_KEEPALIVE const char* tv_start(int family, int game, int grid, int colourSet, unsigned seed,
                                          int percent, int strictness, int ordered, const char* picFile) {
  if (grid < 1 || grid > 3 || game < 1 || game > (family == 1 ? 5 : 8) || colourSet < 0 || colourSet > 2)
    return ErrorReply("CODEERRPUZZLE", "no such puzzle");
  TGameSetup setup;
  setup.Puzzle.Family = FamilyOf(family);
  setup.Puzzle.Game = game;
  setup.Puzzle.Grid = grid;
  if (family == 1) setup.Puzzle.PicFile = picFile ? picFile : "";
  setup.ColourSet = colourSet;
  if (!ordered) setup.Shuffle = TShuffleRecipe{seed, std::clamp(percent, kMinPercent, kMaxPercent),
                                               std::clamp(strictness, kMinStrictness, kMaxStrictness)};
  Page().Solution = {};
  Page().Game.Start(setup);
  return StateReply();
}

EMSCRIPTEN_KEEPALIVE const char* tv_state() {
  return StateReply();
}

EMSCRIPTEN_KEEPALIVE const char* tv_turn(int row, int col, int forward) {
  return ChangeReply(Page().Game.Turn(row, col, forward ? TTurnDir::Forward : TTurnDir::Back));
}

EMSCRIPTEN_KEEPALIVE const char* tv_undo() {
  return ChangeReply(Page().Game.Undo());
}

EMSCRIPTEN_KEEPALIVE const char* tv_redo() {
  return ChangeReply(Page().Game.Redo());
}

EMSCRIPTEN_KEEPALIVE const char* tv_restart() {
  return ChangeReply(Page().Game.Restart());
}

// 0 pause, 1 go on (the page is hidden or shown, the player pauses).
EMSCRIPTEN_KEEPALIVE void tv_clock(int run) {
  if (run)
    Page().Game.Clock().Resume();
  else
    Page().Game.Clock().Pause();
}

EMSCRIPTEN_KEEPALIVE double tv_elapsed_ms() {
  return static_cast<double>(Page().Game.Clock().ElapsedMs());
}

EMSCRIPTEN_KEEPALIVE int tv_clock_running() {
  return Page().Game.Clock().Running() ? 1 : 0;
}

EMSCRIPTEN_KEEPALIVE const char* tv_format_clock(double ms) {
  return Reply(FormatClock(static_cast<std::int64_t>(ms)));
}

// The colour set of a newly chosen puzzle.
EMSCRIPTEN_KEEPALIVE int tv_colour_set() {
  TRandom random(ClockSeed());
  return DrawColourSet(random);
}

// Makes a picture of the page's library, and its grid, known to the game codes, which
// name pictures by file.
EMSCRIPTEN_KEEPALIVE void tv_add_picture(const char* file, int grid) {
  const std::string name = file ? file : "";
  if (name.empty() || grid < 1 || grid > 3) return;
  Page().Pictures.push_back({name, grid});
}

EMSCRIPTEN_KEEPALIVE void tv_mark(int solve) {
  if (solve)
    Page().Game.MarkSolveUsed();
  else
    Page().Game.MarkHintUsed();
}

// Plays a game code of the family; {"error": key of the reason} when it cannot be.
EMSCRIPTEN_KEEPALIVE const char* tv_play_code(const char* text, int family) {
  const std::string_view code = text ? text : "";
  const TDecodedCode decoded = DecodeGameCode(code, FamilyOf(family), FindPicture);
  if (decoded.Error != TCodeError::None) return ErrorReply(CodeErrorKey(decoded.Error), CodeErrorText(decoded.Error));
  Page().Solution = {};
  Page().Game.Start(decoded.Setup);
  return StateReply();
}

// Why a code cannot be played in the family: the key of its reason, or "" when it can.
EMSCRIPTEN_KEEPALIVE const char* tv_check_code(const char* text, int family) {
  const TDecodedCode decoded = DecodeGameCode(text ? text : "", FamilyOf(family), FindPicture);
  return Reply(decoded.Error == TCodeError::None ? "" : CodeErrorKey(decoded.Error));
}

// The kept form of the game in play: empty when there is nothing worth keeping.
EMSCRIPTEN_KEEPALIVE const char* tv_resume_text() {
  if (!Page().Game.Board() || Page().Game.Won()) return Reply("");
  return Reply(ResumeText(Page().Game.Snapshot()));
}

EMSCRIPTEN_KEEPALIVE const char* tv_resume(const char* text, int family) {
  const std::optional<TGameSnapshot> snapshot = ParseResumeText(text ? text : "", FamilyOf(family), &Values(), FindPicture);
  if (!snapshot || !Page().Game.Restore(*snapshot)) return ErrorReply("BADRESUME", "the kept game cannot be read");
  Page().Solution = {};
  return StateReply();
}

// ---- Hint and Solve -------------------------------------------------------------------------

// The board as the solver worker reads it.
EMSCRIPTEN_KEEPALIVE const char* tv_solver_input() {
  const TBoard* board = Page().Game.Board();
  if (!board) return Reply("");
  return Reply(InputText(SolverInputOf(*board, GoalOf(Page().Game))));
}

// Run in the worker: a solution of a board given by tv_solver_input, "" when none was
// found within the budget, "-" when the board could not be read.
EMSCRIPTEN_KEEPALIVE const char* tv_solve(const char* input, int budgetMs, int firstFound) {
  const std::optional<TSolverInput> board = ParseInput(input);
  if (!board) return Reply("-");
  const std::atomic<bool> stop{false};
  const std::optional<std::vector<TSolverTurn>> turns =
      Solve(*board, {std::chrono::milliseconds(budgetMs), firstFound != 0}, stop);
  if (!turns) return Reply("");
  return Reply(TurnsText(*turns));
}

// Keeps a solution the worker found from the board `input`; false when either cannot be read.
EMSCRIPTEN_KEEPALIVE int tv_keep_solution(const char* input, const char* turns) {
  const std::optional<TSolverInput> from = ParseInput(input);
  std::optional<std::vector<TSolverTurn>> solution = ParseTurns(turns);
  if (!from || !solution || !SolvesBoard(*from, *solution)) return 0;
  Page().Solution = TSolution(*from, std::move(*solution));
  return 1;
}

// The next turn of the kept solution from the board as it is: "row col dir", or ""
// when the board has left the solution's way (a new search is needed).
EMSCRIPTEN_KEEPALIVE const char* tv_hint() {
  const TBoard* board = Page().Game.Board();
  if (!board || Page().Solution.Empty()) return Reply("");
  const std::optional<TSolverTurn> next = Page().Solution.HintFor(SolverInputOf(*board, GoalOf(Page().Game)));
  if (!next) return Reply("");
  return Reply(TurnsText({*next}));
}

// The turns still to make after the last tv_hint.
EMSCRIPTEN_KEEPALIVE const char* tv_remaining() {
  return Reply(TurnsText(Page().Solution.Remaining()));
}

// Lines the page kept; any line that is not "name=value" is left out.
EMSCRIPTEN_KEEPALIVE void tv_values_load(const char* text) {
  std::vector<std::string> lines;
  std::string_view rest = text ? text : "";
  while (!rest.empty() && lines.size() < 10000) {
    const std::size_t end = std::min(rest.find('\n'), rest.size());
    const std::string_view line = rest.substr(0, end);
    if (line.find('=') != std::string_view::npos && line.find('=') > 0) lines.emplace_back(line);
    rest.remove_prefix(std::min(end + 1, rest.size()));
  }
  Values() = TMemoryKeyStore(std::move(lines));
}

EMSCRIPTEN_KEEPALIVE const char* tv_values() {
  std::string text;
  for (const std::string& line : Values().Lines()) text += line + '\n';
  return Reply(text);
}

// Records the win the last turn made (when it counts) and tells what it did.
EMSCRIPTEN_KEEPALIVE const char* tv_record_win() {
  TJson json;
  json.Open('{');
  TChange win;
  win.Won = Page().Game.Won();
  win.Counts = Page().Game.Won() && Page().Game.CountsForBest();
  const TBestOutcome outcome = TBestResults(Values()).RecordWin(Page().Game, win, TodayText());
  json.Key("counted").Bool(outcome.Counted);
  json.Key("newTurns").Bool(outcome.NewTurns);
  json.Key("newTime").Bool(outcome.NewTime);
  json.Key("first").Bool(!outcome.Before.Turns && !outcome.Before.Time);
  json.Close('}');
  return Reply(json.Text());
}

EMSCRIPTEN_KEEPALIVE const char* tv_best_results() {
  TJson json;
  json.Open('[');
  for (const auto& [key, entry] : TBestResults(Values()).All()) {
    json.Open('{');
    json.Key("kind").Str(key.Kind == TBestKey::TKind::Kind ? "K" : key.Kind == TBestKey::TKind::Picture ? "P" : "U");
    json.Key("number").Int(key.Number);
    json.Key("grid").Int(key.Grid);
    WriteMark(json, "turns", "turnsDate", entry.Turns);
    WriteMark(json, "ms", "msDate", entry.Time);
    json.Close('}');
  }
  json.Close(']');
  return Reply(json.Text());
}

EMSCRIPTEN_KEEPALIVE void tv_best_reset() {
  TBestResults(Values()).Reset();
}

// ---- The keyboard cursor ------------------------------------------------------------------

// "row col" of the cursor's first place, or "".
EMSCRIPTEN_KEEPALIVE const char* tv_cursor_start() {
  const TBoard* board = Page().Game.Board();
  if (!board) return Reply("");
  const std::optional<TLatticePoint> start = CursorStart(Buttons(*board), board->Rows, board->Cols);
  if (!start) return Reply("");
  return Reply(std::to_string(start->Row) + ' ' + std::to_string(start->Col));
}

// move: 0 left, 1 right, 2 up, 3 down.
EMSCRIPTEN_KEEPALIVE const char* tv_cursor_move(int row, int col, int move) {
  const TBoard* board = Page().Game.Board();
  if (!board) return Reply("");
  const TLatticePoint to = MoveCursor(Buttons(*board), {row, col}, CursorMoveOf(move), board->Rows, board->Cols);
  return Reply(std::to_string(to.Row) + ' ' + std::to_string(to.Col));
}

}  // extern "C"
