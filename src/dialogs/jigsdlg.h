#pragma once
#include <QPoint>

// The select game dialog of picture games; true when closed with OK (PendingPicture filled).
bool ExecuteJigsDlg(QPoint pos);

// The name of picture difficulty 1..5 as the dialog lists it ("Normal" ...); "" outside.
const char* DifficultyName(int level);
