// The window's side of the puzzle builder: the builder menu commands, the rotor
// command menu, picking tiles, and showing what the builder does.
#include <QStatusBar>
#include <algorithm>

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

const TPnt* TileWithFrame(const TBoard& board, const TCustBvl* frame) {
  for (int r = 1; r <= board.Rows; ++r)
    for (int c = 1; c <= board.Cols; ++c)
      if (const TPnt* tile = board.TileAt(r, c); tile->Frame == frame) return tile;
  return nullptr;
}

}  // namespace

void TPuz1::BuilderMenuStates() {
  FMenus->Action(TCommand::SavePuzzle)->setEnabled(FBuilder.CanSave(*Board()));
}

void TPuz1::GameItemClick() {
  if (FBuilder.Active()) BuilderMenuStates();
}

void TPuz1::CreatePuzzleItemClick() {
  if (Session().PictureMode) return;
  const std::optional<TEnteredPuzzle> entered = ExecutePuzprefsDlg(MessageAnchor(this), false);
  if (!entered) return;
  const int number = TBuilder::NumberForEnteredPuzzle(*entered);
  if (number == 0) {
    ShowLibraryFull(this);
    return;
  }
  EnteredCategory = entered->Category;
  EnteredName = entered->Name;
  StartGame(number, entered->Grid, {.Builder = true});
  if (FBuilder.Active()) FStatus->Show(TStatusPanel::Turns, QStringLiteral("New"));
}

void TPuz1::EditPuzzleItemClick() {
  EnteredCategory.clear();
  EnteredName.clear();
  StartGame(Session().CurrentGame, Session().CurrentGrid, {.Builder = true});
  if (FBuilder.Active()) FStatus->Show(TStatusPanel::Turns, QStringLiteral("Edt"));
}

void TPuz1::BuilderRotorClick(QObject* sender, Qt::MouseButton mouseButton) {
  if (mouseButton != Qt::LeftButton) return;
  TBtn* rotor = RotorOfButton(*Board(), sender);
  auto* button = qobject_cast<TCustBtn*>(sender);
  if (!rotor || !button) return;

  // The menu opens on the button's centre.
  const QPoint menuPoint = CentreOnScreen(button);

  const TBuilderMenuKind kind = FBuilder.MenuFor(*rotor);
  const std::string rememberedHint = DefaultHint;
  DefaultHint = S(Tr(QT_TRANSLATE_NOOP("Torvane", "Select a command ...")));
  SetHint(DefaultHint);

  switch (ExecuteBldMnuDlg(menuPoint, kind)) {
    case bcNone:
      FBuilder.MenuClosed();
      if (rotor->Count() > 0) FScreen->HighlightRotor(rotor, false, Idle());
      DefaultHint = rememberedHint;
      SetHint(DefaultHint);
      break;
    case bcDefine:
      LockRotorButtons(*Board(), FScreen->BoardPanel(), true);
      ReskinBuilderButton(button, QStringLiteral("58"));
      FBuilder.BeginDefining(*rotor);
      DefaultHint = Session().Store->ReadString("CREHINT");
      SetHint(DefaultHint);
      break;
    case bcComplete:
      FBuilder.MenuClosed();
      if (rotor->Count() > 0) FScreen->HighlightRotor(rotor, false, Idle());
      LockRotorButtons(*Board(), FScreen->BoardPanel(), false);
      AttachSelection(*rotor);
      ReskinBuilderButton(button, QStringLiteral("5C"));
      BackToEditing();
      break;
    case bcDelete:
      FBuilder.MenuClosed();
      if (rotor->Count() > 0) FScreen->HighlightRotor(rotor, false, Idle());
      AttachSelection(*rotor);
      LockRotorButtons(*Board(), FScreen->BoardPanel(), false);
      ReskinBuilderButton(button, QStringLiteral("54"));
      rotor->Tiles.clear();
      BackToEditing();
      break;
  }
  button->LeftOnly = true;
  BuilderMenuStates();
  ShowBuilderMarks();
}

TBuilderOverlay* TPuz1::BuilderOverlay() const {
  return FBuilderOverlay;
}

void TPuz1::ShowBuilderMarks() {
  if (!FBuilder.Active() || !Board()) {
    if (FBuilderOverlay) FBuilderOverlay->Clear();
    return;
  }
  if (!FBuilderOverlay) FBuilderOverlay = new TBuilderOverlay(FScreen->BoardPanel());
  std::vector<QPointer<QWidget>> picks;
  for (const TRingCell& cell : FBuilder.Picks())
    picks.emplace_back(dynamic_cast<QWidget*>(Board()->TileAt(cell.Row, cell.Col)->Frame));
  std::vector<TBuilderOverlay::TRing> rings;
  for (int r = 1; r < Board()->Rows; ++r)
    for (int c = 1; c < Board()->Cols; ++c) {
      const TBtn* rotor = Board()->RotorAt(r, c);
      if (!rotor || rotor->Count() == 0) continue;
      TBuilderOverlay::TRing ring{{}, TBuilderOverlay::RingColour((r - 1) * (Board()->Cols - 1) + c - 1)};
      for (const TPnt* tile : rotor->Tiles) ring.Frames.emplace_back(dynamic_cast<QWidget*>(tile->Frame));
      rings.push_back(std::move(ring));
    }
  FBuilderOverlay->Show(std::move(picks), std::move(rings));
}

