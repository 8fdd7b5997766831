// The window's side of the puzzle builder: the builder menu commands, the rotor
// command menu and the properties dialog the play layer asks for, and drawing what
// its builder holds (tile and rotor looks, the marks over the board).
#include <QCursor>
#include <QStatusBar>

#include "app/boardframe.h"
#include "app/builderoverlay.h"
#include "app/mainwindow.h"
#include "dialogs/bldmnudlg.h"
#include "dialogs/puzprefsdlg.h"
#include "model/catalogue.h"
#include "store/configuration.h"
#include "store/encriptor.h"
#include "store/session.h"
#include "store/sessioncore.h"
#include "ui/boardview.h"
#include "ui/msgdlg.h"
#include "ui/placement.h"
#include "ui/uitext.h"

namespace {

void ShowLibraryFull(QWidget* window) {
  ShowMessageDialog(MessageAnchor(window), TMsgKind::Error,
                    Tr(QT_TRANSLATE_NOOP("Torvane",
                                         "There is no free puzzle number left (9 to 100 are all in use).~"
                                         "Delete a puzzle you no longer need, then try again.")));
}

// The frame of the tile a control belongs to: the control itself or the frame of a piece.
TCustBvl* TileFrameOf(QObject* control) {
  if (auto* frame = qobject_cast<TCustBvl*>(control)) return frame;
  if (auto* image = qobject_cast<TCustImg*>(control)) return image->Bevel;
  return nullptr;
}

// Finds the tile by comparing frame pointers over the whole board. Rows and columns count from 1,
// and each cell must hold a tile, since the result of TileAt is used without a null test.
const TPnt* TileWithFrame(const TBoard& board, const TCustBvl* frame) {
  for (int r = 1; r <= board.Rows; ++r)
    for (int c = 1; c <= board.Cols; ++c)
      if (const TPnt* tile = board.TileAt(r, c); tile->Frame == frame) return tile;
  return nullptr;
}

// Each tile looks picked exactly while the builder has it picked.
void ShowPickLooks(const TBoard& board, const TBuilder& builder) {
  for (int r = 1; r <= board.Rows; ++r)
    for (int c = 1; c <= board.Cols; ++c) {
      auto* frame = dynamic_cast<TCustBvl*>(board.TileAt(r, c)->Frame);
      const bool picked = builder.Picked({r, c});
      // A frame whose look already agrees is left alone, so a change of one pick reloads one image
      // and not the whole board's.
      if (!frame || frame->Selected == picked) continue;
      frame->SetSelected(picked);
      SetTileImage(frame->Image, picked ? QStringLiteral("31") : QStringLiteral("30"));
    }
}

}  // namespace

TEnteredPuzzle PuzzleToBuild(const TGameSetup& setup, const TEnteredPuzzle& entered) {
  // An empty name is the sign that nothing was entered. The catalogue then supplies category and
  // name, while the grid comes from setup.
  if (!entered.Name.empty()) return entered;
  const TPuzzleInfo info = GetPuzzleInfo(setup.Puzzle.Game, setup.Puzzle.Grid);
  return {.Category = info.Category, .Name = info.Name, .Grid = setup.Puzzle.Grid};
}

std::string TPuz1::DefaultHint() const {
  switch (FPlay.RestingHint()) {
    case TRestingHint::ChooseCommand:
      return S(Tr(QT_TRANSLATE_NOOP("Torvane", "Select a command ...")));
    case TRestingHint::PickTiles:
      return Session().Config.Text("CREHINT");
    case TRestingHint::Default:
      break;
  }
  return Session().Config.Text("DEFAHINT");
}

void TPuz1::BuilderMenuStates() {
  FMenus->Action(TCommand::SavePuzzle)->setEnabled(FPlay.CanSavePuzzle());
}

// Runs when the Game menu opens and again from SavePuzzleItemClick, so that the Save entry
// reflects the builder's present state in both cases.
void TPuz1::GameItemClick() {
  if (Builder().Active()) BuilderMenuStates();
}

void TPuz1::CreatePuzzleItemClick() {
  if (Session().PictureMode) return;
  const TPuzzleFiling filing = FPlay.EnterNewPuzzle();
  if (filing.Outcome == TPuzzleFiling::LibraryFull) ShowLibraryFull(this);
  // An outcome other than Filed ends here with the board untouched; a full library has had its
  // message by then.
  if (filing.Outcome != TPuzzleFiling::Filed) return;
  // The entered puzzle travels with the start options because PuzzleToBuild prefers it to the
  // catalogue's entry.
  StartGame(filing.Game, filing.Puzzle.Grid, {.Builder = true, .Puzzle = filing.Puzzle});
  // Starting does not guarantee that the builder is running afterwards, so the panel is marked
  // after checking.
  if (Builder().Active()) FStatus->Show(TStatusPanel::Turns, QStringLiteral("New"));
}

