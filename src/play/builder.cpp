/*
 * Tracks one puzzle editing session and moves puzzles in and out of a key store. Start resets the
 * session; BeginDefining then selects a rotor, SetPicked gathers cells for it, AttachPicks turns
 * them into tiles, and BackToEditing ends the definition. The storage methods share PuzzleKey,
 * whose value holds category and name joined by "~".
 */
#include "play/builder.h"

#include <algorithm>

#include "model/board.h"
#include "model/catalogue.h"
#include "model/keystore.h"
#include "model/text.h"

void TBuilder::Start(bool on, std::string category, std::string name) {
  FMode = on ? TBuilderMode::Editing : TBuilderMode::Off;
  FCategory = std::move(category);
  FPuzzleName = std::move(name);
  FModified = false;
  FPicks.clear();
  FDefinedRotor = nullptr;
  FMenuOpen = false;
}

void TBuilder::SetReturnGame(int game, int grid) {
  FReturnGame = game;
  FReturnGrid = grid;
}

// A rotor that has tiles can only be deleted, and so can an empty one while defining with no picks
// yet. With two picks listed, an empty rotor gets bkCompleteOrDelete.
TBuilderMenuKind TBuilder::MenuFor(const TBtn& rotor) {
  FMenuOpen = rotor.Count() > 0 || (FMode == TBuilderMode::Defining && FPicks.empty());
  if (FMenuOpen) return bkDeleteOnly;
  return FMode == TBuilderMode::Editing ? bkDefine : bkCompleteOrDelete;
}

void TBuilder::BeginDefining(TBtn& rotor) {
  // Keeps the caller's rotor by address, so it must stay alive until BackToEditing or Start drops
  // the pointer.
  FDefinedRotor = &rotor;
  FPicks.clear();
  FModified = true;
  FMode = TBuilderMode::Defining;
}

void TBuilder::SetPicked(TRingCell cell, bool picked) {
  const bool listed = Picked(cell);
  // Listing a cell once keeps AttachPicks from adding its tile twice.
  if (picked && !listed) FPicks.push_back(cell);
  if (!picked) std::erase(FPicks, cell);
}

bool TBuilder::Picked(TRingCell cell) const {
  return std::find(FPicks.begin(), FPicks.end(), cell) != FPicks.end();
}

// Picks without a tile are skipped. FPicks is left as it is, so this must run before BackToEditing
// empties it.
std::vector<TPnt*> TBuilder::AttachPicks(TBtn& rotor, const TBoard& board) const {
  std::vector<TPnt*> attached;
  for (const TRingCell& cell : FPicks) {
    if (TPnt* tile = board.TileAt(cell.Row, cell.Col)) {
      rotor.Tiles.push_back(tile);
      attached.push_back(tile);
    }
  }
  return attached;
}

void TBuilder::BackToEditing() {
  FPicks.clear();
  FDefinedRotor = nullptr;
  FModified = true;
  FMode = TBuilderMode::Editing;
}

bool TBuilder::CanSave(const TBoard& board) const {
  return HasActiveRotor(board) && FModified;
}

void TBuilder::Save(const TBoard& board, int game, int grid, TKeyStore& store) const {
  const std::string key = PuzzleKey(game, grid);
  // Clearing first keeps rings that have since lost their tiles from surviving in the store, as
  // only rotors with tiles are written below.
  store.DeleteKeysWithPrefix(key);
  store.WriteString(key, FCategory + "~" + FPuzzleName);
  for (int i = 1; i <= board.Rows; ++i) {
    for (int j = 1; j <= board.Cols; ++j) {
      const TBtn* rotor = board.RotorAt(i, j);
      if (rotor->Count() > 0) store.WriteString(RingKey(game, grid, i, j), RingText(*rotor));
    }
  }
}

int TBuilder::NumberForEnteredPuzzle(const TKeyStore& store, const TEnteredPuzzle& entered) {
  if (entered.MatchingGame != 0) return entered.MatchingGame;
  TCatalogue catalogue;
  catalogue.Store = &store;
  return FindFreeGameNumber(catalogue);
}

void TBuilder::DeletePuzzle(TKeyStore& store, int game, int grid) {
  store.DeleteKeysWithPrefix(PuzzleKey(game, grid));
}

TEnteredPuzzle TBuilder::StoredPuzzle(const TKeyStore& store, int game, int grid) {
  const std::string value = store.ReadString(PuzzleKey(game, grid));
  return {.Category = ExtractWord(1, value, '~'), .Name = ExtractWord(2, value, '~'), .Grid = grid};
}

void TBuilder::RenamePuzzle(TKeyStore& store, int game, int grid, int number, const TEnteredPuzzle& entered) {
  const std::string oldKey = PuzzleKey(game, grid);
  // Written under the old key before the rename, so that the new title moves along with the rings.
  store.WriteString(oldKey, entered.Category + "~" + entered.Name);
  store.RenameKeyPrefix(oldKey, PuzzleKey(number, grid));
}
