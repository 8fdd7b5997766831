// The puzzle builder: define rings by picking tiles, save, rename, delete and drop
// the player's own puzzles.
#include <QStatusBar>
#include <algorithm>

#include "app/mainwindow.h"
#include "dialogs/bldmnudlg.h"
#include "dialogs/dialogglobals.h"
#include "dialogs/puzprefsdlg.h"
#include "model/catalogue.h"
#include "model/userboard.h"
#include "store/configuration.h"
#include "store/encriptor.h"
#include "store/strutils.h"
#include "ui/boardview.h"
#include "ui/msgdlg.h"
#include "ui/uitext.h"

namespace {

// The number a created or renamed puzzle is filed under; 0 when none is free.
int NumberForEnteredPuzzle() { return MatchingGame != 0 ? MatchingGame : FindFreeGameNumber(); }

void ShowLibraryFull(QWidget* window) {
  ShowMessageDialog(MessageAnchor(window), TMsgKind::Error,
                    QStringLiteral("There is no free puzzle number left (9 to 100 are all in use).~"
                                   "Delete a puzzle you no longer need, then try again."));
}

// The tile codes ("23" for row 2, column 3) picked so far; a ring holds each tile once.
std::vector<std::string> PickedCodes(const std::string& selection, const TBoard& board) {
  return SplitWords(selection, ',', static_cast<size_t>(board.Rows * board.Cols));
}

}  // namespace

bool TPuz1::BoardHasRings() const {
  for (int r = 1; r <= FBoard->Rows; ++r)
    for (int c = 1; c <= FBoard->Cols; ++c)
      if (FBoard->RotorAt(r, c)->Count() > 0) return true;
  return false;
}

void TPuz1::BuilderMenuStates() { Item("SavePuzzleItem")->setEnabled(BoardHasRings() && FModified); }

void TPuz1::GameItemClick() {
  if (FBuilderMode != 0) BuilderMenuStates();
}

void TPuz1::CreatePuzzleItemClick() {
  if (PictureMode) return;
  if (!ExecutePuzprefsDlg(MessageAnchor(this), false)) return;
  const int number = NumberForEnteredPuzzle();
  if (number == 0) {
    ShowLibraryFull(this);
    return;
  }
  StartGame(number, EnteredGrid, false, false, true, false);
  if (FBuilderMode != 0) SetStatusText(1, QStringLiteral("New"));
}

void TPuz1::EditPuzzleItemClick() {
  EnteredCategory.clear();
  EnteredName.clear();
  StartGame(CurrentGame, CurrentGrid, false, false, true, false);
  if (FBuilderMode != 0) SetStatusText(1, QStringLiteral("Edt"));
}

void TPuz1::BuilderRotorClick(QObject* sender, Qt::MouseButton mouseButton) {
  if (mouseButton != Qt::LeftButton) return;
  TBtn* rotor = RotorOfButton(*FBoard, sender);
  auto* button = qobject_cast<TCustBtn*>(sender);
  if (!rotor || !button) return;

  // The menu opens on the button's centre.
  const QRect frame = frameGeometry();
  const QSize client = ClientSize(this);
  const int menuX = frame.x() + (frame.width() - client.width()) + FBoardPanel->x() + button->x() + LLP->width() +
                    button->width() / 2 - 1;
  const int menuY =
      frame.y() + (frame.height() - client.height()) + FBoardPanel->y() + button->y() + button->height() / 2 - 1;

  FMenuOpen = false;
  int kind;
  if (rotor->Count() > 0 || FSelection == "#") {
    kind = 2;
    FMenuOpen = true;
  } else {
    kind = FBuilderMode == 1 ? 0 : 1;
  }
  const std::string rememberedHint = DefaultHint;
  DefaultHint = "Select a command ...";
  SetHint(DefaultHint);

  switch (ExecuteBldMnuDlg(QPoint(menuX, menuY), kind)) {
    case bcNone:
      FMenuOpen = false;
      if (rotor->Count() > 0) HighlightRotor(rotor, false, Idle);
      DefaultHint = rememberedHint;
      SetHint(DefaultHint);
      break;
    case bcDefine:
      LockRotorButtons(*FBoard, FBoardPanel, true);
      ReskinBuilderButton(button, QStringLiteral("58"));
      FDefinedRotor = rotor;
      FSelection = "#";
      DefaultHint = Store->ReadString("CREHINT");
      SetHint(DefaultHint);
      FModified = true;
      FBuilderMode = 2;
      break;
    case bcComplete:
      FMenuOpen = false;
      if (rotor->Count() > 0) HighlightRotor(rotor, false, Idle);
      LockRotorButtons(*FBoard, FBoardPanel, false);
      if (!FSelection.empty()) FSelection.pop_back();
      AttachSelection(*rotor);
      ReskinBuilderButton(button, QStringLiteral("5C"));
      BackToEditing();
      break;
    case bcDelete:
      FMenuOpen = false;
      if (rotor->Count() > 0) HighlightRotor(rotor, false, Idle);
      AttachSelection(*rotor);
      LockRotorButtons(*FBoard, FBoardPanel, false);
      ReskinBuilderButton(button, QStringLiteral("54"));
      rotor->Tiles.clear();
      BackToEditing();
      break;
  }
  button->LeftOnly = true;
  BuilderMenuStates();
}

void TPuz1::ReskinBuilderButton(TCustBtn* button, const QString& code) {
  button->Reconfigure(code, false, [this](QObject* b, bool e) { RotorHover(b, e); },
                      [this](QObject* b, Qt::MouseButton m) { BuilderRotorClick(b, m); });
}

void TPuz1::BackToEditing() {
  FSelection.clear();
  FDefinedRotor = nullptr;
  DefaultHint = Store->ReadString("DEFAHINT");
  SetHint(DefaultHint);
  FModified = true;
  FBuilderMode = 1;
}

