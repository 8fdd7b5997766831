#include "app/gamecodes.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QInputDialog>

#include "dialogs/piclibrary.h"
#include "game/gamecode.h"
#include "store/configuration.h"
#include "store/session.h"
#include "store/sessioncore.h"
#include "ui/boardview.h"
#include "ui/msgdlg.h"
#include "ui/placement.h"
#include "ui/uitext.h"

namespace {

QString CodeErrorMessage(TCodeError error) {
  return TxtOr("BADCODETXT", QT_TRANSLATE_NOOP("Torvane", "This game code cannot be played.")) +
         QStringLiteral("~") + TxtOr(CodeErrorKey(error), CodeErrorText(error));
}

// The code on the clipboard, or, when the clipboard holds nothing like one, the code
// the player types or pastes into a small dialog; nullopt when that is cancelled.
std::optional<std::string> CodeToEnter(QWidget* window) {
  const std::string clip = S(QGuiApplication::clipboard()->text());
  const TCodeError error = DecodeGameCode(clip, FamilyOfFolder(), FindLibraryPicture).Error;
  if (error != TCodeError::Empty && error != TCodeError::Foreign) return clip;
  QInputDialog dialog(window);
  dialog.setObjectName("CodeDlg");
  dialog.setWindowTitle(TxtOr("CODEDLGTTL", QT_TRANSLATE_NOOP("Torvane", "Enter game code")));
  dialog.setLabelText(
      TxtOr("CODEDLGTXT", QT_TRANSLATE_NOOP("Torvane", "Game code (it starts with TV2- or TV1-):")));
  dialog.setInputMode(QInputDialog::TextInput);
  // Sized before it is placed: a size that changes when it is shown makes the window system
  // take the point for the client's, and the title bar would stand over the menu bar.
  dialog.adjustSize();
  PlaceFrameAt(&dialog, MessageAnchor(window));
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  return S(dialog.textValue());
}

// What a code does not say: which of the player's own puzzles it is, the picture's
// title in the library, and the grid lines as the player has them.
void CompleteSetup(TGameSetup& setup) {
  TPuzzleId& puzzle = setup.Puzzle;
  if (puzzle.IsUser()) puzzle.Game = FindUserPuzzle(puzzle.Grid, puzzle.Rings);
  if (puzzle.Family != TFamily::Picture) return;
  puzzle.PicName = puzzle.PicFile;
  for (const TLibraryPicture& picture : ListPictureLibrary())
    if (picture.File == puzzle.PicFile) puzzle.PicName = picture.Display();
  puzzle.ShowGrid = Session().Config.JigGrid;
}

}  // namespace

TFamily FamilyOfFolder() {
  return PictureFileExists() ? TFamily::Picture : TFamily::Numbered;
}

QString CopyGameCode(const TGameSetup& setup) {
  const QString code = Q(EncodeGameCode(setup));
  QGuiApplication::clipboard()->setText(code);
  return TxtOr("CODECOPIEDTXT", QT_TRANSLATE_NOOP("Torvane", "Game code copied: %1")).arg(code);
}

std::optional<TGameSetup> AskGameCode(QWidget& window) {
  const std::optional<std::string> text = CodeToEnter(&window);
  if (!text) return std::nullopt;
  TDecodedCode code = DecodeGameCode(*text, FamilyOfFolder(), FindLibraryPicture);
  if (code.Error != TCodeError::None) {
    ShowMessageDialog(MessageAnchor(&window), TMsgKind::Error, CodeErrorMessage(code.Error));
    return std::nullopt;
  }
  CompleteSetup(code.Setup);
  return code.Setup;
}

void UsePicture(const TPuzzleId& puzzle) {
  if (puzzle.Family != TFamily::Picture) return;
  Session().Config.Jig = puzzle.PicFile;
  Session().Config.JigName = puzzle.PicName;
  Session().Config.JigGrid = puzzle.ShowGrid;
}
