#pragma once
#include <QPoint>
#include <optional>
#include <string>

#include "model/catalogue.h"

// The puzzle properties dialog in create or rename mode; what was entered when closed
// with OK, nothing otherwise. Renaming starts from current's category, name and grid,
// and the grid cannot change.
std::optional<TEnteredPuzzle> ExecutePuzprefsDlg(QPoint pos, bool renameMode,
                                                 const TEnteredPuzzle& current = {});