void TPuz1::AttachSelection(TBtn& rotor) {
  if (FSelection.empty() || FSelection == "#") return;
  for (const std::string& code : PickedCodes(FSelection, *FBoard)) {
    if (code.size() < 2) continue;
    TCustBvl* frame = FrameAt(FBoardPanel, Q(code));
    if (!frame) continue;
    SetTileImage(frame->Image, QStringLiteral("30"));
    frame->SetSelected(false);
    if (TPnt* tile = FBoard->TileAt(code[0] - '0', code[1] - '0')) rotor.Tiles.push_back(tile);
  }
}

void TPuz1::BuilderTileClick(QObject* control) {
  if (PictureMode || FBuilderMode != 2) return;
  TCustBvl* frame = qobject_cast<TCustBvl*>(control);
  if (!frame) {
    if (auto* image = qobject_cast<TCustImg*>(control)) frame = image->Bevel;
  }
  if (!frame) return;
  const std::string name = S(frame->objectName());
  const std::string code = ExtractWord(2, name, '_') + ExtractWord(3, name, '_');
  frame->SetSelected(true);
  if (frame->Selected) {
    PlaySoundFile("btnr.dat");
    SetTileImage(frame->Image, QStringLiteral("31"));
    if (FSelection == "#") FSelection.clear();
    const std::vector<std::string> picked = PickedCodes(FSelection, *FBoard);
    if (std::find(picked.begin(), picked.end(), code) == picked.end()) FSelection += code + ",";
  } else {
    PlaySoundFile("btnl.dat");
    SetTileImage(frame->Image, QStringLiteral("30"));
    std::string rest;
    for (const std::string& other : PickedCodes(FSelection, *FBoard))
      if (other != code) rest += other + ",";
    FSelection = rest.empty() ? "#" : rest;
  }
}

void TPuz1::BuilderTileHover(QObject* control, bool entering) {
  if (PictureMode || FBuilderMode != 2) return;
  SetHint(Config.Text("SELHINT"));
  TCustBvl* frame = qobject_cast<TCustBvl*>(control);
  if (!frame) {
    if (auto* image = qobject_cast<TCustImg*>(control)) frame = image->Bevel;
  }
  if (!frame) return;
  const Qt::CursorShape shape = entering ? Qt::PointingHandCursor : Qt::ArrowCursor;
  frame->setCursor(shape);
  if (frame->Image) frame->Image->setCursor(shape);
}

void TPuz1::SavePuzzleItemClick() {
  if (FBuilderMode == 0) return;
  GameItemClick();
  if (!Item("SavePuzzleItem")->isEnabled()) return;
  const std::string key = PuzzleKey(CurrentGame, CurrentGrid);
  Store->DeleteKeysWithPrefix(key);
  Store->WriteString(key, FCategory + "~" + FPuzzleName);
  for (int i = 1; i <= FBoard->Rows; ++i) {
    for (int j = 1; j <= FBoard->Cols; ++j) {
      const TBtn* rotor = FBoard->RotorAt(i, j);
      if (rotor->Count() > 0) Store->WriteString(RingKey(CurrentGame, CurrentGrid, i, j), RingText(*rotor));
    }
  }
  Store->Flush(true);
  if (CurrentGame > HighestGameNumber) HighestGameNumber = CurrentGame;
  ClearSelectMenu();
  BuildSelectMenu(Config.GroupingMenu);
  DefaultHint = Config.Text("DEFAHINT");
  Idle = true;
  StartGame(0, 0, false, false, false, false);
}

void TPuz1::DeletePuzzleItemClick() {
  if (CurrentGame <= 8 || FBuilderMode != 0 || FDemoRunning) return;
  if (!ShowMessageDialog(MessageAnchor(this), TMsgKind::Confirmation, Txt("DELBLDTXT"))) return;
  Store->DeleteKeysWithPrefix(PuzzleKey(CurrentGame, CurrentGrid));
  Store->Flush(true);
  ClearSelectMenu();
  BuildSelectMenu(Config.GroupingMenu);
  Idle = true;
  StartGame(1, 1, false, false, false, false);
}

void TPuz1::DropPuzzleItemClick() {
  if (FBuilderMode == 0) return;
  if (!ConfirmAbandon()) return;
  DefaultHint = Config.Text("DEFAHINT");
  Idle = true;
  StartGame(FPrevGame, FPrevGrid, false, false, false, false);
}

void TPuz1::RenamePuzzleItemClick() {
  if (CurrentGame <= 8 || FBuilderMode != 0 || FDemoRunning) return;
  const std::string oldKey = PuzzleKey(CurrentGame, CurrentGrid);
  const std::string value = Store->ReadString(oldKey);
  EnteredCategory = ExtractWord(1, value, '~');
  EnteredName = ExtractWord(2, value, '~');
  EnteredGrid = CurrentGrid;
  if (!ExecutePuzprefsDlg(MessageAnchor(this), true)) return;
  const int number = NumberForEnteredPuzzle();
  if (number == 0) {
    ShowLibraryFull(this);
    return;
  }
  Store->WriteString(oldKey, EnteredCategory + "~" + EnteredName);
  CurrentGame = number;
  if (CurrentGame > HighestGameNumber) HighestGameNumber = CurrentGame;
  const std::string newKey = PuzzleKey(CurrentGame, CurrentGrid);
  Store->RenameKeyPrefix(oldKey, newKey);
  Store->Flush(true);
  ClearSelectMenu();
  BuildSelectMenu(Config.GroupingMenu);
  setWindowTitle(Q(Store->ReadString("PRODUCT") + " [" + GetPuzzleInfo(CurrentGame, CurrentGrid).Title + "]"));
}