// No puzzle is passed along, so its name is empty and PuzzleToBuild falls back to the catalogue's
// category and name for the current game.
void TPuz1::EditPuzzleItemClick() {
  StartGame(Session().CurrentGame, Session().CurrentGrid, {.Builder = true});
  if (Builder().Active()) FStatus->Show(TStatusPanel::Turns, QStringLiteral("Edt"));
}

TBuilderCommand TPuz1::ChooseBuilderCommand(int row, int col, TBuilderMenuKind kind) {
  // The menu opens on the button's centre.
  auto* button =
      FScreen->BoardPanel()->findChild<TCustBtn*>(ButtonName(row, col), Qt::FindDirectChildrenOnly);
  // Without a button of that name on the panel, the menu opens at the mouse pointer.
  const QPoint menuPoint = button ? CentreOnScreen(button) : QCursor::pos();
  SetHint(DefaultHint());
  return ExecuteBldMnuDlg(menuPoint, kind);
}

std::optional<TEnteredPuzzle> TPuz1::EnterPuzzle(const std::optional<TEnteredPuzzle>& renaming) {
  // Whether renaming holds a value tells the dialog its mode; for a new puzzle the fields start
  // from an empty entry.
  return ExecutePuzprefsDlg(MessageAnchor(this), renaming.has_value(), renaming.value_or(TEnteredPuzzle{}));
}

// Passes a left click to the play layer and then makes the buttons match the command that comes
// back. Rotors are addressed row first, so Y goes before X. The play layer gets its command from
// the player through ChooseBuilderCommand.
void TPuz1::BuilderRotorClick(QObject* sender, Qt::MouseButton mouseButton) {
  if (mouseButton != Qt::LeftButton) return;
  TBtn* rotor = RotorOfButton(*Board(), sender);
  auto* button = qobject_cast<TCustBtn*>(sender);
  if (!rotor || !button) return;

  const TBuilderCommand command = FPlay.BuilderRotorClick(rotor->Y, rotor->X);
  // The ring lowered under the pointer rises again once the menu is gone.
  if (command != bcDefine) FScreen->HighlightRotor(rotor, false, Idle());
  switch (command) {
    case bcDefine:
      // Only the rotor being defined takes clicks until its ring is complete.
      LockRotorButtons(*Board(), FScreen->BoardPanel(), true);
      ReskinBuilderButton(button, QStringLiteral("58"));
      break;
    case bcComplete:
      // Defining locked the other rotors; completing the ring, like deleting it below, has to
      // release them or they would stay deaf to clicks.
      LockRotorButtons(*Board(), FScreen->BoardPanel(), false);
      ReskinBuilderButton(button, QStringLiteral("5C"));
      break;
    case bcDelete:
      LockRotorButtons(*Board(), FScreen->BoardPanel(), false);
      ReskinBuilderButton(button, QStringLiteral("54"));
      break;
    // No command was chosen: locks and button face stay as they were, and just the hint is
    // refreshed below.
    case bcNone:
      break;
  }
  button->LeftOnly = true;
  SetHint(DefaultHint());
}

void TPuz1::BuilderChanged() {
  if (!Board()) return;
  ShowPickLooks(*Board(), Builder());
  BuilderMenuStates();
  ShowBuilderMarks();
}

void TPuz1::PuzzlesChanged(int filedGame) {
  // The highest number only grows here: with 12 on record, filing under 15 raises it to 15, while
  // filing under 9 leaves 12.
  if (filedGame > Session().HighestGameNumber) Session().HighestGameNumber = filedGame;
  if (Session().Store) Session().Store->Flush(true);
}

TBuilderOverlay* TPuz1::BuilderOverlay() const {
  return FBuilderOverlay;
}

void TPuz1::ShowBuilderMarks() {
  // Leaving the builder clears the marks but keeps the overlay for the next time.
  if (!Builder().Active() || !Board()) {
    if (FBuilderOverlay) FBuilderOverlay->Clear();
    return;
  }
  // Made on first need as a child of the board panel. The QPointer turns null if the overlay is
  // destroyed, and the next call then makes a new one.
  if (!FBuilderOverlay) FBuilderOverlay = new TBuilderOverlay(FScreen->BoardPanel());
  std::vector<QPointer<QWidget>> picks;
  for (const TRingCell& cell : Builder().Picks())
    picks.emplace_back(dynamic_cast<QWidget*>(Board()->TileAt(cell.Row, cell.Col)->Frame));
  std::vector<TBuilderOverlay::TRing> rings;
  // Rotors sit between tiles, so there is one row and one column fewer of them than of tiles.
  for (int r = 1; r < Board()->Rows; ++r)
    for (int c = 1; c < Board()->Cols; ++c) {
      const TBtn* rotor = Board()->RotorAt(r, c);
      // A rotor without tiles has no ring to draw yet.
      if (!rotor || rotor->Count() == 0) continue;
      // The colour number counts rotor places row by row from 0. With 5 columns there are 4 places
      // a row, so the rotor at row 2, column 3 gets 1 * 4 + 3 - 1 = 6. Depending on place alone, a
      // ring keeps its colour when others come or go.
      TBuilderOverlay::TRing ring{{}, TBuilderOverlay::RingColour((r - 1) * (Board()->Cols - 1) + c - 1)};
      for (const TPnt* tile : rotor->Tiles) ring.Frames.emplace_back(dynamic_cast<QWidget*>(tile->Frame));
      rings.push_back(std::move(ring));
    }
  FBuilderOverlay->Show(std::move(picks), std::move(rings));
}

