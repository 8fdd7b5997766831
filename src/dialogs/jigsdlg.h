#pragma once
#include <QPoint>
#include <optional>

#include "store/session.h"

// The select game dialog of picture games: the chosen picture, difficulty and grid
// lines, marked pending, when closed with OK; nothing otherwise.
std::optional<TPendingPicture> ExecuteJigsDlg(QPoint pos);

// The name of picture difficulty 1..5 as the dialog lists it ("Normal" ...); "" outside.
const char* DifficultyName(int level);
