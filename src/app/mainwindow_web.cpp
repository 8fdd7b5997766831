// The options command and the change of language.
#include "app/boardframe.h"
#include "app/mainwindow.h"
#include "dialogs/optform.h"
#include "model/catalogue.h"
#include "platform/music.h"
#include "store/configuration.h"
#include "store/encriptor.h"
#include "store/language.h"
#include "store/session.h"
#include "store/sessioncore.h"
#include "ui/uitext.h"

void TPuz1::OptionsItemClick() {
  const int oldWinPos = Session().Config.WinPos;
  const bool oldMusics = Session().Config.Musics;
  const std::string oldLanguage = StoredLanguage(*Session().Store);
  if (!ExecuteOptForm(MessageAnchor(this))) return;
  if (StoredLanguage(*Session().Store) != oldLanguage) ApplyLanguage();
  ReadWindowSettingsFromStore();
  if (Session().Config.WinPos != oldWinPos) FGeometry.ApplyPosition();
  ApplyMusicOptionChange(*FMusic, oldMusics, Session().Config.Musics, Idle() || FPlay.Builder().Active());
}

void TPuz1::ApplyLanguage() {
  FPlay.LanguageChanged();
}

void TPuz1::Retext() {
  FMenus->BuildSelectMenu(Session().Config.GroupingMenu, Session().PictureMode);
  FMenus->ApplyTexts(Session().PictureMode);
  ShowGameTitle(GetPuzzleInfo(Session().CurrentGame, Session().CurrentGrid), Session().CurrentGrid);
  // The status line and the cover of a paused board are written again in the new language,
  // not left to the next time the pointer crosses a control.
  if (Paused()) {
    FScreen->Frame().CoverBoard(false, {});
    ShowPaused(true);
  } else {
    SetHint(DefaultHint());
  }
}
