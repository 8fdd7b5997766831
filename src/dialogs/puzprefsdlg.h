#pragma once
#include <QPoint>

// The puzzle properties dialog in create or rename mode; true when closed with OK.
// Either way it hands back EnteredCategory, EnteredName, EnteredGrid and MatchingGame.
bool ExecutePuzprefsDlg(QPoint pos, bool renameMode);
