// The page's way into the core: the play layer (TPlay) behind plain C functions,
// exported from the WebAssembly module. The page forwards the player's input to them
// and shows what the play layer's view hears; the ports are built on the browser's
// own means: timers on setTimeout, the solver on a Web Worker, the questions on the
// page's dialog. Answers and view events are JSON texts; boards and solutions travel
// to the solver worker as lists of numbers, read back only by this same code.
#include <emscripten/emscripten.h>
#include <emscripten/eventloop.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <map>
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
#include "game/shufflelevel.h"
#include "model/board.h"
#include "model/keystore.h"
#include "model/random.h"
#include "play/play.h"
#include "solver/boardinput.h"
#include "solver/par.h"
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
    text += ' ' + std::to_string(ring.Row) + ' ' + std::to_string(ring.Col) + ' ' +
            std::to_string(ring.Cells.size());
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

// The result of a search as the worker sends it back: "S" and its turns, "N" for none
// found, "U" for a board that cannot be solved.
std::string ResultText(const TSolveResult& result) {
  switch (result.Status) {
    case TSolveStatus::Solved:
      return "S " + TurnsText(result.Turns);
    case TSolveStatus::Unsolvable:
      return "U";
    case TSolveStatus::NotFound:
      break;
  }
  return "N";
}

std::optional<TSolveResult> ParseResult(const char* text) {
  const std::string_view t = text ? text : "";
  if (t == "N") return TSolveResult{};
  if (t == "U") return TSolveResult{TSolveStatus::Unsolvable, {}};
  if (t.empty() || t[0] != 'S') return std::nullopt;
  std::optional<std::vector<TSolverTurn>> turns = ParseTurns(text + 1);
  if (!turns) return std::nullopt;
  return TSolveResult{TSolveStatus::Solved, std::move(*turns)};
}

}  // namespace

// The page's side of the ports: handlers the page sets on the module object.
// clang-format off
EM_JS(void, tv_js_view, (const char* event), {
  if (Module['onView']) Module['onView'](UTF8ToString(event));
});
EM_JS(void, tv_js_search, (int id, const char* input, int budgetMs), {
  if (Module['onSearch']) Module['onSearch'](id, UTF8ToString(input), budgetMs);
});
EM_JS(void, tv_js_cancel_search, (), {
  if (Module['onCancelSearch']) Module['onCancelSearch']();
});
EM_JS(void, tv_js_hurry_search, (), {
  if (Module['onHurrySearch']) Module['onHurrySearch']();
});
EM_JS(void, tv_js_par, (int id, const char* input, int known), {
  if (Module['onPar']) Module['onPar'](id, UTF8ToString(input), known);
});
// clang-format on

namespace {

// ---- The ports ------------------------------------------------------------------------------

// Timers on the browser's setTimeout. What falls due while the board slides waits for the
// slide to end, as on the desktop, whose slide runs no event loop: a solve's next turn,
// the win's celebration or a hint never arrive in the middle of one.
class TPageTimers final : public TPlayTimers {
 public:
  std::int64_t Now() const override { return static_cast<std::int64_t>(emscripten_get_now()); }

  int At(std::int64_t deadline, TCallback callback) override {
    const int handle = ++FLast;
    TTimer& timer = FTimers[handle];
    timer.Deadline = deadline;
    timer.Callback = std::move(callback);
    const double delay = static_cast<double>(std::max<std::int64_t>(0, deadline - Now()));
    timer.JsId = emscripten_set_timeout(&TPageTimers::Fire, delay,
                                        reinterpret_cast<void*>(static_cast<std::intptr_t>(handle)));
    return handle;
  }

  void Cancel(int handle) override {
    const auto it = FTimers.find(handle);
    if (it == FTimers.end()) return;
    if (!it->second.Due) emscripten_clear_timeout(it->second.JsId);
    FTimers.erase(it);
  }

  void SlideBegins() { FSliding = true; }
  void SlideOver() {
    FSliding = false;
    RunDue();
  }

 private:
  struct TTimer {
    std::int64_t Deadline = 0;
    TCallback Callback;
    long JsId = 0;
    bool Due = false;
  };

  static void Fire(void* data);

  void FellDue(int handle) {
    const auto it = FTimers.find(handle);
    if (it == FTimers.end()) return;
    it->second.Due = true;
    RunDue();
  }

