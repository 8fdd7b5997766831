/*
 * Runs one game: a board, the moves made on it and a position in that list that separates played
 * moves from undone ones. Turn, Undo and Redo each turn a rotor through Step and then pass through
 * Moved, which drives the clock and detects a win. Start and Restore both install a board through
 * Adopt, which also records the starting arrangement for Restart.
 */
#include "game/game.h"

#include "model/board.h"

namespace {

TTurnDir Opposite(TTurnDir dir) {
  return dir == TTurnDir::Forward ? TTurnDir::Back : TTurnDir::Forward;
}

}  // namespace

TGame::TGame(TTimeSource now) : FClock(std::move(now)) {}

TGame::~TGame() = default;

void TGame::Start(const TGameSetup& setup, const TKeyStore* rings) {
  Adopt(BuildBoard(setup, rings), setup);
}

// The board and setup must be in place first, since RingsOf and Arrangement read the new board.
void TGame::Adopt(std::unique_ptr<TBoard> board, const TGameSetup& setup) {
  FBoard = std::move(board);
  FSetup = setup;
  if (FSetup.Puzzle.IsUser()) FSetup.Puzzle.Rings = RingsOf(*FBoard);
  FStart = Arrangement();
  FHistory.clear();
  FPosition = 0;
  FFlags = {};
  FWon = false;
  FClock.Reset();
}

bool TGame::Restore(const TGameSnapshot& snapshot, const TKeyStore* rings) {
  if (snapshot.Position > snapshot.History.size()) return false;
  std::unique_ptr<TBoard> board = BuildBoard(snapshot.Setup, rings);
  // The whole history is checked, undone moves included, before Adopt, so a refused snapshot
  // leaves the current game untouched. Undo and Redo rely on this when they use Step's result
  // unchecked.
  for (const TMove& move : snapshot.History) {
    const TBtn* rotor = board->RotorAt(move.Row, move.Col);
    if (!rotor || rotor->Count() == 0) return false;
  }
  Adopt(std::move(board), snapshot.Setup);
  // Replays with Step rather than Turn, so that no win is reported and the clock stays idle.
  for (std::size_t i = 0; i < snapshot.Position; ++i)
    Step(snapshot.History[i].Row, snapshot.History[i].Col, snapshot.History[i].Dir);
  FHistory = snapshot.History;
  FPosition = snapshot.Position;
  FFlags = snapshot.Flags;
  // A game saved in its solved state must not report the same win again.
  FWon = FPosition > 0 && IsSolved();
  FClock.Restore(snapshot.ElapsedMs, !FHistory.empty());
  return true;
}

void TGame::Clear() {
  FBoard.reset();
  FSetup = {};
  FStart.clear();
  FHistory.clear();
  FPosition = 0;
  FFlags = {};
  FWon = false;
  FClock.Reset();
}

TBtn* TGame::Step(int row, int col, TTurnDir dir) {
  TBtn* rotor = FBoard ? FBoard->RotorAt(row, col) : nullptr;
  if (!rotor || rotor->Count() == 0) return nullptr;
  if (dir == TTurnDir::Forward)
    rotor->TurnForward();
  else
    rotor->TurnBack();
  return rotor;
}

TChange TGame::Moved(TBtn& rotor, TTurnDir dir) {
  TChange change;
  change.Kind = TChange::TKind::Turned;
  change.Rotor = &rotor;
  change.Dir = dir;
  FClock.Run();
  const bool solved = IsSolved();
  if (solved) {
    FClock.Stop();
    if (!FWon) {
      change.Won = true;
      // Must come before WonBefore is set, or the first win would rule itself out.
      change.Counts = CountsForBest();
      FFlags.WonBefore = true;
    }
  }
  FWon = solved;
  return change;
}

TChange TGame::Turn(int row, int col, TTurnDir dir) {
  TBtn* rotor = Step(row, col, dir);
  if (!rotor) return {};
  // Drops the undone moves: with 5 moves and position 3, a new turn leaves 4.
  FHistory.resize(FPosition);
  FHistory.push_back({row, col, dir});
  ++FPosition;
  return Moved(*rotor, dir);
}

TChange TGame::Turn(const TBtn& rotor, TTurnDir dir) {
  return Turn(rotor.Y, rotor.X, dir);
}

TChange TGame::Undo() {
  if (!CanUndo()) return {};
  const TMove& move = FHistory[--FPosition];
  const TTurnDir back = Opposite(move.Dir);
  return Moved(*Step(move.Row, move.Col, back), back);
}

TChange TGame::Redo() {
  if (!CanRedo()) return {};
  const TMove& move = FHistory[FPosition++];
  return Moved(*Step(move.Row, move.Col, move.Dir), move.Dir);
}

// FFlags is kept, so a hint, a solve or an earlier win still bars a best result after restarting.
TChange TGame::Restart() {
  if (!FBoard) return {};
  Arrange(FStart);
  FHistory.clear();
  FPosition = 0;
  FWon = false;
  FClock.Reset();
  TChange change;
  change.Kind = TChange::TKind::Rearranged;
  return change;
}

bool TGame::IsSolved() const {
  return FBoard && FBoard->IsSolved(GoalOf(FSetup.Puzzle));
}

bool TGame::CountsForBest() const {
  return Shuffled() && !FFlags.HintUsed && !FFlags.SolveUsed && !FFlags.WonBefore;
}

TGameSnapshot TGame::Snapshot() const {
  return {FSetup, FHistory, FPosition, FClock.ElapsedMs(), FFlags};
}

// Lists, row by row, the home cell of each tile, counted from 0. On 8 columns, home row 2 and
// column 3 give 1 * 8 + 2 = 10.
std::vector<int> TGame::Arrangement() const {
  std::vector<int> arrangement;
  for (int r = 1; r <= FBoard->Rows; ++r)
    for (int c = 1; c <= FBoard->Cols; ++c) {
      const TPnt* tile = FBoard->TileAt(r, c);
      arrangement.push_back((tile->HomeY - 1) * FBoard->Cols + (tile->HomeX - 1));
    }
  return arrangement;
}

void TGame::Arrange(const std::vector<int>& arrangement) {
  // Every content, view handles included, is taken up by its home cell first, then
  // put down where the arrangement wants it.
  const int cols = FBoard->Cols;
  std::vector<TPnt> byHome(arrangement.size());
  for (int r = 1; r <= FBoard->Rows; ++r)
    for (int c = 1; c <= cols; ++c) {
      const TPnt* tile = FBoard->TileAt(r, c);
      byHome[static_cast<std::size_t>((tile->HomeY - 1) * cols + (tile->HomeX - 1))].Assign(*tile);
    }
  // Turns the index back into a cell: 10 on 8 columns is row 2, column 3.
  for (std::size_t i = 0; i < arrangement.size(); ++i)
    FBoard->TileAt(static_cast<int>(i) / cols + 1, static_cast<int>(i) % cols + 1)
        ->Assign(byHome[static_cast<std::size_t>(arrangement[i])]);
}
