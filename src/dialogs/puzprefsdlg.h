#pragma once
#include <QPoint>
#include <optional>
#include <string>

// A puzzle of the player's own as the puzzle properties dialog takes it in and hands
// it back: category and name (normalised on the way out), grid, and the number of the
// existing puzzle with that category and name, compared without regard to case (0 if
// there is none).
struct TEnteredPuzzle {
  std::string Category;
  std::string Name;
  int Grid = 0;
  int MatchingGame = 0;
};

// The puzzle properties dialog in create or rename mode; what was entered when closed
// with OK, nothing otherwise. Renaming starts from current's category, name and grid,
// and the grid cannot change.
std::optional<TEnteredPuzzle> ExecutePuzprefsDlg(QPoint pos, bool renameMode,
                                                 const TEnteredPuzzle& current = {});
