#pragma once
#include <QPoint>
#include <optional>

#include "store/session.h"

// The select game dialog of picture games: the chosen picture, difficulty and grid
// lines, marked pending, when closed with OK; nothing otherwise.
std::optional<TPendingPicture> ExecuteJigsDlg(QPoint pos);