void TPuz1::ReskinBuilderButton(TCustBtn* button, const QString& code) {
  button->Reconfigure(
      code, false, [this](QObject* b, bool e) { RotorHover(b, e); },
      [this](QObject* b, Qt::MouseButton m) { BuilderRotorClick(b, m); });
}

void TPuz1::BackToEditing() {
  FBuilder.BackToEditing();
  DefaultHint = Session().Store->ReadString("DEFAHINT");
  SetHint(DefaultHint);
}

void TPuz1::AttachSelection(TBtn& rotor) {
  // The picked tiles join the ring and look unpicked again.
  for (TPnt* tile : FBuilder.AttachPicks(rotor, *Board())) {
    auto* frame = dynamic_cast<TCustBvl*>(tile->Frame);
    if (!frame) continue;
    SetTileImage(frame->Image, QStringLiteral("30"));
    frame->SetSelected(false);
  }
}

void TPuz1::BuilderTileClick(QObject* control) {
  if (Session().PictureMode || FBuilder.Mode() != TBuilderMode::Defining) return;
  TCustBvl* frame = TileFrameOf(control);
  const TPnt* tile = frame ? TileWithFrame(*Board(), frame) : nullptr;
  if (!tile) return;
  frame->SetSelected(true);
  if (frame->Selected) {
    PlaySoundFile("btnr.dat");
    SetTileImage(frame->Image, QStringLiteral("31"));
  } else {
    PlaySoundFile("btnl.dat");
    SetTileImage(frame->Image, QStringLiteral("30"));
  }
  FBuilder.SetPicked({tile->Y, tile->X}, frame->Selected);
  ShowBuilderMarks();
}

void TPuz1::BuilderTileHover(QObject* control, bool entering) {
  if (Session().PictureMode || FBuilder.Mode() != TBuilderMode::Defining) return;
  SetHint(Session().Config.Text("SELHINT"));
  TCustBvl* frame = TileFrameOf(control);
  if (!frame) return;
  const Qt::CursorShape shape = entering ? Qt::PointingHandCursor : Qt::ArrowCursor;
  frame->setCursor(shape);
  if (frame->Image) frame->Image->setCursor(shape);
}

void TPuz1::SavePuzzleItemClick() {
  if (!FBuilder.Active()) return;
  GameItemClick();
  if (!FMenus->Action(TCommand::SavePuzzle)->isEnabled()) return;
  FBuilder.Save(*Board(), Session().CurrentGame, Session().CurrentGrid);
  FMenus->BuildSelectMenu(Session().Config.GroupingMenu, Session().PictureMode);
  DefaultHint = Session().Config.Text("DEFAHINT");
  StartGame(0, 0, {.Agreed = true});
}

void TPuz1::DeletePuzzleItemClick() {
  if (Session().CurrentGame <= 8 || FBuilder.Active() || FDemo.Running()) return;
  if (!ShowMessageDialog(MessageAnchor(this), TMsgKind::Confirmation, Txt("DELBLDTXT"))) return;
  TBuilder::DeletePuzzle(Session().CurrentGame, Session().CurrentGrid);
  FMenus->BuildSelectMenu(Session().Config.GroupingMenu, Session().PictureMode);
  StartGame(1, 1, {.Agreed = true});
}

void TPuz1::DropPuzzleItemClick() {
  if (!FBuilder.Active()) return;
  if (!ConfirmAbandon()) return;
  DefaultHint = Session().Config.Text("DEFAHINT");
  StartGame(FBuilder.ReturnGame(), FBuilder.ReturnGrid(), {.Agreed = true});
}

void TPuz1::RenamePuzzleItemClick() {
  if (Session().CurrentGame <= 8 || FBuilder.Active() || FDemo.Running()) return;
  const std::optional<TEnteredPuzzle> entered = ExecutePuzprefsDlg(
      MessageAnchor(this), true, TBuilder::StoredPuzzle(Session().CurrentGame, Session().CurrentGrid));
  if (!entered) return;
  const int number = TBuilder::NumberForEnteredPuzzle(*entered);
  if (number == 0) {
    ShowLibraryFull(this);
    return;
  }
  TBuilder::RenamePuzzle(Session().CurrentGame, Session().CurrentGrid, number, *entered);
  Session().CurrentGame = number;
  FMenus->BuildSelectMenu(Session().Config.GroupingMenu, Session().PictureMode);
  setWindowTitle(Q(Session().Store->ReadString("PRODUCT") + " [" +
                   GetPuzzleInfo(Session().CurrentGame, Session().CurrentGrid).Title + "]"));
}