// Clicks are wired to BuilderRotorClick, not to the RotorClick of play, so a reskinned button goes
// on serving the builder.
void TPuz1::ReskinBuilderButton(TCustBtn* button, const QString& code) {
  button->Reconfigure(
      code, false, [this](QObject* b, bool e) { RotorHover(b, e); },
      [this](QObject* b, Qt::MouseButton m) { BuilderRotorClick(b, m); });
}

void TPuz1::BuilderTileClick(QObject* control) {
  if (Session().PictureMode) return;
  TCustBvl* frame = TileFrameOf(control);
  const TPnt* tile = frame ? TileWithFrame(*Board(), frame) : nullptr;
  if (!tile) return;
  const std::optional<bool> picked = FPlay.PickTile(tile->Y, tile->X);
  // No value means the pick was not taken, and no sound plays. Otherwise true and false tell
  // picking from unpicking, each with its own sound.
  if (picked) PlaySoundFile(*picked ? "btnr.dat" : "btnl.dat");
}

void TPuz1::BuilderTileHover(QObject* control, bool entering) {
  if (Session().PictureMode || Builder().Mode() != TBuilderMode::Defining) return;
  SetHint(Session().Config.Text("SELHINT"));
  TCustBvl* frame = TileFrameOf(control);
  if (!frame) return;
  const Qt::CursorShape shape = entering ? Qt::PointingHandCursor : Qt::ArrowCursor;
  // Frame and image get the same shape, so the cursor does not change as the pointer passes from
  // one to the other.
  frame->setCursor(shape);
  if (frame->Image) frame->Image->setCursor(shape);
}

void TPuz1::SavePuzzleItemClick() {
  if (!Builder().Active()) return;
  // The Save entry may be out of date when the command comes without the menu having been opened,
  // so it is refreshed before its state decides.
  GameItemClick();
  if (!FMenus->Action(TCommand::SavePuzzle)->isEnabled()) return;
  if (!FPlay.SavePuzzle(Session().CurrentGame, Session().CurrentGrid)) return;
  FMenus->BuildSelectMenu(Session().Config.GroupingMenu, Session().PictureMode);
  // The select menu is rebuilt first to take in the saved puzzle. Agreed keeps the start from
  // asking about leaving the board.
  StartGame(0, 0, {.Agreed = true});
}

void TPuz1::DeletePuzzleItemClick() {
  if (!FPlay.DeletePuzzle(Session().CurrentGame, Session().CurrentGrid)) return;
  FMenus->BuildSelectMenu(Session().Config.GroupingMenu, Session().PictureMode);
  // The current puzzle has just been deleted, so play moves to game 1, grid 1, the same fallback
  // the constructor uses.
  StartGame(1, 1, {.Agreed = true});
}

void TPuz1::DropPuzzleItemClick() {
  const std::optional<TGamePair> back = FPlay.DropPuzzle();
  // Without a pair to go back to, the builder's board stays on screen.
  if (back) StartGame(back->Game, back->Grid, {.Agreed = true});
}

void TPuz1::RenamePuzzleItemClick() {
  const TPuzzleFiling filing = FPlay.RenamePuzzle(Session().CurrentGame, Session().CurrentGrid);
  if (filing.Outcome == TPuzzleFiling::LibraryFull) ShowLibraryFull(this);
  if (filing.Outcome != TPuzzleFiling::Filed) return;
  // Renaming can file the puzzle under another game number. This must be set before the title is
  // built, since GetPuzzleInfo looks the puzzle up by it. The board itself is not restarted.
  Session().CurrentGame = filing.Game;
  FMenus->BuildSelectMenu(Session().Config.GroupingMenu, Session().PictureMode);
  setWindowTitle(Q(Session().Store->ReadString("PRODUCT") + " [" +
                   GetPuzzleInfo(Session().CurrentGame, Session().CurrentGrid).Title + "]"));
}
