// The options command, the web and mail commands, help and about.
#include "app/mainwindow.h"
#include "dialogs/aboutbox.h"
#include "dialogs/helpform.h"
#include "dialogs/optform.h"
#include "platform/music.h"
#include "platform/shell.h"
#include "store/configuration.h"
#include "store/encriptor.h"
#include "ui/uitext.h"

void TPuz1::OptionsItemClick() {
  const int oldWinPos = Config.WinPos;
  const bool oldMusics = Config.Musics;
  if (!ExecuteOptForm(MessageAnchor(this))) return;
  ReadWindowSettings();
  if (Config.WinPos != oldWinPos) ApplyWindowPosition();
  ApplyMusicOptionChange(*FMusic, oldMusics, Config.Musics, Idle || FBuilder.Active());
}

void TPuz1::HomePageItemClick() { OpenAddress(Store->ReadString("WEBPAGE")); }

void TPuz1::OtherGamesItemClick() { OpenAddress(Store->ReadString("DOWNLOADPAGE")); }

void TPuz1::EmailmeItemClick() { OpenMailAddress(Store->ReadString("EMAIL")); }

void TPuz1::HelpContentsItemClick() { ShowHelp(); }

void TPuz1::AboutItemClick() { ShowAboutBox(MessageAnchor(this)); }
