#pragma once
// The commands that leave the game for a while: the home page, the other games and
// mail in the desktop's own programs, the help document and the about box.
#include "app/commandmenus.h"

class QWidget;

// Opens what command names; a failure is said in a message beside window.
void OpenLink(QWidget& window, TCommand command);
