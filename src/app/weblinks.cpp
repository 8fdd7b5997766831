/*
 * Carries out the commands that lead away from the board. The three address commands read their
 * target from the open store when chosen, so the store must exist by then; help and about need no
 * address.
 */
#include "app/weblinks.h"

#include "dialogs/aboutbox.h"
#include "dialogs/helpform.h"
#include "platform/shell.h"
#include "store/encriptor.h"
#include "store/session.h"
#include "ui/uitext.h"

void OpenLink(QWidget& window, TCommand command) {
  switch (command) {
    case TCommand::HomePage:
      return OpenAddressOrSay(MessageAnchor(&window), Session().Store->ReadString("WEBPAGE"), false);
    case TCommand::OtherGames:
      return OpenAddressOrSay(MessageAnchor(&window), Session().Store->ReadString("DOWNLOADPAGE"), false);
    case TCommand::Emailme:
      // Of the three address commands, only mail passes true.
      return OpenAddressOrSay(MessageAnchor(&window), Session().Store->ReadString("EMAIL"), true);
    case TCommand::HelpContents:
      return ShowHelp();
    case TCommand::About:
      return ShowAboutBox(MessageAnchor(&window));
    default:
      return;
  }
}