  void RunDue() {
    while (!FSliding) {
      auto next = FTimers.end();
      for (auto it = FTimers.begin(); it != FTimers.end(); ++it)
        if (it->second.Due && (next == FTimers.end() || it->second.Deadline < next->second.Deadline))
          next = it;
      if (next == FTimers.end()) return;
      const TCallback callback = std::move(next->second.Callback);
      FTimers.erase(next);
      callback();
    }
  }

  std::map<int, TTimer> FTimers;
  int FLast = 0;
  bool FSliding = false;
};

// The solver in the page's Web Worker. The worker cannot be interrupted: the page ends
// a search that is no longer wanted by ending its worker.
class TPageWorker final : public TSolveWorker {
 public:
  explicit TPageWorker(TPlayTimers& timers) : FTimers(timers) {}

  void Search(const TSolverInput& from, std::chrono::milliseconds budget, TDone done) override {
    Cancel();
    FDone = std::move(done);
    FId = ++FLast;
    tv_js_search(FId, InputText(from).c_str(), static_cast<int>(budget.count()));
  }

  void Cancel() override {
    if (!FDone) return;
    FDone = nullptr;
    FId = 0;
    tv_js_cancel_search();
  }

  // A search in a worker cannot be told to hurry: the page starts the same search, in a
  // hurry, on its spare worker, and the first answer counts.
  void Hurry() override {
    if (FDone) tv_js_hurry_search();
  }

  // The par of a short shuffle on a worker of its own, so that the searches for hints
  // neither wait for it nor end it.
  void Par(const TSolverInput& start, int known, TParDone done) override {
    FParDone = std::move(done);
    FParId = ++FLast;
    tv_js_par(FParId, InputText(start).c_str(), known);
  }

  void ParFound(int id, TPar par) {
    if (id != FParId || !FParDone) return;
    FTimers.After(0, [this, id, par] {
      if (id != FParId || !FParDone) return;
      const TParDone done = std::move(FParDone);
      FParDone = nullptr;
      done(par);
    });
  }

  // The worker's answer; handed on from a timer, so that it waits for a slide in progress
  // like everything else that arrives.
  void Found(int id, TSolveResult result) {
    if (id != FId || !FDone) return;
    FTimers.After(0, [this, id, result = std::move(result)]() mutable {
      if (id != FId || !FDone) return;
      const TDone done = std::move(FDone);
      FDone = nullptr;
      FId = 0;
      done(std::move(result));
    });
  }

 private:
  TPlayTimers& FTimers;
  TDone FDone;
  TParDone FParDone;
  int FId = 0, FParId = 0, FLast = 0;
};

// A question cannot wait for the page's dialog inside a command: the command comes back
// with the question asked, and once the player has agreed the page gives it again.
class TPageAsker final : public TPlayAsker {
 public:
  bool Confirm(TQuestion question) override {
    if (FAgreed == question) {
      FAgreed.reset();
      return true;
    }
    FAsked = question;
    return false;
  }
  void Agree(TQuestion question) { FAgreed = question; }
  // The question the last command asked, if any; what was agreed goes with it.
  std::optional<TQuestion> TakeAsked() {
    FAgreed.reset();
    return std::exchange(FAsked, std::nullopt);
  }

 private:
  std::optional<TQuestion> FAgreed, FAsked;
};

const char* ModeName(TPlayMode mode) {
  switch (mode) {
    case TPlayMode::Playing:
      return "playing";
    case TPlayMode::Paused:
      return "paused";
    case TPlayMode::Won:
      return "won";
    case TPlayMode::Demo:
      return "demo";
    case TPlayMode::Builder:
      return "builder";
    case TPlayMode::Solving:
      return "solving";
    case TPlayMode::Idle:
      break;
  }
  return "idle";
}

const char* MoveName(TMoveKind kind) {
  switch (kind) {
    case TMoveKind::SolveTurn:
      return "solve";
    case TMoveKind::DemoTurn:
      return "demo";
    case TMoveKind::Undo:
      return "undo";
    case TMoveKind::Redo:
      return "redo";
    case TMoveKind::Restart:
      return "restart";
    case TMoveKind::Turn:
      break;
  }
  return "turn";
}

// A slide of the page takes this many milliseconds a cell: the play layer's pace of a
// solve, in steps of one pixel, comes back as a time.
constexpr int kSlideMs = 160;

class TPageView final : public TPlayView {
 public:
  explicit TPageView(TPageTimers& timers) : FTimers(timers) {}

