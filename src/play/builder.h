#pragma once
// The puzzle builder's state and its work on the store: which mode it is in, the
// rotor whose ring is being defined and the cells picked for it, whether anything
// changed, and saving, deleting and renaming the player's puzzles.
#include <string>
#include <vector>

#include "model/catalogue.h"
#include "model/userboard.h"

class TBoard;
class TBtn;
class TKeyStore;
class TPnt;

enum class TBuilderMode {
  Off,       // not in the builder
  Editing,   // the rotor buttons take commands
  Defining,  // the tiles take clicks: the ring of one rotor is being picked
};

// The builder's command menus: what a left click on a rotor offers.
enum TBuilderMenuKind { bkDefine = 0, bkCompleteOrDelete = 1, bkDeleteOnly = 2 };
// What the player chose in that menu; none: it was closed.
enum TBuilderCommand { bcNone = 0, bcDefine = 1, bcComplete = 2, bcDelete = 3 };

class TBuilder {
 public:
  // Every game start: enters the builder (Editing) for a puzzle of that category
  // and name, or leaves it; nothing is picked or changed yet.
  void Start(bool on, std::string category, std::string name);
  TBuilderMode Mode() const { return FMode; }
  bool Active() const { return FMode != TBuilderMode::Off; }
  bool Modified() const { return FModified; }
  const std::string& Category() const { return FCategory; }
  const std::string& PuzzleName() const { return FPuzzleName; }

  // Where Drop puzzle goes back to: the game shown before the last game start.
  void SetReturnGame(int game, int grid);
  int ReturnGame() const { return FReturnGame; }
  int ReturnGrid() const { return FReturnGrid; }

  // The menu a left click on rotor opens. A rotor that has a ring, or a definition
  // with nothing picked, can only be deleted; that menu counts as open for hovering.
  TBuilderMenuKind MenuFor(const TBtn& rotor);
  bool MenuOpen() const { return FMenuOpen; }
  void MenuClosed() { FMenuOpen = false; }

  // Define chosen for rotor: its tiles are picked next.
  void BeginDefining(TBtn& rotor);
  const TBtn* DefinedRotor() const { return FDefinedRotor; }
  // Follows a tile's picked look; a cell is listed once, in the order it was picked.
  void SetPicked(TRingCell cell, bool picked);
  bool Picked(TRingCell cell) const;
  const std::vector<TRingCell>& Picks() const { return FPicks; }
  // Appends the picked tiles of board to rotor's ring in picking order and returns them.
  std::vector<TPnt*> AttachPicks(TBtn& rotor, const TBoard& board) const;
  // After complete or delete: the picks are gone, the rotor buttons take commands again.
  void BackToEditing();
  // What there is has been saved: nothing is lost by leaving now.
  void Saved() { FModified = false; }

  // Some rotor of board has a ring, and there are changes to save.
  bool CanSave(const TBoard& board) const;
  // Replaces what store holds for game, grid by this puzzle and its rings. A ring
  // still being picked is not part of it.
  void Save(const TBoard& board, int game, int grid, TKeyStore& store) const;

  // The number a created or renamed puzzle is filed under: that of the puzzle with the
  // same category and name, else a free one; 0 when none is free.
  static int NumberForEnteredPuzzle(const TKeyStore& store, const TEnteredPuzzle& entered);
  // Removes game, grid (its other grids stay).
  static void DeletePuzzle(TKeyStore& store, int game, int grid);
  // The stored category and name of game, grid: what renaming it starts from.
  static TEnteredPuzzle StoredPuzzle(const TKeyStore& store, int game, int grid);
  // Gives game, grid the category and name entered and files it under number (with
  // all its rings).
  static void RenamePuzzle(TKeyStore& store, int game, int grid, int number, const TEnteredPuzzle& entered);

 private:
  TBuilderMode FMode = TBuilderMode::Off;
  TBtn* FDefinedRotor = nullptr;
  std::vector<TRingCell> FPicks;
  bool FMenuOpen = false;
  bool FModified = false;
  std::string FCategory;
  std::string FPuzzleName;
  int FReturnGame = 0;
  int FReturnGrid = 0;
};
