#pragma once
// The game in play: the board being played, the turns made and where the player
// stands in them (undo, redo, restart), the clock, the flags that keep a game out of
// the best results, and whether it has been won. The window asks it to act and shows
// what each operation reports; the tiles' view handles ride along with the contents.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "game/clock.h"
#include "game/puzzle.h"

class TBoard;
class TBtn;
class TKeyStore;

enum class TTurnDir { Back, Forward };  // the left and the right mouse button

// One turn: the rotor at lattice point (Row, Col) one step in Dir.
struct TMove {
  int Row = 0, Col = 0;
  TTurnDir Dir = TTurnDir::Forward;
  bool operator==(const TMove&) const = default;
};

// What an operation changed, for the window to show.
struct TChange {
  enum class TKind {
    None,        // nothing: no such rotor, nothing to undo or redo
    Turned,      // Rotor turned one step in Dir: slide its ring's pieces
    Rearranged,  // any number of pieces moved: put every piece on its cell
  };
  TKind Kind = TKind::None;
  TBtn* Rotor = nullptr;
  TTurnDir Dir = TTurnDir::Forward;  // the way it really turned: an undo turns against the move
  bool Won = false;                  // the board has just become solved
  bool Counts = false;               // ... and this win counts for the best results

  explicit operator bool() const { return Kind != TKind::None; }
};

struct TGameFlags {
  bool HintUsed = false;
  bool SolveUsed = false;
  // This shuffle has been solved once: a second win of it, after undoing past the
  // first or restarting, proves nothing.
  bool WonBefore = false;
  bool operator==(const TGameFlags&) const = default;
};

// Everything needed to show a game again exactly where it was.
struct TGameSnapshot {
  TGameSetup Setup;
  std::vector<TMove> History;
  std::size_t Position = 0;
  std::int64_t ElapsedMs = 0;
  TGameFlags Flags;
  bool operator==(const TGameSnapshot&) const = default;
};

class TGame {
 public:
  explicit TGame(TTimeSource now = SteadyMilliseconds);
  ~TGame();
  TGame(const TGame&) = delete;
  TGame& operator=(const TGame&) = delete;

  // Replaces the board (free the old one's rotor buttons first) by the setup's, ordered
  // or shuffled; history, clock and flags start afresh. A stored user puzzle's rings
  // are read from `rings`.
  void Start(const TGameSetup& setup, const TKeyStore* rings = nullptr);
  // The game of a snapshot: its shuffle, then its moves up to Position, the clock
  // paused at its time. False, with nothing changed, when a move names a rotor that
  // has no ring on this board or Position lies past the moves.
  bool Restore(const TGameSnapshot& snapshot, const TKeyStore* rings = nullptr);
  // Drops the board (its view must be gone); the game is empty until the next start.
  void Clear();

  // The player turns a rotor: recorded after the current position (which ends any redo).
  TChange Turn(int row, int col, TTurnDir dir);
  TChange Turn(const TBtn& rotor, TTurnDir dir);
  TChange Undo();
  TChange Redo();
  // Back to the start of this shuffle, without reshuffling; history and clock cleared.
  TChange Restart();

  bool CanUndo() const { return FPosition > 0; }
  bool CanRedo() const { return FPosition < FHistory.size(); }
  // Turns from the shuffled start to the current position.
  int Counter() const { return static_cast<int>(FPosition); }
  // By the family's goal: rows of one colour, or every piece at home.
  bool IsSolved() const;
  // Solved by the player's last move and not undone since.
  bool Won() const { return FWon; }
  bool Shuffled() const { return FSetup.Shuffle.has_value(); }

  void MarkHintUsed() { FFlags.HintUsed = true; }
  void MarkSolveUsed() { FFlags.SolveUsed = true; }
  const TGameFlags& Flags() const { return FFlags; }
  // A win now would count: a shuffled game, no hint, no solve, not won before.
  bool CountsForBest() const;

  TClock& Clock() { return FClock; }
  const TClock& Clock() const { return FClock; }

  TBoard* Board() const { return FBoard.get(); }
  // User puzzles carry their rings, read from the board, also when stored under a number.
  const TGameSetup& Setup() const { return FSetup; }
  const std::vector<TMove>& History() const { return FHistory; }
  std::size_t Position() const { return FPosition; }
  TGameSnapshot Snapshot() const;

 private:
  // The pieces of the board in reading order, each named by its home cell's index.
  std::vector<int> Arrangement() const;
  void Arrange(const std::vector<int>& arrangement);
  // Turns one step without recording; null when (row, col) has no ring.
  TBtn* Step(int row, int col, TTurnDir dir);
  // The clock, the win and the change report after a move.
  TChange Moved(TBtn& rotor, TTurnDir dir);
  void Adopt(std::unique_ptr<TBoard> board, const TGameSetup& setup);

  TClock FClock;
  std::unique_ptr<TBoard> FBoard;
  TGameSetup FSetup;
  std::vector<int> FStart;  // the arrangement right after the shuffle
  std::vector<TMove> FHistory;
  std::size_t FPosition = 0;
  TGameFlags FFlags;
  bool FWon = false;
};