  void BoardReplaced() override;
  void PiecesMoved(TMoveKind kind, const TChange& change) override;
  void ModeChanged(TPlayMode mode) override {
    Emit(TJson().Open('{').Key("ev").Str("mode").Key("mode").Str(ModeName(mode)).Close('}'));
  }
  void HintChanged(const std::optional<TSolverTurn>&, const std::optional<TSolverTurn>& now) override {
    TJson json;
    json.Open('{').Key("ev").Str("hint").Key("turn");
    if (now)
      json.Open('{')
          .Key("row")
          .Int(now->Row)
          .Key("col")
          .Int(now->Col)
          .Key("forward")
          .Bool(now->Dir == TSolverDir::Forward)
          .Close('}');
    else
      json.Null();
    Emit(json.Close('}'));
  }
  void Thinking() override { Emit(TJson().Open('{').Key("ev").Str("thinking").Close('}')); }
  void Won(const TWinResult& result) override { EmitWin("won", result); }
  void Celebrate(const TWinResult& result) override { EmitWin("celebrate", result); }
  void MessageWanted(TPlayMessage message) override {
    const char* name = message == TPlayMessage::OneTimeHint  ? "tip"
                       : message == TPlayMessage::NoSolution ? "nosolution"
                                                             : "unsolvable";
    Emit(TJson().Open('{').Key("ev").Str("message").Key("message").Str(name).Close('}'));
  }
  void SolvePace(const std::optional<TSlidePace>& pace) override {
    TJson json;
    json.Open('{').Key("ev").Str("pace").Key("msPerCell");
    if (pace)
      json.Int(static_cast<long long>((kSlideMs + std::max(1, pace->Step) - 1) / std::max(1, pace->Step)) *
               pace->PauseMs);
    else
      json.Null();
    Emit(json.Close('}'));
  }
  void StoreChanged() override { Emit(TJson().Open('{').Key("ev").Str("store").Close('}')); }
  void ParKnown(const TPar& par) override {
    Emit(TJson()
             .Open('{')
             .Key("ev")
             .Str("par")
             .Key("turns")
             .Int(par.Turns)
             .Key("proved")
             .Bool(par.Proved)
             .Close('}'));
  }
  int SlidePitch() const override { return kSlideMs; }
  TSlidePace NormalPace() const override { return {1, 1}; }

 private:
  static void Emit(const TJson& json) { tv_js_view(json.Text().c_str()); }
  static void EmitWin(const char* event, const TWinResult& result) {
    TJson json;
    json.Open('{').Key("ev").Str(event);
    json.Key("turns").Int(result.Turns).Key("ms").Int(result.Ms).Key("hints").Int(result.Hints);
    json.Key("counted").Bool(result.Outcome.Counted);
    json.Key("newTurns").Bool(result.Outcome.NewTurns).Key("newTime").Bool(result.Outcome.NewTime);
    json.Key("first").Bool(!result.Outcome.Before.Turns && !result.Outcome.Before.Time);
    if (result.Par) json.Key("par").Int(result.Par->Turns).Key("parProved").Bool(result.Par->Proved);
    Emit(json.Close('}'));
  }

