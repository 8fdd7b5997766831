#pragma once
#include <QPoint>

// The select game dialog of picture games; true when closed with OK (PendingPicture filled).
bool ExecuteJigsDlg(QPoint pos);
