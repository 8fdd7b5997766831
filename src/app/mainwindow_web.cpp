// The options command, the web and mail commands, help and about.
#include "app/boardframe.h"
#include "app/mainwindow.h"
#include "dialogs/aboutbox.h"
#include "dialogs/helpform.h"
#include "dialogs/optform.h"
#include "model/catalogue.h"
#include "platform/music.h"
#include "platform/shell.h"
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
  ReadWindowSettings();
  if (Session().Config.WinPos != oldWinPos) ApplyWindowPosition();
  ApplyMusicOptionChange(*FMusic, oldMusics, Session().Config.Musics, Idle() || FPlay.Builder().Active());
}

void TPuz1::ApplyLanguage() {
  FPlay.LanguageChanged();
}

void TPuz1::Retext() {
  ClearSelectMenu();
  BuildSelectMenu(Session().Config.GroupingMenu);
  ApplyMenuTexts();
  ShowGameTitle(GetPuzzleInfo(Session().CurrentGame, Session().CurrentGrid), Session().CurrentGrid);
  // The status line and the cover of a paused board are written again in the new language,
  // not left to the next time the pointer crosses a control.
  if (Paused()) {
    FFrame->CoverBoard(false, {});
    ShowPaused(true);
  } else {
    SetHint(DefaultHint());
  }
}

void TPuz1::HomePageItemClick() {
  OpenAddressOrSay(MessageAnchor(this), Session().Store->ReadString("WEBPAGE"), false);
}

void TPuz1::OtherGamesItemClick() {
  OpenAddressOrSay(MessageAnchor(this), Session().Store->ReadString("DOWNLOADPAGE"), false);
}

void TPuz1::EmailmeItemClick() {
  OpenAddressOrSay(MessageAnchor(this), Session().Store->ReadString("EMAIL"), true);
}

void TPuz1::HelpContentsItemClick() {
  ShowHelp();
}

void TPuz1::AboutItemClick() {
  ShowAboutBox(MessageAnchor(this));
}