  TPageTimers& FTimers;
};

// ---- The game in play -------------------------------------------------------------------

struct TPage {
  TPageTimers Timers;
  TPageWorker Worker{Timers};
  TPageAsker Asker;
  TPageView View{Timers};
  // The page keeps a store per family, as the desktop keeps a data file per family: the
  // family's kept game and best results.
  TMemoryKeyStore Stores[2];
  int Family = 0;
  std::vector<TCodePicture> Pictures;
  // Last: it goes first.
  TPlay Play{View, Asker, Timers, Worker, [this] { return Timers.Now(); }};
};

TPage& Page() {
  static TPage page;
  return page;
}

void TPageTimers::Fire(void* data) {
  Page().Timers.FellDue(static_cast<int>(reinterpret_cast<std::intptr_t>(data)));
}

const TGame& Game() {
  return Page().Play.Game();
}

// A picture code plays only a picture of the page's library (letter case aside).
std::optional<TCodePicture> FindPicture(std::string_view file) {
  for (const TCodePicture& picture : Page().Pictures) {
    if (picture.File.size() != file.size()) continue;
    bool same = true;
    for (std::size_t i = 0; i < file.size() && same; ++i)
      same = std::tolower(static_cast<unsigned char>(file[i])) ==
             std::tolower(static_cast<unsigned char>(picture.File[i]));
    if (same) return picture;
  }
  return std::nullopt;
}

TFamily FamilyOf(int family) {
  return family == 1 ? TFamily::Picture : TFamily::Numbered;
}

TShuffleLevel LevelOf(int level) {
  return level == 1 ? TShuffleLevel::Gentle : level == 2 ? TShuffleLevel::Medium : TShuffleLevel::Full;
}

int FamilyIndex(int family) {
  return family == 1 ? 1 : 0;
}

// Per cell in reading order, the home cell of the piece standing there.
void WriteHomes(TJson& json, const TBoard& board) {
  json.Key("homes").Open('[');
  for (int r = 1; r <= board.Rows; ++r)
    for (int c = 1; c <= board.Cols; ++c) {
      const TPnt* tile = board.TileAt(r, c);
      json.Int((tile->HomeY - 1) * board.Cols + (tile->HomeX - 1));
    }
  json.Close(']');
}

// What changes with every move.
void WriteProgress(TJson& json, const TGame& game) {
  json.Key("counter").Int(game.Counter());
  json.Key("canUndo").Bool(game.CanUndo());
  json.Key("canRedo").Bool(game.CanRedo());
  json.Key("solved").Bool(game.IsSolved());
  json.Key("won").Bool(game.Won());
}

void WriteState(TJson& json) {
  const TGame& game = Game();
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
  json.Key("steps").Int(setup.Shuffle ? setup.Shuffle->Turns : 0);
  json.Key("rows").Int(board->Rows);
  json.Key("cols").Int(board->Cols);
  WriteHomes(json, *board);
  json.Key("rings").Open('[');
  for (const TRingLayout& ring : RingsOf(*board)) {
    json.Open('[').Int(ring.Row).Int(ring.Col).Open('[');
    for (const TRingCell& cell : ring.Cells) json.Int((cell.Row - 1) * board->Cols + (cell.Col - 1));
    json.Close(']').Close(']');
  }
  json.Close(']');
  WriteProgress(json, game);
  json.Key("code").Str(EncodeGameCode(setup));
  json.Close('}');
}

void TPageView::BoardReplaced() {
  TJson json;
  json.Open('{').Key("ev").Str("board");
  WriteState(json);
  Emit(json.Close('}'));
}

void TPageView::PiecesMoved(TMoveKind kind, const TChange& change) {
  const TBoard* board = Game().Board();
  if (!board) return;
  // The page slides a turned ring; until it says the slide is over, timers wait.
  if (change.Kind == TChange::TKind::Turned) FTimers.SlideBegins();
  TJson json;
  json.Open('{').Key("ev").Str("moved").Key("kind").Str(MoveName(kind));
  json.Key("change").Str(change.Kind == TChange::TKind::Turned ? "turned" : "rearranged");
  if (change.Rotor) {
    json.Key("row").Int(change.Rotor->Y);
    json.Key("col").Int(change.Rotor->X);
    json.Key("forward").Bool(change.Dir == TTurnDir::Forward);
  }
  WriteHomes(json, *board);
  WriteProgress(json, Game());
  Emit(json.Close('}'));
}

const char* StateReply() {
  TJson json;
  json.Open('{');
  WriteState(json);
  json.Close('}');
  return Reply(json.Text());
}

const char* ErrorReply(std::string_view key, std::string_view english) {
  TJson json;
  json.Open('{').Key("error").Str(key).Key("message").Str(english).Close('}');
  return Reply(json.Text());
}

// The answer of a command that may have asked the player: {"ask": ...} when it did (and
// so did nothing yet), else {"done": whether anything changed}.
const char* AskedOr(bool done) {
  TJson json;
  json.Open('{');
  if (const std::optional<TQuestion> asked = Page().Asker.TakeAsked())
    json.Key("ask").Str(*asked == TQuestion::RestartGame ? "restart" : "abandon");
  else
    json.Key("done").Bool(done);
  json.Close('}');
  return Reply(json.Text());
}

// Starts a board of setup in the store of its family.
void StartIn(const TGameSetup& setup, TStartKind kind) {
  TPage& page = Page();
  page.Family = setup.Puzzle.Family == TFamily::Picture ? 1 : 0;
  page.Play.SetStore(&page.Stores[page.Family]);
  page.Play.Start(setup, kind);
  // The first hint of a new board comes at once too, once the player has looked at it.
  page.Play.PrepareHint();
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

void WriteMark(TJson& json, const char* value, const char* date, const std::optional<TBestMark>& mark) {
  if (!mark) return;
  json.Key(value).Int(mark->Value);
  json.Key(date).Str(mark->Date);
}

void WriteCommands(TJson& json) {
  const TCommandStates commands = Page().Play.Commands();
  json.Key("commands").Open('{');
  json.Key("hint").Bool(commands.Hint).Key("solve").Bool(commands.Solve);
  json.Key("undo").Bool(commands.Undo).Key("redo").Bool(commands.Redo);
  json.Key("restart").Bool(commands.Restart).Key("pause").Bool(commands.Pause);
  json.Key("paused").Bool(commands.Paused).Key("copyCode").Bool(commands.CopyCode);
  json.Close('}');
}

}  // namespace

extern "C" {

// ---- Starting a board ---------------------------------------------------------------------

// Would a new board lose anything? {"ask": "abandon"} when the player is to be asked
// (then tv_agree and this again), {"done": true} when the page may go on.
EMSCRIPTEN_KEEPALIVE const char* tv_abandon() {
  return AskedOr(Page().Play.ConfirmAbandon());
}

// The player agreed to the question the last command asked: 0 abandon, 1 restart.
EMSCRIPTEN_KEEPALIVE void tv_agree(int question) {
  Page().Asker.Agree(question == 1 ? TQuestion::RestartGame : TQuestion::AbandonGame);
}

// A game of a numbered kind (family 0) or a picture difficulty (family 1) on a grid,
// shuffled from seed, or the ordered board when ordered is set. percent and strictness
// are the shuffle's tuning (RNDPERCENT, RNDCOEFICIENT). The question comes before.
// level: 0 the full shuffle, 1 a gentle and 2 a medium one of a few single steps.
EMSCRIPTEN_KEEPALIVE const char* tv_start(int family, int game, int grid, int colourSet, unsigned seed,
                                          int percent, int strictness, int ordered, const char* picFile,
                                          int level) {
  if (grid < 1 || grid > 3 || game < 1 || game > (family == 1 ? 5 : 8) || colourSet < 0 || colourSet > 2)
    return ErrorReply("CODEERRPUZZLE", "no such puzzle");
  TGameSetup setup;
  setup.Puzzle.Family = FamilyOf(family);
  setup.Puzzle.Game = game;
  setup.Puzzle.Grid = grid;
  if (family == 1) setup.Puzzle.PicFile = picFile ? picFile : "";
  setup.ColourSet = colourSet;
  if (!ordered) {
    TShuffleRecipe shuffle{seed, std::clamp(percent, kMinPercent, kMaxPercent),
                           std::clamp(strictness, kMinStrictness, kMaxStrictness)};
    shuffle.Turns = ShuffleTurnsOf(LevelOf(level));
    setup.Shuffle = shuffle;
  }
  StartIn(setup, ordered ? TStartKind::Ordered : TStartKind::Shuffled);
  return StateReply();
}

// Plays a game code of the family; {"error": key of the reason} when it cannot be.
EMSCRIPTEN_KEEPALIVE const char* tv_play_code(const char* text, int family) {
  const std::string_view code = text ? text : "";
  const TDecodedCode decoded = DecodeGameCode(code, FamilyOf(family), FindPicture);
  if (decoded.Error != TCodeError::None)
    return ErrorReply(CodeErrorKey(decoded.Error), CodeErrorText(decoded.Error));
  StartIn(decoded.Setup, TStartKind::Shuffled);
  return StateReply();
}

// Why a code cannot be played in the family: the key of its reason, or "" when it can.
EMSCRIPTEN_KEEPALIVE const char* tv_check_code(const char* text, int family) {
  const TDecodedCode decoded = DecodeGameCode(text ? text : "", FamilyOf(family), FindPicture);
  return Reply(decoded.Error == TCodeError::None ? "" : CodeErrorKey(decoded.Error));
}

// The game the family's store keeps, shown where it was; 0 (and the record forgotten)
// when there is none or it does not read.
EMSCRIPTEN_KEEPALIVE int tv_resume(int family) {
  TPage& page = Page();
  TMemoryKeyStore& store = page.Stores[FamilyIndex(family)];
  const std::optional<TGameSnapshot> snapshot = LoadResume(store, FamilyOf(family), FindPicture);
  page.Family = FamilyIndex(family);
  page.Play.SetStore(&store);
  if (snapshot && page.Play.Resume(*snapshot)) {
    page.Play.PrepareHint();
    return 1;
  }
  ForgetResume(store);
  return 0;
}

// The family's kept game, if any, is given up.
EMSCRIPTEN_KEEPALIVE void tv_forget_kept(int family) {
  ForgetResume(Page().Stores[FamilyIndex(family)]);
}

// ---- Play ------------------------------------------------------------------------------------

EMSCRIPTEN_KEEPALIVE int tv_turn(int row, int col, int forward) {
  return Page().Play.Turn(row, col, forward ? TTurnDir::Forward : TTurnDir::Back) ? 1 : 0;
}

EMSCRIPTEN_KEEPALIVE int tv_undo() {
  return Page().Play.Undo() ? 1 : 0;
}

EMSCRIPTEN_KEEPALIVE int tv_redo() {
  return Page().Play.Redo() ? 1 : 0;
}

EMSCRIPTEN_KEEPALIVE const char* tv_restart() {
  return AskedOr(static_cast<bool>(Page().Play.Restart()));
}

EMSCRIPTEN_KEEPALIVE void tv_pause(int paused) {
  Page().Play.SetPaused(paused != 0);
}

// The page is hidden or another window has the focus: the clock waits meanwhile.
EMSCRIPTEN_KEEPALIVE void tv_away(int away) {
  Page().Play.SetAway(away != 0);
}

EMSCRIPTEN_KEEPALIVE void tv_hint() {
  Page().Play.AskHint();
}

EMSCRIPTEN_KEEPALIVE void tv_solve() {
  Page().Play.Solve();
}

EMSCRIPTEN_KEEPALIVE void tv_stop_solve() {
  Page().Play.StopSolve();
}

// The page's slide of the last turned ring has ended (or was not shown).
EMSCRIPTEN_KEEPALIVE void tv_slide_over() {
  Page().Timers.SlideOver();
}

// The one-time tip comes after this many turns; 0: never (again).
EMSCRIPTEN_KEEPALIVE void tv_tip(int afterTurns) {
  Page().Play.SetOneTimeTip(std::max(0, afterTurns));
}

// What the page's commands and texts show: the mode, the commands it allows, the counter,
// the clock and the hints taken.
EMSCRIPTEN_KEEPALIVE const char* tv_status() {
  const TPlay& play = Page().Play;
  TJson json;
  json.Open('{');
  json.Key("mode").Str(ModeName(play.Mode()));
  WriteCommands(json);
  json.Key("counter").Int(play.Game().Counter());
  json.Key("elapsedMs").Int(play.Game().Clock().ElapsedMs());
  json.Key("clockRunning").Bool(play.Game().Clock().Running());
  json.Key("hintsUsed").Int(play.HintsUsed());
  json.Key("thinking").Bool(play.Thinking());
  json.Key("searching").Bool(play.Searching());
  json.Close('}');
  return Reply(json.Text());
}

EMSCRIPTEN_KEEPALIVE const char* tv_state() {
  return StateReply();
}

EMSCRIPTEN_KEEPALIVE double tv_elapsed_ms() {
  return static_cast<double>(Game().Clock().ElapsedMs());
}

EMSCRIPTEN_KEEPALIVE int tv_clock_running() {
  return Game().Clock().Running() ? 1 : 0;
}

EMSCRIPTEN_KEEPALIVE const char* tv_format_clock(double ms) {
  return Reply(FormatClock(static_cast<std::int64_t>(ms)));
}

// The single steps of a level's short shuffle (0: the full shuffle).
EMSCRIPTEN_KEEPALIVE int tv_level_steps(int level) {
  return ShuffleTurnsOf(LevelOf(level));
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

// ---- Hint and Solve -----------------------------------------------------------------------

// The worker's answer to search id (the text tv_search made).
EMSCRIPTEN_KEEPALIVE void tv_search_done(int id, const char* result) {
  std::optional<TSolveResult> found = ParseResult(result);
  Page().Worker.Found(id, found ? std::move(*found) : TSolveResult{});
}

// The par worker's answer to par id: "turns proved" (proved 1 or 0).
EMSCRIPTEN_KEEPALIVE void tv_par_done(int id, const char* result) {
  TNumbers numbers(result);
  int turns = 0, proved = 0;
  if (!numbers.Count(turns, 1000000) || !numbers.Count(proved, 1)) return;
  Page().Worker.ParFound(id, TPar{turns, proved == 1});
}

// Run in the par worker: the par of a short shuffle's start whose steps number known.
EMSCRIPTEN_KEEPALIVE const char* tv_find_par(const char* input, int known) {
  const std::optional<TSolverInput> board = ParseInput(input);
  if (!board || known < 0) return Reply("");
  const std::atomic<bool> stop{false};
  const TPar par = FindPar(*board, known, stop);
  ReleaseSolverMemory();
  return Reply(std::to_string(par.Turns) + (par.Proved ? " 1" : " 0"));
}

// Run in the worker: the game's search of a board given by the page, as a result text;
// hurried (1), it answers as a search told to hurry at once.
EMSCRIPTEN_KEEPALIVE const char* tv_search(const char* input, int budgetMs, int hurried) {
  const std::optional<TSolverInput> board = ParseInput(input);
  if (!board) return Reply("N");
  const std::atomic<bool> stop{false}, hurry{hurried != 0};
  const TSolveResult result = SolveAsTheGame(*board, std::chrono::milliseconds(budgetMs), stop, &hurry);
  ReleaseSolverMemory();
  return Reply(ResultText(result));
}

// ---- Kept in the browser --------------------------------------------------------------------

// Lines the page kept for the family; any line that is not "name=value" is left out.
EMSCRIPTEN_KEEPALIVE void tv_values_load(int family, const char* text) {
  std::vector<std::string> lines;
  std::string_view rest = text ? text : "";
  while (!rest.empty() && lines.size() < 10000) {
    const std::size_t end = std::min(rest.find('\n'), rest.size());
    const std::string_view line = rest.substr(0, end);
    if (line.find('=') != std::string_view::npos && line.find('=') > 0) lines.emplace_back(line);
    rest.remove_prefix(std::min(end + 1, rest.size()));
  }
  Page().Stores[FamilyIndex(family)] = TMemoryKeyStore(std::move(lines));
}

EMSCRIPTEN_KEEPALIVE const char* tv_values(int family) {
  std::string text;
  for (const std::string& line : Page().Stores[FamilyIndex(family)].Lines()) text += line + '\n';
  return Reply(text);
}

// The game in play goes into its family's store, or any kept one is forgotten.
EMSCRIPTEN_KEEPALIVE int tv_keep() {
  Page().Play.KeepOrForget();
  return Page().Family;
}

EMSCRIPTEN_KEEPALIVE const char* tv_best_results(int family) {
  TJson json;
  json.Open('[');
  for (const auto& [key, entry] : TBestResults(Page().Stores[FamilyIndex(family)]).All()) {
    json.Open('{');
    json.Key("kind").Str(key.Kind == TBestKey::TKind::Kind      ? "K"
                         : key.Kind == TBestKey::TKind::Picture ? "P"
                                                                : "U");
    json.Key("number").Int(key.Number);
    json.Key("grid").Int(key.Grid);
    json.Key("steps").Int(key.Turns);
    WriteMark(json, "turns", "turnsDate", entry.Turns);
    WriteMark(json, "ms", "msDate", entry.Time);
    json.Close('}');
  }
  json.Close(']');
  return Reply(json.Text());
}

EMSCRIPTEN_KEEPALIVE void tv_best_reset(int family) {
  TBestResults(Page().Stores[FamilyIndex(family)]).Reset();
}

// ---- The keyboard cursor ------------------------------------------------------------------

// "row col" of the cursor's first place, or "".
EMSCRIPTEN_KEEPALIVE const char* tv_cursor_start() {
  const TBoard* board = Game().Board();
  if (!board) return Reply("");
  const std::optional<TLatticePoint> start = CursorStart(Buttons(*board), board->Rows, board->Cols);
  if (!start) return Reply("");
  return Reply(std::to_string(start->Row) + ' ' + std::to_string(start->Col));
}

// move: 0 left, 1 right, 2 up, 3 down.
EMSCRIPTEN_KEEPALIVE const char* tv_cursor_move(int row, int col, int move) {
  const TBoard* board = Game().Board();
  if (!board) return Reply("");
  const TLatticePoint to =
      MoveCursor(Buttons(*board), {row, col}, CursorMoveOf(move), board->Rows, board->Cols);
  return Reply(std::to_string(to.Row) + ' ' + std::to_string(to.Col));
}

}  // extern "C"
